// The events and the social side after a login against the scripted server's default script:
// activities, the sign-in calendar, achievements, friends, gifts, a feedback answer and barrages
// are in, their red dots are lit, and requests go over the link and come back.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "LoginWorld.h"
#include "Mgr/AchivementMgr.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/CommentMgr.h"
#include "Mgr/FriendMgr.h"
#include "Mgr/GiftMgr.h"
#include "Mgr/GreenTipsMgr.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/BlessMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/ShopMgr.h"
#include "Mgr/SignMgr.h"
#include "Network/Common/MsgGameAchivement.h"
#include "Network/Common/MsgGameActivities.h"
#include "Network/Common/MsgGameBless.h"
#include "Network/Comment/MsgCommentOpt.h"
#include "Network/Common/MsgGameSign.h"
#include "Network/Friend/MsgGameFriend.h"
#include "Network/Friend/MsgGameGift.h"
#include "Network/Money/MsgGameShop.h"
#include "SceneMain/SceneMain.h"

using namespace testing_support;

namespace {

// 2030-06-15 09:00:00 UTC: the first sign-in slot of the day.
constexpr uint32_t kServerNow = 1907744400u;

// Each test gets a fresh login as "eve" against the scripted server, whose clock is read from this
// fixture.
class EventsRoadTest : public LoginWorld {
protected:
    // The base class is set up before the login. A fatal failure here makes the test framework
    // skip the test body, so the tests can rely on being in the main scene.
    void SetUp() override {
        LoginWorld::SetUp();
        gameserver::DefaultPlayer player;
        // The callback keeps a pointer to the fixture, so the fixture has to live as long as the
        // server may ask for the time.
        player.fnNow = [this] { return m_unServerNow.load(); };
        ASSERT_TRUE(logInToMainScene("eve", player));
    }
    // ASSERT_TRUE needs a void function and leaves just this helper, not the test. After a failed
    // send the caller goes on, and its runUntil then has to report the missing answer.
    void send(const CNetMsg& msg) { ASSERT_TRUE(net()->sendMsg(msg)); }

