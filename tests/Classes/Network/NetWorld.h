#pragma once
// A game world with the scripted game server listening on loopback, and the waits and
// recorders the network tests share.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Network/NetMsg.h"
#include "Network/NetworkServe.h"
#include "config/DeploySettings.h"
#include "gameserver/GameServer.h"
#include "support/GameWorld.h"

namespace testing_support {

// The recorded lines that hold the fragment, in order.
inline std::vector<std::string> matching(const LogRecorder& log, const std::string& fragment) {
    std::vector<std::string> out;
    for (const std::string& line : log.lines())
        if (line.find(fragment) != std::string::npos) out.push_back(line);
    return out;
}

// Polls `done` every millisecond for at most nMs of real time (the network thread's work is
// not on the test's clock).
template <class F>
bool pollUntil(F done, int nMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline gameserver::Settings deploySettings() {
    const engine::DeploySettings* p = engine::DeploySettings::getInstance();
    gameserver::Settings settings;
    settings.strClientKey = p->getRc4SendKey();
    settings.strServerKey = p->getRc4ReceiveKey();
    settings.u64Multiplier = p->getCheckWordMultiplier();
    settings.u64Modulus = p->getCheckWordModulus();
    return settings;
}

// n bytes counting up from `first`.
inline std::vector<uint8_t> bodyOf(size_t n, uint8_t first = 1) {
    std::vector<uint8_t> body(n);
    for (size_t i = 0; i < n; ++i) body[i] = static_cast<uint8_t>(first + i);
    return body;
}

// A plain message of a type and body, as a builder would leave it.
inline CNetMsg messageOf(unsigned short usType, const std::vector<uint8_t>& body) {
    static const char kEmpty[1] = {0};
    CNetMsg msg;
    msg.Create(body.empty() ? kEmpty : reinterpret_cast<const char*>(body.data()),
               static_cast<unsigned short>(body.size()), usType);
    return msg;
}

// The log fragment of an applied message that keeps the base Process() (1001 does for good).
inline std::string appliedLine(unsigned nType, unsigned nSize) {
    return "CNetMsg::Process type[" + std::to_string(nType) + "] size[" + std::to_string(nSize) + "]";
}

class NetWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        m_pServer = std::make_unique<gameserver::ScriptedServer>(deploySettings());
        ASSERT_TRUE(m_pServer->start());
    }
    void TearDown() override {
        NetworkServe::destroyInstance();
        if (m_bCleanFramesOnly) {
            EXPECT_TRUE(m_pServer->errors().empty()) << m_pServer->errors().front();
        }
        m_pServer->stop();
        GameWorld::TearDown();
    }

    NetworkServe* net() { return NetworkServe::getInstance(); }
    gameserver::ScriptedServer& server() { return *m_pServer; }

    // Asks for a link to the server and delivers the outcome as the one-second tick would.
    // True once the server has taken the link too.
    bool connectLink() {
        const int nLinks = server().linkCount();
        if (!net()->connect("127.0.0.1", server().port(), [this] { ++m_nOk; }, [this] { ++m_nFail; })) return false;
        return deliverOutcome() && net()->getStatus() == NETWORK_STATUS_CONNECT &&
               server().waitForLinks(nLinks + 1, 5000);
    }
    // onTimer() until the attempt's outcome is delivered.
    bool deliverOutcome() {
        return pollUntil([this] {
            net()->onTimer();
            return net()->getStatus() != NETWORK_STATUS_CONNECTING;
        });
    }
    // recvMsg() until the fragment has been logged n times.
    bool applyUntil(const std::string& fragment, size_t n = 1) {
        return pollUntil([&] {
            net()->recvMsg();
            return logs().count(fragment) >= n;
        });
    }
    // The network thread has found the link lost.
    bool waitForLoss(size_t nBreakMessages) {
        return pollUntil([&] {
            return net()->getStatus() == NETWORK_STATUS_IDLE && net()->getRecvMsgBreakCount() == nBreakMessages;
        });
    }

    int m_nOk = 0;
    int m_nFail = 0;
    // Every frame the client sent must pass the server's checks.
    bool m_bCleanFramesOnly = true;

private:
    std::unique_ptr<gameserver::ScriptedServer> m_pServer;
};

}  // namespace testing_support
