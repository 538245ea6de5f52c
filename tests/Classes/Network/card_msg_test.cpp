// The card messages applied from packed bodies: the card records reaching the card manager by
// their whole 64-bit ids, record counts bounded by the received body, the operation, shop,
// heart tower and gift-code builders and replies, and a level-up answered over a link.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Mgr/PokerWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/PokerHeartMgr.h"
#include "Mgr/PokerMgr.h"
#include "NetWorld.h"
#include "MsgBody.h"
#include "Network/NetMsg.h"
#include "Network/NetworkServe.h"
#include "Network/NewCard/MsgGameNewCard.h"
#include "Network/Poker/MsgGamePokerFightGroup.h"
#include "Network/Poker/MsgGamePokerHeart.h"
#include "Network/Poker/MsgGamePokerHoly.h"
#include "Network/Poker/MsgGamePokerOpt.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/Poker/LayerPokerHeadInfo.h"
#include "SceneMain/Poker/LayerPokerLevUpList.h"
#include "SceneMain/Poker/WidgetPokerLevUp.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Strengthen/LayerPokerStrengthen.h"
#include "Spine/SpineModel.h"
#include "scene/Node.h"
#include "ui/UI.h"

using testing_support::PokerWorld;
namespace gs = gameserver;

using msg_body::apply;
using msg_body::Body;

namespace {


// Little-endian readers over a built message's body.
int64_t bodyI64(const CNetMsg& msg, size_t nAt) {
    // Gathered in an unsigned value because shifting set bits into or past the sign of a signed
    // integer is not portable; the sign comes back with the final cast. The caller must pass an
    // offset with eight body bytes behind it, as nothing here checks the size.
    uint64_t v = 0;
    // Goes from the last byte to the first, so the byte at nAt ends in the low bits: A1 00 00 00
    // 01 00 00 00 reads as 0x00000001000000A1. Without the uint8_t cast, a char such as A1 could
    // be sign-extended and fill the higher bytes with ones.
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(msg.GetBufferData()[nAt + i]);
    return static_cast<int64_t>(v);
}
int32_t bodyI32(const CNetMsg& msg, size_t nAt) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(msg.GetBufferData()[nAt + i]);
    return static_cast<int32_t>(v);
}
// The bytes are widened to int before the shift, and the outer cast brings back negative values:
// FF FF reads as -1.
int16_t bodyI16(const CNetMsg& msg, size_t nAt) {
    return static_cast<int16_t>(static_cast<uint8_t>(msg.GetBufferData()[nAt]) |
                                (static_cast<uint8_t>(msg.GetBufferData()[nAt + 1]) << 8));
}

// One card record, every field its own value.
struct CardFields {
    // The fields stand in wire order, 36 bytes in all: 8 for the id, 12 for the six shorts, 4 for
    // the groups, then 4, 2, 1, 1 and 4. The fifth group is apart from the other four because the
    // record places it after the lock.
    int64_t id;
    int16_t type, lev, star, strengthen, breakthrough, randomAttr;
    int8_t group[4];
    int32_t weapon;
    int16_t growFruit;
    int8_t lock, group5;
    int32_t extra;
};
// Appends to the body it is given and returns that same body, so several records can follow one
// list head. The append order is the wire format; swapping two calls shifts every later field.
Body& cardRecord(Body& body, const CardFields& c) {
    body.i64(c.id).i16(c.type).i16(c.lev).i16(c.star).i16(c.strengthen).i16(c.breakthrough).i16(c.randomAttr);
    for (int8_t g : c.group) body.i8(g);
    return body.i32(c.weapon).i16(c.growFruit).i8(c.lock).i8(c.group5).i32(c.extra);
}
// Short form for tests that care about id, type and level alone: star is 1 and everything else is
// 0, so the card stands in no fight group.
Body& cardRecord(Body& body, int64_t id, int16_t type, int16_t lev) {
    return cardRecord(body, CardFields{id, type, lev, 1, 0, 0, 0, {0, 0, 0, 0}, 0, 0, 0, 0, 0});
}
// The four-byte head of a 5200 list. The count is just what the message claims and is not tied to
// the records appended later, which lets the bounds test send false counts.
Body cardList(int16_t sAction, int16_t sCount) { return Body().i16(sAction).i16(sCount); }

// Code that cut ids to 32 bits would see A1 for both this id and the next, and so take two cards
// for one.
constexpr int64_t kIdLow = 0x00000001000000A1LL;
constexpr int64_t kIdHigh = 0x00000002000000A1LL;  // the same low 32 bits as kIdLow
constexpr int64_t kBig = 0x123456789ALL;           // needs more than 32 bits

