// The player, money, item and mask messages applied from packed bodies: each one's fields, the
// record counts bounded by the received body, and the use request and its reply over a link.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "NetWorld.h"
#include "Network/Common/MsgGameItem.h"
#include "MsgBody.h"
#include "Network/NetMsg.h"
#include "Root.h"
#include "SceneMain/SceneMain.h"
#include "Sdk/SdkSupport.h"
#include "app/Director.h"
#include "scene/Node.h"
#include "sdk/FakeSdk.h"

using testing_support::PlayerStateWorld;
namespace gs = gameserver;

using msg_body::apply;
using msg_body::Body;

namespace {


constexpr int64_t kBig = 0x123456789ALL;  // needs more than 32 bits
constexpr int64_t kIdLow = 0x00000001000000A1LL;
constexpr int64_t kIdHigh = 0x00000002000000A1LL;  // the same low 32 bits as kIdLow

class PlayerMsgTest : public PlayerStateWorld {
protected:
    static MoneyMgr* money() { return MoneyMgr::getInstance(); }
    static ItemMgr* items() { return ItemMgr::getInstance(); }
    static MaskDataMgr* masks() { return MaskDataMgr::getInstance(); }
    static UserAttrMgr* attrs() { return UserAttrMgr::getInstance(); }
    static std::string text(int nId) { return ConstTableMgr::getInstance()->GetConfigText(nId); }
    static size_t moneyHints() { return Root::getInstance()->getEventCount(); }
    // Takes the floating hints off the running scene.
    static void clearHints() {
        engine::Scene* pScene = engine::Director::getInstance()->getRunningScene();
        if (!pScene) return;
        const auto children = pScene->getChildren();
        for (engine::Node* pChild : children)
            if (dynamic_cast<LayerHint*>(pChild)) pChild->removeFromParent();
    }

    static Body itemHead(int16_t sAction, int16_t sResult, int16_t sCount) {
        Body body;
        body.i16(sAction).i16(sResult).u32(0).u32(0).i32(0).i32(0).i16(sCount).i16(0);
        return body;
    }
    static Body& itemRecord(Body& body, int64_t i64ID, uint32_t idType, int32_t nData1 = 0, int32_t nData2 = 0) {
        return body.i64(i64ID).u32(idType).i32(nData1).i32(nData2);
    }
};

// Every list message against the same shapes of body: the count it claims, the records that
// are really there and a body that stops inside its last record.
struct ListMessage {
    const char* name;
    uint16_t usType;
    size_t nRecordSize;
    std::function<Body(int32_t nCount)> head;
    std::function<void(Body&, int i)> record;  // record i (0, 1, 2) of the body
    std::function<size_t()> applied;           // how many of records 0, 1, 2 were taken
    std::function<void()> reset;
};

TEST_F(PlayerMsgTest, ListCountsAreBoundedByTheReceivedBody) {
    const std::vector<ListMessage> messages = {
        {"5101 attributes", 5101, 12, [](int32_t n) { return Body().i32(n); },
         [](Body& b, int i) { b.i32(3 + i).i64(kBig + i); },
         [] {
             size_t n = 0;
             for (int i = 0; i < 3; ++i) n += attrs()->getAttr(3 + i) == kBig + i;
             return n;
         },
         [] { attrs()->clearData(); }},
        {"5102 money", 5102, 24, [](int32_t n) { return Body().i16(1).i16(static_cast<int16_t>(n)); },
         [](Body& b, int i) { b.i32(101 + i).i64(kBig + i).u32(0).u32(0).u32(0); },
         [] {
             size_t n = 0;
             for (int i = 0; i < 3; ++i) n += money()->getMoney(101 + i) == kBig + i;
             return n;
         },
         [] { money()->clearMoneyData(); }},
        {"5103 money hints", 5103, 12, [](int32_t n) { return Body().i16(1).i16(static_cast<int16_t>(n)); },
         [](Body& b, int i) { b.i32(501).i64(10 + i); }, [] { return moneyHints(); },
         [] { Root::destroyInstance(); }},
        {"5105 masks", 5105, 20, [](int32_t n) { return Body().i32(n); },
         [](Body& b, int i) { b.i32(2).u32(20001 + i).u32(2000000000u).i64(kBig + i); },
         [] {
             size_t n = 0;
             for (int i = 0; i < 3; ++i) n += masks()->GetUserMaskData(2, 20001 + i) == kBig + i;
             return n;
         },
         [] { masks()->ClearData(); }},
        {"5108 items added", 5108, 20, [](int32_t n) { return itemHead(1, 0, static_cast<int16_t>(n)); },
         [](Body& b, int i) { itemRecord(b, kBig + i, 10001); }, [] { return items()->getItems().size(); },
         [] { items()->clearItem(); }},
    };
    struct Case {
        const char* what;
        int32_t nCount;
        size_t nCutBytes;  // taken off the end of a body of three records
        size_t nApplied;
        const char* log;  // a line the case must log, or null for none
    };
    const std::vector<Case> cases = {
        {"count and records agree", 3, 0, 3, nullptr},
        {"fewer than the body holds", 2, 0, 2, nullptr},
        {"body ends inside the last record", 3, 1, 2, "record count[3] but the body size"},
        {"count larger than the body", 32767, 0, 3, "record count[32767] but the body size"},
        {"zero", 0, 0, 0, nullptr},
        {"negative", -1, 0, 0, "negative record count[-1]"},
    };
    for (const ListMessage& m : messages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.name) + ": " + c.what);
            m.reset();
            logs().clear();
            Body body = m.head(c.nCount);
            const size_t nHead = body.bytes().size();
            for (int i = 0; i < 3; ++i) m.record(body, i);
            ASSERT_EQ(body.bytes().size(), nHead + 3 * m.nRecordSize);
            body.cut(c.nCutBytes);
            apply(m.usType, body);
            EXPECT_EQ(m.applied(), c.nApplied);
            if (c.log)
                EXPECT_TRUE(logs().contains(c.log)) << c.log;
            else
                EXPECT_FALSE(logs().contains("record count"));
        }
    }
}

