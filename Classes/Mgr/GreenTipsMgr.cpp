/*
 * Answers whether a menu group's dot is lit by asking the managers behind that group at the moment
 * of the call. A switch picks the source for each group, and the home group is answered by running
 * the same question over a list of other groups. Because results are not cached, a change in a
 * manager shows at the next call, and nothing here has to be reset. Only the notice dot comes from
 * a flag kept in this class.
 */
#include "Mgr/GreenTipsMgr.h"

#include <set>

#include "Mgr/AchivementMgr.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/BlessMgr.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/FriendMgr.h"
#include "Mgr/GiftMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/LadderMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MailMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/ShopMgr.h"
#include "Mgr/SignMgr.h"
#include "Mgr/SmeltMgr.h"
#include "Mgr/WorldBossMgr.h"

namespace {

GreenTipsMgr* g_pGreenTipsMgr = nullptr;

// The groups whose dots also light the home tab.
const GREEN_TIPS_TYPE kHomeGroups[] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19};

// VIP rewards: the VIP card rewards (bits 7..9 of the VIP mask) and the daily VIP rewards
// (bits 1..9 of today's mask); only the levels the player has reached count.
constexpr EUSERMASKTYPE kVipCardMaskType = 1;
// The level itself is the bit number in both masks, so level 7 is checked as bit 7, without an
// offset.
constexpr uint32_t kVipCardMaskKey = 10004;
constexpr EUSERMASKTYPE kVipDailyMaskType = 3;
constexpr uint32_t kVipDailyMaskKey = 30003;

}  // namespace

GreenTipsMgr* GreenTipsMgr::getInstance() {
    if (!g_pGreenTipsMgr) g_pGreenTipsMgr = new GreenTipsMgr();
    return g_pGreenTipsMgr;
}

void GreenTipsMgr::destroyInstance() { engine::safeRelease(g_pGreenTipsMgr); }

// The dot is lit in two different cases: when fewer than one is left in the month card count, and
// when today's award can be taken.
bool GreenTipsMgr::isMonthCardTips() const {
    const MoneyMgr* pMoney = MoneyMgr::getInstance();
    return pMoney->getMonthCardLeftCount() < 1 || pMoney->getMonthCardTodayCanGet();
}

int GreenTipsMgr::getVipLevel() {
    return static_cast<int>(LogicDataMgr::getInstance()->GetMemoryDataAttr(LOGIC_DATA_VipLevel));
}

bool GreenTipsMgr::isVipCardClaimed(int nLevel) {
    return MaskDataMgr::getInstance()->ChkUserMaskData(kVipCardMaskType, kVipCardMaskKey, nLevel);
}

bool GreenTipsMgr::isVipDailyClaimed(int nLevel) {
    return MaskDataMgr::getInstance()->ChkUserMaskData(kVipDailyMaskType, kVipDailyMaskKey, nLevel);
}

bool GreenTipsMgr::isVipCardToClaim() {
    const int nLevel = getVipLevel();
    // Both bounds matter: level 8 checks bits 7 and 8, level 12 stops at bit 9, and a level below
    // 7 checks nothing and gives false.
    for (int nBit = 7; nBit <= 9 && nBit <= nLevel; ++nBit)
        if (!isVipCardClaimed(nBit)) return true;
    return false;
}

bool GreenTipsMgr::isVipDailyToClaim() {
    const int nLevel = getVipLevel();
    // Same walk from bit 1: level 3 checks bits 1 to 3, and level 0 checks none.
    for (int nBit = 1; nBit <= 9 && nBit <= nLevel; ++nBit)
        if (!isVipDailyClaimed(nBit)) return true;
    return false;
}

bool GreenTipsMgr::isVipTips() const { return isVipCardToClaim() || isVipDailyToClaim(); }

bool GreenTipsMgr::isSmeltTips() const {
    const SmeltMgr* pSmelt = SmeltMgr::getInstance();
    // A finished smelt settles the answer, so the monster ids are gathered only otherwise; the set
    // serves just to learn whether there is at least one.
    if (pSmelt->getSmeltStatus() == SMELT_STATUS_DONE) return true;
    std::set<int64_t> setAlive;
    pSmelt->enumMonsterID(setAlive, true);
    return !setAlive.empty();
}

// One of the four sources is enough, and those after the first that holds are not asked.
bool GreenTipsMgr::isChallengeTips() const {
    const ChallengeMgr* pChallenge = ChallengeMgr::getInstance();
    return pChallenge->getChallengeGreenTips() || pChallenge->getWorldGreenTips() ||
           WorldBossMgr::getInstance()->getLeftFightCount() > 0 || LadderMgr::getInstance()->getFightScore() >= 1;
}

bool GreenTipsMgr::isHaveTips(GREEN_TIPS_TYPE eType) const {
    switch (eType) {
        case GREEN_TIPS_TYPE_home:
            // The list must not contain the home group itself, or this call would recurse without
            // end. The VIP group is not in it, so a VIP reward lights its own dot but not the home
            // tab; groups in the list without a case below add nothing.
            for (GREEN_TIPS_TYPE eGroup : kHomeGroups)
                if (isHaveTips(eGroup)) return true;
            return false;
        case GREEN_TIPS_TYPE_instance:
            return InstanceMgr::getInstance()->getInstanceTips();
        case GREEN_TIPS_TYPE_poker:
            return PokerMgr::getInstance()->getPokerTips();
        case GREEN_TIPS_TYPE_smelt:
            return isSmeltTips();
        case GREEN_TIPS_TYPE_challenge:
            return isChallengeTips();
        case GREEN_TIPS_TYPE_card:
            return isMonthCardTips();
        case GREEN_TIPS_TYPE_notify:
            return m_bNotifyTips;
        case GREEN_TIPS_TYPE_vip:
            return isVipTips();
        case GREEN_TIPS_TYPE_achievement:
            return AchivementMgr::getInstance()->getProcessTips();
        case GREEN_TIPS_TYPE_activity:
            return ActivitiesMgr::getInstance()->getActivityTips();
        case GREEN_TIPS_TYPE_black:
            // The sense is inverted here: the dot is lit while the check of the extra award
            // returns false.
            return !ShopMgr::getInstance()->checkBlackAward(SHOP_BLACK_AWARD_TYPE_EXTRA);
        case GREEN_TIPS_TYPE_sign:
            // Signing and blessing share one button, so either lights it; mail and gifts are
            // joined in the same way below.
            return SignMgr::getInstance()->isCanSign() || BlessMgr::getInstance()->isCanBless();
        case GREEN_TIPS_TYPE_mail:
            return GiftMgr::getInstance()->getGiftGreenTips() || MailMgr::getInstance()->getMailGreenTips();
        case GREEN_TIPS_TYPE_friend:
            return FriendMgr::getInstance()->getFriendTips();
        // The message wall, top-up, settings, shop and job buttons never light.
        default:
            return false;
    }
}
