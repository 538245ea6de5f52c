// The social states: friends and their daily gifts, mailbox gifts and local mail notices,
// comments, feedback questions and the ranking rules.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Mgr/EventsWorld.h"
#include "Mgr/CommentMgr.h"
#include "Mgr/FriendMgr.h"
#include "Mgr/GiftMgr.h"
#include "Mgr/MailMgr.h"
#include "Mgr/ToplistMgr.h"
#include "SaveData/SaveData.h"
#include "SceneMain/Friend/LayerFriendList.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/LayerStrategy.h"
#include "Global/UIHelper.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "SceneMain/Mail/LayerMail.h"
#include "SceneMain/Setup/LayerSetup.h"
#include "SceneMain/Setup/LayerTicklingList.h"
#include "SceneMain/Toplist/LayerToplistView.h"

using testing_support::EventsWorld;

namespace {

// Keys of the two daily gift counters. The tests write them directly with setMask(3, key, count)
// instead of sending or taking that many gifts.
constexpr uint32_t kMaskGiftSent = 40003;
constexpr uint32_t kMaskGiftTaken = 40004;

// A friend record with all other fields zero. The days are numbers in the form of today(), and 0
// stands for no gift yet. nTaken is 1 once the gift received on unRecvDay has been taken.
ST_FRIEDN_INFO friendOf(uint32_t idTarget, uint32_t unSendDay = 0, uint32_t unRecvDay = 0, int nTaken = 0) {
    ST_FRIEDN_INFO info{};
    info.idTarget = idTarget;
    info.unSendDay = unSendDay;
    info.unRecvDay = unRecvDay;
    info.nRecvFlag = nTaken;
    return info;
}

// The dungeon view, keeping the strategy counts it was told.
class CountingInstanceView : public LayerInstanceView {
public:
    // Recording takes the place of the real update, so the view can be used without its widgets,
    // and the whole list can be compared to show which calls did not come as well.
    void updateStategyCount(uint32_t idTarget, int nCount) override { m_vecCount.emplace_back(idTarget, nCount); }
    std::vector<std::pair<uint32_t, int>> m_vecCount;
};

class SocialTest : public EventsWorld {
protected:
    void SetUp() override {
        EventsWorld::SetUp();
        // The clock is fixed because the gift rules compare day numbers. today() and yesterday()
        // are literals for this very date, so all three have to change together.
        setServerWallClock(localSeconds(2030, 6, 15, 10, 0, 0));
    }
    static FriendMgr* friends() { return FriendMgr::getInstance(); }
    // The day number is (year - 1900) * 10000 + month * 100 + day: 130 * 10000 + 6 * 100 + 15 =
    // 1300615.
    static uint32_t today() { return 1300615; }
    static uint32_t yesterday() { return 1300614; }
    // A screen of that class under its node name on the main scene, without its layout.
    template <class T>
    static T* openBare(SceneMain* pScene, const char* pszName) {
        // Only the constructor runs, not create(), so widgets of the layout must not be expected
        // in it. After autorelease() the scene's reference from addChild() is what keeps the layer
        // alive.
        T* pLayer = new T();
        pLayer->autorelease();
        pScene->addChild(pLayer, 0, pszName);
        return pLayer;
    }
};

// Each row pairs a friend's record with the two daily counters. Sending depends on unSendDay not
// being today, taking on an untaken gift dated today, and both on a counter below 20. The last row
// repeats the record of the second with both counters at 20, so the limit alone turns both answers
// to false.
TEST_F(SocialTest, AFriendGiftGoesOnceADayEachWay) {
    const struct {
        const char* what;
        ST_FRIEDN_INFO info;
        int64_t i64Sent, i64Taken;
        bool bCanSend, bCanRecv;
    } kCases[] = {
        {"nothing sent or received", friendOf(7), 0, 0, true, false},
        {"sent yesterday, a gift today", friendOf(7, yesterday(), today(), 0), 0, 0, true, true},
        {"sent today, the gift taken", friendOf(7, today(), today(), 1), 0, 0, false, false},
        {"a gift of yesterday not taken", friendOf(7, today(), yesterday(), 0), 0, 0, false, false},
        {"twenty gifts each way today", friendOf(7, yesterday(), today(), 0), 20, 20, false, false},
    };
    for (const auto& c : kCases) {
        // Friend 7 is used in each row, so the record of the row before has to go first.
        friends()->clearData();
        friends()->addFriendInfo(c.info);
        setMask(3, kMaskGiftSent, c.i64Sent);
        setMask(3, kMaskGiftTaken, c.i64Taken);
        EXPECT_EQ(friends()->checkCanSendGift(7), c.bCanSend) << c.what;
        EXPECT_EQ(friends()->checkCanRecvGift(7), c.bCanRecv) << c.what;
        // The tip shows as soon as either direction is open for some friend, so with a single
        // friend it equals the "or" of the two answers.
        EXPECT_EQ(friends()->getFriendTips(), c.bCanSend || c.bCanRecv) << c.what;
    }
    // The last row left this counter at 20. Back at 0, the refusal for friend 8 can only come from
    // the missing record, which the logged check confirms.
    setMask(3, kMaskGiftSent, 0);
    EXPECT_FALSE(friends()->checkCanSendGift(8)) << "not a friend";
    EXPECT_TRUE(logs().contains("CHECKF(this->getFriendInfo(ifFriend, stInfo))"));
}

TEST_F(SocialTest, FriendPointsLeftToday) {
    const struct {
        int64_t i64Sent, i64Taken, i64Left;
    } kCases[] = {{0, 0, 400}, {12, 15, 130}, {25, 20, 0}, {40, 0, 0}, {0x7FFFFFFFFFFFLL, 1, 0}};
    for (const auto& c : kCases) {
        setMask(3, kMaskGiftSent, c.i64Sent);
        setMask(3, kMaskGiftTaken, c.i64Taken);
        EXPECT_EQ(friends()->getCanAwardPoint(), c.i64Left) << c.i64Sent << " " << c.i64Taken;
    }
}

TEST_F(SocialTest, TheFriendScreenFollowsTheList) {
    SceneMain* pScene = runMainScene();
    ST_FRIEDN_RECOMMEND_INFO stRecommend{};
    stRecommend.idTarget = 9;
    friends()->addRecommendInfo(stRecommend);
    stRecommend.idTarget = 10;
    friends()->addRecommendInfo(stRecommend);

    // The recommendations complete: the friend screen opens with them.
    friends()->endRecommendInfo();
    auto* pLayer = dynamic_cast<LayerFriendList*>(pScene->getChildByName("LayerFriendList"));
    ASSERT_TRUE(pLayer);
    EXPECT_TRUE(logs().contains("LayerFriendList::loadRecommendList [2]"));

    // Hints shown so far are dropped, so that the next takeHints() returns just what addFriend()
    // causes.
    takeHints();
    ST_FRIEDN_INFO stNew = friendOf(9);
    stNew.nLookFace = 1001;
    ASSERT_TRUE(friends()->addFriend(stNew));
    EXPECT_TRUE(friends()->IsFriend(9));
    EXPECT_EQ(friends()->getRecommends().count(9), 0u) << "a new friend leaves the recommendations";
    EXPECT_EQ(takeHints(), std::vector<std::string>{configText(189)});
    EXPECT_TRUE(pLayer->getFriendRow(9)) << "the open screen shows the new friend";

    // An update must not insert. Friend 11 was never added, so the call only logs the failed check
    // and the list stays as it was.
    friends()->updateFriendInfo(friendOf(11));
    EXPECT_TRUE(logs().contains("CHECK(iterFriend != m_mapFriendInfo.end())"));
    EXPECT_FALSE(friends()->IsFriend(11));
    EXPECT_TRUE(friends()->updateGift(friendOf(9, today())));
    // The label is compared with the manager's own figure, not with a fixed number: what matters
    // here is that the open screen agrees with it after updateGift().
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pLayer, "TextCanAwardNum"))->getString(),
              std::to_string(friends()->getCanAwardPoint()));
    EXPECT_TRUE(friends()->delFriend(9));
    // The second call finds nothing to remove and says so by returning false.
    EXPECT_FALSE(friends()->delFriend(9));
    EXPECT_FALSE(pLayer->getFriendRow(9)) << "the row goes with the friend";

    std::vector<ST_AWARD_INFO> vecPrize;
    ASSERT_TRUE(friends()->getInvitePrizes(vecPrize));
    ASSERT_EQ(vecPrize.size(), 1u);
    EXPECT_EQ(vecPrize[0].nAwardType, 501u);
    EXPECT_EQ(int64_t{vecPrize[0].i64Count}, 500);
}

