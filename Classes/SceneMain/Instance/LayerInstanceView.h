#pragma once
// The dungeon main view behind the dungeon tab, node "LayerInstanceView": the explored chapter
// with its pass path and modes, the idle gains, the boss timer and its warning, the exploration
// timer with the banked explorations and their cap, a rotating tip, the current fight group as
// figures and the strategy-comment count. It mirrors the dungeon state once a second (every 3 s
// while hidden); its buttons start the boss fight, collect explorations, move on and open the
// dungeon pop-ups.
#include <cstdint>
#include <map>

#include "Global/LayerTouchPriorityBase.h"

namespace engine {
class Touch;
class Event;
namespace ui {
class Widget;
}
}  // namespace engine
class WidgetInstanceViewInfo;

class LayerInstanceView : public LayerTouchPriorityBase {
public:
    static LayerInstanceView* create();
    ~LayerInstanceView() override;

    void setVisible(bool bVisible) override;
    void update(float dt) override;
    bool init() override;
    // The view claims no touch.
    virtual bool onTouchBegan(engine::Touch* pTouch, engine::Event* pEvent);

    // Refreshes called by the dungeon state and the message answers.
    virtual bool checkSearching();
    // After a reconnect the timers and the boss warning are drawn again from the dungeon state
    // the login brought back (a fight whose answer was lost may have started the boss's wait).
    void onReconnected() override { checkSearching(); }
    virtual bool updateSearchingCount();
    virtual bool updateloadingBarSearchingTime();
    virtual void updateSearchingMaxCount();
    virtual void updateStategyCount(uint32_t idTarget, int nCount);
    virtual bool winFight();
    // Fills the fight-group slots "NodePoker_1".."NodePoker_25" with the models of the current
    // fight group's cards, card n in slot n; false (logged) for an empty group.
    virtual bool initFightGroupView();
    // Shows a chapter (chosen on the map, or the explored one).
    bool updateMap(int nChapter);
    // The mode titles, the one of nMode lit.
    void selectTab(int nMode);
    // The shown mode.
    bool changeMode(int nMode, bool bForce);
    // Swaps one figure for a card of a large group that no slot shows.
    void updateFightGroupView();

    // The card shown in each slot (1..25).
    const std::map<int, int64_t>& getFightPoker() const { return m_mapFightPoker; }
    bool isWarning() const { return m_bWarning; }
    WidgetInstanceViewInfo* getInstanceViewInfo() const { return m_pInstanceViewInfo; }

    // Button handlers (each given the tapped widget).
    void clickFight(engine::Ref* pSender);
    void clickSearching(engine::Ref* pSender);
    void clickGoNext(engine::Ref* pSender);
    void clickMap(engine::Ref* pSender);
    void clickDrop(engine::Ref* pSender);
    void clickStrategy(engine::Ref* pSender);
    void clickPackageBack(engine::Ref* pSender);
    void clickStrengthenBack(engine::Ref* pSender);
    void clickHiGmFast(engine::Ref* pSender);
    void clickHiGmReset(engine::Ref* pSender);
    // The next-chapter hint on the map button.
    bool setWaitUnLockInstance(bool bAlways);
    // The next-pass button's visibility.
    void updateShowNext();

    // The boss fight's gold: the base doubled once per fight of the window, at most 40 times,
    // and never past what 64 bits hold.
    static int64_t getFightPrice(int64_t i64Base, int nFightCount);
    // The view's clocks are one for the whole program; tests start them afresh.
    static void resetClocks();

    static constexpr int kFightGroupSlots = 25;
    static constexpr int kSpineSearching = 9;
    static constexpr int kSpineBoss = 10;
    static constexpr int64_t kHiddenRefreshMs = 3000;
    static constexpr unsigned kTipSeconds = 10;
    static constexpr int kMaxPriceDoublings = 40;

protected:
    LayerInstanceView() = default;

private:
    void updateTips();
    void updateTime();
    void updateFightTime();
    void updateSearchingTime();
    bool initFightWarning();
    void openWarning();
    void closeWarning();
    void selectMode(int nMode);
    bool cancelMode(int nMode);
    bool updateRunMap(uint32_t idInstance);
    bool updateMode(int nChapter, int nMode);
    bool checkMap();
    // The exploration bar from a cycle of nCycle seconds with the seconds left.
    bool runSearchingBar(int nCycle);
    bool bindButtons();

    WidgetInstanceViewInfo* m_pInstanceViewInfo = nullptr;
    bool m_bWarning = false;
    std::map<int, int64_t> m_mapFightPoker;
};
