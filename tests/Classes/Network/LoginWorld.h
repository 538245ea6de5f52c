#pragma once
// A started client (root object, tables, timers) beside the scripted game server, with the
// drivers of the login road: start a login as the login scene does, run frames until something
// holds, read what the client sent and what it shows.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "Classes/Network/NetWorld.h"
#include "Common/AddHint.h"
#include "Global/ConfigText.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "Network/Login/MsgLoginConnect.h"
#include "Root.h"
#include "SceneLogin/SceneLogin.h"
#include "SceneMain/SceneMain.h"
#include "app/Director.h"
#include "files/FileUtils.h"
#include "gameserver/DefaultScript.h"
#include "scene/Scene.h"
#include "support/Harness.h"

namespace testing_support {

// A little-endian field of a body the client sent.
template <class T>
T fieldAt(const std::vector<uint8_t>& body, size_t nOffset) {
    T v{};
    if (nOffset + sizeof(T) <= body.size()) memcpy(&v, body.data() + nOffset, sizeof(T));
    return v;
}

inline std::string textAt(const std::vector<uint8_t>& body, size_t nOffset, size_t nSize) {
    if (nOffset + nSize > body.size()) return std::string();
    const char* p = reinterpret_cast<const char*>(body.data() + nOffset);
    return std::string(p, strnlen(p, nSize));
}

// A message object of a received type, made from a body as the network thread makes it.
inline std::unique_ptr<CNetMsg> received(unsigned short usType, const std::vector<uint8_t>& body) {
    static const char kEmpty[1] = {0};
    const char* pBody = body.empty() ? kEmpty : reinterpret_cast<const char*>(body.data());
    return std::unique_ptr<CNetMsg>(CNetMsg::CreateMsg(static_cast<int>(body.size()), usType, pBody));
}

class LoginWorld : public NetWorld {
protected:
    void SetUp() override {
        NetWorld::SetUp();
        // The layouts of the hints, as the installed interface archive would give them.
        engine::FileUtils::getInstance()->addSearchPath(CORVELLINE_RESOURCES_DIR "/ui/");
        ASSERT_TRUE(Root::getInstance()->init());
        ASSERT_EQ(ReadConfigText(10), "You have been disconnected.") << "the sample tables did not load";
    }
    static LogicDataMgr* logic() { return LogicDataMgr::getInstance(); }
    static LoginMgr* login() { return LoginMgr::getInstance(); }

    // The first login scene, running.
    SceneLogin* runLoginScene() {
        SceneLogin* pScene = SceneLogin::create();
        engine::Director::getInstance()->runWithScene(pScene);
        stepFrames(1);
        return pScene;
    }

    // What the login scene does once an account is given: the link, then the account message
    // from its success callback.
    bool startLogin(LOGIN_MODE eMode, const std::string& strAccount, const std::string& strPassword) {
        login()->setLoginMode(eMode);
        logic()->SetMemoryStringAttr(0, strAccount);
        logic()->SetMemoryStringAttr(1, strPassword);
        logic()->setConnectStatus(2);
        return net()->connect("127.0.0.1", server().port(), [] {
            CMsgLoginConnect msg;
            if (msg.CreateAccountConnect(LoginMgr::getInstance()->getAccountFinalName().c_str(),
                                         LoginMgr::getInstance()->getAccountFinalPassword().c_str()))
                NetworkServe::getInstance()->sendMsg(msg);
        });
    }

    // Runs the whole login of `strAccount` against the server's rules (the test's own, then the
    // default script's for `player`) and answers the main scene it ends on, null when it does not
    // get there.
    SceneMain* logInToMainScene(const std::string& strAccount,
                                const gameserver::DefaultPlayer& player = gameserver::DefaultPlayer()) {
        gameserver::installDefaultScript(server(), player);
        runLoginScene();
        if (!startLogin(2, strAccount, "pw")) return nullptr;
        const bool bIn = runUntil([&] {
            SceneMain* pMain = Root::getInstance()->getSceneMain();
            return logic()->getConnectStatus() == 5 && pMain &&
                   engine::Director::getInstance()->getRunningScene() == pMain;
        });
        return bIn ? Root::getInstance()->getSceneMain() : nullptr;
    }

    // A guest account logged in to the end of the chain against the default script, the
    // server's clock read from `fnNow`.
    void loginDefaultPlayer(const std::string& strAccount, std::function<uint32_t()> fnNow) {
        gameserver::DefaultPlayer player;
        player.fnNow = std::move(fnNow);
        gameserver::installDefaultScript(server(), player);
        runLoginScene();
        ASSERT_TRUE(startLogin(2, strAccount, "pw"));
        ASSERT_TRUE(runUntil([] { return LogicDataMgr::getInstance()->getConnectStatus() == 5; }));
    }

    // Shows a main view of the bar (by its view key) on the logged-in main scene with the newbie
    // guide closed, so that a tap reaches its buttons; the view, or null.
    engine::Node* showMainView(SceneMain* pMain, const std::string& strKey) {
        advance(600);  // the bar's own first view is in place
        if (!pMain->loadMainView(strKey, true)) return nullptr;
        GuideMgr::getInstance()->closeGuide(0);  // the guide's overlay would take the tap
        stepFrames(1);
        return pMain->getChildByName(SceneMain::getLayerName(strKey));
    }

    // Taps a node found by names, each below the one before, with the guide closed, and lets
    // the answers come in.
    void tapPath(engine::Node* pRoot, std::initializer_list<const char*> path) {
        engine::Node* pNode = pRoot;
        for (const char* pszName : path) pNode = pNode ? UIHelper::seekNodeByName(pNode, pszName) : nullptr;
        ASSERT_NE(pNode, nullptr) << *path.begin();
        GuideMgr::getInstance()->closeGuide(0);
        testing_support::tap(pNode);
        stepFrames(20);
    }

    // Frames of 1/30 s until `done` holds (at most nMs of real time: a bound that only keeps a
    // broken test from hanging, wide enough for a loaded machine under the sanitizers).
    template <class F>
    bool runUntil(F done, int nMs = 40000) {
        return pollUntil(
            [&] {
                stepFrames(1);
                return done();
            },
            nMs);
    }

    // The frames the client sent, of one type (and action), in order.
    std::vector<gameserver::ClientFrame> sent(uint16_t usType, int nAction = gameserver::kAnyAction) {
        std::vector<gameserver::ClientFrame> out;
        for (const gameserver::ClientFrame& f : server().frames())
            if (f.usType == usType && (nAction == gameserver::kAnyAction || f.action() == nAction)) out.push_back(f);
        return out;
    }
    // The actions of the login queries sent, in order.
    std::vector<int> queriesSent() {
        std::vector<int> out;
        for (const gameserver::ClientFrame& f : sent(5001)) out.push_back(f.action());
        return out;
    }

    // The texts of the floating hints on a scene (the running one for null), in order.
    static std::vector<std::string> hints(engine::Scene* pScene = nullptr) {
        if (!pScene) pScene = engine::Director::getInstance()->getRunningScene();
        std::vector<std::string> vecText;
        if (!pScene) return vecText;
        for (engine::Node* pChild : pScene->getChildren()) {
            auto* pHint = dynamic_cast<LayerHint*>(pChild);
            if (pHint) vecText.push_back(pHint->getHintText());
        }
        return vecText;
    }
};

}  // namespace testing_support