TEST_F(SocialTest, AFriendRequestIsCheckedFirst) {
    runMainScene();
    LogicDataMgr::getInstance()->SetMemoryDataAttr(101, 5);  // the player's own user id
    // This adds FRIEND_MAX_NUMBER - 1 friends, starting at id 100, and so leaves one place. The
    // checks for oneself and for an existing friend can then be seen before the full list gets in
    // the way.
    for (uint32_t id = 100; id < 100 + FRIEND_MAX_NUMBER - 1; ++id) friends()->addFriendInfo(friendOf(id));
    takeHints();
    // The return value does not tell whether a request went out: it is true for oneself, for an
    // existing friend and for a full list. The hints tell these cases apart.
    EXPECT_TRUE(friends()->requestAddFriend(5));
    EXPECT_TRUE(takeHints().empty()) << "a request to oneself does nothing";
    EXPECT_TRUE(friends()->requestAddFriend(100));
    EXPECT_EQ(takeHints(), std::vector<std::string>{configText(160)});
    // This friend takes the last place. Id 300 below is neither the player nor a friend, so hint
    // 161 can only be due to the full list.
    friends()->addFriendInfo(friendOf(200));
    EXPECT_TRUE(friends()->IsFull());
    EXPECT_TRUE(friends()->requestAddFriend(300));
    EXPECT_EQ(takeHints(), std::vector<std::string>{configText(161)});
    // An id of 0 is the one case here that returns false.
    EXPECT_FALSE(friends()->requestAddFriend(0));
}

