/*
 * Fills the world fight log from the manager's stored entries. They are copied out and sorted with
 * the newest first, then each becomes a row with the attacker on one side and the defender on the
 * other, whichever of them was the player. A row also carries the result pictures, the new rank
 * with its direction, the time and a replay button. The rows are built once, when the pop-up
 * opens, so entries that arrive later are not added to it.
 */
#include "SceneMain/Challenge/LayerChallengeWorldLog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Global/Check.h"
#include "SceneMain/Challenge/ChallengeHelper.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/BattleDataMgr.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/MoneyMgr.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
// One side of a fight as a row shows it.
struct LOG_SIDE {
    uint32_t unLookface;
    std::string strName;
    int64_t i64Score;
};

LOG_SIDE userSide(const CHALLENGE_LOG_INFO& info) {
    // strnlen limits the read to the array, so a name without a closing zero cannot run into the
    // next member.
    return {info.nUserLookface, std::string(info.szUserName, strnlen(info.szUserName, sizeof(info.szUserName))),
            info.i64UserScore};
}

LOG_SIDE challengerSide(const CHALLENGE_LOG_INFO& info) {
    return {info.nChallengerLookface,
            std::string(info.szChallengerName, strnlen(info.szChallengerName, sizeof(info.szChallengerName))),
            info.i64ChallengerScore};
}

// The node names are passed in so that one function can fill either half of the row.
bool fillSide(Node* pRow, const char* pszHolder, const char* pszName, const char* pszScore, const LOG_SIDE& side) {
    WidgetGoods* pIcon = WidgetGoods::addPortrait(UIHelper::seekNodeByName(pRow, pszHolder), side.unLookface);
    CHECKF(pIcon);
    pIcon->setName("lookFace");
    CHECKF(UIHelper::setStringText(pRow, pszName, side.strName));
    CHECKF(UIHelper::setStringText(pRow, pszScore, MoneyMgr::getBigForamt(side.i64Score)));
    return true;
}

bool setPicture(Node* pRow, const char* pszName, const char* pszFile) {
    auto* pImage = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pRow, pszName));
    CHECKF(pImage);
    pImage->loadTexture(pszFile);
    return true;
}

bool fillRow(Node* pRow, const CHALLENGE_LOG_INFO& info) {
    // The log stores the player and the challenger, while the row shows attacker and defender. A
    // nonzero flag swaps them: the challenger goes to "LayoutAtker" and the player to
    // "LayoutDefer". With 0 the player is the attacker.
    const bool bChallengerAttacked = info.nDefendFlag != 0;
    const LOG_SIDE atker = bChallengerAttacked ? challengerSide(info) : userSide(info);
    const LOG_SIDE defer = bChallengerAttacked ? userSide(info) : challengerSide(info);
    CHECKF(fillSide(pRow, "LayoutAtker", "TextAtkerName", "TextAtkerScore", atker));
    CHECKF(fillSide(pRow, "LayoutDefer", "TextDeferName", "TextDeferScore", defer));

    // The result is told from the attacker's side, not the player's. With the defend flag set and
    // a value of 1, the challenger gets the win picture and the player the losing one.
    const bool bAtkerWon = info.sAtkerWin >= 1;
    CHECKF(setPicture(pRow, "ImageViewAtkerResult", bAtkerWon ? LayerChallengeWorldLog::kWinPicture
                                                             : LayerChallengeWorldLog::kLosePicture));
    CHECKF(setPicture(pRow, "ImageViewDeferResult", bAtkerWon ? LayerChallengeWorldLog::kLosePicture
                                                             : LayerChallengeWorldLog::kWinPicture));

    const int32_t nOld = info.nOldRank;
    const int32_t nNew = info.nNewRank;
    CHECKF(UIHelper::setStringTextBMFont(pRow, "TextBMFontRank", std::to_string(nNew)));
    // The three cases need different nodes: 9 to 9 is amber with the arrow hidden, 12 to 9 is
    // green with the up picture, and 9 to 12 is red with the down picture.
    if (nNew == nOld) {
        CHECKF(UIHelper::setColor(pRow, "TextBMFontRank", Color3B(255, 186, 44)));
        CHECKF(UIHelper::setVisable(pRow, "ImageViewRankUpdate", false));
    } else {
        const bool bUp = nNew < nOld;  // a smaller rank is a better one
        CHECKF(UIHelper::setColor(pRow, "TextBMFontRank", bUp ? Color3B(0, 120, 0) : Color3B(190, 0, 0)));
        // Shown explicitly, because the equal case is the one that hides it.
        CHECKF(UIHelper::setVisable(pRow, "ImageViewRankUpdate", true));
        CHECKF(setPicture(pRow, "ImageViewRankUpdate",
                          bUp ? LayerChallengeWorldLog::kRankUpPicture : LayerChallengeWorldLog::kRankDownPicture));
    }
    CHECKF(UIHelper::setStringTextBMFont(pRow, "TextBMFontTime", getTimeString(info.nTime, TIME_DAYHOUR)));

    // Copied so that the button's lambda owns the id: info points into a vector that is gone once
    // LoadWorldLogInfo returns, long before a tap.
    const int64_t i64Replay = info.i64ReplayID;
    // An id of 0 or less means there is no replay. The listener is still bound below, but its
    // button stays hidden.
    CHECKF(UIHelper::setVisable(pRow, "ImageViewReplay", i64Replay > 0));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRow, "ImageViewReplay", [i64Replay](Ref*) { BattleDataMgr::getInstance()->requestReplay(i64Replay); }, true,
        PRESS_EFFECT_SHRINK));
    return true;
}
}  // namespace

