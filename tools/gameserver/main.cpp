// The scripted game server by hand: listens on 127.0.0.1, checks and prints every frame the
// client sends, and answers with the default script, so that any account can log in.
//
//   game_server [--port N] [--deploy FILE] [--seconds S] [--roles R] [--gm G] [--fight-after-login]
//               [--group G] [--notice-port P]
//
// Port 0 (the default) lets the system choose; the port is printed. R (0 to 3, default 1) is
// the number of roles a new account finds; with 0 it creates one. It runs until interrupted or
// for S seconds, and exits with 1 when it saw a bad frame. G (0 to 2, default 0) is the GM level
// the roles get; level 2 gives the client its GM console. With --fight-after-login the first
// heartbeat after each login (about a minute in) brings a dungeon fight against the first pass's
// monster. --group is the server group its players report (1 by default; the server list's id).
// With --notice-port it also takes payment notices over HTTP on that port
// ("/pay?role=R&item=N", answered "success" once credited), as a game's payment server hears
// from its channel.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "config/DeploySettings.h"
#include "gameserver/DefaultScript.h"
#include "gameserver/GameServer.h"
#include "resserver/ResServer.h"

namespace {

volatile std::sig_atomic_t g_bStop = 0;

void onSignal(int) { g_bStop = 1; }

int usage() {
    fprintf(stderr,
            "usage: game_server [--port N] [--deploy FILE] [--seconds S] [--roles R] [--gm G] [--fight-after-login]\n"
            "                   [--group G] [--notice-port P]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long nPort = 0, nSeconds = 0, nRoles = 1, nGmLevel = 0, nGroup = 1, nNoticePort = -1;
    bool bFightAfterLogin = false;
    std::string strDeploy = CORVELLINE_DEPLOY_FILE;
    for (int i = 1; i < argc; ++i) {
        const bool bHasValue = i + 1 < argc;
        if (!strcmp(argv[i], "--port") && bHasValue)
            nPort = strtol(argv[++i], nullptr, 10);
        else if (!strcmp(argv[i], "--deploy") && bHasValue)
            strDeploy = argv[++i];
        else if (!strcmp(argv[i], "--seconds") && bHasValue)
            nSeconds = strtol(argv[++i], nullptr, 10);
        else if (!strcmp(argv[i], "--roles") && bHasValue)
            nRoles = strtol(argv[++i], nullptr, 10);
        else if (!strcmp(argv[i], "--gm") && bHasValue)
            nGmLevel = strtol(argv[++i], nullptr, 10);
        else if (!strcmp(argv[i], "--group") && bHasValue)
            nGroup = strtol(argv[++i], nullptr, 10);
        else if (!strcmp(argv[i], "--notice-port") && bHasValue)
            nNoticePort = strtol(argv[++i], nullptr, 10);
        else if (!strcmp(argv[i], "--fight-after-login"))
            bFightAfterLogin = true;
        else
            return usage();
    }
    if (nPort < 0 || nPort > 65535 || nSeconds < 0 || nRoles < 0 || nRoles > 3 || nGmLevel < 0 || nGmLevel > 2 ||
        nGroup < 0 || nGroup > 32767 || nNoticePort < -1 || nNoticePort > 65535)
        return usage();

    engine::DeploySettings* pDeploy = engine::DeploySettings::getInstance();
    if (!pDeploy->load(strDeploy)) {
        fprintf(stderr, "game_server: %s: %s\n", strDeploy.c_str(), pDeploy->getLastError().c_str());
        return 1;
    }
    gameserver::Settings settings;
    settings.strClientKey = pDeploy->getRc4SendKey();
    settings.strServerKey = pDeploy->getRc4ReceiveKey();
    settings.u64Multiplier = pDeploy->getCheckWordMultiplier();
    settings.u64Modulus = pDeploy->getCheckWordModulus();

    gameserver::ScriptedServer server(settings);
    gameserver::DefaultPlayer player;
    player.nRoles = static_cast<int>(nRoles);
    player.nGmLevel = static_cast<int32_t>(nGmLevel);
    player.bFightAfterLogin = bFightAfterLogin;
    player.sServerGroup = static_cast<int16_t>(nGroup);
    gameserver::installDefaultScript(server, player);
    if (!server.start(static_cast<uint16_t>(nPort))) {
        fprintf(stderr, "game_server: cannot listen on 127.0.0.1:%ld\n", nPort);
        return 1;
    }
    resserver::ResServer notices;
    if (nNoticePort >= 0) {
        notices.setPrefix("/");
        notices.setService("pay", [&server](const std::map<std::string, std::string>& mapQuery) {
            auto itRole = mapQuery.find("role");
            auto itItem = mapQuery.find("item");
            if (itRole == mapQuery.end() || itItem == mapQuery.end()) return std::string("fail");
            const bool bCredited = server.notice("pay", {{"role", itRole->second}, {"item", itItem->second}});
            return std::string(bCredited ? "success" : "fail");
        });
        if (!notices.start(static_cast<uint16_t>(nNoticePort))) {
            fprintf(stderr, "game_server: cannot take notices on 127.0.0.1:%ld\n", nNoticePort);
            return 1;
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    printf("game_server: listening on 127.0.0.1:%u\n", server.port());
    fflush(stdout);

    size_t nFramesShown = 0, nErrorsShown = 0;
    const long nPolls = nSeconds * 10;  // 100 ms each
    for (long nPoll = 0; !g_bStop && (nSeconds == 0 || nPoll < nPolls); ++nPoll) {
        server.waitForFrames(nFramesShown + 1, 100);
        std::vector<gameserver::ClientFrame> vecFrame = server.frames();
        for (; nFramesShown < vecFrame.size(); ++nFramesShown) {
            const gameserver::ClientFrame& f = vecFrame[nFramesShown];
            printf("link %d seq %u type %u size %zu action %d\n", f.nLink, f.nSequence, f.usType, f.body.size(),
                   f.action());
        }
        std::vector<std::string> vecError = server.errors();
        for (; nErrorsShown < vecError.size(); ++nErrorsShown) printf("bad frame: %s\n", vecError[nErrorsShown].c_str());
        fflush(stdout);
    }
    server.stop();
    return server.errors().empty() ? 0 : 1;
}