TEST_F(SocialTest, AGiftIsTakenWhenThereIsRoomForIt) {
    runMainScene();
    GiftMgr* pGifts = GiftMgr::getInstance();
    auto gift = [](int64_t idGift, uint32_t nType, int64_t i64Count) {
        GIFT_INFO info{};
        info.idGift = idGift;
        info.nGiftType = nType;
        info.i64Count = i64Count;
        return info;
    };
    // The id is 2^32 + 1, so its low 32 bits read 1. No gift 1 is added, which lets the later
    // isCanGet(1) reveal an id cut to 32 bits.
    pGifts->addInfo(gift(0x100000001LL, 501, 1000000));
    pGifts->addInfo(gift(2, 1001, 3));
    pGifts->addInfo(gift(3, 10001, 2));
    for (int i = 0; i < 48; ++i) add(card(600 + i, 1001, 1, 1));  // 2 free card places
    addItems(10002, 9, 900);                                      // 1 free bag slot
    takeHints();
    // Gift 2 brings 3 cards for 2 free places and is refused with hint 70. Gift 3 brings 2 of type
    // 10001 for 1 free bag slot and is refused with hint 81. Gift 99 is not in the list and is
    // refused without a hint, which nText 0 stands for.
    const struct {
        int64_t idGift;
        bool bCan;
        int nText;
    } kCases[] = {{0x100000001LL, true, 0}, {2, false, 70}, {3, false, 81}, {99, false, 0}};
    for (const auto& c : kCases) {
        EXPECT_EQ(pGifts->isCanGet(c.idGift), c.bCan) << c.idGift;
        EXPECT_EQ(takeHints(), c.nText ? std::vector<std::string>{configText(c.nText)} : std::vector<std::string>{})
            << c.idGift;
    }
    EXPECT_FALSE(pGifts->isCanGet(1)) << "the low 32 bits of a 64-bit id are not the id";

    EXPECT_TRUE(pGifts->getGiftGreenTips());
    // The mailbox has to be open before the notifications below, as the test is about rows that
    // already exist being updated.
    LayerMail* pMailbox = LayerMail::create();
    ASSERT_NE(pMailbox, nullptr);
    SceneMain::getRegistered()->addChild(pMailbox);
    // notifyGetGift() records a gift as taken without asking about room: gifts 2 and 3 were
    // refused by isCanGet() just above and are marked all the same.
    for (int64_t idGift : {0x100000001LL, 2LL, 3LL}) pGifts->notifyGetGift(idGift);
    EXPECT_TRUE(pGifts->isGet(2));
    auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pMailbox, "ListViewMail"));
    ASSERT_NE(pList, nullptr);
    // Taken gifts keep their rows and only lose the mark. It is delGet() that removes a gift,
    // which brings the list from 3 to 2 at the end.
    ASSERT_EQ(pList->getItems().size(), 3u);
    for (engine::ui::Widget* pRow : pList->getItems())
        EXPECT_FALSE(UIHelper::seekNodeByName(pRow, "ImageViewMark")->isVisible()) << "the open mailbox was told";
    EXPECT_FALSE(pGifts->getGiftGreenTips());
    // There is still no room for gift 2, yet the hint is now 168 and not 70, so a taken gift is
    // recognised before the room is checked.
    EXPECT_FALSE(pGifts->isCanGet(2));
    EXPECT_EQ(takeHints(), std::vector<std::string>{configText(168)});
    pGifts->delGet(2);
    EXPECT_EQ(pGifts->getGifts().size(), 2u);
}