// Tests on this fixture hand packed bodies straight to apply(), so they run without a link;
// CardLinkTest below adds the server.
class CardMsgTest : public PokerWorld {
protected:
    static PokerMgr* cards() { return PokerMgr::getInstance(); }
    // A missing card is recorded as a failure and gives -1 instead of a null dereference, so the
    // remaining checks of the test still run.
    static int64_t attr(int64_t idPoker, POKER_ATTR eAttr) {
        Poker* pPoker = cards()->getPoker(idPoker);
        EXPECT_NE(pPoker, nullptr) << idPoker;
        return pPoker ? pPoker->GetMemoryDataAttr(eAttr) : -1;
    }
    // A node of that name on the main scene, as an open screen would be.
    static void openScreen(SceneMain* pScene, const std::string& strName) {
        engine::Node* pNode = engine::Node::create();
        pNode->setName(strName);
        pScene->addChild(pNode);
    }
    // Packs 56 bytes, the size the request builder makes without extras: action at 0, result at 2,
    // id at 4, data at 12, the extras count at 44 and room for one extra at 48.
    static Body optReply(int16_t sAction, int16_t sResult, int64_t idPoker = kBig, int64_t i64Data = 0) {
        return Body().i16(sAction).i16(sResult).i64(idPoker).i64(i64Data).zeros(24).i32(0).i64(0);
    }
};

TEST_F(CardMsgTest, ACardRecordFillsEveryAttributeAndANewerOneReplacesThem) {
    // Distinct values show up swapped fields. The random attribute 25 is expected back as two
    // attributes, type 2 and data 5, and the last group byte, 2, as fightGroup5.
    const CardFields first{kIdLow, 2001, 12, 2, 3, 1, 25, {1, 0, 3, 0}, 30, 4, 1, 2, 77};
    Body full = cardList(1, 2);
    cardRecord(full, first);
    cardRecord(full, kIdHigh, 1001, 1);
    apply(5200, full);
    // Two cards, although the ids share their low half: had the second record overwritten the
    // first, the count would be 1.
    ASSERT_EQ(cards()->getPokerCount(), 2);
    const std::vector<std::pair<POKER_ATTR, int64_t>> expected = {
        {POKER_ATTR_type, 2001},         {POKER_ATTR_level, 12},        {POKER_ATTR_star, 2},
        {POKER_ATTR_strengthen, 3},      {POKER_ATTR_breakthrough, 1},  {POKER_ATTR_randomAttrType, 2},
        {POKER_ATTR_randomAttrData, 5},  {POKER_ATTR_fightGroup1, 1},   {POKER_ATTR_fightGroup3, 3},
        {POKER_ATTR_fightGroup5, 2},     {POKER_ATTR_growFruit, 4},     {POKER_ATTR_lock, 1},
        {POKER_ATTR_weapon, 30},         {POKER_ATTR_extra, 77},        {POKER_ATTR_fightGroup2, 0},
    };
    for (const auto& kv : expected) EXPECT_EQ(attr(kIdLow, kv.first), kv.second) << kv.first;
    EXPECT_EQ(attr(kIdHigh, POKER_ATTR_type), 1001);

    // A changed card: the new record replaces what was known, the other card keeps its own.
    Body changed = cardList(2, 1);
    // The zeros matter here: strengthen goes from 3 to 0 and group 1 from 1 to 0, so a zero in a
    // newer record has to be stored as a value, not skipped as absent.
    cardRecord(changed, CardFields{kIdLow, 2001, 13, 3, 0, 0, 0, {0, 0, 0, 0}, 0, 0, 0, 0, 0});
    apply(5200, changed);
    EXPECT_EQ(attr(kIdLow, POKER_ATTR_level), 13);
    EXPECT_EQ(attr(kIdLow, POKER_ATTR_star), 3);
    EXPECT_EQ(attr(kIdLow, POKER_ATTR_strengthen), 0);
    EXPECT_EQ(attr(kIdLow, POKER_ATTR_fightGroup1), 0);
    EXPECT_EQ(attr(kIdHigh, POKER_ATTR_level), 1);

    // Removal by the whole id leaves the card that shares its low 32 bits.
    Body removed = cardList(4, 1);
    cardRecord(removed, kIdHigh, 1001, 1);
    apply(5200, removed);
    EXPECT_EQ(cards()->getPoker(kIdHigh), nullptr);
    EXPECT_NE(cards()->getPoker(kIdLow), nullptr);
}

TEST_F(CardMsgTest, NewCardsAreStoredInRecordOrderAndOtherActionsAreRefused) {
    runMainScene();
    Body fresh = cardList(3, 3);
    // The ids are not in numeric order, the largest comes first, and two of them differ in the
    // high half alone.
    for (int64_t id : {kBig, kIdLow, kIdHigh}) cardRecord(fresh, id, 1002, 1);
    apply(5200, fresh);
    EXPECT_EQ(cards()->getPokerCount(), 3);
    for (int64_t id : {kBig, kIdLow, kIdHigh}) EXPECT_NE(cards()->getPoker(id), nullptr) << id;

    // The record itself is well formed, so the action number is the one reason left for refusing
    // it.
    Body unknown = cardList(5, 1);
    cardRecord(unknown, 42, 1001, 1);
    apply(5200, unknown);
    EXPECT_TRUE(logs().contains("CMsgGamePokerList::Process error action[5]"));
    EXPECT_EQ(cards()->getPoker(42), nullptr);
}

