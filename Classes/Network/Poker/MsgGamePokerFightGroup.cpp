/*
 * Asks for a player by id and puts the fighter record of the answer on the main scene as a
 * LayerUserDetail. CreateMsg() and Process() share one fixed layout over the packet buffer, so a
 * request has the full size although it sets just the two leading fields.
 */
#include "Network/Poker/MsgGamePokerFightGroup.h"

#include <cstddef>
#include <cstring>

#include "Global/Check.h"
#include "Mgr/BattleDataMgr.h"
#include "Root.h"
#include "SceneMain/LayerUserDetail.h"
#include "SceneMain/SceneMain.h"

static_assert(sizeof(CMsgGamePokerFightGroup::MSG_Info) == 188, "5204 body is 188 bytes");
// Process() copies kFighterSize bytes' worth into the struct; a size mismatch would misread the
// record.
static_assert(sizeof(BATTLE_FIGHTER_INFO) == CMsgGamePokerFightGroup::kFighterSize, "the record is one fighter");

CMsgGamePokerFightGroup::CMsgGamePokerFightGroup() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5204;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGamePokerFightGroup::~CMsgGamePokerFightGroup() = default;

bool CMsgGamePokerFightGroup::CreateMsg(EMSGPOKERFIGHTGROUPACTION eAction, unsigned unUserId) {
    Init();
    m_head.usType = 5204;
    m_head.usSize = sizeof(MSG_Info);
    m_pInfo->nAction = eAction;
    m_pInfo->idUser = unUserId;
    return true;
}

void CMsgGamePokerFightGroup::Process() {
    SceneMain* sceneMain = Root::getInstance()->getSceneMain();
    CHECK(sceneMain);
    // A short answer carries no whole record: nothing is shown.
    CHECK(GetFitCount(offsetof(MSG_Info, fighter), kFighterSize, 1) == 1);
    // The record lies in the packed body as plain bytes, so it is copied into a properly aligned
    // object instead of being read through a cast pointer.
    BATTLE_FIGHTER_INFO stInfo;
    memcpy(&stInfo, m_pInfo->fighter, sizeof(stInfo));
    LayerUserDetail* layerUserDetail = LayerUserDetail::createWithInfo(stInfo);
    CHECK(layerUserDetail);
    sceneMain->addChild(layerUserDetail);
}
