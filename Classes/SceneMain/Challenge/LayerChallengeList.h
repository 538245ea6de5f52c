#pragma once
#include <cstdint>
#include <unordered_map>

#include "Global/LayerTouchPriorityBase.h"

struct CHALLENGER_INFO;
namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The daily challenge list, main view "LayoutChallengeList" (node "LayerChallengeList"): the
// opponents the server chose, each with a fight button until beaten; the six-step win bar; the
// fights left and the countdown to the next list.
class LayerChallengeList : public LayerTouchPriorityBase {
public:
    static LayerChallengeList* create();
    ~LayerChallengeList() override;
    bool init() override;
    // A main view has no closing animation: it goes at once.
    void removeFromParent() override;

    // Every row again from the challenge manager's daily list.
    bool updateListInfo();
    bool loadChallengeInfo(engine::ui::Widget* pRow, const CHALLENGER_INFO& info);
    // After a won daily fight: that opponent's row is marked beaten and the win bar follows.
    bool winFight(unsigned idChallenger);
    // The win bar: steps 1 to wins shown (all hidden at 0).
    bool checkWinCount();
    void updateFightLeftCount();
    // The countdown to the next list; while hidden at most once every 3 s.
    void updateTime(float dt = 0);
    // Shows the shared fight-group name in "TextFightGroupName".
    virtual void updateFightGroupName();

    // The stamp of the last hidden countdown refresh (one for the whole program).
    static int64_t s_i64LastHiddenMs;
    static constexpr int64_t kHiddenRefreshMs = 3000;
    static constexpr int kWinSteps = 6;
    static constexpr const char* kBeatenFrame = "res/NewUiFrame/BoxChoose.png";

private:
    LayerChallengeList() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

    void clearRows();
    bool setBeaten(engine::ui::Widget* pRow);
    void clickFightCount();

    // Opponent id -> the row that shows him (one reference held per row).
    std::unordered_map<unsigned, engine::ui::Widget*> m_mapChallenger;
};