// Every list message against the same shapes of body: the count it claims, the records really
// there and a body that stops inside its last record.
struct ListMessage {
    const char* name;
    uint16_t usType;
    size_t nRecordSize;
    // Takes the claimed count, which may differ from the number of records that follow.
    std::function<Body(int32_t nCount)> head;
    std::function<void(Body&, int i)> record;  // record i (0, 1, 2) of the body
    std::function<size_t()> applied;           // how many of records 0, 1, 2 were taken
};

TEST_F(CardMsgTest, ListCountsAreBoundedByTheReceivedBody) {
    // The struct starts zeroed, so if the manager writes nothing the id stays 0 and matches none
    // of the ids asked for.
    auto heartInfo = [](int64_t idPoker) {
        ST_HEART_INFO st{};
        PokerHeartMgr::getInstance()->getHeartInfo(idPoker, st);
        return st.idPoker == idPoker;
    };
    // The heads differ: cards and books carry a 16-bit count at offset 2, hearts a 32-bit count at
    // offset 4. Each record has its own key, kBig + i or 1001 + i, so that the applied ones can be
    // counted one by one afterwards.
    const std::vector<ListMessage> messages = {
        {"5200 cards", 5200, 36, [](int32_t n) { return cardList(1, static_cast<int16_t>(n)); },
         [](Body& b, int i) { cardRecord(b, kBig + i, 1001, 1); },
         [] { return static_cast<size_t>(PokerMgr::getInstance()->getPokerCount()); }},
        {"5202 books", 5202, 8, [](int32_t n) { return Body().i16(1).i16(static_cast<int16_t>(n)); },
         [](Body& b, int i) { b.u32(1001 + i).i32(5); },
         [] {
             size_t n = 0;
             for (uint32_t t = 1001; t <= 1003; ++t) n += PokerMgr::getInstance()->getBookCount(t) == 5;
             return n;
         }},
        {"5205 hearts", 5205, 44, [](int32_t n) { return Body().i16(1).i16(0).i32(n); },
         [](Body& b, int i) { b.i64(kBig + i).i64(100).i32(0).i64(0).i32(0).i64(0).i32(0); },
         [&] {
             size_t n = 0;
             for (int i = 0; i < 3; ++i) n += heartInfo(kBig + i);
             return n;
         }},
    };
    // nCount is what the head claims, nRecords what is really packed, nCut the bytes then dropped
    // from the end. nApplied is how many records must be taken, and bLogged whether a line naming
    // the message type is expected.
    struct Shape {
        const char* what;
        int32_t nCount;
        int nRecords;
        size_t nCut;
        size_t nApplied;
        bool bLogged;
    };
    // For 5200, three records after the head make 112 bytes. Cut by one, the body still holds two
    // whole records (76 bytes) and 35 bytes of the third, so two are applied. A claim of 1000
    // takes the three that are there, and a negative one takes none although two are present.
    const std::vector<Shape> shapes = {
        {"as claimed", 3, 3, 0, 3, false},
        {"count larger than the body", 1000, 3, 0, 3, true},
        {"last record cut", 3, 3, 1, 2, true},
        {"negative count", -1, 2, 0, 0, true},
    };
    for (const ListMessage& m : messages) {
        for (const Shape& s : shapes) {
            SCOPED_TRACE(std::string(m.name) + ", " + s.what);
            // Both managers are dropped before each shape; otherwise cards, books or towers stored
            // by the previous shape would be counted as applied by this one.
            PokerMgr::destroyInstance();
            PokerHeartMgr::destroyInstance();
            logs().clear();
            Body body = m.head(s.nCount);
            for (int i = 0; i < s.nRecords; ++i) m.record(body, i);
            body.cut(s.nCut);
            apply(m.usType, body);
            EXPECT_EQ(m.applied(), s.nApplied);
            // Checked in both directions: a count that disagrees with the body must be logged, and
            // a matching one must leave no line with the type.
            EXPECT_EQ(logs().contains("type[" + std::to_string(m.usType) + "]"), s.bLogged);
        }
    }
}