TEST_F(PlayerMsgTest, UserAttributesAreStoredInOrder) {
    // The later record of the same attribute wins.
    Body body;
    body.i32(4).i32(0).i64(kBig).i32(2).i64(3).i32(2).i64(4).i32(8).i64(-1);
    apply(5101, body);
    EXPECT_EQ(attrs()->getAttr(0), kBig);
    EXPECT_EQ(attrs()->getAttr(2), 4);
    EXPECT_EQ(attrs()->getAttr(8), -1);
    EXPECT_EQ(attrs()->getAttr(1), 0);
}

TEST_F(PlayerMsgTest, UserMoneyCarriesGrowthAndExpiryAndOnlyActionsOneAndTwoStoreIt) {
    const uint32_t unNow = serverNow();
    Body body;
    body.i16(1).i16(3);
    body.i32(501).i64(1000).u32(unNow - 10).u32(3).u32(0);          // grows 3 a second from 10 s ago
    body.i32(119).i64(50).u32(0).u32(0).u32(unNow + 5);             // expires in 5 s
    body.i32(998).i64(kBig).u32(0).u32(0).u32(0);
    apply(5102, body);
    EXPECT_EQ(money()->getMoney(501), 1030);
    EXPECT_EQ(money()->getMoney(119), 50);
    EXPECT_EQ(money()->getMoney(998), kBig);
    passSeconds(6);
    EXPECT_EQ(money()->getMoney(501), 1048);
    EXPECT_EQ(money()->getMoney(119), 0);

    // Action 2 replaces a record; any other action changes nothing.
    for (int16_t sAction : {3, 0, -1, 2}) {
        SCOPED_TRACE(sAction);
        Body change;
        change.i16(sAction).i16(1).i32(998).i64(7).u32(0).u32(0).u32(0);
        apply(5102, change);
        EXPECT_EQ(money()->getMoney(998), sAction == 2 ? 7 : kBig);
    }
}

TEST_F(PlayerMsgTest, MoneyHintsQueueOnePerRecord) {
    Body body;
    body.i16(1).i16(2).i32(501).i64(300).i32(503).i64(-1200);
    apply(5103, body);
    EXPECT_EQ(moneyHints(), 2u);
    EXPECT_TRUE(hints().empty());
}

TEST_F(PlayerMsgTest, APurchaseShowsTheMonthCardTextOrThePurchaseWithItsPremiumHint) {
    struct Case {
        uint32_t idPay;
        int nText;
        size_t nMoneyHints;
    };
    const std::vector<Case> cases = {
        {1, 210, 1},   // a plain package
        {3, 211, 0},   // a month card: its text alone
        {99, 210, 1},  // not in the table: still a completed purchase
    };
    runMainScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idPay);
        clearHints();
        const size_t nBefore = moneyHints();
        Body body;
        body.i16(2).i16(0).u32(c.idPay).i64(600);
        apply(5103, body);
        EXPECT_EQ(hints(), std::vector<std::string>{text(c.nText)});
        EXPECT_EQ(moneyHints() - nBefore, c.nMoneyHints);
        EXPECT_EQ(money()->getMoney(998), 0);  // the amount itself comes with 5106
    }
}

