#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Network/Common/MsgGameLotteryActivityTopList.h"

// The event lottery of activity 1008 (node "LayerLotteryActivity", layout
// "LayerLotteryActivity.csb"), opened from the card hub while that event runs: one card or ten
// from the event's pool for the prices the server sends with the event, the rewards by rank and
// the ranking, asked for every 5 s while the screen is shown. It closes when the event ends. Its
// draws share the premium lottery's lock.
class LayerLotteryActivity : public LayerTouchPriorityBase {
public:
    LayerLotteryActivity() = default;
    ~LayerLotteryActivity() override = default;
    static LayerLotteryActivity* create();

    void update(float fDelta) override;
    bool init() override;
    virtual bool getLock() const;
    virtual void setLock(bool bLock);
    virtual unsigned getUpdateSecond() const { return m_unUpdateSecond; }

    // The reward tiers of the rank table, by rank start.
    bool loadAwardList();
    // With bFirst the player's own line and an emptied list, then one row per entry.
    void updateTopList(int nSelfScore, std::vector<LOTTERY_ACTIVITY_RANK>& vecRank, bool bFirst);
    void clickVas1(engine::Ref* pSender);
    void clickVas10(engine::Ref* pSender);
    void clickPokerIcon(engine::Ref* pSender);
    // The rows shown, as "%d.%s" of rank and name with the score; the player's own line first.
    struct RANK_ROW {
        std::string strName;
        int nScore;
    };
    const std::vector<RANK_ROW>& getRankRows() const { return m_vecRow; }
    // The ranking asked for again once 5 s have passed (the first frame asks at once).
    void updateQueryList();
    // At most once a second: the screen closes when the event no longer runs.
    void updateCheckActivity();

    // The event's price of one draw (bTen false) or ten: false (logged) for a price below 0,
    // which is refused rather than shown as a huge number.
    static bool getEventPrice(bool bTen, int64_t& i64Price);

    static constexpr int64_t kQuerySeconds = 5;

private:
    void clickDraw(bool bTen);

    unsigned m_unUpdateSecond = 0;
    std::vector<RANK_ROW> m_vecRow;
    static int64_t s_i64LastVas1;
    static int64_t s_i64LastVas10;
    static unsigned s_unLastCheck;
};