TEST_F(CardMsgTest, AnOperationCarriesWholeIdsAndUpTo119Extras) {
    CMsgGamePokerOpt msg;
    ASSERT_TRUE(msg.CreatePokerOpt(MSG_POKER_OPT_ACTION_distract, kIdLow, kIdHigh));
    EXPECT_EQ(msg.GetType(), 5201);
    // 48 bytes of fixed fields plus room for one extra, which is there even while the count at
    // offset 44 is 0.
    EXPECT_EQ(msg.GetSize(), 56);
    EXPECT_EQ(bodyI16(msg, 0), 7);
    EXPECT_EQ(bodyI16(msg, 2), 0);
    EXPECT_EQ(bodyI64(msg, 4), kIdLow);
    EXPECT_EQ(bodyI64(msg, 12), kIdHigh);
    EXPECT_EQ(bodyI32(msg, 44), 0);
    // Overwrites the data field in place at offset 12, where kIdHigh stood.
    msg.SetData(kBig);
    EXPECT_EQ(bodyI64(msg, 12), kBig);

    // The first extra fills the room already there; each further one adds 8 bytes.
    ASSERT_TRUE(msg.CreatePokerOpt(MSG_POKER_OPT_ACTION_goup, 0));
    ASSERT_TRUE(msg.AddExData(kIdHigh));
    EXPECT_EQ(msg.GetSize(), 56);
    EXPECT_EQ(bodyI32(msg, 44), 1);
    EXPECT_EQ(bodyI64(msg, 48), kIdHigh);
    // The second extra goes to 48 + 8 = 56 and the message grows to 64 bytes.
    ASSERT_TRUE(msg.AddExData(kBig));
    EXPECT_EQ(msg.GetSize(), 64);
    EXPECT_EQ(bodyI64(msg, 56), kBig);

    // Two extras are already in, so the loop starts at 3 and ends with the count at 119 and the
    // size at 48 + 952 = 1000 bytes.
    for (int i = 3; i <= 119; ++i) ASSERT_TRUE(msg.AddExData(i)) << i;
    EXPECT_EQ(msg.GetSize(), 48 + 8 * 119);
    // A refused extra must leave both the size and the stored count as they were, so the message
    // still describes itself correctly.
    EXPECT_FALSE(msg.AddExData(120));
    EXPECT_EQ(msg.GetSize(), 48 + 8 * 119);
    EXPECT_EQ(bodyI32(msg, 44), 119);
}

TEST_F(CardMsgTest, OperationRepliesTellOnlyTheOpenScreenOfASuccess) {
    struct Case {
        const char* what;
        int16_t sAction;
        int16_t sResult;
        const char* open;      // a screen open on the main scene, or null
        const char* expected;  // a line logged, or null for none
    };
    // A failed result is expected to log nothing, even for the unknown action 21, so the result
    // decides before the action does. Actions 11 and 17 accept a closed screen silently, while
    // others log a CHECK naming the layer they looked for.
    const std::vector<Case> cases = {
        {"strengthen, screen closed", 3, 0, nullptr, "CHECK(pLayerPokerStrengthen)"},
        {"strengthen, screen open", 3, 0, "LayerPokerStrengthen", nullptr},
        {"failed strengthen", 3, 1, nullptr, nullptr},
        {"weapon, screen closed", 6, 0, nullptr, "CHECK(pLayerBossWeapon)"},
        {"into the group, screen closed", 8, 0, "LayerInstanceView", "CHECK(pLayerPokerFightGroup)"},
        {"swap, screen open", 10, 0, "LayerPokerFightGroup", nullptr},
        {"group chosen, screen closed", 11, 0, nullptr, nullptr},
        {"dismantle, screen closed", 15, 0, nullptr, "CHECK(pLayerPokerResolve)"},
        {"break preview, screen closed", 16, 0, nullptr, "CHECK(pLayerPokerUpStar)"},
        {"break kept, screen closed", 17, 0, nullptr, nullptr},
        {"unknown action", 21, 0, nullptr, "CMsgGamePokerOpt::Process error action[21]"},
        {"unknown action that failed", 21, 1, nullptr, nullptr},
    };
    SceneMain* pScene = runMainScene();
    // The strengthen answer reaches the pop-up itself, not a node that only has its name.
    ASSERT_NE(add(card(kBig, 1001, 1, 1)), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.open && std::string(c.open) == "LayerPokerStrengthen")
            pScene->addChild(LayerPokerStrengthen::createWithPoker(kBig, POKER_STRENGTHEN_TAB_strengthen));
        else if (c.open)
            openScreen(pScene, c.open);
        // Cleared after the screen is opened, so that lines logged while building it are not taken
        // for the reply's.
        logs().clear();
        apply(5201, optReply(c.sAction, c.sResult));
        // Closes the screen again so that the next case does not find it open.
        if (c.open) pScene->removeChildByName(c.open);
        const std::vector<std::string> lines = logs().lines();
        if (c.expected) {
            EXPECT_TRUE(logs().contains(c.expected));
        } else {
            // Any CHECK line fails a quiet case, not just one about the expected layer; the first
            // recorded line is shown to help find the cause.
            EXPECT_FALSE(logs().contains("CHECK(")) << (lines.empty() ? "" : lines.front());
            EXPECT_FALSE(logs().contains("Process error"));
        }
    }
}

