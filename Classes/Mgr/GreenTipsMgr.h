#pragma once
// The red dots of the main menu: for each group, whether something waits behind its tab or
// button. It keeps no game data of its own and asks the manager that owns each group's data;
// it also keeps the two flags of the long notice.
#include "base/Ref.h"

typedef int GREEN_TIPS_TYPE;
enum {
    GREEN_TIPS_TYPE_home = 1,
    GREEN_TIPS_TYPE_instance = 2,
    GREEN_TIPS_TYPE_poker = 3,
    GREEN_TIPS_TYPE_smelt = 4,
    GREEN_TIPS_TYPE_challenge = 5,
    GREEN_TIPS_TYPE_sj = 6,
    GREEN_TIPS_TYPE_achievement = 7,
    GREEN_TIPS_TYPE_activity = 8,
    GREEN_TIPS_TYPE_black = 9,
    GREEN_TIPS_TYPE_card = 10,
    GREEN_TIPS_TYPE_notify = 11,
    GREEN_TIPS_TYPE_pay = 12,
    GREEN_TIPS_TYPE_setup = 13,
    GREEN_TIPS_TYPE_shop = 14,
    GREEN_TIPS_TYPE_sign = 15,
    GREEN_TIPS_TYPE_job = 16,
    GREEN_TIPS_TYPE_vip = 17,
    GREEN_TIPS_TYPE_mail = 18,
    GREEN_TIPS_TYPE_friend = 19,
};

class GreenTipsMgr : public engine::Ref {
public:
    static GreenTipsMgr* getInstance();
    static void destroyInstance();
    ~GreenTipsMgr() override = default;

    // A new long notice should open its pop-up at once.
    virtual bool getNeedNotify() const { return m_bNeedNotify; }
    virtual void setNeedNotify(bool bNeed) { m_bNeedNotify = bNeed; }
    // A new long notice waits to be read (the notice button's dot).
    virtual bool getNotifyTips() const { return m_bNotifyTips; }
    virtual void setNotifyTips(bool bTips) { m_bNotifyTips = bTips; }

    // Whether the group's dot shows; worked out on every call.
    bool isHaveTips(GREEN_TIPS_TYPE eType) const;

    // The player's VIP level as the server last reported it (0 before any report).
    static int getVipLevel();
    // A VIP card reward (VIP 7 to 9) or today's VIP award (VIP 1 to 9) of a level the player has
    // reached is still to claim. A reward above the player's level cannot be claimed and does not
    // count.
    static bool isVipCardToClaim();
    static bool isVipDailyToClaim();
    // That reward is claimed (the server's masks).
    static bool isVipCardClaimed(int nLevel);
    static bool isVipDailyClaimed(int nLevel);

private:
    GreenTipsMgr() = default;
    bool isMonthCardTips() const;
    bool isVipTips() const;
    bool isSmeltTips() const;
    bool isChallengeTips() const;

    bool m_bNeedNotify = false;
    bool m_bNotifyTips = false;
};
