/*
 * Draws the world ranking from two sources that do not wait for each other. Opening the pop-up
 * lays out the window, takes the row model out of the list and fills the player's own line from
 * the local managers. The rows come later, when updateWorldRankInfo is handed a ranking and clones
 * the model once per entry. Own line and rows both derive the king badges from the rank through
 * ChallengeMgr, so they follow one rule.
 */
#include "SceneMain/Challenge/LayerChallengeWorldRank.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Global/Check.h"
#include "SceneMain/Challenge/ChallengeHelper.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kLogicLookface = 107;

// A portrait of the look at the centre of the row's "LayoutLookface".
bool addLookface(Node* pRoot, uint32_t unLookface) {
    return WidgetGoods::addPortrait(UIHelper::seekNodeByName(pRoot, "LayoutLookface"), unLookface) != nullptr;
}

// Rank 4 shows the text "4"; rank 3 hides the text and loads "res/Common/Rank_3.png" into the
// row's back picture.
bool fillRank(Node* pRow, int nRank) {
    if (nRank > LayerChallengeWorldRank::kLastMedalRank) {
        CHECKF(UIHelper::setVisable(pRow, "TextRank", true));
        CHECKF(UIHelper::setDataText(pRow, "TextRank", nRank));
        return true;
    }
    CHECKF(UIHelper::setVisable(pRow, "TextRank", false));
    char szFrame[64];
    snprintf(szFrame, sizeof(szFrame), LayerChallengeWorldRank::kMedalFormat, nRank);
    return UIHelper::setImageViewTexturePlist(pRow, "ImageViewRankBack", szFrame);
}
}  // namespace

LayerChallengeWorldRank* LayerChallengeWorldRank::create() { return CreateAutoreleased<LayerChallengeWorldRank>(); }

LayerChallengeWorldRank::~LayerChallengeWorldRank() = default;

bool LayerChallengeWorldRank::init() {
    CHECKF(initPopupLayout("LayerChallengeWorldRank", TOUCH_LAYER_POP_MODE_LEFT));
    // Has to come before any updateWorldRankInfo, whose insertDefaultItem builds each row from
    // this model.
    CHECKF(takeItemModel(m_pCsbWidget, "ListViewRank", "LayoutRankInfo"));
    CHECKF(updateSelfRankInfo());
    return true;
}

bool LayerChallengeWorldRank::updateSelfRankInfo() {
    Node* pSelf = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSelfInfo");
    CHECKF(pSelf);
    const LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    CHECKF(addLookface(pSelf, static_cast<uint32_t>(pLogic->GetMemoryDataAttr(kLogicLookface))));
    // Read once, so the rank text and the badge count below describe the same rank.
    const int nRank = ChallengeMgr::getInstance()->getWorldRank();
    CHECKF(UIHelper::setStringText(pSelf, "TextRank", ChallengeMgr::getRankText(nRank)));
    CHECKF(UIHelper::setStringText(pSelf, "TextName", pLogic->GetMemoryStringAttr(LOGIC_STRING_UserName)));
    CHECKF(UIHelper::setStringText(pSelf, "TextScore",
                                   MoneyMgr::getBigForamt(UserAttrMgr::getInstance()->getAttr(USER_ATTR_score))));
    CHECKF(UIHelper::setDataText(pSelf, "TextKingBadgeNum", ChallengeMgr::getKingBadgeByRank(nRank)));
    return true;
}

bool LayerChallengeWorldRank::updateWorldRankInfo(const std::vector<CHALLENGER_INFO>& vecInfo) {
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewRank"));
    CHECKF(pList);
    pList->removeAllItems();
    // Stored before the rows are built, so getRows() already gives the new entries if drawing
    // stops partway.
    m_vecRow = vecInfo;
    for (size_t i = 0; i < vecInfo.size(); ++i) {
        const CHALLENGER_INFO& info = vecInfo[i];
        pList->insertDefaultItem(static_cast<ssize_t>(i));
        ui::Widget* pRow = pList->getItem(static_cast<ssize_t>(i));
        CHECKC(pRow);
        CHECKF(addLookface(pRow, info.lookface));
        // strnlen stops at the array's size, so a name that fills szName without a terminating
        // zero is not read past its end.
        CHECKC(UIHelper::setStringText(pRow, "TextName", std::string(info.szName, strnlen(info.szName, sizeof(info.szName)))));
        CHECKC(UIHelper::setStringText(pRow, "TextScore", MoneyMgr::getBigForamt(info.i64Score)));
        // In this ranking nData1 holds the rank: it decides the badge count here and the medal or
        // number below.
        CHECKC(UIHelper::setDataText(pRow, "TextKingBadgeNum", ChallengeMgr::getKingBadgeByRank(info.nData1)));
        CHECKC(fillRank(pRow, info.nData1));
    }
    return true;
}