TEST_F(CardMsgTest, AFightGroupChangeRedrawsTheDungeonViewsGroup) {
    Body list = cardList(1, 2);
    // The group array is indexed by group and holds the slot: this card is in slot 2 of group 1,
    // the next one in slot 1 of groups 1 and 2. The list order is thus the reverse of the slot
    // order, and group 3 stays empty.
    cardRecord(list, CardFields{kIdLow, 1001, 1, 1, 0, 0, 0, {2, 0, 0, 0}, 0, 0, 0, 0, 0});
    cardRecord(list, CardFields{kIdHigh, 2001, 1, 1, 0, 0, 0, {1, 1, 0, 0}, 0, 0, 0, 0, 0});
    apply(5200, list);
    setCurrentFightGroup(1);
    SceneMain* pScene = runMainScene();
    auto* pView = dynamic_cast<LayerInstanceView*>(pScene->getChildByName("LayerInstanceView"));
    ASSERT_NE(pView, nullptr);
    auto slot = [pView](int n) { return UIHelper::seekNodeByName(pView, "NodePoker_" + std::to_string(n)); };
    for (int n = 1; n <= LayerInstanceView::kFightGroupSlots; ++n) ASSERT_NE(slot(n), nullptr) << n;

    // Action 11 is what makes the view read the current group again; setCurrentFightGroup() is
    // followed by this reply each time below.
    apply(5201, optReply(11, 0));
    EXPECT_EQ(pView->getFightPoker(), (std::map<int, int64_t>{{1, kIdHigh}, {2, kIdLow}})) << "in slot order";
    for (int n : {1, 2}) {
        // Exactly one child: a redraw that added a model without clearing the slot would leave
        // more. The assertion also guards the index on the next line.
        ASSERT_EQ(slot(n)->getChildrenCount(), 1u) << n;
        auto* pModel = dynamic_cast<SpineModel*>(slot(n)->getChildren()[0]);
        ASSERT_NE(pModel, nullptr) << n;
        EXPECT_FLOAT_EQ(pModel->getTimeScale(), 0.5f);
        EXPECT_FLOAT_EQ(slot(n)->getScale(), 0.75f);
    }
    // The plain cast is valid because the loop above has already proved the type of this slot's
    // child.
    EXPECT_EQ(static_cast<SpineModel*>(slot(1)->getChildren()[0])->getPokerType(), 2001u);
    EXPECT_EQ(slot(3)->getChildrenCount(), 0u);

    // Group 2 holds only the first card; a group with none empties every slot.
    setCurrentFightGroup(2);
    apply(5201, optReply(11, 0));
    EXPECT_EQ(pView->getFightPoker(), (std::map<int, int64_t>{{1, kIdHigh}}));
    // The model drawn for group 1 has to go, as group 2 has nobody in slot 2.
    EXPECT_EQ(slot(2)->getChildrenCount(), 0u);
    setCurrentFightGroup(3);
    apply(5201, optReply(11, 0));
    EXPECT_TRUE(pView->getFightPoker().empty());
    // An empty group is logged as a failed check, yet the view must still clear its slots instead
    // of keeping the old models.
    EXPECT_TRUE(logs().contains("CHECKF(vecPoker.size() > 0)"));
    for (int n = 1; n <= LayerInstanceView::kFightGroupSlots; ++n) EXPECT_EQ(slot(n)->getChildrenCount(), 0u) << n;
}

TEST_F(CardMsgTest, TheCardAwardLineReachesTheMainBarsNotices) {
    SceneMain* pScene = runMainScene();
    auto* pBar = dynamic_cast<LayerMain*>(pScene->getChildByName("LayerMain"));
    ASSERT_NE(pBar, nullptr);
    // For action 18 the id field carries the card type and the name takes the rest of the body: 56
    // bytes less the 12 before it leaves 44 for the name.
    auto awardLine = [](const std::string& strName, int64_t idPoker, size_t nBody) {
        return Body().i16(18).i16(0).i64(idPoker).text(strName, nBody - 12);
    };
    apply(5201, awardLine("Alice", 1001, 56));
    // A name that fills the body to its end without a terminator is cut there; the card type is
    // the id's low half.
    apply(5201, awardLine(std::string(44, 'B'), (int64_t(7) << 32) | 2001, 56));
    // The queue keeps arrival order. The second id, 7 in the high half and 2001 in the low half,
    // comes out as 2001, and all 44 letters of its name are kept.
    EXPECT_EQ(pBar->getPokerAwardQueue(),
              (std::deque<std::pair<std::string, uint32_t>>{{"Alice", 1001u}, {std::string(44, 'B'), 2001u}}));

    // Without the bar the line goes nowhere.
    pScene->removeChildByName("LayerMain");
    logs().clear();
    apply(5201, awardLine("Carol", 1001, 56));
    EXPECT_FALSE(logs().contains("CHECK("));
}

