#pragma once
// Recorded battles applied as the client receives them, and the live life of a side.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Mgr/BattleDataMgr.h"
#include "Network/NetMsg.h"
#include "gameserver/RecordedBattle.h"

namespace battle_frames {

// The message object of a received frame, applied.
inline void applyFrame(uint16_t usType, const std::vector<uint8_t>& body) {
    std::unique_ptr<CNetMsg> pMsg(
        CNetMsg::CreateMsg(static_cast<int>(body.size()), usType, reinterpret_cast<const char*>(body.data())));
    ASSERT_TRUE(pMsg) << usType;
    pMsg->Process();
}

// A side's live life, read out of its packed record.
inline int64_t hpOf(E_PLAY_FACTION eFaction) {
    BattleDataMgr* pBattle = BattleDataMgr::getInstance();
    const BATTLE_FIGHTER_INFO info = eFaction == E_PLAY_FACTION_ATK ? pBattle->getAttackerInfo() : pBattle->getDefenderInfo();
    return info.i64Hp;
}

}  // namespace battle_frames
