#pragma once
// The new-card reveal (node "LayerPokerAward", layout "LayerPokerAward.csb"): the cards the server
// reported as new, shown one by one in the numbered places "LayoutPoker1".."LayoutPoker10"; the
// card page of a type met for the first time opens after its reveal and the reveal goes on when
// that page is closed. A tap on "LayoutTouch" after the last card, or a touch outside it at any
// time, removes the award at once.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"

constexpr size_t MAX_AWARD_POKER_COUNT = 10;

struct ST_POKER_AWARD_INFO {
    int nIndex;
    int64_t idPoker;
    uint32_t idPokerType;
    bool bNew;
};

class LayerPokerAward : public LayerTouchPriorityBase {
public:
    // Null for no ids, more than MAX_AWARD_POKER_COUNT, an id 0 or a missing "LayoutTouch".
    static LayerPokerAward* createWithVecPokerID(const std::vector<int64_t>& vecPokerID);

    void playNextPoker();
    void clickLayerTouch();
    // Removed at once, without the closing animation.
    void removeFromParent() override;

    const std::deque<ST_POKER_AWARD_INFO>& getQueue() const { return m_dequeAward; }
    static constexpr float kRevealDelay = 0.4f;

protected:
    LayerPokerAward() = default;
    bool initWithVecPokerID(const std::vector<int64_t>& vecPokerID);

private:
    std::deque<ST_POKER_AWARD_INFO> m_dequeAward;
    bool m_bRemoving = false;
    // Lives as long as the award: the exit callback of a page it opened checks it first.
    std::shared_ptr<int> m_pAlive = std::make_shared<int>(0);
};
