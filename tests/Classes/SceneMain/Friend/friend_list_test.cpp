// The friends pop-up over the friend manager: the order of the rows, the empty list, the gift
// icons and where a row goes once nothing is left to do with that friend, delete mode, a friend
// added while it is open, the review flag, and the calls it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/Mgr/EventsWorld.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "Global/UIHelper.h"
#include "Mgr/FriendMgr.h"
#include "Mgr/LoginMgr.h"
#include "SceneMain/Friend/LayerFriendList.h"
#include "SceneMain/SceneMain.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using testing_support::EventsWorld;
using testing_support::tap;

namespace {

// Keys of the two daily gift counters that the tests set through setMask(3, ...).
constexpr uint32_t kMaskGiftSent = 40003;
constexpr uint32_t kMaskGiftTaken = 40004;

// Works without a login: records go straight into an emptied FriendMgr, and the pop-up is created
// by hand on the main scene. Later changes are made through the manager, and the tests then read
// the open pop-up to see that they reached it. The clock is fixed, since whether a gift is still
// possible depends on the day stored in the record.
class FriendListTest : public EventsWorld {
protected:
    void SetUp() override {
        EventsWorld::SetUp();
        // The date has to match today(), or the gifts marked as today's would belong to another
        // day.
        setServerWallClock(localSeconds(2030, 6, 15, 10, 0, 0));
        // The manager is a singleton, so friends left by an earlier test would otherwise appear in
        // the rows.
        FriendMgr::getInstance()->clearData();
        m_pScene = runMainScene();
    }
    void TearDown() override {
        // The flag lives in a singleton and would hide the invitations in later tests if it stayed
        // set.
        ConfigNetworkMgr::getInstance()->verify = false;
        EventsWorld::TearDown();
    }
    // The day is written as years since 1900, then month and day: 2030 gives 130, so 15 June is
    // 130 * 10000 + 6 * 100 + 15 = 1300615.
    static uint32_t today() { return 1300615; }
    // A friend who logged in at unLastLogin (0 online), with a gift of today waiting when bGift.
    static void addFriend(uint32_t idFriend, uint32_t unLastLogin, bool bGiftToTake, bool bSentToday = true) {
        ST_FRIEDN_INFO info{};
        info.idTarget = idFriend;
        info.nLookFace = 1001;
        // A send day of today means the gift has gone out, and 0 means one can still be sent. By
        // default it is sent, so a friend has nothing left to do unless the test asks for it.
        info.unSendDay = bSentToday ? today() : 0;
        info.unRecvDay = bGiftToTake ? today() : 0;
        info.unLastLogin = unLastLogin;
        snprintf(info.szName, sizeof(info.szName), "F%u", idFriend);
        FriendMgr::getInstance()->addFriendInfo(info);
    }
    // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value. The
    // callers therefore check for null themselves. The 300 lets the opening finish before rows are
    // read.
    LayerFriendList* open() {
        LayerFriendList* pLayer = LayerFriendList::create();
        EXPECT_NE(pLayer, nullptr);
        if (pLayer) m_pScene->addChild(pLayer);
        advance(300);
        return pLayer;
    }
    static engine::ui::ListView* list(LayerFriendList* pLayer) {
        return dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pLayer, "ListViewFriendList"));
    }
    // The row tags are the friend ids, so this is the display order.
    static std::vector<uint32_t> order(LayerFriendList* pLayer) {
        std::vector<uint32_t> vec;
        for (engine::ui::Widget* pRow : list(pLayer)->getItems()) vec.push_back(static_cast<uint32_t>(pRow->getTag()));
        return vec;
    }
    // A node that is not found counts as hidden, so a false result does not prove that the node
    // exists.
    static bool shown(engine::Node* pRoot, const std::string& strName) {
        engine::Node* p = UIHelper::seekNodeByName(pRoot, strName);
        return p && p->isVisible();
    }
    static std::string textOf(engine::Node* pRoot, const std::string& strName) {
        auto* p = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pRoot, strName));
        // The marker keeps a missing label apart from one with empty text.
        return p ? p->getString() : "<none>";
    }
    static engine::ui::ImageView* gift(engine::Node* pRow) {
        return dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pRow, "ImageViewGift"));
    }
    SceneMain* m_pScene = nullptr;
};

