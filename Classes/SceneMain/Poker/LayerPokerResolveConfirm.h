#pragma once
// The confirm pop-up of a dismantling (node "LayerPokerResolveConfirm", layout
// "LayerPokerResolveConfirm.csb"): the chips, the number of cards and the experience they carry;
// OK sends the cards to the server, split over as many messages as they need.
#include <cstdint>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"

class LayerPokerResolveConfirm : public LayerTouchPriorityBase {
public:
    // Null for an empty list or cards worth no chips.
    static LayerPokerResolveConfirm* createWithResolveInfo(const std::vector<int64_t>& vecPokerID, int64_t i64ChipCount,
                                                           int64_t i64ExpCount);

    // Sends the cards once; the pop-up closes on the next frame.
    void clickOK(engine::Ref* pSender);

protected:
    LayerPokerResolveConfirm() = default;
    bool initWithResolveInfo(const std::vector<int64_t>& vecPokerID, int64_t i64ChipCount, int64_t i64ExpCount);

private:
    std::vector<int64_t> m_vecPokerID;
    bool m_bSent = false;
};
