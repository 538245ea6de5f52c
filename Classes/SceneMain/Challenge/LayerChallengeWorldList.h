#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

struct CHALLENGER_INFO;
namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The world challenge list, main view "LayoutChallengeWorldList" (node "LayerChallengeWorldList"):
// the opponents the server offers with their world ranks, the player's own rank and king badge, the
// world fights left, the cooldown before the next one, and the ways to the ranking, the log, the
// fight group and buying one more fight.
class LayerChallengeWorldList : public LayerTouchPriorityBase {
public:
    static LayerChallengeWorldList* create();
    ~LayerChallengeWorldList() override;
    // Shown: the world list is asked for again while the player is unranked.
    void setVisible(bool bVisible) override;
    bool init() override;
    // A main view has no closing animation: it goes at once.
    void removeFromParent() override;

    // Every row again from the challenge manager's world list, scrolled to the last one, and the
    // player's own rank.
    virtual bool updateListInfo();
    bool loadChallengeInfo(engine::ui::Widget* pRow, const CHALLENGER_INFO& info);
    bool updateSelfRankInfo();
    // The cooldown, the fights left, the buy button and the log dot; while hidden at most once
    // every 3 s.
    void updateTime(float dt = 0);
    // Shows the shared fight-group name in "TextFightGroupName".
    virtual void updateFightGroupName();
    // The fight button of a row: its tag is the opponent's world rank.
    void clickFight(engine::Ref* pSender);

    // The stamp of the last hidden refresh (one for the whole program).
    static int64_t s_i64LastHiddenMs;
    static constexpr int64_t kHiddenRefreshMs = 3000;
    static constexpr float kRefreshSeconds = 0.1f;

private:
    LayerChallengeWorldList() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
};
