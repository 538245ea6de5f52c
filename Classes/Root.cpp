/*
 * Runs the application's start-up, timers and shutdown, and moves the player between scenes when
 * the connection changes. Three timers drive it: the fastest receives messages, handles a lost
 * link and takes one queued event, and the slower ones do heartbeats and cache clearing. Other
 * code queues clicks, guides, battle ends and money hints, which wait until input is enabled. The
 * scene pointers say which scenes exist; connection events go to each one that is set, and a login
 * scene is created when none is there.
 */
#include "Root.h"

#include <climits>
#include <cstdio>

#include "Common/AddHint.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Mgr/BattleDataMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MailMgr.h"
#include "Network/Common/MsgGameDebug.h"
#include "Network/NetworkServe.h"
#include "SceneBattle/SceneBattle.h"
#include "SceneLogin/SceneLogin.h"
#include "SceneMain/MoneyAddHint.h"
#include "SceneMain/SceneMain.h"
#include "Sdk/SdkSupport.h"
#include "Spine/ShaderEffect.h"
#include "Spine/SpineCache.h"
#include "app/Director.h"
#include "app/Scheduler.h"
#include "base/Clock.h"
#include "files/FileUtils.h"
#include "input/EventDispatcher.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture2D.h"

using namespace engine;

namespace {
Root* g_pRoot = nullptr;
// Set until the first red-packet call that acts.
bool g_bRedPackageOnce = true;

constexpr int64_t kTouchOffLimitMs = 5000;
// Logic slots the root object reads and writes.
constexpr LOGIC_DATA kLogicLinkBroken = 2;
constexpr LOGIC_DATA kLogicKickReason = 9;
constexpr LOGIC_STRING kLogicAccountName = 0;
constexpr LOGIC_STRING kLogicAccountPassword = 1;
constexpr LOGIC_STRING kLogicKickText = 5;
constexpr int kLoginModeSdk = 1;
}  // namespace

Root* Root::getInstance() {
    if (!g_pRoot) g_pRoot = new Root();
    return g_pRoot;
}

// The pointer is cleared before the object goes, and the timers are removed because their
// callbacks hold a bare this. The call names Ref::release because Root::release is the shutdown
// routine and would not drop the reference.
void Root::destroyInstance() {
    if (!g_pRoot) return;
    Root* p = g_pRoot;
    g_pRoot = nullptr;
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(p);
    g_bRedPackageOnce = true;
    p->engine::Ref::release();
}

Root::~Root() = default;

bool Root::init() {
    m_pSceneLogin = nullptr;
    m_pSceneMain = nullptr;
    m_pSceneBattle = nullptr;
    m_bCanTouch = true;
    m_i64TouchOffTime = 0;

    // The packaged data-table and interface archives, installed in the writable path.
    ConfigNetworkMgr::copyMustHaveResFile(0);
    ConfigNetworkMgr::copyMustHaveResFile(1);

    FileUtils* pFileUtils = FileUtils::getInstance();
    std::string strWritable = pFileUtils->getWritablePath();
    pFileUtils->addSearchPath(strWritable);
    pFileUtils->addSearchPath(strWritable + "ui");

    // The colour effects of sprites and skeleton models, before any screen asks for one.
    RegisterShaderEffects();
    SdkSupport::getInstance()->init();
    // A table that fails to load does not stop the start-up; the registry logs it.
    ConstTableMgr::getInstance()->Init();
    NetworkServe::getInstance();

    Scheduler* pScheduler = Director::getInstance()->getScheduler();
    // Scheduled last, as the ticks use the services set up above. An interval of 0 means every
    // frame, and the separate keys let three timers share one target.
    pScheduler->schedule([this](float dt) { onTimerFastest(dt); }, this, 0.0f, false, "Root::onTimerFastest");
    pScheduler->schedule([this](float dt) { onTimerSecond(dt); }, this, 1.0f, false, "Root::onTimerSecond");
    pScheduler->schedule([this](float dt) { onTimerMinute(dt); }, this, 60.0f, false, "Root::onTimerMinute");
    return true;
}

void Root::release() {
    // The start-up worker first: it writes into the writable path and sends through the HTTP
    // client, which go after this.
    ConfigNetworkMgr::destroyInstance();
    NetworkServe::destroyInstance();
    SpineCache::destroyInstance();
    SdkSupport::getInstance()->relase();
}

// Compares the running scene with the kept pointers, so a scene that exists but is not the running
// one does not count. No running scene, or one that is none of the three, gives SCENE_TYPE_NONE.
SCENE_TYPE Root::getRunningSceneType() const {
    Scene* pRunning = Director::getInstance()->getRunningScene();
    if (!pRunning) return SCENE_TYPE_NONE;
    if (m_pSceneLogin && pRunning == static_cast<Scene*>(m_pSceneLogin)) return SCENE_TYPE_LOGIN;
    if (m_pSceneMain && pRunning == static_cast<Scene*>(m_pSceneMain)) return SCENE_TYPE_MAIN;
    if (m_pSceneBattle && pRunning == static_cast<Scene*>(m_pSceneBattle)) return SCENE_TYPE_BATTLE;
    return SCENE_TYPE_NONE;
}