TEST_F(FriendListTest, FriendsAreSortedByGiftThenOnlineThenLastLoginThenId) {
    const struct {
        const char* what;
        // The values are id, gift action, last login, with a login of 0 for online. Each key
        // decides only when those before it are equal: {9, 0, 200} goes before {1, 0, 100} on the
        // later login, although its id is larger.
        ST_SORT_FRIEND_INFO a, b;
        bool bBefore;
    } kCases[] = {
        {"a gift action first", {9, 1, 500}, {1, 0, 0}, true},
        {"equal gifts, online first", {9, 0, 0}, {1, 0, 1}, true},
        {"equal gifts, online after nothing", {1, 0, 1}, {9, 0, 0}, false},
        {"the later login first", {9, 0, 200}, {1, 0, 100}, true},
        {"the same login, the smaller id", {1, 1, 0}, {9, 1, 0}, true},
        {"the same friend", {5, 0, 7}, {5, 0, 7}, false},
    };
    // Two cases guard what sorting needs from a comparison: swapping the online pair turns true
    // into false, and a friend is not before himself.
    for (const auto& c : kCases) EXPECT_EQ(GetBatterFriendSort(c.a, c.b), c.bBefore) << c.what;

    // Logins are set relative to the client's own time, so 31 is one second old and 32 is ninety.
    const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
    addFriend(30, 0, false);          // online, nothing to do
    addFriend(31, unNow - 1, false);  // a second ago
    addFriend(32, unNow - 90, false);
    addFriend(21, 0, true);  // online with a gift to take
    addFriend(20, 0, true);
    LayerFriendList* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    // 20 and 21 lead with a gift to take and tie on login, so the id decides although 21 was added
    // first. 30 is online, then 31 logged in later than 32.
    EXPECT_EQ(order(pLayer), (std::vector<uint32_t>{20, 21, 30, 31, 32}));
    EXPECT_EQ(textOf(pLayer, "TextFriendCount"), "5");
    EXPECT_EQ(textOf(pLayer, "TextFriendMaxCount"), "20");
    EXPECT_FALSE(shown(pLayer, "TextNullHint"));
    engine::ui::Widget* pOffline = pLayer->getFriendRow(32);
    EXPECT_FALSE(shown(pOffline, "TextOnLine"));
    EXPECT_TRUE(shown(pOffline, "LayoutLoginTime"));
    EXPECT_TRUE(shown(pLayer->getFriendRow(30), "TextOnLine"));
    EXPECT_EQ(textOf(pOffline, "TextFriendName"), "F32");
    EXPECT_TRUE(pLayer->getFriendRow(30)->getChildByName("LayoutLookface")->getChildByName("lookFace"));
}

TEST_F(FriendListTest, WithoutFriendsTheHintShowsAndDeleteModeStaysOff) {
    LayerFriendList* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(shown(pLayer, "TextNullHint"));
    EXPECT_EQ(textOf(pLayer, "TextFriendCount"), "0");
    // With no friends there is nothing to delete, so the tap must leave both the mode and its
    // label as they were.
    tap(UIHelper::seekNodeByName(pLayer, "ImageViewDelOperation"));
    EXPECT_FALSE(pLayer->isDeleteOperation());
    EXPECT_TRUE(shown(pLayer, "ImageViewDelText"));
    // Only the my-friends page is shown, its tab lit.
    EXPECT_TRUE(shown(pLayer, "LayoutMyFriend"));
    EXPECT_FALSE(shown(pLayer, "LayoutAddFriend"));
    EXPECT_FALSE(shown(pLayer, "LayoutRequestFriend"));
    // Each tab button has its own ImageViewEnable, so the search has to start at the button and
    // not at the pop-up.
    EXPECT_TRUE(shown(pLayer->getCsbWidget()->getChildByName("LayoutTouch")->getChildByName("LayoutMyFriendBtn"), "ImageViewEnable"));
    // The tap is aimed at the picture inside the button, which must still switch the tab.
    tap(UIHelper::seekNodeByName(UIHelper::seekNodeByName(pLayer, "LayoutAddFriendBtn"), "ImageViewText"));
    EXPECT_FALSE(shown(pLayer, "LayoutMyFriend"));
    EXPECT_TRUE(shown(pLayer, "LayoutAddFriend"));
    EXPECT_TRUE(shown(UIHelper::seekNodeByName(pLayer, "LayoutAddFriendBtn"), "ImageViewEnable"));
    EXPECT_FALSE(shown(UIHelper::seekNodeByName(pLayer, "LayoutMyFriendBtn"), "ImageViewEnable"));
}

