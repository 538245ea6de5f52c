#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "Mgr/GuideOpenMgr.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "scene/Scene.h"

namespace engine {
class HttpClient;
class HttpResponse;
namespace ui {
class Widget;
}
}  // namespace engine

// The main bar of the main scene, node "LayerMain": the six main tabs, the top bar, the server
// clock, the marquee line and the long notice poll. It holds the two containers the main scene
// fills: "LayoutChildView" for the main views and "LayoutChildBarrage" for the flying messages.
class LayerMain : public engine::Layer {
public:
    static LayerMain* create();
    ~LayerMain() override;
    bool init() override;
    void update(float dt) override;

    // The loaded layout (null without the layout file).
    virtual engine::Node* getCsbWidget() const { return m_pCsbWidget; }

    // Shows a main tab (features 1 to 6) locked or unlocked.
    virtual void guideOpen(E_GUIDE_OPEN_TYPE eType, bool bOpen);
    // Applies the lock look of the six tabs from the feature-unlock manager.
    void initGuideOpen();
    // Lights or darkens a tab ("ImageViewLight" of that tab in "LayoutCtrl").
    bool updateMainButton(const std::string& strTabName, bool bLit);
    // Makes the tab's "ImageView" touchable with the tab handler as its click callback.
    bool initMainButtonListen(const std::string& strLayoutName,
                              const std::function<void(engine::Ref*)>& callback);
    // The tab handler; the sender is a tab's "ImageView".
    void clickMain(engine::Ref* pSender);

    // A server notice; type 0 or 147 joins the marquee (in red).
    void pushNotify(const char* pszNotify, int nType);
    size_t getNoticeCount() const { return m_deqNotify.size(); }  // waiting for the marquee
    // Another player won a card: shown by the marquee.
    void pushPokerAwardHint(const char* pszUserName, uint32_t idPokerType);
    // The card awards waiting for the marquee: player name and card type, oldest first.
    const std::deque<std::pair<std::string, uint32_t>>& getPokerAwardQueue() const { return m_deqPokerAward; }

    // The answer of the long notice poll (main thread).
    void recvHttpNotify(engine::HttpClient* pClient, engine::HttpResponse* pResponse);
    // Starts the next marquee line.
    void changeHintText();

    // Refreshes the red dots of the tabs and side buttons.
    void updateGreenTips();

    // Process-wide timestamps (UTC seconds) of the last notice poll and the last red-dot
    // refresh; tests set them back.
    static int64_t s_i64LastNoticePoll;
    static int64_t s_i64LastGreenTips;

    static constexpr int64_t kNoticePollSeconds = 300;
    static constexpr float kMarqueeSpeed = 150.0f;
    static constexpr float kMarqueeTail = 1620.0f;

private:
    void onKeyPressed(engine::EventKeyboard::KeyCode eKeyCode);
    void updateTopBar();
    void updateServerClock();
    void pollNotice();
    void requestNotice(const std::string& strFile, const char* pszTag);

    engine::Node* m_pCsbWidget = nullptr;
    engine::EventListenerKeyboard* m_pKeyListener = nullptr;
    std::deque<std::string> m_deqNotify;
    std::deque<std::pair<std::string, uint32_t>> m_deqPokerAward;
    engine::Vec2 m_posHintHome;
};