// Each call with false restarts the time limit that onTimerFastest checks.
void Root::setCanTouch(bool bCanTouch) {
    m_bCanTouch = bCanTouch;
    // The monotonic clock: a wall clock set back must not keep touch off.
    if (!bCanTouch) m_i64TouchOffTime = Clock::get()->monotonicMs();
}

void Root::pushClickEvent(int x, int y) {
    MY_EVENT_INFO st;
    st.type = MY_EVENT_TYPE_CLICK;
    st.param1 = x;
    st.param2 = y;
    m_deqEvent.push_back(st);
}

void Root::pushGuideEvent(unsigned int idGuide) {
    MY_EVENT_INFO st;
    st.type = MY_EVENT_TYPE_GUIDE;
    // Stored as a signed value and cast back in processMyEvent, which returns the same id.
    st.param1 = static_cast<int32_t>(idGuide);
    m_deqEvent.push_back(st);
}

void Root::pushProcessBattleEnd() {
    MY_EVENT_INFO st;
    st.type = MY_EVENT_TYPE_BATTLE_END;
    m_deqEvent.push_back(st);
}

void Root::pushMoneyHint(int nGoodsType, int64_t i64Amount) {
    MY_EVENT_INFO st;
    st.type = MY_EVENT_TYPE_MONEY_HINT;
    st.param1 = nGoodsType;
    st.value = i64Amount;
    m_deqEvent.push_back(st);
}

// Clicks at once, inside the caller, whereas pushClickEvent waits for its turn in the queue.
void Root::makeClick(int x, int y) { processClick(x, y); }

void Root::onTimerFastest(float) {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    if (pLogic->getConnectStatus() != 0) NetworkServe::getInstance()->recvMsg();
    OnConnectBreak();
    processMyEvent();
    // Touch comes back by itself if nobody turns it on. Switched off at 10000 ms, it is still off
    // at 15000 and returns on the first tick after that.
    if (!m_bCanTouch && m_i64TouchOffTime + kTouchOffLimitMs < Clock::get()->monotonicMs()) m_bCanTouch = true;
}

void Root::onTimerSecond(float) {
    LoginMgr::getInstance()->onTimerHeartbeat();
    SpineCache::getInstance()->onTimerProloadCache();
    NetworkServe::getInstance()->onTimer();
    MailMgr::getInstance()->onTimer();
}

void Root::onTimerMinute(float) { autoClearCache(); }

void Root::processMyEvent() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // While the dispatcher is disabled the events stay queued in order, none being lost.
    if (m_deqEvent.empty() || !dispatcher || !dispatcher->isEnabled()) return;
    MY_EVENT_INFO st = m_deqEvent.front();
    // Removed before it is handled, so a handler can push further events. One event is taken per
    // call: three queued events need three ticks.
    m_deqEvent.pop_front();
    switch (st.type) {
        case MY_EVENT_TYPE_CLICK:
            processClick(st.param1, st.param2);
            break;
        case MY_EVENT_TYPE_GUIDE:
            CHECK(dispatcher);
            GuideMgr::getInstance()->addGuide(static_cast<unsigned int>(st.param1));
            break;
        case MY_EVENT_TYPE_BATTLE_END:
            BattleDataMgr::getInstance()->processBattleEnd();
            break;
        case MY_EVENT_TYPE_MONEY_HINT:
            realMoneyAddHint(st.param1, st.value);
            break;
        default:
            break;
    }
}

void Root::processClick(int x, int y) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    CHECK(dispatcher);
    // The given y counts from the top of a 1920-high screen and the touch counts from the bottom,
    // so y 100 becomes 1820. The id INT_MAX keeps the made-up touch apart from real fingers.
    Touch* touch = Touch::create(INT_MAX, Vec2(static_cast<float>(x), 1920.0f - static_cast<float>(y)));
    CHECK(touch);
    // Held until both dispatches are done, whatever the handlers release in between.
    touch->retain();
    EventTouch event;
    event.setTouches({touch});
    event.setEventCode(EventTouch::EventCode::BEGAN);
    dispatcher->dispatchEvent(&event);
    event.setEventCode(EventTouch::EventCode::ENDED);
    dispatcher->dispatchEvent(&event);
    touch->release();
}

void Root::OnConnectOK() {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    // The reason and text of an earlier kick are wiped, so that a later plain disconnection does
    // not show them again.
    pLogic->SetMemoryDataAttr(kLogicKickReason, 0);
    pLogic->SetMemoryStringAttr(kLogicKickText, "");
    if (m_pSceneLogin) m_pSceneLogin->OnConnectOK();
    if (m_pSceneMain) m_pSceneMain->OnConnectOK();
    if (m_pSceneBattle) m_pSceneBattle->OnConnectOK();
}