TEST_F(CardMsgTest, AChangedCardRedrawsItsRowInTheOpenLevelUpList) {
    Body list = cardList(1, 1);
    cardRecord(list, CardFields{kIdLow, 1001, 3, 1, 0, 0, 0, {1, 0, 0, 0}, 0, 0, 0, 0, 0});
    apply(5200, list);
    setCurrentFightGroup(1);
    SceneMain* pScene = runMainScene();
    // A node that only carries the name is no list: it is left alone.
    openScreen(pScene, "LayerPokerLevUpList");
    LayerPokerLevUpList* pList = LayerPokerLevUpList::create();
    ASSERT_NE(pList, nullptr);
    pScene->addChild(pList);
    // An assertion, because the helper below reads row 0 directly.
    ASSERT_EQ(pList->getRows().size(), 1u);
    // Looks the row up anew on each call, so it holds no pointer to a row that a redraw may have
    // replaced. A missing text gives an empty string, which fails the comparison instead of
    // crashing.
    auto levelText = [&] {
        auto* pText = dynamic_cast<engine::ui::TextBMFont*>(
            UIHelper::seekNodeByName(UIHelper::seekNodeByName(pList->getRows()[0], "LayoutBaseInfo"), "TextBMFontLev"));
        return pText ? pText->getString() : std::string();
    };
    EXPECT_EQ(levelText(), "3");

    Body changed = cardList(2, 1);
    cardRecord(changed, CardFields{kIdLow, 1001, 4, 1, 0, 0, 0, {1, 0, 0, 0}, 0, 0, 0, 0, 0});
    apply(5200, changed);
    EXPECT_EQ(levelText(), "4") << "redrawn by the answer, not by the list's own refresh";

    // The quick growth pop-up of that card follows it too.
    LayerPokerHeadInfo* pHead = LayerPokerHeadInfo::createWithPokerID(kIdLow);
    ASSERT_NE(pHead, nullptr);
    pScene->addChild(pHead);
    Body again = cardList(2, 1);
    cardRecord(again, CardFields{kIdLow, 1001, 5, 1, 0, 0, 0, {1, 0, 0, 0}, 0, 0, 0, 0, 0});
    apply(5200, again);
    auto* pLev = dynamic_cast<engine::ui::TextBMFont*>(UIHelper::seekNodeByName(pHead, "TextBMFontUpLev"));
    ASSERT_NE(pLev, nullptr);
    EXPECT_EQ(pLev->getString(), "5");
}

TEST_F(CardMsgTest, WithoutTheMainSceneAnOperationReplyOnlyLogs) {
    apply(5201, optReply(3, 0));
    EXPECT_TRUE(logs().contains("CHECK(pSceneMain)"));
    // The missing scene ends the handling before the strengthen layer is looked up, so no second
    // check is logged.
    EXPECT_FALSE(logs().contains("pLayerPokerStrengthen"));
}

TEST_F(CardMsgTest, BooksAreCountedForListActionsOnly) {
    // Actions 1 and 2 store counts, and a later count replaces the earlier one: book 2001 goes
    // from 1 to 4, not 5. Action 3 is ignored, so book 1001 keeps 3 instead of 9.
    apply(5202, Body().i16(1).i16(2).u32(1001).i32(3).u32(2001).i32(1));
    apply(5202, Body().i16(2).i16(1).u32(2001).i32(4));
    apply(5202, Body().i16(3).i16(1).u32(1001).i32(9));
    EXPECT_EQ(cards()->getBookCount(1001), 3);
    EXPECT_EQ(cards()->getBookCount(2001), 4);
}

TEST_F(CardMsgTest, TheHolyShopRequestAndReply) {
    CMsgGamePokerHoly msg;
    ASSERT_TRUE(msg.CreateHolyMsg(MSG_POKER_HOLY_ACTION_buy, 7));
    EXPECT_EQ(msg.GetType(), 5203);
    // 12 bytes of head, then twelve 4-byte types and twelve 4-byte prices: 12 + 48 + 48 = 108, the
    // same size as the reply packed below.
    EXPECT_EQ(msg.GetSize(), 108);
    EXPECT_EQ(bodyI16(msg, 0), 2);
    EXPECT_EQ(bodyI32(msg, 4), 7);

    // Types count up by one from unFirstType and prices by ten from 1000, so the last slot, index
    // 11, holds unFirstType + 11 and costs 1110.
    auto reply = [](int16_t sAction, uint32_t unCanBuy, uint32_t unRefresh, uint32_t unFirstType) {
        Body body;
        body.i16(sAction).i16(0).u32(unCanBuy).u32(unRefresh);
        for (uint32_t i = 0; i < 12; ++i) body.u32(unFirstType + i);
        for (uint32_t i = 0; i < 12; ++i) body.u32(1000 + 10 * i);
        return body;
    };
    apply(5203, reply(1, 1907755000u, 1907756000u, 1001));
    EXPECT_EQ(cards()->getHolyCanBuyTime(), 1907755000u);
    EXPECT_EQ(cards()->getHolyRefreshTime(), 1907756000u);
    std::vector<int64_t> vecTypes;
    cards()->qeuryHolyPokerType(vecTypes);
    ASSERT_EQ(vecTypes.size(), 12u);
    EXPECT_EQ(vecTypes.front(), 1001);
    EXPECT_EQ(vecTypes.back(), 1012);
    EXPECT_EQ(cards()->getHolyPokerPrice(0), 1000);
    EXPECT_EQ(cards()->getHolyPokerPrice(11), 1110);

    apply(5203, reply(2, 1907757000u, 1907758000u, 2001));
    EXPECT_EQ(cards()->getHolyRefreshTime(), 1907758000u);
    apply(5203, reply(3, 1u, 2u, 3001));  // a refresh answer waits for the list that follows
    EXPECT_EQ(cards()->getHolyRefreshTime(), 1907758000u);
    // The vector still holds the twelve earlier types, so a front of 2001 also shows that the
    // query replaces its contents; appended results would leave 1001 in front.
    cards()->qeuryHolyPokerType(vecTypes);
    EXPECT_EQ(vecTypes.front(), 2001);
}