LayerChallengeWorldLog* LayerChallengeWorldLog::create() { return CreateAutoreleased<LayerChallengeWorldLog>(); }

LayerChallengeWorldLog::~LayerChallengeWorldLog() = default;

bool LayerChallengeWorldLog::init() {
    CHECKF(initPopupLayout("LayerChallengeWorldLog", TOUCH_LAYER_POP_MODE_LEFT));
    // The result is not looked at, so the pop-up opens even if the list could not be filled.
    LoadWorldLogInfo();
    ChallengeMgr::getInstance()->viewLog();
    return true;
}

std::vector<CHALLENGE_LOG_INFO> LayerChallengeWorldLog::sortedLog() {
    std::vector<CHALLENGE_LOG_INFO> vecLog;
    // The entries are copied, so sorting leaves the manager's own container untouched.
    for (const auto& entry : ChallengeMgr::getInstance()->getChallengeLog()) vecLog.push_back(entry.second);
    // Newest first; entries with the same time go by rising log id, which keeps their order fixed.
    // Times 100 (id 7), 200 (id 5) and 100 (id 3) come out as ids 5, 3, 7. Times are compared as
    // signed 32-bit values.
    std::stable_sort(vecLog.begin(), vecLog.end(), [](const CHALLENGE_LOG_INFO& a, const CHALLENGE_LOG_INFO& b) {
        const int32_t nTimeA = static_cast<int32_t>(a.nTime);
        const int32_t nTimeB = static_cast<int32_t>(b.nTime);
        if (nTimeA != nTimeB) return nTimeA > nTimeB;
        const int64_t i64IdA = a.i64LogID;
        const int64_t i64IdB = b.i64LogID;
        return i64IdA < i64IdB;
    });
    return vecLog;
}

bool LayerChallengeWorldLog::LoadWorldLogInfo() {
    // The model must be in place before the loop, since insertDefaultItem makes each row from it.
    // Nothing here removes earlier rows, which fits the single call from init.
    ui::ListView* pList = takeItemModel(m_pCsbWidget, "ListViewLog", "LayoutLog");
    CHECKF(pList);

    // The sorted copy stays alive for the whole loop, as fillRow takes its entries by reference.
    // An empty log gives an empty list and still returns true.
    const std::vector<CHALLENGE_LOG_INFO> vecLog = sortedLog();
    for (size_t i = 0; i < vecLog.size(); ++i) {
        pList->insertDefaultItem(static_cast<ssize_t>(i));
        ui::Widget* pRow = pList->getItem(static_cast<ssize_t>(i));
        CHECKC(pRow);
        CHECKC(fillRow(pRow, vecLog[i]));
    }
    return true;
}