    // Atomic, so the clock can be read from a thread other than the test's own.
    std::atomic<uint32_t> m_unServerNow{kServerNow};
};

TEST_F(EventsRoadTest, AfterLoginTheEventManagersHoldTheServersData) {
    ActivitiesMgr* pActivities = ActivitiesMgr::getInstance();
    EXPECT_EQ(pActivities->getActivityCount(), 10) << "the events screen's nine and the event lottery";
    EXPECT_TRUE(pActivities->isActivityRunning(101));
    EXPECT_TRUE(pActivities->getActivityTips()) << "the power race's first award is reached";

    SignMgr* pSign = SignMgr::getInstance();
    // Compared with the login's own day count instead of a fixed number, so the two sources must
    // agree whatever the server's start date is.
    EXPECT_EQ(pSign->getLastSignDays(), login()->GetServerStartDays());
    EXPECT_EQ(pSign->getPrizeList().size(), 7u);
    EXPECT_TRUE(pSign->isCanSign());

    AchivementMgr* pAchivement = AchivementMgr::getInstance();
    EXPECT_TRUE(pAchivement->isAward(1));
    // Two achievements of kind 2 are complete; the next test claims number 3, and the tip shows
    // that something is still open.
    EXPECT_EQ(pAchivement->getProcessInfo(2).nComplete, 2);
    EXPECT_TRUE(pAchivement->getProcessTips());
}

// A successful send proves nothing about the answer, so each step waits until the manager's state
// has changed. The steps share one login, and the later ones see what the earlier ones did.
TEST_F(EventsRoadTest, SigningClaimingAndBlessingComeBackFromTheServer) {
    CMsgGameSign sign;
    ASSERT_TRUE(sign.CreateMsg(EMSA_SIGN, EMSR_SUC, 0));
    send(sign);
    ASSERT_TRUE(runUntil([] { return !SignMgr::getInstance()->isCanSign(); }));

    CMsgGameActivities claim;
    // The request names the activity by its id 3 and the award by 4, while the manager is asked by
    // kind, 101.
    ASSERT_TRUE(claim.CreateOperationMsg(MSG_ACTIVITY_ACTION_AWARD, 3, 4));
    send(claim);
    ASSERT_TRUE(runUntil([] { return ActivitiesMgr::getInstance()->isAward(101, 4); }));
    // Once claimed, the award may not be offered again.
    EXPECT_FALSE(ActivitiesMgr::getInstance()->isCanAward(101, 4, false));

    CMsgGameAchivement achivement;
    ASSERT_TRUE(achivement.CreateOperationMsg(MSG_ACHIVEMENT_ACTION_AWARD, 3));
    send(achivement);
    ASSERT_TRUE(runUntil([] { return AchivementMgr::getInstance()->isAward(3); }));

    CMsgGameBless query;
    // The blessing data is fetched first: isNeedQuery turns false when it has arrived, and
    // isCanBless is read after that.
    ASSERT_TRUE(query.CreateMsg(EMBA_QUERY_BLESS_INFO, 0));
    send(query);
    ASSERT_TRUE(runUntil([] { return !BlessMgr::getInstance()->isNeedQuery(); }));
    EXPECT_TRUE(BlessMgr::getInstance()->isCanBless());
    // Read just before the blessing, so the comparison below measures the change and not the
    // balance.
    const int64_t i64Gold = MoneyMgr::getInstance()->getMoney(501);
    CMsgGameBless blessing;
    ASSERT_TRUE(blessing.CreateMsg(EMBA_BLESS, BLESS_TYPE_2));
    send(blessing);
    ASSERT_TRUE(runUntil([] { return !BlessMgr::getInstance()->isCanBless(); }));
    EXPECT_EQ(BlessMgr::getInstance()->getBlessType(), BLESS_TYPE_2);
    EXPECT_EQ(MoneyMgr::getInstance()->getMoney(501), i64Gold + 3000);
    // Unlike the gold, this balance is compared with a fixed start of 300, so the steps before the
    // blessing must leave currency 998 alone.
    EXPECT_EQ(MoneyMgr::getInstance()->getMoney(998), 300 - BlessMgr::getInstance()->getCost(BLESS_TYPE_2));

    CMsgGameShop black;
    ASSERT_TRUE(black.CreateBlackInfoMsg(EMSHOPA_BLACK_QUERY, 0, 0));
    send(black);
    // The draw's id is the sign that the answer is in; the remaining time is read after it.
    ASSERT_TRUE(runUntil([] { return ShopMgr::getInstance()->getBlackID() == 1; }));
    // Drawn an hour before the server's now; the client's clock ran on a little since.
    EXPECT_LE(ShopMgr::getInstance()->getBlackResetLeftTime(), 43200 - 3600);
    // The bounds are 39600 and 39500 seconds, which leaves less than 100 seconds for the test to
    // get this far.
    EXPECT_GT(ShopMgr::getInstance()->getBlackResetLeftTime(), 43200 - 3700);
}

TEST_F(EventsRoadTest, AfterLoginTheSocialManagersHoldTheServersDataAndTheirDotsAreLit) {
    FriendMgr* pFriends = FriendMgr::getInstance();
    EXPECT_EQ(pFriends->getFriends().size(), 3u);
    // Friend 200001 has a gift waiting, which the next test takes.
    EXPECT_TRUE(pFriends->checkCanRecvGift(200001));
    EXPECT_EQ(GiftMgr::getInstance()->getGifts().size(), 2u);
    EXPECT_TRUE(TicklingMgr::getInstance()->getTicklingGreenTips());
    std::vector<ST_BARRAGE_INFO> vecBarrage;
    BarrageMgr::getInstance()->getAllBarrage(vecBarrage);
    EXPECT_EQ(vecBarrage.size(), 2u);
    GreenTipsMgr* pTips = GreenTipsMgr::getInstance();
    // The tips are checked by group, and the group's number is printed on failure because the loop
    // shares one assertion.
    for (GREEN_TIPS_TYPE eGroup : {GREEN_TIPS_TYPE_friend, GREEN_TIPS_TYPE_mail, GREEN_TIPS_TYPE_achievement,
                                   GREEN_TIPS_TYPE_activity, GREEN_TIPS_TYPE_sign, GREEN_TIPS_TYPE_home})
        EXPECT_TRUE(pTips->isHaveTips(eGroup)) << eGroup;
}

TEST_F(EventsRoadTest, FriendsGiftsAndCommentsGoOverTheLink) {
    FriendMgr* pFriends = FriendMgr::getInstance();
    CMsgGameFriend take;
    ASSERT_TRUE(take.CreateOperationMsg(EMFA_RECV_GIFT, 200001));
    send(take);
    // Taking the gift uses it up, so the check that was true after login turns false when the
    // answer is applied.
    ASSERT_TRUE(runUntil([&] { return !pFriends->checkCanRecvGift(200001); }));

    // The manager builds and sends this request itself, so no message is made here.
    ASSERT_TRUE(pFriends->requestAddFriend(200004));
    ASSERT_TRUE(runUntil([&] { return pFriends->IsFriend(200004); }));

    CMsgGameFriend recommend;
    ASSERT_TRUE(recommend.CreateOperationMsg(EMFA_RECOMMEND, 0));
    send(recommend);
    ASSERT_TRUE(runUntil([&] { return pFriends->getRecommends().size() == 1; }));
    // The recommendation's answer does more than fill the manager: it also leaves the friend list
    // open on the main scene.
    EXPECT_TRUE(Root::getInstance()->getSceneMain()->getChildByName("LayerFriendList"));

    GiftMgr* pGifts = GiftMgr::getInstance();
    // The id 0x100000001 needs more than 32 bits; cut to 32 it would be 1, and this lookup would
    // miss.
    ASSERT_TRUE(pGifts->isCanGet(0x100000001LL));
    CMsgGameGift gift;
    // The base must be created before a gift is appended. The appended gift is the first in the
    // list, and the wait below relies on that one having the id checked above.
    ASSERT_TRUE(gift.CreateGiftBase(MSG_GIFT_ACTION_getgift));
    ASSERT_TRUE(gift.AppendGiftInfo(pGifts->getGifts()[0]));
    send(gift);
    ASSERT_TRUE(runUntil([&] { return pGifts->isGet(0x100000001LL); }));

    CMsgCommentOpt comments;
    ASSERT_TRUE(comments.CreateCommentOpt(MSG_COMMENT_OPT_ACTION_querylist, 10024, 0));
    send(comments);
    // Waits for both comments; the type is compared afterwards to show which list they belong to.
    ASSERT_TRUE(runUntil([] { return CommentMgr::getInstance()->getCount() == 2; }));
    EXPECT_EQ(CommentMgr::getInstance()->getCommentType(), 10024u);
}

}  // namespace