TEST_F(PlayerMsgTest, MasksKeepTheirCategoryKeyExpiryAndData) {
    const uint32_t unNow = serverNow();
    Body body;
    body.i32(3);
    body.i32(3).u32(30001).u32(unNow).i64(0b101);   // daily flags, expiring this second
    body.i32(9).u32(30002).u32(unNow).i64(1);       // no such category: refused alone
    body.i32(2).u32(20001).u32(2000000000u).i64(kBig);
    apply(5105, body);
    EXPECT_TRUE(masks()->ChkUserMaskData(3, 30001, 0));
    EXPECT_FALSE(masks()->ChkUserMaskData(3, 30001, 1));
    EXPECT_TRUE(masks()->ChkUserMaskData(3, 30001, 2));
    EXPECT_EQ(masks()->GetUserMaskData(2, 20001), kBig);
    EXPECT_FALSE(masks()->IsExist(3, 30002));
    passSeconds(1);
    EXPECT_EQ(masks()->GetUserMaskData(3, 30001), 0);
}

TEST_F(PlayerMsgTest, VasInfoSetsThePremiumCurrencyAndTheMonthCard) {
    money()->updateMoneyData(998, 1, 100, 5, 0);
    Body body;
    body.i64(kBig).i32(0x5).i32(3).i16(1).i16(12).zeros(12);
    apply(5106, body);
    EXPECT_EQ(money()->getMoney(998), kBig);  // stored without growth
    passSeconds(100);
    EXPECT_EQ(money()->getMoney(998), kBig);
    EXPECT_EQ(money()->getVasFirstMask(), 0x5);
    EXPECT_EQ(money()->getMonthCardID(), 3);
    EXPECT_TRUE(money()->getMonthCardTodayCanGet());
    EXPECT_EQ(money()->getMonthCardLeftCount(), 12);
    EXPECT_TRUE(money()->isMonthcard());

    // A body that stops after the amount: the fields it lacks read 0.
    Body shortBody;
    shortBody.i64(40);
    apply(5106, shortBody);
    EXPECT_EQ(money()->getMoney(998), 40);
    EXPECT_EQ(money()->getMonthCardID(), 0);
    EXPECT_FALSE(money()->getMonthCardTodayCanGet());
    EXPECT_FALSE(money()->isMonthcard());
}

TEST_F(PlayerMsgTest, ItemRequestsCarryTheWholeItemId) {
    CMsgGameItem msg;
    ASSERT_TRUE(msg.CreateMsgItem(MSG_ITEM_ACTION_USE, MSG_ITEM_RESULT_SUCC, 0, kIdHigh));
    EXPECT_EQ(msg.GetType(), 5108);
    Body use;
    use.i16(4).i16(0).u32(0).i64(kIdHigh).i32(0).i16(0).i16(0);
    ASSERT_EQ(msg.GetSize(), 24);
    EXPECT_EQ(std::vector<uint8_t>(msg.GetBufferData(), msg.GetBufferData() + 24), use.bytes());

    // The same object built again holds only the new request.
    ASSERT_TRUE(msg.CreateMsgItem(MSG_ITEM_ACTION_EXPANSION, MSG_ITEM_RESULT_SUCC, 0, 0, 9));
    Body expansion;
    expansion.i16(5).i16(0).u32(0).i64(0).i32(9).i16(0).i16(0);
    EXPECT_EQ(std::vector<uint8_t>(msg.GetBufferData(), msg.GetBufferData() + 24), expansion.bytes());
}

TEST_F(PlayerMsgTest, ItemsAddedAndRemovedByTheirWholeId) {
    Body add = itemHead(1, 0, 3);
    itemRecord(add, kIdLow, 10001, -7, 8);
    itemRecord(add, kIdHigh, 10002);
    itemRecord(add, kIdLow, 10003);  // already held: refused, the others stay
    apply(5108, add);
    ASSERT_EQ(items()->getItems().size(), 2u);
    ASSERT_NE(items()->getItem(kIdLow), nullptr);
    EXPECT_EQ(items()->getItem(kIdLow)->getData(ITEM_DATA_TYPE), 10001);
    EXPECT_EQ(items()->getItem(kIdLow)->getData(ITEM_DATA_DATA1), -7);
    EXPECT_EQ(items()->getItem(kIdLow)->getData(ITEM_DATA_DATA2), 8);
    EXPECT_TRUE(logs().contains("CHECKF(iter == m_mapItem.end())"));

    // Removing one id leaves the item that shares its low 32 bits.
    Body del = itemHead(3, 0, 1);
    itemRecord(del, kIdHigh, 10002);
    apply(5108, del);
    EXPECT_EQ(items()->getItem(kIdHigh), nullptr);
    EXPECT_NE(items()->getItem(kIdLow), nullptr);
}