TEST_F(CardMsgTest, AnotherPlayersTeamIsAskedForByUserId) {
    CMsgGamePokerFightGroup msg;
    // The id is above the largest signed 32-bit value, 2147483647, so it would turn negative if
    // handled as signed; the check below casts back to unsigned for that reason.
    ASSERT_TRUE(msg.CreateMsg(EMPFGA_QUERY, 4000000000u));
    EXPECT_EQ(msg.GetType(), 5204);
    EXPECT_EQ(msg.GetSize(), 188);
    EXPECT_EQ(bodyI32(msg, 0), 1);
    EXPECT_EQ(static_cast<uint32_t>(bodyI32(msg, 4)), 4000000000u);

    // No main scene is running in this test, so the reply gets as far as the scene check and logs
    // it.
    apply(5204, Body().i32(1).u32(4000000000u).zeros(180));
    EXPECT_TRUE(logs().contains("CHECK(sceneMain)"));
}

TEST_F(CardMsgTest, HeartTowersAreStoredAndFightRepliesExplainALoss) {
    CMsgGamePokerHeart msg;
    ASSERT_TRUE(msg.CreateHeartFightMsg(kIdHigh, 2));
    EXPECT_EQ(msg.GetType(), 5205);
    EXPECT_EQ(msg.GetSize(), 52);
    EXPECT_EQ(bodyI16(msg, 0), 3);
    EXPECT_EQ(bodyI64(msg, 4), kIdHigh);
    EXPECT_EQ(bodyI32(msg, 12), 2);

    // After the id come three pairs of boss life and attribute, one per floor: floor 1 has life 0
    // and attribute 1005, floor 2 has life kBig, floor 3 is all zero. With the 8-byte head this
    // makes 52 bytes.
    apply(5205, Body().i16(1).i16(0).i32(1).i64(kIdHigh).i64(0).i32(1005).i64(kBig).i32(0).i64(0).i32(0));
    ST_HEART_INFO st{};
    PokerHeartMgr::getInstance()->getHeartInfo(kIdHigh, st);
    const int64_t idPoker = st.idPoker;
    const int64_t i64Life = st.stFloor[1].i64BossLife;
    const int32_t nAttr = st.stFloor[0].nAttr;
    EXPECT_EQ(idPoker, kIdHigh);
    EXPECT_EQ(nAttr, 1005);
    EXPECT_EQ(i64Life, kBig);
    // Floor 1 has no boss life left and floor 2 still has some, so the highest floor is 1; the
    // zero life of floor 3 does not count past it. A card without a tower gives 0.
    EXPECT_EQ(PokerHeartMgr::getInstance()->getHeartMaxFloor(kIdHigh), 1);
    EXPECT_EQ(PokerHeartMgr::getInstance()->getHeartMaxFloor(kIdLow), 0);

    struct Case {
        int16_t sResult;
        std::vector<int> texts;
    };
    runMainScene();
    // Results 2 and 3 each show one text; 0, 1 and the unlisted 4 show none.
    for (const Case& c : std::vector<Case>{{0, {}}, {1, {}}, {2, {174}}, {3, {101}}, {4, {}}}) {
        SCOPED_TRACE(c.sResult);
        // Taken and thrown away, so that a hint left by an earlier case is not compared with this
        // one's.
        takeHints();
        logs().clear();
        apply(5205, Body().i16(3).i16(c.sResult).i64(kIdHigh).i32(2).zeros(36));
        std::vector<std::string> expected;
        for (int nText : c.texts) expected.push_back(configText(nText));
        EXPECT_EQ(takeHints(), expected);
        EXPECT_FALSE(logs().contains("CHECKF(")) << "a won floor reaches the tower state";
    }
}

