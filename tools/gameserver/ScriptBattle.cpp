// Battles: the GM console's "fight" command line is answered with the sample battle (every kind
// of round), a replay request with the logged battle it names; the end of a playback needs no
// answer. A server started to show a fight by hand sends one against the first pass's monster
// with the first heartbeat after each login.
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "gameserver/BattleRules.h"
#include "gameserver/RecordedBattle.h"
#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {
constexpr uint16_t kTypeDebug = 5006;
constexpr uint16_t kTypeSmallAction = 5003;
constexpr int16_t kActionBattleComplete = 6;
constexpr int16_t kActionBattleReplay = 7;
constexpr int16_t kQueryHeartbeat = 1;
constexpr int16_t kQueryLoginDone = 2;
// The monster of the fight shown after a login: the first pass's.
constexpr uint32_t kShowFightMonster = 111;


std::string lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void installBattleScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    // "fight" or "fight win": a won dungeon fight; "fight lose": a lost one.
    server.answer(kTypeDebug, kAnyAction, [pState](const ClientFrame& request) {
        const std::string strLine = lowered(readText(request.body, 0, 512));
        const uint32_t idRole = pState->roleOf(request.nLink);
        if (strLine == "fight" || strLine == "fight win") return recordedBattleSteps(recordedDungeonBattle(idRole, true));
        if (strLine == "fight lose") return recordedBattleSteps(recordedDungeonBattle(idRole, false));
        // A command another area added, by its first word.
        const size_t nSpace = strLine.find(' ');
        auto itCommand = pState->mapConsole.find(strLine.substr(0, nSpace));
        if (itCommand != pState->mapConsole.end())
            return itCommand->second(*pState, idRole, nSpace == std::string::npos ? "" : strLine.substr(nSpace + 1));
        // Other lines (the client's own debug reports among them) get no answer.
        return std::vector<Step>();
    });
    // A logged battle shown again, marked as a replay; one the logs never held (their sample
    // lines) is the sample fight.
    answerFightWithBattle(server, pState, kTypeSmallAction, kActionBattleReplay,
                          [pState](const ClientFrame& request, uint32_t idRole) {
                              const RecordedBattle* pLogged = loggedBattle(*pState, idRole, readI64(request.body, 4));
                              RecordedBattle battle = pLogged ? *pLogged : recordedDungeonBattle(idRole, true);
                              battle.nReplay = 1;
                              return battle;
                          });

    server.on(kTypeSmallAction, kActionBattleComplete, {});

    if (!pState->player.bFightAfterLogin) return;
    // Links whose login has finished, and whether their fight was sent.
    auto pLinks = std::make_shared<std::map<int, bool>>();
    pState->addQueryData(kQueryLoginDone, [pLinks](ScriptState&, const ClientFrame& request, uint32_t, std::vector<Step>&) {
        pLinks->emplace(request.nLink, false);
    });
    pState->addQueryData(kQueryHeartbeat, [pLinks](ScriptState& state, const ClientFrame& request, uint32_t idRole,
                                                   std::vector<Step>& steps) {
        auto it = pLinks->find(request.nLink);
        if (it == pLinks->end() || it->second) return;
        it->second = true;
        FightSide monster;
        if (!monsterSide(kShowFightMonster, &monster)) return;
        for (Step& step : recordedBattleSteps(roleBattle(state, idRole, monster, kBattleTypeDungeon, 0)))
            steps.push_back(std::move(step));
    });
}

}  // namespace gameserver
