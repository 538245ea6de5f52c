#pragma once
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/ChallengeMgr.h"

// The world ranking pop-up, node "LayerChallengeWorldRank": the ranking the server sent, with the
// player's own line above it. The challenge manager opens it when a ranking arrives. Each answer is
// the whole ranking: it replaces the rows, so asking again never doubles them.
class LayerChallengeWorldRank : public LayerTouchPriorityBase {
public:
    static LayerChallengeWorldRank* create();
    ~LayerChallengeWorldRank() override;
    bool init() override;
    // The player's look, rank, name, power and king badge in "LayoutSelfInfo".
    bool updateSelfRankInfo();
    // One row per entry, in place of the rows before.
    virtual bool updateWorldRankInfo(const std::vector<CHALLENGER_INFO>& vecInfo);
    // The entries the rows show.
    const std::vector<CHALLENGER_INFO>& getRows() const { return m_vecRow; }

    // Ranks up to this one show a medal in place of the number.
    static constexpr int kLastMedalRank = 3;
    static constexpr const char* kMedalFormat = "res/Common/Rank_%d.png";

private:
    LayerChallengeWorldRank() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

    std::vector<CHALLENGER_INFO> m_vecRow;
};
