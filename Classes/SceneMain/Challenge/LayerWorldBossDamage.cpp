/*
 * Shows the damage ranking in two steps. While opening, init draws the own line from an empty
 * record, so the window has content at once, and then sends the query. The answer enters through
 * updateDamageListInfo, which redraws the own line with the same method and rebuilds the rows.
 * Each drawing of the own line therefore has to replace what the one before left.
 */
#include "SceneMain/Challenge/LayerWorldBossDamage.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "ConstTable/ConstTableMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Battle/MsgGameWorldBoss.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Challenge/ChallengeHelper.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kTextDamage = 197;
constexpr LOGIC_DATA kLogicLookface = 107;

std::string damageText(int64_t i64Damage) {
    return FormatConfigText(kTextDamage, MoneyMgr::getDivisionForamt(i64Damage).c_str());
}

// A portrait: the look's goods icon, without number or click, alone at the holder's centre.
bool setLookface(Node* pRoot, uint32_t unLookface) {
    Node* pHolder = UIHelper::seekNodeByName(pRoot, "LayoutLookface");
    CHECKF(pHolder);
    // The own line is drawn on opening and again with each answer; without this the portraits
    // would lie on top of each other.
    pHolder->removeAllChildren();
    CHECKF(WidgetGoods::addPortrait(pHolder, unLookface));
    return true;
}
}  // namespace

LayerWorldBossDamage* LayerWorldBossDamage::create() { return CreateAutoreleased<LayerWorldBossDamage>(); }

LayerWorldBossDamage::~LayerWorldBossDamage() = default;

bool LayerWorldBossDamage::init() {
    CHECKF(initPopupLayout("LayerWorldBossDamage", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(takeItemModel(m_pCsbWidget, "ListViewRank", "LayoutRankInfo"));

    ST_WORLDBOSS_DAMAGE stNone;
    // All zero means no user, rank 0 and damage 0, so the own line shows the local name and look,
    // the "not in rank" text and no damage yet.
    memset(&stNone, 0, sizeof(stNone));
    CHECKF(updateSelfDamageInfo(stNone));
    CMsgGameWorldBoss msg;
    CHECKF(msg.CreateBaseMsg(EMWORLDBOSSA_QUERY_DAMAGE_LIST));
    NetworkServe::getInstance()->sendMsg(msg);
    return true;
}

bool LayerWorldBossDamage::updateSelfDamageInfo(const ST_WORLDBOSS_DAMAGE& stInfo) {
    Node* pSelf = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSelfInfo");
    CHECKF(pSelf);
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    // The id is judged as a signed number: 0 counts as no user, and so does any id from 2147483648
    // up.
    const bool bNoUser = static_cast<int32_t>(stInfo.idUser) <= 0;
    // A name from the record is cut at the array's size, since it may fill szName without a
    // terminating zero.
    const std::string strName = bNoUser ? pLogic->GetMemoryStringAttr(LOGIC_STRING_UserName)
                                        : std::string(stInfo.szName, strnlen(stInfo.szName, sizeof(stInfo.szName)));
    const uint32_t unLook = bNoUser ? static_cast<uint32_t>(pLogic->GetMemoryDataAttr(kLogicLookface)) : stInfo.lookface;
    CHECKF(UIHelper::setStringText(pSelf, "TextName", strName));
    CHECKF(setLookface(pSelf, unLook));
    if (stInfo.nRank < 1)
        CHECKF(UIHelper::setStringText(pSelf, "TextRank", ReadConfigText(CONFIG_TEXT_ID_NOT_IN_RANK)));
    else
        CHECKF(UIHelper::setDataText(pSelf, "TextRank", stInfo.nRank));
    CHECKF(UIHelper::setStringText(pSelf, "TextDamage", damageText(stInfo.i64Damage)));
    return true;
}

bool LayerWorldBossDamage::updateDamageListInfo(const std::vector<ST_WORLDBOSS_DAMAGE>& vecInfo) {
    // An empty answer is turned away before anything changes: the rows already shown stay, and
    // entry 0 below is sure to exist.
    CHECKF(vecInfo.size() > 0);
    CHECKF(updateSelfDamageInfo(vecInfo[0]));
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewRank"));
    CHECKF(pList);
    // Each answer is the whole ranking: the view's own query and the pop-up's can both be
    // answered while it is open, and two answers would otherwise list every player twice.
    pList->removeAllItems();
    for (size_t i = 1; i < vecInfo.size(); ++i) {
        // Entry 0 went to the own line, so rows lag by one: entry 1 becomes row 0, and an answer
        // of four entries gives three rows.
        const ssize_t nIndex = static_cast<ssize_t>(i - 1);
        pList->insertDefaultItem(nIndex);
        ui::Widget* pRow = pList->getItem(nIndex);
        CHECKC(pRow);
        CHECKF(setLookface(pRow, vecInfo[i].lookface));
        CHECKC(fillRow(pRow, vecInfo[i]));
    }
    return true;
}

// Rank 4 and above shows its number, rank 0 or less the "not in rank" text, and ranks 1 to 3 a
// medal, such as "res/Common/Rank_2.png" for rank 2.
bool LayerWorldBossDamage::fillRow(ui::Widget* pRow, const ST_WORLDBOSS_DAMAGE& stInfo) {
    CHECKF(UIHelper::setStringText(pRow, "TextName", std::string(stInfo.szName, strnlen(stInfo.szName, sizeof(stInfo.szName)))));
    CHECKF(UIHelper::setStringText(pRow, "TextDamage", damageText(stInfo.i64Damage)));
    if (stInfo.nRank > kMedalRanks) return UIHelper::setDataText(pRow, "TextRank", stInfo.nRank);
    // An unranked row has no medal of its own.
    if (stInfo.nRank < 1) return UIHelper::setStringText(pRow, "TextRank", ReadConfigText(CONFIG_TEXT_ID_NOT_IN_RANK));
    // Hiding is never undone here: it relies on each row being a fresh clone of the model, so a
    // reused row would need its text shown again.
    CHECKF(UIHelper::setVisable(pRow, "TextRank", false));
    char szFrame[64];
    snprintf(szFrame, sizeof(szFrame), kRankFrameFormat, stInfo.nRank);
    return UIHelper::setImageViewTexturePlist(pRow, "ImageViewRankBack", szFrame);
}
