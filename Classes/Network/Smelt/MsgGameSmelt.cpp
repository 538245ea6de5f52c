/*
 * Builds the furnace requests and copies the server's answers into SmeltMgr. All requests go
 * through createBase, which prepares the header and action before the caller fills in its own
 * fields. The body has one fixed layout whose slots change meaning with the action, so the begin
 * time's place can also hold a monster id or a recipe. Process releases the fight button, stops at
 * refusals, and then updates the state; a started run also switches the open furnace view.
 */
#include "Network/Smelt/MsgGameSmelt.h"

#include <cstring>

#include "Audio/Audio.h"
#include "Common/AddHint.h"
#include "Global/RequestHold.h"
#include "Global/Check.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/SmeltMgr.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Smelt/LayerSmeltView.h"

static_assert(sizeof(CMsgGameSmelt::MSG_Info) == 28, "5008 is 28 bytes");

namespace {
constexpr unsigned kGuideCollected = 12101;
constexpr int kTextFightRefused = 2281;
constexpr int kTextFinishRefused = 2283;
}

CMsgGameSmelt::CMsgGameSmelt() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5008;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGameSmelt::~CMsgGameSmelt() = default;

// Has to run before a request writes its fields, because Init comes first in it.
bool CMsgGameSmelt::createBase(MSG_SMELT_ACTION eAction) {
    Init();
    m_head.usType = 5008;
    m_head.usSize = sizeof(MSG_Info);
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    m_pInfo->sResult = 0;
    return true;
}

bool CMsgGameSmelt::CreateSmeltBegin(unsigned unTemp, unsigned unOre) {
    createBase(MSG_SMELT_ACTION_begin);
    m_pInfo->unTemp = unTemp;
    m_pInfo->unOre = unOre;
    return true;
}

bool CMsgGameSmelt::CreateSmeltEnd() { return createBase(MSG_SMELT_ACTION_end); }

bool CMsgGameSmelt::CreateBattle(int64_t idMonster) {
    createBase(MSG_SMELT_ACTION_battle);
    // The 8-byte id covers the begin and end time slots, bytes 4 to 11. Offset 4 is not aligned
    // for an int64, hence the byte copy.
    memcpy(&m_pInfo->unBeginTime, &idMonster, sizeof(idMonster));
    return true;
}

bool CMsgGameSmelt::CreateSmeltFinishNow() { return createBase(MSG_SMELT_ACTION_finish_now); }

bool CMsgGameSmelt::CreateReset(unsigned unTemp) {
    createBase(MSG_SMELT_ACTION_reset);
    // The recipe travels in the begin time's slot, not in unTemp, the same place the new_temp
    // answer uses.
    m_pInfo->unBeginTime = unTemp;
    return true;
}

void CMsgGameSmelt::Process() {
    const int nAction = m_pInfo->sAction;
    // The answer to a fight frees the fight button; a refused fight tells the player why nothing
    // starts. A refused finish-now tells it too (the bombs stay).
    if (nAction == MSG_SMELT_ACTION_battle) LayerSmeltView::fightHold().release();
    if (m_pInfo->sResult != 0) {
        if (nAction == MSG_SMELT_ACTION_battle) AddConfigTextHint(kTextFightRefused);
        if (nAction == MSG_SMELT_ACTION_finish_now) AddConfigTextHint(kTextFinishRefused);
        return;
    }
    SmeltMgr* pSmeltMgr = SmeltMgr::getInstance();
    switch (nAction) {
        case MSG_SMELT_ACTION_query:
            pSmeltMgr->setMonsterLev(m_pInfo->unMonsterLev);
            pSmeltMgr->setBossLev(m_pInfo->unBossLev);
            // A query answer carries the levels as well as the run, so it goes on to store the
            // same four run values as a begin answer.
            [[fallthrough]];
        case MSG_SMELT_ACTION_begin:
            pSmeltMgr->setSmeltBeginTime(m_pInfo->unBeginTime);
            pSmeltMgr->setSmeltEndTime(m_pInfo->unEndTime);
            pSmeltMgr->setSmeltTemp(m_pInfo->unTemp);
            pSmeltMgr->setSmeltOre(m_pInfo->unOre);
            break;
        case MSG_SMELT_ACTION_end:
            // Zeros in all four values stand for a furnace with no run; they are set here, not
            // read from the answer.
            pSmeltMgr->setSmeltBeginTime(0);
            pSmeltMgr->setSmeltEndTime(0);
            pSmeltMgr->setSmeltTemp(0);
            pSmeltMgr->setSmeltOre(0);
            GuideMgr::getInstance()->addGuide(kGuideCollected);
            Audio::getInstance()->play(AUDIO_ID_AWARD, false);
            break;
        case MSG_SMELT_ACTION_battle:
            // The battle and the beaten monster follow in their own messages.
            break;
        case MSG_SMELT_ACTION_finish_now:
            // The answer carries the furnace as the bombs left it.
            pSmeltMgr->setSmeltEndTime(m_pInfo->unEndTime);
            break;
        case MSG_SMELT_ACTION_new_temp:
            // The new recipe sits where the begin time does.
            pSmeltMgr->setSmeltNewTemp(m_pInfo->unBeginTime);
            break;
        default:
            LOG_MSG("CMsgGameSmelt::Process error action[%d]", nAction);
            break;
    }
    // The state is already stored at this point, so the view switches to its main display with the
    // new run's values in place.
    if (nAction != MSG_SMELT_ACTION_begin) return;
    if (auto* pView = SceneMain::findOpenLayer<LayerSmeltView>("LayerSmeltView")) pView->setShowType(SMELT_SHOW_TYPE_main);
}