TEST_F(CardMsgTest, AGiftCodeIsCutToItsFieldAndEachResultHasItsText) {
    CMsgGameNewCard msg;
    EXPECT_FALSE(msg.CreateUseMsg(1, nullptr));
    EXPECT_TRUE(logs().contains("CHECKF(pszCard)"));
    // The refused call leaves the message at its full size with action 0, so a failed build does
    // not look like a use request.
    EXPECT_EQ(msg.GetSize(), 68);
    EXPECT_EQ(bodyI16(msg, 0), 0);

    const std::string strLong(80, 'K');
    ASSERT_TRUE(msg.CreateUseMsg(1, strLong.c_str()));
    EXPECT_EQ(msg.GetType(), 5015);
    EXPECT_EQ(msg.GetSize(), 68);
    EXPECT_EQ(bodyI16(msg, 0), 1);
    // The field has 64 bytes but the text is cut to 63 letters, leaving the last byte for the
    // terminator; all 80 would run past the end of the message.
    EXPECT_EQ(CNetMsg::GetFixedText(msg.GetBufferData() + 4, 64), std::string(63, 'K'));

    // Results 1, 10 and 12 share text 79. Those beyond the known range, 13 and -1, fall back to
    // text 70.
    const std::vector<std::pair<int16_t, int>> cases = {
        {0, 180}, {1, 79}, {2, 181}, {3, 182}, {4, 168}, {5, 183}, {6, 184}, {7, 187},
        {8, 188}, {9, 81}, {10, 79}, {12, 79}, {13, 70}, {-1, 70},  // -1 is 65535
    };
    runMainScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        takeHints();
        apply(5015, Body().i16(1).i16(c.first).text("CODE", 64));
        EXPECT_EQ(takeHints(), std::vector<std::string>{configText(c.second)});
    }
    // Result 0 shows text 180 under action 1, so the silence here comes from the action.
    apply(5015, Body().i16(2).i16(0).text("CODE", 64));
    EXPECT_TRUE(takeHints().empty());
}

// The card world with the scripted game server on loopback.
class CardLinkTest : public CardMsgTest {
protected:
    // The base world is set up before the server, and TearDown() undoes the two in reverse.
    void SetUp() override {
        CardMsgTest::SetUp();
        m_pServer = std::make_unique<gs::ScriptedServer>(testing_support::deploySettings());
        ASSERT_TRUE(m_pServer->start());
    }
    void TearDown() override {
        // The client side goes first, so that it is gone before the server's errors are read and
        // the server is stopped.
        NetworkServe::destroyInstance();
        // front() is evaluated only when the expectation fails, that is when there is an error to
        // show, so an empty list is not a problem.
        EXPECT_TRUE(m_pServer->errors().empty()) << m_pServer->errors().front();
        m_pServer->stop();
        CardMsgTest::TearDown();
    }
    bool connectLink() {
        NetworkServe* pNet = NetworkServe::getInstance();
        // A true result means just that the attempt has begun; its outcome arrives through
        // onTimer(), which the loop below keeps calling for up to five seconds.
        if (!pNet->connect("127.0.0.1", m_pServer->port())) return false;
        const bool bDone = testing_support::pollUntil([pNet] {
            pNet->onTimer();
            return pNet->getStatus() != NETWORK_STATUS_CONNECTING;
        });
        // A failed attempt also ends the polling, so the status is checked again. The wait covers
        // the gap in which the client is connected but the server has not yet taken the link; it
        // expects the first link, so this suits one connection per test.
        return bDone && pNet->getStatus() == NETWORK_STATUS_CONNECT && m_pServer->waitForLinks(1, 5000);
    }

    std::unique_ptr<gs::ScriptedServer> m_pServer;
};

TEST_F(CardLinkTest, TheServerAnswersALevelUpAndTheCardChangesLevel) {
    runMainScene();
    Body start = cardList(1, 1);
    cardRecord(start, kIdHigh, 2001, 5);
    apply(5200, start);

    // The server levels up the card the request names, by its whole id: a reply for another id
    // would leave this card as it was.
    m_pServer->answer(5201, MSG_POKER_OPT_ACTION_uplev, [](const gs::ClientFrame& request) {
        int64_t idPoker = 0;
        // The id takes bytes 4 to 11, hence the 12-byte minimum. A shorter request leaves the id
        // at 0, which names no card here, and the test then fails by timeout.
        if (request.body.size() >= 12) memcpy(&idPoker, request.body.data() + 4, sizeof(idPoker));
        Body reply = optReply(MSG_POKER_OPT_ACTION_uplev, 0, idPoker);
        Body changed = cardList(2, 1);
        cardRecord(changed, idPoker, 2001, 6);
        // Two frames in this order: the operation's result, then the changed card at level 6. The
        // level check below depends on the second, as the reply itself carries no level.
        return std::vector<gs::Step>{gs::frame(5201, reply.bytes()), gs::frame(5200, changed.bytes())};
    });
    ASSERT_TRUE(connectLink());
    CMsgGamePokerOpt msg;
    ASSERT_TRUE(msg.CreatePokerOpt(MSG_POKER_OPT_ACTION_uplev, kIdHigh));
    ASSERT_TRUE(NetworkServe::getInstance()->sendMsg(msg));

    // Received messages are applied when the test calls recvMsg(), so it has to be part of the
    // polling; waiting alone would not change the card.
    EXPECT_TRUE(testing_support::pollUntil([] {
        NetworkServe::getInstance()->recvMsg();
        return attr(kIdHigh, POKER_ATTR_level) == 6;
    }));
    // Still one card: the changed record updated the known card by its id and did not add another.
    EXPECT_EQ(cards()->getPokerCount(), 1);
    const std::vector<gs::ClientFrame> frames = m_pServer->frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].usType, 5201);
    EXPECT_EQ(frames[0].body.size(), 56u);
    EXPECT_FALSE(logs().contains("CHECK("));
}

}  // namespace
