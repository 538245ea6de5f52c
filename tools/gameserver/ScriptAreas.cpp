#include "gameserver/ScriptAreas.h"

namespace gameserver {

// One line per area; each is defined in its own Script<Area>.cpp.

void installAreaScripts(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    const ScriptArea kAreas[] = {
        nullptr,
        // First: its general shop purchase answers every shop's goods.
        installShopsScript,
        installActivityScript,
        installChallengeScript,
        installWorldScript,
        installSmeltScript,
        installEventsScript,
        installSocialScript,
        installHeartScript,
        installItemsScript,
        installWorldBossScript,
        installGameModesScript,
        installBattleScript,
        installCardsScript,
        installLotteryScript,
        installRanksScript,
        installTicklingScript,
    };
    for (ScriptArea fnArea : kAreas)
        if (fnArea) fnArea(server, pState);
}

}  // namespace gameserver