void Root::OnConnectBreak() {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    if (pLogic->GetMemoryDataAttr(kLogicLinkBroken) == 0) return;
    // Cleared at once, so one break is handled one time although this runs on every fast tick.
    pLogic->SetMemoryDataAttr(kLogicLinkBroken, 0);

    NetworkServe::getInstance()->recvMsgBreak();
    LOG_MSG("Root::OnConnectBreak");

    const std::string strKickText = pLogic->GetMemoryStringAttr(kLogicKickText);
    const bool bCanReconnect = isNeedReconnectBreakCode(pLogic->GetMemoryDataAttr(kLogicKickReason));
    // The battle scene that a new login scene replaces is gone with that switch; asking it to
    // pop as well would pop the new login scene in the same frame.
    bool bBattleReplaced = false;
    if (!strKickText.empty()) {
        Scene* pRunning = Director::getInstance()->getRunningScene();
        // With a reconnect possible, or a login scene already there, the text appears over the
        // running scene. Otherwise a new login scene replaces it and carries the text.
        if (bCanReconnect || m_pSceneLogin) {
            AddHint(strKickText, pRunning, false);
        } else {
            bBattleReplaced = m_pSceneBattle && getRunningSceneType() == SCENE_TYPE_BATTLE;
            SceneLogin* pSceneLogin = SceneLogin::create();
            if (pSceneLogin) {
                Director::getInstance()->replaceScene(pSceneLogin);
                AddHint(strKickText, pSceneLogin, false);
            } else {
                // Without a new login scene nothing was replaced, so the battle scene must still
                // be told about the break.
                bBattleReplaced = false;
            }
        }
    }

    if (m_pSceneBattle && !bBattleReplaced) m_pSceneBattle->OnConnectBreak();
    if (m_pSceneMain) m_pSceneMain->OnConnectBreak();
    if (m_pSceneLogin) m_pSceneLogin->OnConnectBreak();
}

void Root::returnToLogin() {
    if (m_pSceneLogin) {
        m_pSceneLogin->OnConnectBreak();
        return;
    }
    SceneLogin* pSceneLogin = SceneLogin::create();
    if (pSceneLogin) Director::getInstance()->replaceScene(pSceneLogin);
    // Nothing in this method sets the pointer, so the check relies on the new scene having
    // registered itself with the root.
    CHECK(m_pSceneLogin);
}

void Root::logout() {
    NetworkServe::getInstance()->closeSocket();
    LOG_MSG("Root::logout");
    // Status 0 stops onTimerFastest from receiving. It is set before the SDK logout, so a
    // callbackLogout that follows finds it and does not return to the login a second time.
    LogicDataMgr::getInstance()->setConnectStatus(0);
    returnToLogin();
    if (LoginMgr::getInstance()->getLoginMode() == kLoginModeSdk) SdkSupport::getInstance()->regLogout();
    SdkSupport::getInstance()->analyticsSetAccount(1);
}

void Root::callbackLogout() {
    LOG_MSG("Root::callbackLogout");
    SdkSupport::getInstance()->hideToolBar();
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    // The stored account is wiped before the status test, so this happens even when the connection
    // is already down.
    pLogic->SetMemoryStringAttr(kLogicAccountName, "");
    pLogic->SetMemoryStringAttr(kLogicAccountPassword, "");
    if (pLogic->getConnectStatus() == 0) return;
    NetworkServe::getInstance()->closeSocket();
    pLogic->setConnectStatus(0);
    returnToLogin();
}

// An existing login scene is reset in place; a new one is created just when there is none.
void Root::processConnectFailed() {
    if (m_pSceneLogin) {
        m_pSceneLogin->reInit();
        return;
    }
    SceneLogin* pSceneLogin = SceneLogin::create();
    if (pSceneLogin) Director::getInstance()->replaceScene(pSceneLogin);
}

void Root::RedPackage(int nDelay, const char* pszText) {
    CHECK(pszText);
    // A delay of 0 returns before the flag is cleared, so it does not use up the single run.
    // destroyInstance sets the flag again.
    if (!g_bRedPackageOnce || nDelay == 0) return;
    g_bRedPackageOnce = false;
    // The text is copied because the callback runs nDelay seconds later, when the caller's pointer
    // may no longer be valid. The repeat count 0 makes it run once.
    m_strRedPackage = pszText;
    Director::getInstance()->getScheduler()->schedule(
        [this](float) { SdkSupport::getInstance()->cpyRedPackage(m_strRedPackage); }, this, 0.05f, 0,
        static_cast<float>(nDelay), false, "RedPackage");
}

void Root::sendDebugToServer(const std::string& text) {
    char szText[512];
    // The prefix takes 6 bytes and the terminator 1, so up to 512 - 7 = 505 bytes of text fit;
    // snprintf cuts off the rest.
    snprintf(szText, sizeof(szText), "print %s", text.c_str());
    CMsgGameDebug msg;
    if (msg.CreateString(szText)) NetworkServe::getInstance()->sendMsg(msg);
}

void Root::autoClearCache() {
    if (!Director::getInstance()->getOpenGLView()) return;
    // Sprite frames go first because they hold references to their textures; a texture can count
    // as unused once its frames are gone.
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
}