TEST_F(SocialTest, MailNoticesLiveInTheSavedSlots) {
    // A slot holds the notice id times 10 plus a read flag: 1041 is notice 104, read, and 20 is
    // notice 2, unread.
    SetSaveData(SAVE_DATA_mail_id03, 1041);  // notice 104, read
    SetSaveData(SAVE_DATA_mail_id01, 1030);  // notice 103, unread
    SetSaveData(SAVE_DATA_mail_id02, 20);    // notice 2, unread
    MailMgr* pMail = MailMgr::getInstance();
    // The manager is a single shared object, so what it holds is dropped first and then read again
    // from the slots just written.
    pMail->clear();
    pMail->initMail();
    EXPECT_TRUE(pMail->isLook(104));
    EXPECT_FALSE(pMail->isLook(103));
    EXPECT_FALSE(pMail->isExist(0));
    // The 7 is there to show that getMailSortKey() replaces the vector's content and does not
    // append to it.
    std::vector<int64_t> vecId = {7};
    ASSERT_TRUE(pMail->getMailSortKey(vecId));
    // Unread notices come first, and within each group the larger id leads. So 104, the largest,
    // is last because it is read.
    EXPECT_EQ(vecId, (std::vector<int64_t>{103, 2, 104}));
    EXPECT_TRUE(pMail->getMailGreenTips());

    SceneMain* pScene = runMainScene();
    LayerMail* pMailbox = LayerMail::create();
    ASSERT_NE(pMailbox, nullptr);
    pScene->addChild(pMailbox);
    // Reads the row titles from the list anew at each call, in the order shown. If the list is not
    // found the result is empty, which fails the comparison instead of crashing.
    auto titles = [pMailbox] {
        std::vector<std::string> vec;
        auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pMailbox, "ListViewMail"));
        if (pList)
            for (engine::ui::Widget* pRow : pList->getItems())
                vec.push_back(dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pRow, "TextMailTitle"))->getString());
        return vec;
    };
    EXPECT_EQ(titles(), (std::vector<std::string>{"Maintenance", "Ladder award", "New cards"}));
    // Reading notice 2 turns its slot from 20 into 21 and moves it behind 104: both are read now,
    // and 104 is the larger id. Slot order would have left it in the middle.
    pMail->lookMail(2);
    EXPECT_EQ(GetSaveData(SAVE_DATA_mail_id02), 21);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Maintenance", "New cards", "Ladder award"}));
    // The log is emptied so that the match below can only come from the call for notice 55.
    logs().clear();
    pMail->lookMail(55);  // not stored: nothing saved, the mailbox still tries to re-sort
    EXPECT_TRUE(logs().contains("m_mapMailInfo")) << "the mailbox has no row for it";
    EXPECT_EQ(titles(), (std::vector<std::string>{"Maintenance", "New cards", "Ladder award"}));
    // This was the last unread notice, so the tip goes out.
    pMail->lookMail(103);
    EXPECT_FALSE(pMail->getMailGreenTips());

    pMail->clearMail();
    for (SAVE_DATA eSlot : {SAVE_DATA_mail_id01, SAVE_DATA_mail_id02, SAVE_DATA_mail_id03})
        EXPECT_EQ(GetSaveData(eSlot), 0) << eSlot;
    // Dropping the memory and loading again, as at a new start, shows that the cleared notices do
    // not come back from the slots.
    pMail->clear();
    pMail->initMail();
    EXPECT_FALSE(pMail->isExist(104));
}