TEST_F(FriendListTest, ARowWithNoGiftLeftTurnsGreyAndGoesToTheEnd) {
    addFriend(1, 0, true);
    addFriend(2, 0, true);
    addFriend(3, 0, false, false);  // a gift can be sent
    addFriend(4, 0, false);
    LayerFriendList* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    // A gift to send counts as much as one to take, so 1, 2 and 3 tie and stand by id; only 4 has
    // nothing to do.
    ASSERT_EQ(order(pLayer), (std::vector<uint32_t>{1, 2, 3, 4}));
    // A waiting gift shows the receive picture, a gift that can only be sent shows the send
    // picture, and with neither the icon is grey.
    EXPECT_EQ(gift(pLayer->getFriendRow(1))->getRenderFile(), LayerFriendList::kGiftRecvPicture);
    EXPECT_EQ(gift(pLayer->getFriendRow(3))->getRenderFile(), LayerFriendList::kGiftSendPicture);
    EXPECT_EQ(gift(pLayer->getFriendRow(4))->getColorEffect(), MY_SHADER_EFFECT_BLACK_AND_WHITE);

    // The gift of friend 1 was taken: nothing is left with him today.
    ST_FRIEDN_INFO info{};
    ASSERT_TRUE(FriendMgr::getInstance()->getFriendInfo(1, info));
    // The receive day stays today; this flag is what marks the gift as taken.
    info.nRecvFlag = 1;
    // The counter and the money are set before updateGift, because that call is what refreshes the
    // labels checked below.
    setMask(3, kMaskGiftTaken, 1);
    setMoney(134, 10);
    ASSERT_TRUE(FriendMgr::getInstance()->updateGift(info));
    // The row is moved behind the last one and the list is not sorted again. A fresh sort would
    // put 1 before 4, as both have nothing left and 1 has the smaller id.
    EXPECT_EQ(order(pLayer), (std::vector<uint32_t>{2, 3, 4, 1}));
    EXPECT_EQ(gift(pLayer->getFriendRow(1))->getColorEffect(), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    EXPECT_EQ(textOf(pLayer, "TextFriendPoint"), "10");
    EXPECT_EQ(textOf(pLayer, "TextCanAwardNum"), "390");

    // A gift still possible keeps the row in its place.
    setMask(3, kMaskGiftTaken, 2);
    ASSERT_TRUE(FriendMgr::getInstance()->getFriendInfo(3, info));
    ASSERT_TRUE(FriendMgr::getInstance()->updateGift(info));
    EXPECT_EQ(order(pLayer), (std::vector<uint32_t>{2, 3, 4, 1}));
    // One gift taken left 390 and two leave 380, so each takes ten off what can still be earned.
    EXPECT_EQ(textOf(pLayer, "TextCanAwardNum"), "380");

    // With twenty gifts sent today, friend 3 has nothing left either.
    setMask(3, kMaskGiftSent, 20);
    // info is still friend 3's record, with no gift sent to him. The used-up daily count alone
    // takes the action away, and his row goes behind friend 1, who went to the end earlier.
    ASSERT_TRUE(FriendMgr::getInstance()->updateGift(info));
    EXPECT_EQ(order(pLayer), (std::vector<uint32_t>{2, 4, 1, 3}));
}

TEST_F(FriendListTest, DeleteModeEndsWithTheLastFriend) {
    addFriend(1, 0, false);
    addFriend(2, 0, false);
    LayerFriendList* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    // The pointer is kept across the switch to delete mode, so the checks below also show that the
    // existing row is changed and not replaced.
    engine::ui::Widget* pRow = pLayer->getFriendRow(1);
    EXPECT_FALSE(shown(pRow, "ImageViewDelete"));
    EXPECT_TRUE(shown(pRow, "ImageViewFight"));
    tap(UIHelper::seekNodeByName(pLayer, "ImageViewDelOperation"));
    ASSERT_TRUE(pLayer->isDeleteOperation());
    EXPECT_TRUE(shown(pRow, "ImageViewDelete"));
    EXPECT_FALSE(shown(pRow, "ImageViewFight"));
    EXPECT_FALSE(shown(pRow, "ImageViewGift"));
    EXPECT_TRUE(shown(pLayer, "ImageViewReturnText"));
    EXPECT_FALSE(shown(pLayer, "ImageViewDelText"));

    ASSERT_TRUE(FriendMgr::getInstance()->delFriend(1));
    // The row can no longer be looked up and the count drops at once, while the widget stays in
    // the list until its slide is over. That is why order() is read only after the wait.
    EXPECT_EQ(pLayer->getFriendRow(1), nullptr);
    // Friend 2 is still there, so the mode goes on.
    EXPECT_TRUE(pLayer->isDeleteOperation());
    EXPECT_EQ(textOf(pLayer, "TextFriendCount"), "1");
    advance(200);  // the row slides out, then leaves the list
    EXPECT_EQ(order(pLayer), std::vector<uint32_t>{2});

    ASSERT_TRUE(FriendMgr::getInstance()->delFriend(2));
    // The mode ends and the hint shows as soon as the last friend is deleted, without waiting for
    // his row to leave.
    EXPECT_FALSE(pLayer->isDeleteOperation());
    EXPECT_TRUE(shown(pLayer, "TextNullHint"));
    EXPECT_TRUE(shown(pLayer, "ImageViewDelText"));
    advance(200);
    EXPECT_TRUE(order(pLayer).empty());
}

TEST_F(FriendListTest, AFriendAddedWhileOpenComesFirstUntilTheNextOpening) {
    addFriend(1, 0, true);
    LayerFriendList* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    ST_FRIEDN_INFO info{};
    info.idTarget = 9;
    info.nLookFace = 2001;
    // With today's gift sent, none received and login 0, friend 9 has nothing to do. Sorting would
    // put him after friend 1, so his first place comes from being added to the open list.
    info.unSendDay = today();
    ASSERT_TRUE(FriendMgr::getInstance()->addFriend(info));
    EXPECT_EQ(order(pLayer), (std::vector<uint32_t>{9, 1}));
    EXPECT_EQ(textOf(pLayer, "TextFriendCount"), "2");
    // The same friend added again keeps the one row, refreshed.
    strcpy(info.szName, "Nine");
    // The first call had an empty name, so reading "Nine" proves that the row was refilled.
    ASSERT_TRUE(FriendMgr::getInstance()->addFriend(info));
    EXPECT_EQ(order(pLayer), (std::vector<uint32_t>{9, 1}));
    EXPECT_EQ(textOf(pLayer->getFriendRow(9), "TextFriendName"), "Nine");

    // A friend without a look gets no row; the call still succeeds.
    info.idTarget = 10;
    // Friend 10 is in the manager from here on, and only his row is missing. The reopening below
    // meets him again.
    info.nLookFace = 0;
    EXPECT_TRUE(FriendMgr::getInstance()->addFriend(info));
    EXPECT_EQ(order(pLayer), (std::vector<uint32_t>{9, 1}));

    pLayer->removeFromParentAndCleanup(true);
    pLayer = open();
    // The new pop-up sorts from scratch: 1 has a gift to take and leads, 9 follows.
    EXPECT_EQ(order(pLayer), (std::vector<uint32_t>{1, 9})) << "a row that cannot be filled is left out";
}

TEST_F(FriendListTest, ARefreshOfAnUnknownFriendChangesNothing) {
    addFriend(1, 0, false);
    LayerFriendList* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    // The calls run while the array is built, so all of them are done before the first result is
    // checked.
    const struct {
        const char* what;
        bool bResult;
    } kCases[] = {
        {"update of id 0", pLayer->updateFriendInfo(0)},   {"update without a row", pLayer->updateFriendInfo(7)},
        {"gift of id 0", pLayer->updateFriendGift(0)},     {"gift without a row", pLayer->updateFriendGift(7)},
        {"delete of id 0", pLayer->delFriend(0)},          {"delete without a row", pLayer->delFriend(7)},
        {"add of id 0", pLayer->addFriend(0)},
    };
    for (const auto& c : kCases) EXPECT_FALSE(c.bResult) << c.what;
    // Refused calls must also leave the list alone, so the one real row is still there.
    EXPECT_EQ(order(pLayer), std::vector<uint32_t>{1});

    // A renamed friend's row follows.
    ST_FRIEDN_INFO info{};
    ASSERT_TRUE(FriendMgr::getInstance()->getFriendInfo(1, info));
    strcpy(info.szName, "Renamed");
    // The friend was online with login 0. Two hours ago makes him offline, so the row has to
    // change to the login time as well as take the new name.
    info.unLastLogin = LoginMgr::getInstance()->getHeartbeat() - 7200;
    FriendMgr::getInstance()->updateFriendInfo(info);
    EXPECT_EQ(textOf(pLayer->getFriendRow(1), "TextFriendName"), "Renamed");
    EXPECT_TRUE(shown(pLayer->getFriendRow(1), "LayoutLoginTime"));
}

TEST_F(FriendListTest, UnderReviewTheInvitationsAreHidden) {
    // Set before the pop-up is created, so that it is built with the flag on.
    ConfigNetworkMgr::getInstance()->verify = true;
    LayerFriendList* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_FALSE(shown(pLayer, "LayoutRequestFriendBtn"));
    EXPECT_FALSE(shown(pLayer, "LayoutRequestFriend"));
    // The add tab stays, which shows that the flag takes away the invitations and not the whole
    // row of tabs.
    EXPECT_TRUE(shown(pLayer, "LayoutAddFriendBtn"));
}

}  // namespace
