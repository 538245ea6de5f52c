#pragma once
// A world for the game-mode and shop screens: the sample tables, a running main scene, and a link
// to the scripted game server, so a test taps a screen and reads what went over the wire. Answers
// are applied as the root object's frame timer applies them (net()->recvMsg()).
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Classes/Network/NetWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/MoneyMgr.h"
#include "Network/NetworkServe.h"
#include "config/DeploySettings.h"
#include "gameserver/GameServer.h"
#include "ui/Text.h"

namespace testing_support {

class ScreenWorld : public PlayerStateWorld {
protected:
    void SetUp() override {
        PlayerStateWorld::SetUp();
        m_pServer = std::make_unique<gameserver::ScriptedServer>(deploySettings());
        ASSERT_TRUE(m_pServer->start());
    }
    void TearDown() override {
        NetworkServe::destroyInstance();
        EXPECT_TRUE(m_pServer->errors().empty()) << m_pServer->errors().front();
        m_pServer->stop();
        PlayerStateWorld::TearDown();
    }

    gameserver::ScriptedServer& server() { return *m_pServer; }
    static NetworkServe* net() { return NetworkServe::getInstance(); }

    // The main scene running, with the link up.
    SceneMain* openMain() {
        SceneMain* pScene = runMainScene();
        EXPECT_TRUE(connectLink());
        return pScene;
    }
    bool connectLink() {
        if (!net()->connect("127.0.0.1", server().port())) return false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (net()->getStatus() == NETWORK_STATUS_CONNECTING) {
            if (std::chrono::steady_clock::now() > end) return false;
            net()->onTimer();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return net()->getStatus() == NETWORK_STATUS_CONNECT && server().waitForLinks(1, 5000);
    }

    // The frames of a type (and action) the server has received so far, after the queue has had
    // time to drain (the network thread sends one frame a pass).
    std::vector<gameserver::ClientFrame> sent(uint16_t usType, int nAction = gameserver::kAnyAction) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        std::vector<gameserver::ClientFrame> out;
        for (const gameserver::ClientFrame& f : server().frames())
            if (f.usType == usType && (nAction == gameserver::kAnyAction || f.action() == nAction)) out.push_back(f);
        return out;
    }
    // Applies answers frame by frame until `done` holds (at most nMs of real time).
    template <class F>
    bool applyUntil(F done, int nMs = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
        for (;;) {
            net()->recvMsg();
            stepFrames(1);
            if (done()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // A field of a body the client sent.
    template <class T>
    static T fieldAt(const std::vector<uint8_t>& body, size_t nOffset) {
        T v{};
        if (nOffset + sizeof(T) <= body.size()) memcpy(&v, body.data() + nOffset, sizeof(T));
        return v;
    }

    // Money of a type as the server would report it: a fixed amount, no growth.
    static void setMoney(int nType, int64_t i64Amount) {
        MoneyMgr::getInstance()->updateMoneyData(nType, i64Amount, 0, 0, 0);
    }

    // A floating hint with that text stands on the running scene.
    static bool hasHint(const std::string& strText) {
        const std::vector<std::string> v = hints();
        return std::find(v.begin(), v.end(), strText) != v.end();
    }
    static engine::Node* seek(engine::Node* pRoot, const std::string& strName) {
        return UIHelper::seekNodeByName(pRoot, strName);
    }
    static std::string textOf(engine::Node* pRoot, const std::string& strName) {
        auto* pText = dynamic_cast<engine::ui::Text*>(seek(pRoot, strName));
        return pText ? pText->getString() : "<no text " + strName + ">";
    }
    static bool shown(engine::Node* pRoot, const std::string& strName) {
        engine::Node* pNode = seek(pRoot, strName);
        return pNode && pNode->isVisible();
    }

private:
    std::unique_ptr<gameserver::ScriptedServer> m_pServer;
};

}  // namespace testing_support
