#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/LadderMgr.h"

// One offered ladder opponent (node "LayerLadderDetail", layout "LayerLadderDetail.csb"): the
// portrait and group, and once revealed the name, power, five attributes and the formation; the
// reveal button (paid, confirmed in LayerLadderDetailBuy) and the fight button.
class LayerLadderDetail : public LayerTouchPriorityBase {
public:
    // Null (logged) when the opponent is no longer offered.
    static LayerLadderDetail* createWithEnemyInfo(unsigned idUser);
    bool initWithEnemyInfo(unsigned idUser);
    // Shows the revealed opponent `idTarget`; false (logged) for another opponent than the shown
    // one or one the ladder state does not hold revealed.
    virtual bool queryEnemyDetailInfo(unsigned idTarget);
    void clickLook(engine::Ref* pSender);
    void clickFight(engine::Ref* pSender);
    void update(float dt) override;

    const ST_LADDER_FIGHTER_INFO& getInfo() const { return m_stEnemyInfo; }

    // The reveal price in premium currency (config value 56, 50 without the row).
    static int getLookCost();
    static void resetClocks();
    // The stamp of the last check while hidden and the second of the last check (one each for the
    // whole program).
    static int64_t s_i64LastHiddenMs;
    static unsigned s_unLastCheckSecond;
    static constexpr int64_t kHiddenRefreshMs = 3000;

private:
    LayerLadderDetail() = default;

    ST_LADDER_FIGHTER_INFO m_stEnemyInfo{};
};
