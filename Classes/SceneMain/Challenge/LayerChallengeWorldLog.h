#pragma once
#include <vector>

#include "Global/LayerTouchPriorityBase.h"

struct CHALLENGE_LOG_INFO;

// The world log pop-up, node "LayerChallengeWorldLog": the player's recent world fights, newest
// first, with both sides, the winner, the rank after the fight and its change, the time and a
// replay button. Opening it marks every entry seen.
class LayerChallengeWorldLog : public LayerTouchPriorityBase {
public:
    static LayerChallengeWorldLog* create();
    ~LayerChallengeWorldLog() override;
    bool init() override;
    // One row per stored entry, in the order of sortedLog().
    bool LoadWorldLogInfo();

    // The challenge manager's log, newest first; entries of one time by ascending id.
    static std::vector<CHALLENGE_LOG_INFO> sortedLog();

    static constexpr const char* kWinPicture = "res/Challenge/Win.png";
    static constexpr const char* kLosePicture = "res/Challenge/Faild.png";
    static constexpr const char* kRankUpPicture = "res/Common/effect_up.png";
    static constexpr const char* kRankDownPicture = "res/Common/effect_down.png";

private:
    LayerChallengeWorldLog() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
};
