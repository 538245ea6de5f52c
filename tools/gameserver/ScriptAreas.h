#pragma once
// The default script's areas. Each answers the requests of one part of the game and adds its
// data to the login queries; installDefaultScript calls them all after the login rules.
#include <memory>

#include "gameserver/ScriptState.h"

namespace gameserver {

using ScriptArea = void (*)(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);

void installCardsScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);
// The areas, each in its own Script<Area>.cpp.
void installEventsScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);
void installSocialScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);
void installHeartScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);
void installItemsScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);
// Battles: recorded fights for the GM console's "fight" line and for replays (ScriptBattle.cpp).
void installBattleScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);
// The dungeons, smelting, challenges and ladder.
void installGameModesScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);
// The areas, each in its own Script<Area>.cpp.
// Battles: recorded fights for the GM console's "fight" line and for replays (ScriptBattle.cpp).
// The areas, each in its own Script<Area>.cpp.

// Daily challenge fights and month cards (ScriptChallenge.cpp).
void installChallengeScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);
// The dungeons, smelting, challenges, world boss and ladder.

// The world boss with its life, respawn, fights and damage ranking (ScriptWorldBoss.cpp).
void installWorldBossScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);
// World challenge ranks, fights, bought fights, ranking and log (ScriptWorld.cpp).
void installWorldScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);

// The furnace of each role on the server's clock (ScriptSmelt.cpp).
void installSmeltScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);

// Gold, friend-point and premium card draws, and the GM console's "pay N" top-up (ScriptLottery.cpp).
void installLotteryScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);

// Achievement progress and claims, and the top lists (ScriptRanks.cpp).
void installRanksScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);
// Feedback questions of every role, a game master's answers and the "gm" console line
// (ScriptTickling.cpp).
void installTicklingScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);
// The events screen's activities, claims, exchanges, gift and invite codes (ScriptActivity.cpp);
// installed before the events and social areas, whose wider rules it answers in part.
void installActivityScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);
// Shop purchases, the black market and the VIP rewards (ScriptShops.cpp).
void installShopsScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);

// Every area, in the order they are installed.
void installAreaScripts(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState);

}  // namespace gameserver