TEST_F(PlayerMsgTest, ItemsTheServerSendsAreKeptInABagThatLooksFull) {
    // Ten slots and no extension bought.
    Body add = itemHead(2, 0, 12);
    for (int i = 0; i < 12; ++i) itemRecord(add, 100 + i, 10001);
    apply(5108, add);
    EXPECT_EQ(items()->getItems().size(), 12u);
    EXPECT_LT(items()->getLeftPackageSize(), 0);
}

TEST_F(PlayerMsgTest, AUseReplyReleasesTheUseLockLaterOnTheMainScene) {
    runMainScene();
    items()->setLockUse(true);
    apply(5108, itemHead(4, 0, 0));
    EXPECT_TRUE(items()->getLockUse());
    stepFrames(1);  // 33 ms
    EXPECT_TRUE(items()->getLockUse());
    stepFrames(1);  // 67 ms
    EXPECT_FALSE(items()->getLockUse());
}

TEST_F(PlayerMsgTest, WithoutAMainSceneTheUseLockStays) {
    items()->setLockUse(true);
    apply(5108, itemHead(4, 0, 0));
    stepFrames(10);
    EXPECT_TRUE(items()->getLockUse());
}

TEST_F(PlayerMsgTest, ItemRepliesShowTheBagFullAndTheFailureTexts) {
    struct Case {
        int16_t sAction;
        int16_t sResult;
        std::vector<int> texts;
    };
    const std::vector<Case> cases = {
        {10, 0, {81}},
        {10, 1, {81, 79}},
        {4, 1, {79}},
        {5, 1, {79}},
        {5, 0, {}},
        {7, 1, {79}},  // an unknown action still shows a failure
        {4, 2, {}},
    };
    runMainScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sAction) + "/" + std::to_string(c.sResult));
        clearHints();
        apply(5108, itemHead(c.sAction, c.sResult, 0));
        std::vector<std::string> expected;
        for (int nText : c.texts) expected.push_back(text(nText));
        EXPECT_EQ(hints(), expected);
    }
}

TEST_F(PlayerMsgTest, AwardsGoToTheBagUnlessTheyAreAnExplorationResult) {
    runMainScene();
    GuideMgr::getInstance()->closeGuide(0);  // the newbie guide of the scene's start
    // Cards only, for a won dungeon that has a guide: the guide check runs at once.
    auto cardsForInstance = [](int32_t nKind) {
        Body body;
        body.i32(nKind).i32(10011).i32(0).i32(2).u32(1001).i64(1).u32(99).i64(1);
        return body;
    };
    apply(5116, cardsForInstance(1));
    EXPECT_EQ(Root::getInstance()->getSceneMain()->getChildByName("LayerGuide"), nullptr);
    apply(5116, cardsForInstance(2));
    EXPECT_NE(Root::getInstance()->getSceneMain()->getChildByName("LayerGuide"), nullptr);

    // An empty list reaches the bag, which refuses it; so does one whose only record is cut.
    const std::vector<Body> bodies = {Body().i32(2).i32(0).i32(0).i32(0),
                                      Body().i32(2).i32(0).i32(0).i32(1).u32(501).i64(5).cut(1)};
    for (const Body& body : bodies) {
        logs().clear();
        apply(5116, body);
        EXPECT_TRUE(logs().contains("CHECKF(vecInfo.size() > 0)"));
    }
}

