/*
 * Holds the ladder state that the server's answers bring and passes each answer on to the ladder
 * screens that are open. Season values and offered opponents are stored before a screen is told,
 * so a screen that reads back through the getters sees the new ones. Rankings and fight logs go
 * straight to their pop-ups. Opponents are keyed by user id: a new list replaces the whole map, a
 * later reveal overwrites one entry.
 */
#include "Mgr/LadderMgr.h"

#include "Global/Check.h"
#include "Mgr/LoginMgr.h"
#include "SceneMain/Challenge/LayerChallengeView.h"
#include "SceneMain/Ladder/LayerLadderDetail.h"
#include "SceneMain/Challenge/LayerLadderList.h"
#include "SceneMain/Ladder/LayerLadderLog.h"
#include "SceneMain/Ladder/LayerLadderRank.h"
#include "SceneMain/Ladder/LayerLadderUpdateGroup.h"
#include "SceneMain/SceneMain.h"

namespace {
LadderMgr* g_pLadderMgr = nullptr;
}

LadderMgr* LadderMgr::getInstance() {
    if (!g_pLadderMgr) g_pLadderMgr = new LadderMgr();
    return g_pLadderMgr;
}

void LadderMgr::destroyInstance() { engine::safeRelease(g_pLadderMgr); }

LadderMgr::~LadderMgr() = default;

void LadderMgr::clearData() {
    m_eStatus = LADDER_STATUS_CLOSE;
    m_nStartUtc = 0;
    m_nEndUtc = 0;
    m_nLadderGroup = 0;
    m_nLadderScore = 0;
    m_nFightScore = 0;
    m_nUnlookHistory = 0;
    m_bLoadMainView = false;
    m_mapFightInfo.clear();
}

void LadderMgr::queryInfo(LADDER_STATUS eStatus, int nStartUtc, int nEndUtc, int nGroup, int nLadderScore,
                          int nFightScore, int nUnlookHistory) {
    m_eStatus = eStatus;
    m_nStartUtc = nStartUtc;
    m_nEndUtc = nEndUtc;
    m_nLadderGroup = nGroup;
    m_nLadderScore = nLadderScore;
    m_nFightScore = nFightScore;
    m_nUnlookHistory = nUnlookHistory;
    if (auto* pHub = SceneMain::findOpenLayer<LayerChallengeView>("LayerChallengeView")) pHub->updateLadderInfo();
    if (auto* pList = SceneMain::findOpenLayer<LayerLadderList>("LayerLadderList")) pList->updateSelfInfo();
}

void LadderMgr::queryEnemyList(const std::vector<ST_LADDER_FIGHTER_INFO>& vecInfo) {
    // Without this, opponents of the previous offer would still be found by getEnemyInfo. If an id
    // occurs twice in the new list, the later record stays.
    m_mapFightInfo.clear();
    // Records are packed: the key is read by value.
    for (const ST_LADDER_FIGHTER_INFO& stInfo : vecInfo) {
        const uint32_t idUser = stInfo.nUserID;
        m_mapFightInfo[idUser] = stInfo;
    }
    // The flag works once: the next list loads the view and clears it, so a later refresh does not
    // load the view again. Loading comes before the lookup below, so a list layer it brings up can
    // be found and filled.
    if (m_bLoadMainView) {
        if (SceneMain* pScene = SceneMain::getRegistered()) pScene->loadMainView("LayoutCrossFight", true);
        m_bLoadMainView = false;
    }
    if (auto* pList = SceneMain::findOpenLayer<LayerLadderList>("LayerLadderList")) pList->updateListInfo(vecInfo);
}

void LadderMgr::enemyShow(const ST_LADDER_FIGHTER_INFO& stInfo) {
    const uint32_t idUser = stInfo.nUserID;
    auto iter = m_mapFightInfo.find(idUser);
    // An unknown id must not get past this point, because the iterator would refer to no entry.
    CHECK(iter != m_mapFightInfo.end());
    iter->second = stInfo;
    if (auto* pDetail = SceneMain::findOpenLayer<LayerLadderDetail>("LayerLadderDetail"))
        pDetail->queryEnemyDetailInfo(idUser);
}

bool LadderMgr::getEnemyInfo(uint32_t idUser, ST_LADDER_FIGHTER_INFO& stInfo) const {
    auto iter = m_mapFightInfo.find(idUser);
    if (iter == m_mapFightInfo.end()) return false;
    // Written on success only; on false the caller's record is untouched.
    stInfo = iter->second;
    return true;
}

void LadderMgr::queryToplistRank(const std::vector<ST_LADDER_FIGHTER_INFO>& vecInfo) {
    SceneMain* pScene = SceneMain::getRegistered();
    CHECK(pScene);
    auto* layerLadderRank = SceneMain::findOpenLayer<LayerLadderRank>("LayerLadderRank");
    // An open pop-up is refilled, so a second answer does not stack another one on top.
    if (!layerLadderRank) {
        layerLadderRank = LayerLadderRank::create();
        CHECK(layerLadderRank);
        pScene->addChild(layerLadderRank);
    }
    layerLadderRank->updateLadderRankInfo(vecInfo);
}

void LadderMgr::notifyChangeGroup(int nNewGroup) {
    // Read before it is overwritten, since the pop-up shows both groups. The new group is stored
    // ahead of the scene check and so is kept even when nothing can be shown.
    const int nOldGroup = m_nLadderGroup;
    m_nLadderGroup = nNewGroup;
    SceneMain* pScene = SceneMain::getRegistered();
    CHECK(pScene);
    LayerLadderUpdateGroup* layer = LayerLadderUpdateGroup::createWithLadderInfo(nOldGroup, nNewGroup);
    CHECK(layer);
    pScene->addChild(layer);
}

void LadderMgr::queryFightLog(const std::vector<ST_LADDER_HISTORY_INFO>& vecInfo) {
    SceneMain* pScene = SceneMain::getRegistered();
    CHECK(pScene);
    auto* layerLadderLog = SceneMain::findOpenLayer<LayerLadderLog>("LayerLadderLog");
    if (!layerLadderLog) {
        layerLadderLog = LayerLadderLog::create();
        CHECK(layerLadderLog);
        pScene->addChild(layerLadderLog);
    }
    layerLadderLog->LoadLogInfo(vecInfo);
}

int LadderMgr::getLeftTime() const {
    if (m_eStatus == LADDER_STATUS_CLOSE) return 0;
    // Widened to 64 bits because getHeartbeat is unsigned. With the end at 1000 and the server at
    // 1060 this gives -60, hence 0; in 32 bits it would wrap to 4294967236.
    const int64_t i64Left = static_cast<int64_t>(m_nEndUtc) - LoginMgr::getInstance()->getHeartbeat();
    return i64Left > 0 ? static_cast<int>(i64Left) : 0;
}
