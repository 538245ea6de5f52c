#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

// The challenge hub, main view "LayoutChallenge" (node "LayerChallengeView"): the world
// challenge, the daily challenge, the world boss and the ladder, each with a live status line
// and a red dot; a tap asks the server for that mode's data and switches to its screen. The rules
// and the PvP-coin shop open from here. It claims no touch of its own.
class LayerChallengeView : public LayerTouchPriorityBase {
public:
    static LayerChallengeView* create();
    ~LayerChallengeView() override;
    bool init() override;
    // A main view has no closing animation: it goes at once.
    void removeFromParent() override;
    // Every frame while shown, every 3 s while hidden: the timed refreshes below.
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* pTouch, engine::Event* pEvent);

    // Once a second: the daily list's refresh countdown and the ladder season's time left.
    void updateTime();
    // Once a second: the red dot of each entry.
    void updateGreenTips();
    // Every 60 s: asks the server for the ladder state.
    void updateQuerLadderInfo();
    // The ladder entry shows while the ladder is switched on (or the debug switch is).
    void updateShowLadder();

    // From the managers, after their answers.
    bool updateWorldRank();
    bool updateWorldBossInfo();
    void updateLadderInfo();

    void clickWorld(engine::Ref* pSender);
    void clickChallenge(engine::Ref* pSender);
    void clickWorldBoss(engine::Ref* pSender);
    void clickCrossFight(engine::Ref* pSender);

    // The refresh clocks, one set for the whole program: device-clock seconds of the last status
    // texts, red dots and ladder query; milliseconds of the last hidden refresh.
    static unsigned s_unLastTimeSecond;
    static unsigned s_unLastTipsSecond;
    static unsigned s_unLastLadderQuerySecond;
    static int64_t s_i64LastHiddenMs;
    static void resetClocks();

    static constexpr int64_t kHiddenRefreshMs = 3000;
    static constexpr unsigned kLadderQuerySeconds = 60;

private:
    LayerChallengeView() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
};