TEST_F(PlayerMsgTest, UserLevelReachesTheChannelWhole) {
    engine::FakeSdk* pFake = engine::FakeSdk::install();
    Body body;
    body.i32(3).u32(4000000000u).i32(27).i32(2).i32(5).i32(1700000000).i32(1700000999).zeros(64);
    apply(5124, body);
    const ST_USER_LEVEL& st = SdkSupport::getInstance()->getLastRoleRecord();
    EXPECT_EQ(st.nEvent, 3);
    EXPECT_EQ(st.idUser, 4000000000u);
    EXPECT_EQ(st.nLevel, 27);
    EXPECT_EQ(st.idZone, 2);
    EXPECT_EQ(st.nVipLevel, 5);
    EXPECT_EQ(st.nCreateTime, 1700000000);
    EXPECT_EQ(st.nLevelTime, 1700000999);
    ASSERT_EQ(pFake->getCalls(engine::SdkCall::SetData).size(), 1u);
    EXPECT_EQ(pFake->getCalls(engine::SdkCall::SetData)[0].args[0], "levelup");

    // A body of the event alone: the rest of the record reads 0.
    apply(5124, Body().i32(1));
    EXPECT_EQ(SdkSupport::getInstance()->getLastRoleRecord().nLevel, 0);
    EXPECT_EQ(pFake->getCalls(engine::SdkCall::SetData).size(), 3u);  // enterServer, loginGameRole
}

TEST_F(PlayerMsgTest, AnalyticsEventsReadTheirTextsWithinTheBody) {
    // Texts that fill their fields to the last byte of the buffer, without a terminator.
    const std::string strFull(1024, 'x');
    std::vector<Body> bodies;
    bodies.push_back(Body().i32(1).text(strFull, 256).i32(600).text(strFull, 1024 - 264));
    bodies.push_back(Body().i32(2).u32(501).i64(kBig).text(strFull, 1024 - 16));
    bodies.push_back(Body().i32(3).u32(501).i64(-kBig).text(strFull, 1024 - 16));
    bodies.push_back(Body().i32(1));
    bodies.push_back(Body().i32(4).text(strFull, 1020));
    for (const Body& body : bodies) {
        ASSERT_LE(body.bytes().size(), 1024u);
        apply(5017, body);
    }
    // Reported to the channel only: no money moves and nothing is shown.
    EXPECT_FALSE(money()->isGotMoney(501));
    EXPECT_TRUE(hints().empty());
}

// The same messages over a real link to the scripted server.
class PlayerMsgLinkTest : public testing_support::NetWorld {};

TEST_F(PlayerMsgLinkTest, AUseRequestAndItsReplyOverTheLink) {
    // The main scene's layouts, as the installed interface archive gives them.
    engine::FileUtils::getInstance()->addSearchPath(CORVELLINE_RESOURCES_DIR "/ui/");
    SceneMain* pScene = SceneMain::create();
    ASSERT_NE(pScene, nullptr);
    engine::Director::getInstance()->runWithScene(pScene);
    stepFrames(1);
    ASSERT_TRUE(connectLink());

    // The server answers a use with the item gone and the use done.
    Body gone;
    gone.i16(3).i16(0).u32(0).i64(0).i32(0).i16(1).i16(0).i64(kIdHigh).u32(10001).i32(0).i32(0);
    Body done;
    done.i16(4).i16(0).u32(0).i64(kIdHigh).i32(0).i16(0).i16(0);
    server().on(5108, MSG_ITEM_ACTION_USE, {gs::frame(5108, gone.bytes()), gs::frame(5108, done.bytes())});

    Body held;
    held.i16(1).i16(0).u32(0).i64(0).i32(0).i16(2).i16(0);
    held.i64(kIdLow).u32(10001).i32(0).i32(0).i64(kIdHigh).u32(10001).i32(0).i32(0);
    ASSERT_TRUE(server().push({gs::frame(5108, held.bytes())}));
    ASSERT_TRUE(testing_support::pollUntil([] {
        NetworkServe::getInstance()->recvMsg();
        return ItemMgr::getInstance()->getItems().size() == 2;
    }));

    CMsgGameItem msg;
    ASSERT_TRUE(msg.CreateMsgItem(MSG_ITEM_ACTION_USE, MSG_ITEM_RESULT_SUCC, 0, kIdHigh));
    ItemMgr::getInstance()->setLockUse(true);
    ASSERT_TRUE(net()->sendMsg(msg));
    ASSERT_TRUE(server().waitForFrames(1, 5000));
    EXPECT_EQ(server().frames()[0].body, done.bytes());  // the request's bytes, action 4 and the whole id

    ASSERT_TRUE(testing_support::pollUntil([] {
        NetworkServe::getInstance()->recvMsg();
        return ItemMgr::getInstance()->getItems().size() == 1;
    }));
    EXPECT_NE(ItemMgr::getInstance()->getItem(kIdLow), nullptr);
    // Then the use reply, whose lock release follows on the main scene's timer.
    EXPECT_TRUE(testing_support::pollUntil([this] {
        NetworkServe::getInstance()->recvMsg();
        stepFrames(1);
        return !ItemMgr::getInstance()->getLockUse();
    }));
}

}  // namespace
