#pragma once
#include <string>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Network/Common/MsgGameLotteryActivityTopList.h"

// The event lottery of activity 1008 (node "LayerLotteryActivity"), opened from the card hub
// while that event runs. The ranking answer fills its ranking while it is open.
class LayerLotteryActivity : public LayerTouchPriorityBase {
public:
    LayerLotteryActivity() = default;
    // The player's own row (with bFirst, the list emptied first), then one row per entry.
    void updateTopList(int nSelfScore, std::vector<LOTTERY_ACTIVITY_RANK>& vecRank, bool bFirst);

    // The rows shown, as "%d.%s" of rank and name with the score; the player's own row first.
    struct RANK_ROW {
        std::string strName;
        int nScore;
    };
    const std::vector<RANK_ROW>& getRankRows() const { return m_vecRow; }

private:
    std::vector<RANK_ROW> m_vecRow;
};