TEST_F(SocialTest, CommentsOfOneTargetAndTheirBoard) {
    SceneMain* pScene = runMainScene();
    CommentMgr* pComments = CommentMgr::getInstance();
    auto comment = [](int64_t idComment, int nGood) {
        COMMENT_INFO info{};
        info.idComment = idComment;
        info.nGoodCount = nGood;
        return info;
    };
    pComments->resetData(10024);
    // With false a comment goes to the back, with true to the front, so the order becomes 5,
    // 0x200000001, 0x300000001. The last two share their low 32 bits, and a lookup by a shortened
    // id would mix them up in the steps below.
    pComments->addData(comment(0x200000001LL, 0), false);
    pComments->addData(comment(0x300000001LL, 0), false);
    // A new comment while the board is closed is kept at the front.
    pComments->addData(comment(5, 2), true);
    EXPECT_EQ(int64_t{pComments->queryInfo(0).idComment}, 5);
    // An index past the end gives a zeroed record and a log line.
    EXPECT_EQ(int64_t{pComments->queryInfo(3).idComment}, 0);
    EXPECT_TRUE(logs().contains("IF_NOT(nIndex >= 0 && nIndex < m_deqComment.size())"));

    // Unliking a comment of no likes gives -1; ids are whole 64-bit numbers.
    pComments->changeGood(0x300000001LL, false);
    EXPECT_EQ(int32_t{pComments->queryInfo(2).nGoodCount}, -1);
    EXPECT_EQ(int32_t{pComments->queryInfo(1).nGoodCount}, 0);
    pComments->delComment(0x200000001LL);
    EXPECT_EQ(pComments->getCount(), 2);
    // A target of 0 is ignored: the type stays 10024 and the two comments remain, as the board
    // opened below shows.
    pComments->resetData(0);
    EXPECT_EQ(pComments->getCommentType(), 10024u);

    // The end of a list opens the board on the main scene; later answers reach its rows.
    pComments->endData();
    auto* pBoard = dynamic_cast<LayerStrategy*>(pScene->getChildByName("LayerStrategy"));
    ASSERT_NE(pBoard, nullptr);
    auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pBoard, "ListViewStrategy"));
    ASSERT_NE(pList, nullptr);
    auto goodOf = [&](size_t nRow) {
        auto* p = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pList->getItem(static_cast<ssize_t>(nRow)), "TextGoodNum"));
        return p ? p->getString() : "<none>";
    };
    EXPECT_EQ(pList->getItems().size(), 2u);
    // Comment 5 started with 2 likes and is at the front, so row 0 must now read 3.
    pComments->changeGood(5, true);
    EXPECT_EQ(goodOf(0), "3");
    // With the board open, adding and deleting a comment changes its rows at once, without another
    // endData().
    pComments->addData(comment(6, 0), true);
    EXPECT_EQ(pList->getItems().size(), 3u);
    pComments->delComment(6);
    EXPECT_EQ(pList->getItems().size(), 2u);
    EXPECT_EQ(pBoard->getidCommentType(), 10024u);

    // Counts: a dungeon's to the dungeon view, a card type's to the card detail.
    auto* pView = openBare<CountingInstanceView>(pScene, "LayerInstanceView");
    pComments->updateCommentCount(10024, 7);
    pComments->updateCommentCount(1005, 8);
    pComments->updateCommentCount(1005, -1);
    // One pair proves two things: the count for 1005 was not sent to the dungeon view, and the -1
    // was stopped by the logged check.
    EXPECT_EQ(pView->m_vecCount, (std::vector<std::pair<uint32_t, int>>{{10024, 7}}));
    EXPECT_TRUE(logs().contains("CHECK(idCommentType && nCount >= 0)"));
}

