// The local resource server by hand: serves a folder on 127.0.0.1 for a local run of the client.
//
//   res_server [--root DIR] [--add PATH=FILE]... [--port N] [--prefix P] [--seconds S]
//              [--fault PATH=404|cut|empty|slow|endless|trickle[:MS]]... [--wrong-digest PATH]...
//              [--manifest lower,crlf,bom,four] [--after PATH=TARGET:TEXT]...
//              [--deploy FILE --pay-notice GROUP=URL...]
//
// --root adds every file under DIR (DIR/res/..., DIR/notify/...); --add serves one local file
// under a path of the folder ("res/server.zip=build/Resources/zip_server.zip"). Port 0 lets the
// system choose; the address is printed. --after makes a GET of PATH set the file TARGET to TEXT
// ("mqbind/bind.php=mqbind/query.php:1": once bound, the status query answers 1). With
// --pay-notice it is also the channel's payment address ("f/paycallback.php"): a signed order
// of server group GROUP is handed to the game server whose notices URL takes. It runs until
// interrupted or for S seconds.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "config/DeploySettings.h"
#include "resserver/PayNotice.h"
#include "resserver/ResServer.h"

namespace {

volatile std::sig_atomic_t g_bStop = 0;

void onSignal(int) { g_bStop = 1; }

int usage() {
    fprintf(stderr,
            "usage: res_server [--root DIR] [--add PATH=FILE]... [--port N] [--prefix P] [--seconds S]\n"
            "                  [--fault PATH=404|cut|empty|slow|endless|trickle[:MS]]... [--wrong-digest PATH]...\n"
            "                  [--manifest lower,crlf,bom,four] [--after PATH=TARGET:TEXT]...\n"
            "                  [--deploy FILE --pay-notice GROUP=URL]...\n");
    return 2;
}

// "a=b" into a and b; false without '=' or with an empty side.
bool splitPair(const std::string& s, std::string& a, std::string& b) {
    size_t n = s.find('=');
    if (n == std::string::npos || n == 0 || n + 1 >= s.size()) return false;
    a = s.substr(0, n);
    b = s.substr(n + 1);
    return true;
}

bool parseLong(const char* psz, long nMin, long nMax, long& nOut) {
    char* pEnd = nullptr;
    long n = strtol(psz, &pEnd, 10);
    if (!pEnd || *pEnd || pEnd == psz || n < nMin || n > nMax) return false;
    nOut = n;
    return true;
}

bool parseStyle(const std::string& s, resserver::ManifestStyle& style) {
    size_t nAt = 0;
    while (nAt <= s.size()) {
        size_t nComma = s.find(',', nAt);
        std::string strWord = s.substr(nAt, nComma == std::string::npos ? std::string::npos : nComma - nAt);
        if (strWord == "lower")
            style.bLowerCase = true;
        else if (strWord == "crlf")
            style.bCrlf = true;
        else if (strWord == "bom")
            style.bBom = true;
        else if (strWord == "four")
            style.bFourFieldLine = true;
        else
            return false;
        if (nComma == std::string::npos) break;
        nAt = nComma + 1;
    }
    return true;
}

bool parseFaultArg(const std::string& s, resserver::ResServer& server) {
    std::string strPath, strKind;
    if (!splitPair(s, strPath, strKind)) return false;
    long nSlowMs = 0;
    size_t nColon = strKind.find(':');
    if (nColon != std::string::npos) {
        if (!parseLong(strKind.c_str() + nColon + 1, 0, 600000, nSlowMs)) return false;
        strKind.erase(nColon);
    }
    resserver::Fault eFault = resserver::parseFault(strKind);
    if (eFault == resserver::Fault::kNone) return false;
    if (eFault == resserver::Fault::kSlow && nColon == std::string::npos) nSlowMs = 3000;
    server.setFault(strPath, eFault, static_cast<int>(nSlowMs));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    resserver::ResServer server;
    resserver::ManifestStyle style;
    long nPort = 0, nSeconds = 0;
    std::string strDeploy;
    std::map<int64_t, std::string> mapPayNotice;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 >= argc) return usage();
        const char* pszOption = argv[i];
        const std::string strValue = argv[++i];
        std::string a, b;
        if (!strcmp(pszOption, "--root")) {
            if (!server.loadFolder(strValue)) {
                fprintf(stderr, "res_server: cannot read the folder %s\n", strValue.c_str());
                return 1;
            }
        } else if (!strcmp(pszOption, "--add")) {
            if (!splitPair(strValue, a, b)) return usage();
            if (!server.addLocalFile(a, b)) {
                fprintf(stderr, "res_server: cannot serve %s as %s\n", b.c_str(), a.c_str());
                return 1;
            }
        } else if (!strcmp(pszOption, "--port")) {
            if (!parseLong(strValue.c_str(), 0, 65535, nPort)) return usage();
        } else if (!strcmp(pszOption, "--seconds")) {
            if (!parseLong(strValue.c_str(), 0, 86400 * 365, nSeconds)) return usage();
        } else if (!strcmp(pszOption, "--prefix")) {
            server.setPrefix(strValue);
        } else if (!strcmp(pszOption, "--fault")) {
            if (!parseFaultArg(strValue, server)) return usage();
        } else if (!strcmp(pszOption, "--wrong-digest")) {
            server.setWrongDigest(strValue);
        } else if (!strcmp(pszOption, "--after")) {
            const size_t nColon = strValue.find(':');
            if (nColon == std::string::npos || !splitPair(strValue.substr(0, nColon), a, b)) return usage();
            server.setAfterRequest(a, b, strValue.substr(nColon + 1));
        } else if (!strcmp(pszOption, "--manifest")) {
            if (!parseStyle(strValue, style)) return usage();
        } else if (!strcmp(pszOption, "--deploy")) {
            strDeploy = strValue;
        } else if (!strcmp(pszOption, "--pay-notice")) {
            long nGroup = 0;
            if (!splitPair(strValue, a, b) || !parseLong(a.c_str(), 0, 32767, nGroup)) return usage();
            mapPayNotice[nGroup] = b;
        } else {
            return usage();
        }
    }
    server.setManifestStyle(style);
    if (!mapPayNotice.empty()) {
        // The channel's payment address: the orders are signed with the deployment's last salt.
        engine::DeploySettings* pDeploy = engine::DeploySettings::getInstance();
        if (strDeploy.empty() || !pDeploy->load(strDeploy)) {
            fprintf(stderr, "res_server: --pay-notice needs --deploy FILE with the deployment settings\n");
            return 1;
        }
        server.setService("f/paycallback.php",
                          resserver::payCallbackService(pDeploy->getDigestSalts()[2], mapPayNotice));
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    if (!server.start(static_cast<uint16_t>(nPort))) {
        fprintf(stderr, "res_server: cannot listen on 127.0.0.1:%ld\n", nPort);
        return 1;
    }
    printf("res_server: serving on %s%s\n", server.host().c_str(), server.prefix().c_str());
    fflush(stdout);

    long nTicks = 0;
    while (!g_bStop && (nSeconds == 0 || nTicks < nSeconds * 10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ++nTicks;
    }
    server.stop();
    return 0;
}
