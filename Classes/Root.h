#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "Global/GameTypes.h"
#include "Global/SceneNetworkProtocol.h"
#include "base/Ref.h"

class SceneLogin;
class SceneMain;
class SceneBattle;

// The process-wide root object: starts every service, owns the three main-thread timers, runs
// the client event queue, registers the three scenes, switches touch off and on, and reacts to a
// connection that was made or broken.
class Root : public engine::Ref, public SceneNetworkProtocol {
public:
    static Root* getInstance();
    static void destroyInstance();

    ~Root() override;
    void OnConnectOK() override;
    // Runs every frame; acts only when a lost link was flagged.
    void OnConnectBreak() override;
    virtual void logout();
    virtual void callbackLogout();
    virtual SceneLogin* getSceneLogin() const { return m_pSceneLogin; }
    virtual void setSceneLogin(SceneLogin* pScene) { m_pSceneLogin = pScene; }
    virtual SceneMain* getSceneMain() const { return m_pSceneMain; }
    virtual void setSceneMain(SceneMain* pScene) { m_pSceneMain = pScene; }
    virtual SceneBattle* getSceneBattle() const { return m_pSceneBattle; }
    virtual void setSceneBattle(SceneBattle* pScene) { m_pSceneBattle = pScene; }

    // The start-up sequence; always true.
    bool init();
    // Shuts the network service, the skeleton cache and the channel bridge down.
    void release();

    SCENE_TYPE getRunningSceneType() const;
    void setCanTouch(bool bCanTouch);
    bool getCanTouch() const { return m_bCanTouch; }

    void pushClickEvent(int x, int y);
    void pushGuideEvent(unsigned int idGuide);
    void pushProcessBattleEnd();
    void pushMoneyHint(int nGoodsType, int64_t i64Amount);
    size_t getEventCount() const { return m_deqEvent.size(); }
    // A synthetic click now, at design coordinates counted from the top edge.
    void makeClick(int x, int y);

    void processConnectFailed();
    // Copies `pszText` to the clipboard once per process, `nDelay` seconds from now.
    void RedPackage(int nDelay, const char* pszText);
    const std::string& getRedPackageText() const { return m_strRedPackage; }
    void sendDebugToServer(const std::string& text);
    // Drops unused sprite frames and textures.
    void autoClearCache();

    static bool isNeedReconnectBreakCode(int64_t i64Code) { return i64Code == 0 || i64Code == 10; }

private:
    Root() = default;
    void onTimerFastest(float dt);
    void onTimerSecond(float dt);
    void onTimerMinute(float dt);
    void processMyEvent();
    void processClick(int x, int y);
    // Back to the login scene after a logout or a lost account.
    void returnToLogin();

    std::deque<MY_EVENT_INFO> m_deqEvent;
    SceneLogin* m_pSceneLogin = nullptr;
    SceneMain* m_pSceneMain = nullptr;
    SceneBattle* m_pSceneBattle = nullptr;
    bool m_bCanTouch = true;
    // When touch went off, on the monotonic clock (ms).
    int64_t m_i64TouchOffTime = 0;
    std::string m_strRedPackage;
};
