#include "SceneMain/Ladder/LayerLadderLog.h"

#include <cstring>
#include <string>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/BattleDataMgr.h"
#include "Mgr/ListBound.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
const Color4B kScoreUp(0, 255, 0, 255);
const Color4B kScoreDown(255, 0, 0, 255);
const Color4B kScoreSame(219, 203, 167, 255);

// A score change: "+7" in green, "-12" in red, "0" in the plain colour.
bool setLadderScoreChange(Node* pSide, const std::string& strName, int nChange) {
    CHECKF(UIHelper::setStringText(pSide, strName, (nChange > 0 ? "+" : "") + std::to_string(nChange)));
    return UIHelper::setTextColor(pSide, strName, nChange > 0 ? kScoreUp : (nChange < 0 ? kScoreDown : kScoreSame));
}

// One side of a fight row.
struct LOG_SIDE {
    const char* pszLayout;
    const char* pszLookName;
    uint32_t idUser;
    uint32_t lookface;
    std::string strName;
    int nGroup;
    int nScore;
    bool bFightScore;
    int nFightScore;
};

bool loadSide(ui::Widget* pRow, const LOG_SIDE& side, uint32_t idWinner) {
    Node* pSide = UIHelper::seekNodeByName(pRow, side.pszLayout);
    CHECKF(pSide);
    WidgetGoods* pIcon = WidgetGoods::addPortrait(UIHelper::seekNodeByName(pSide, "LayoutLookFace"), side.lookface);
    CHECKF(pIcon);
    pIcon->setName(side.pszLookName);
    CHECKF(UIHelper::setStringText(pSide, "TextName", side.strName));
    CHECKF(UIHelper::setImageViewTexturePlist(pSide, "ImageViewLadderGroup", getLadderIconFileName(side.nGroup)));
    CHECKF(setLadderScoreChange(pSide, "TextLadderScore", side.nScore));
    if (side.bFightScore) CHECKF(setLadderScoreChange(pSide, "TextFightScore", side.nFightScore));
    CHECKF(UIHelper::setImageViewTexturePlist(pSide, "ImageViewResult",
                                              side.idUser == idWinner ? "res/Challenge/Win.png" : "res/Challenge/Faild.png"));
    return true;
}

std::string nameOf(const char (&szName)[32]) { return std::string(szName, strnlen(szName, sizeof(szName))); }

bool loadRow(ui::Widget* pRow, const ST_LADDER_HISTORY_INFO& st) {
    CHECKF(pRow);
    const uint32_t idWinner = st.nWinnerID;
    CHECKF(loadSide(pRow, {"LayoutAtkerInfo", "AtkerlookFace", st.nAtkerID, st.nAtkerLookface, nameOf(st.szAtkerName),
                           st.sAtkerLadderGroup, st.sAtkerThisScore, true, st.sAtkerThisFightScore},
                    idWinner));
    CHECKF(loadSide(pRow, {"LayoutDeferInfo", "DeferlookFace", st.nDeferID, st.nDeferLookface, nameOf(st.szDeferName),
                           st.sDeferLadderGroup, st.sDeferThisScore, false, 0},
                    idWinner));
    CHECKF(UIHelper::setStringTextBMFont(pRow, "TextBMFontTime", getTimeString(st.nUtcSecond, TIME_DAYHOUR)));
    const int64_t i64BattleID = st.i64BattleID;
    CHECKF(UIHelper::setImageViewButtonListen(
        pRow, "ImageViewReplay", [i64BattleID](Ref*) { BattleDataMgr::getInstance()->requestReplay(i64BattleID); },
        true, PRESS_EFFECT_SHRINK));
    return true;
}
}  // namespace

LayerLadderLog* LayerLadderLog::create() { return CreateAutoreleased<LayerLadderLog>(); }

bool LayerLadderLog::init() {
    CHECKF(initPopupLayout("LayerLadderLog", TOUCH_LAYER_POP_MODE_LEFT));
    auto* listViewLog = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewLog"));
    CHECKF(listViewLog);
    ui::Widget* layoutLog = listViewLog->getItem(0);
    CHECKF(layoutLog && layoutLog->getName() == "LayoutLog");
    listViewLog->setItemModel(layoutLog);
    listViewLog->removeItem(0);
    return true;
}

void LayerLadderLog::LoadLogInfo(const std::vector<ST_LADDER_HISTORY_INFO>& vecInfo) {
    auto* listViewLog = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewLog"));
    CHECK(listViewLog);
    ui::Widget* layoutLog = listViewLog->getItemModel();
    CHECK(layoutLog);
    for (const ST_LADDER_HISTORY_INFO& st : vecInfo) {
        listViewLog->pushBackDefaultItem();
        ui::Widget* pRow = listViewLog->getItem(static_cast<ssize_t>(listViewLog->getItems().size()) - 1);
        const bool bLoaded = loadRow(pRow, st);
        if (!bLoaded) listViewLog->removeLastItem();
        CHECKC(bLoaded);
        m_vecRow.push_back(st);
    }
    // Each answer adds its rows after those shown: the oldest go past the list's bound.
    const size_t nDropped = list_bound::trimOldest(m_vecRow, list_bound::defaultRows(), "ladder logs");
    for (size_t i = 0; i < nDropped && !listViewLog->getItems().empty(); ++i) listViewLog->removeItem(0);
    LadderMgr::getInstance()->setUnlookHistory(0);
}