TEST_F(SocialTest, FeedbackQuestionsAndTheirDot) {
    SceneMain* pScene = runMainScene();
    TicklingMgr* pTickling = TicklingMgr::getInstance();
    TICKLING_INFO info{};
    info.idTickling = 0x400000001LL;
    pTickling->addData(info, false);
    EXPECT_FALSE(pTickling->getTicklingGreenTips());
    // A player's list end opens nothing.
    pTickling->endData();
    EXPECT_EQ(pScene->getChildByName("LayerTicklingList"), nullptr);
    EXPECT_FALSE(logs().contains("CHECK(layerTicklingList)"));
    // Attribute 103 set to 1 makes the player a game master; endData() opens the list only from
    // here on.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(103, 1);
    pTickling->endData();
    EXPECT_TRUE(pScene->getChildByName("LayerTicklingList") || logs().contains("CHECK(layerTicklingList)"));

    // The game master's list shows the question; the answer takes its row away.
    auto* pList = dynamic_cast<LayerTicklingList*>(pScene->getChildByName("LayerTicklingList"));
    ASSERT_NE(pList, nullptr);
    EXPECT_NE(pList->getRow(0x400000001LL), nullptr);
    // Both screens are bare. The second list has the same name as the one already open, which lets
    // the count below show that endData() adds no third.
    LayerSetup* pSetup = openBare<LayerSetup>(pScene, "LayerSetup");
    openBare<LayerTicklingList>(pScene, "LayerTicklingList");
    info.i64AskerID = 3;
    pTickling->ask(info);
    EXPECT_TRUE(pTickling->getTicklingGreenTips());
    EXPECT_EQ(pList->getRow(0x400000001LL), nullptr);
    // Another end of the list shows it again in the same list.
    pTickling->endData();
    EXPECT_NE(pList->getRow(0x400000001LL), nullptr);
    size_t nLists = 0;
    // Each comparison adds 0 or 1, so the sum is the number of direct children with that name.
    for (engine::Node* pChild : pScene->getChildren()) nLists += pChild->getName() == "LayerTicklingList";
    EXPECT_EQ(nLists, 2u) << "the one the list end opened and the bare one";
    // The flag marks the question as seen. view() passes it on to the stored record, which turns
    // off the dot for both the manager and the setup screen.
    info.nViewFlag = 1;
    pTickling->view(info);
    EXPECT_FALSE(pTickling->getTicklingGreenTips());
    EXPECT_FALSE(pSetup->getTicklingTips());
    TICKLING_INFO out{};
    EXPECT_TRUE(pTickling->queryInfoById(0x400000001LL, out));
    EXPECT_EQ(int32_t{out.nViewFlag}, 1);
    EXPECT_FALSE(pTickling->queryInfoById(1, out));
    // An id of 0 names no question, so the call ends at the logged check.
    info.idTickling = 0;
    pTickling->view(info);
    EXPECT_TRUE(logs().contains("CHECK(info.idTickling)"));
}

TEST_F(SocialTest, RankingRules) {
    ToplistMgr* pTop = ToplistMgr::getInstance();
    // Rank 0 means unranked. Type 5 ends at rank 100 and type 150 at 1000, and the rows test both
    // sides of each limit. Type 99 differs between the two calls: isNotInRank() stops at 100 while
    // getMaxRank() gives 1000.
    const struct {
        TOP_LIST_TYPE eType;
        int nRank;
        bool bNotInRank;
    } kCases[] = {{5, 100, false}, {5, 101, true}, {5, 0, true}, {150, 1000, false},
                  {150, 1001, true}, {99, 101, true}, {99, 100, false}};
    for (const auto& c : kCases)
        EXPECT_EQ(pTop->isNotInRank(c.eType, c.nRank), c.bNotInRank) << c.eType << " " << c.nRank;
    EXPECT_EQ(pTop->getMaxRank(5), 100);
    EXPECT_EQ(pTop->getMaxRank(99), 1000);
    EXPECT_EQ(pTop->getCfgText(5), "%s");

    // The first record keeps rank 0 and the second gets rank 1.
    std::vector<ST_TOPLIST_INFO> vecInfo(2);
    vecInfo[1].nRank = 1;
    // loadToplistSelf() needs both a main scene and an open overview. The calls are made while
    // these are still missing, so the order of the steps matters.
    EXPECT_FALSE(pTop->loadToplistSelf(vecInfo)) << "no main scene";
    SceneMain* pScene = runMainScene();
    EXPECT_FALSE(pTop->loadToplistSelf(vecInfo)) << "no overview";
    auto* pView = LayerToplistView::create();
    ASSERT_NE(pView, nullptr);
    pScene->addChild(pView);
    // True means that the overview was found, not that rows were drawn: the cross summary is
    // accepted although the other tab is showing.
    EXPECT_TRUE(pTop->loadToplistCross(vecInfo));
    EXPECT_TRUE(pView->getRows().empty()) << "the cross summary while the own tab shows";
    EXPECT_TRUE(pTop->loadToplistSelf(vecInfo));
    EXPECT_EQ(pView->getRows().size(), 2u);

    auto* pData = LayerToplistData::createWithType(5);
    ASSERT_NE(pData, nullptr);
    pScene->addChild(pData);
    EXPECT_TRUE(pTop->loadToplistData(5, 1, vecInfo));
    EXPECT_TRUE(pTop->loadToplistData(5, 2, vecInfo));
    // Each page starts with the player's own record, so the rows are 1 + 1 + 1 = 3 and not 2 + 2 =
    // 4.
    EXPECT_EQ(pData->getRows().size(), 3u) << "the own row once, then each page";
}

}  // namespace
