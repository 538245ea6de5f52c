// Small actions and the service messages: the 5003 builders and their parameter bounds, the
// server's small notices, debug texts, scrolling notices, renames and the cross-server message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/PokerMgr.h"
#include "MsgBody.h"
#include "Network/Common/MsgGameAlterName.h"
#include "Network/Common/MsgGameDebug.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Root.h"

namespace {

using msg_body::apply;
using msg_body::Body;

// The copy goes through memcpy, so nAt need not be aligned for the type. It counts bytes from the
// start of the body, and nAt + 4 must stay inside the message's buffer.
int32_t bodyI32(const CNetMsg& msg, size_t nAt) {
    int32_t v = 0;
    memcpy(&v, msg.GetBufferData() + nAt, sizeof(v));
    return v;
}
// The eight-byte twin of bodyI32. The test reads at offset 4, where a 64-bit value is not on an
// eight-byte boundary.
int64_t bodyI64(const CNetMsg& msg, size_t nAt) {
    int64_t v = 0;
    memcpy(&v, msg.GetBufferData() + nAt, sizeof(v));
    return v;
}

// INT64_MIN lies outside the range of int32_t, so every real 32-bit count, -2 included, can still
// be passed as an explicit claim.
constexpr int64_t kCountOfParams = INT64_MIN;

// A small action with these parameters; the count they have unless another is given.
Body smallAction(int16_t sAction, int16_t sResult, const std::vector<int32_t>& vecParam,
                 int64_t i64Count = kCountOfParams) {
    Body b;
    // These fields and the count below make a 16-byte head, 2 + 2 + 8 + 4, which is the size an
    // empty built message reports.
    b.i16(sAction).i16(sResult).i64(0);
    // An explicit count is written as it is, even when it disagrees with the parameters that
    // follow; the bounds test depends on that.
    b.i32(i64Count == kCountOfParams ? static_cast<int32_t>(vecParam.size()) : static_cast<int32_t>(i64Count));
    for (int32_t n : vecParam) b.i32(n);
    return b;
}

class ServiceMsgTest : public testing_support::PlayerStateWorld {
protected:
    static std::string configText(int nId) { return ConstTableMgr::getInstance()->GetConfigText(nId); }
};

TEST_F(ServiceMsgTest, SmallActionBuildersHoldAtMost247Parameters) {
    CMsgGameSmallAction msg;
    ASSERT_TRUE(msg.createSmallAction(MSG_SMALL_ACTION_Battle_Complete));
    EXPECT_EQ(msg.GetType(), 5003);
    EXPECT_EQ(msg.GetSize(), 16);
    // 247 parameters bring the body to 16 + 4 * 247 = 1004 bytes; one more would make it 1008.
    for (int i = 0; i < 247; ++i) ASSERT_TRUE(msg.appendParam(i)) << i;
    EXPECT_EQ(msg.GetSize(), 16 + 4 * 247);
    EXPECT_FALSE(msg.appendParam(247)) << "the 248th would pass 1007 bytes";
    // A refused append must leave the message as it was: the size stays at 1004 and the last
    // parameter read back below is still 246.
    EXPECT_EQ(msg.GetSize(), 16 + 4 * 247);
    EXPECT_TRUE(logs().contains("CHECKF(sizeof(MSG_Info) + sizeof(MSG_NUM_4BIT) * m_pInfo->nParamNumber < MAX_CS_NETPACKSIZE)"));
    std::vector<int> vecParam;
    EXPECT_EQ(msg.getParamVector(vecParam), 247);
    EXPECT_EQ(vecParam.back(), 246);

    // Building again in the full message drops its 247 parameters, so the size falls back to the
    // bare head.
    ASSERT_TRUE(msg.createBattleReplay(0x123456789ALL));
    EXPECT_EQ(msg.GetSize(), 16);
    // The id follows two 16-bit fields, hence offset 4. It needs more than 32 bits, so a builder
    // that narrowed it would fail here.
    EXPECT_EQ(bodyI64(msg, 4), 0x123456789ALL);
    // The low byte of the action comes first in the body, and one byte is enough for 7 here and
    // for 22 below.
    EXPECT_EQ(msg.GetBufferData()[0], 7);
    ASSERT_TRUE(msg.createVip(MSG_SMALL_ACTION_VipAward, 6));
    EXPECT_EQ(msg.GetBufferData()[0], 22);
    EXPECT_EQ(bodyI64(msg, 4), 6);
    ASSERT_TRUE(msg.createRunServerLua(54, 7, 8, 0, 0, 0));
    // The count sits at offset 12, after the 2 + 2 + 8 bytes before it. The three trailing zeros
    // are counted and kept as parameters too.
    EXPECT_EQ(bodyI32(msg, 12), 6);
    EXPECT_EQ(msg.getParamVector(vecParam), 6);
    EXPECT_EQ(vecParam, (std::vector<int>{54, 7, 8, 0, 0, 0}));
}

// Claims and contents are varied separately: nCount goes into the head, nSent is how many
// parameters really follow. A received body may hold 249, which is 1012 bytes and more than the
// builders can write.
TEST_F(ServiceMsgTest, ReceivedParameterCountsAreBoundedByTheRuleAndTheBody) {
    struct Case {
        int32_t nCount;
        size_t nSent;
        int nRead;
    };
    const Case kCases[] = {
        {249, 249, 249},  // the most a received body may claim
        {250, 249, 0},    // above: refused
        {-2, 0, 0},
        {200, 3, 3},      // more claimed than the body holds: only what it holds
    };
    for (const Case& c : kCases) {
        logs().clear();
        std::vector<int32_t> vecSent(c.nSent, 5);
        const Body body = smallAction(30, 0, vecSent, c.nCount);
        // The factory picks the class from type 5003, which is what makes the cast to
        // CMsgGameSmallAction below valid.
        std::unique_ptr<CNetMsg> pMsg(CNetMsg::CreateMsg(static_cast<int>(body.size()), 5003,
                                                         reinterpret_cast<const char*>(body.bytes().data())));
        ASSERT_TRUE(pMsg);
        // Two stale values are put in first, so the size check shows that they are cleared even
        // when the count is refused and nothing is read.
        std::vector<int> vecParam{1, 2};
        EXPECT_EQ(static_cast<CMsgGameSmallAction*>(pMsg.get())->getParamVector(vecParam), c.nRead) << c.nCount;
        EXPECT_EQ(vecParam.size(), static_cast<size_t>(c.nRead));
        // The claim of 200 is left out because it is within the rule; it is cut down to the three
        // parameters present.
        if (c.nCount == 250 || c.nCount == -2) {
            EXPECT_TRUE(logs().contains("CHECKF(m_pInfo->nParamNumber >= 0 && m_pInfo->nParamNumber < "
                                        "(MAX_CS_NETPACKSIZE - 8) / sizeof(int))")) << c.nCount;
        }
    }
}

TEST_F(ServiceMsgTest, SmallNoticesSetTheLookThePercentageAndRefuseOtherCounts) {
    runMainScene();
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    apply(5003, smallAction(20, 0, {3001}));
    EXPECT_EQ(pLogic->GetMemoryDataAttr(107), 3001);
    apply(5003, smallAction(21, 0, {5050}));
    EXPECT_EQ(pLogic->GetMemoryDataAttr(14), 5050);
    // Two parameters where one is expected: the notice is dropped, the old value 5050 stays and
    // the check is logged once.
    apply(5003, smallAction(21, 0, {1, 2}));
    EXPECT_EQ(pLogic->GetMemoryDataAttr(14), 5050);
    EXPECT_EQ(logs().count("CHECK(vecParam.size() == 1)"), 1u);
    apply(5003, smallAction(4, 0, {1001, 1002}));
    // The log is not cleared in between, so the count of 2 covers this refusal and the one for
    // action 21.
    EXPECT_EQ(logs().count("CHECK(vecParam.size() == 1)"), 2u);
    EXPECT_EQ(Root::getInstance()->getSceneMain()->getChildByName("LayerGuide"), nullptr) << "no guide started";

    apply(5003, smallAction(2, 1, {}));
    // The whole hint list is compared, so this also shows that the notices and refusals before it
    // put no hint on the scene.
    EXPECT_EQ(hints(), std::vector<std::string>{configText(79)});
}

TEST_F(ServiceMsgTest, DebugTextsAreCutAndShownAsHints) {
    CMsgGameDebug msg;
    EXPECT_FALSE(msg.CreateString(nullptr));
    EXPECT_TRUE(logs().contains("CHECKF(pszString)"));
    ASSERT_TRUE(msg.CreateString(std::string(600, 'g').c_str()));
    // The 600 characters are cut to 511, which with the terminating zero fill the 512-byte body
    // exactly.
    EXPECT_EQ(msg.GetSize(), 512);
    EXPECT_EQ(std::string(msg.GetBufferData()), std::string(511, 'g'));

    runMainScene();
    apply(5006, Body().text("money added", 512));
    // A text that fills its field has no terminator; the hint stops at the field's end.
    apply(5006, Body().text(std::string(512, 'z'), 512));
    EXPECT_EQ(hints(), (std::vector<std::string>{"money added", std::string(512, 'z')}));
}

TEST_F(ServiceMsgTest, ServerNoticesRunInTheMarqueeOnlyOnTheMainScene) {
    // With no main scene running the notice is lost, not queued: after the scene starts, the list
    // below holds just the second one.
    apply(5018, Body().text("dropped before the main scene", 508).i32(0));
    std::vector<ST_BARRAGE_INFO> vecBarrage;
    BarrageMgr::getInstance()->getAllBarrage(vecBarrage);
    EXPECT_TRUE(vecBarrage.empty());

    runMainScene();
    apply(5018, Body().text("server restarts soon", 508).i32(0));
    BarrageMgr::getInstance()->getAllBarrage(vecBarrage);
    ASSERT_EQ(vecBarrage.size(), 1u);
    EXPECT_STREQ(vecBarrage[0].szText, "server restarts soon");
}

TEST_F(ServiceMsgTest, RenamesChangeTheNameOnceAndTheFightGroupName) {
    runMainScene();
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    // The stored name decides whether a rename is a change, so it has to be set before the first
    // message.
    pLogic->SetMemoryStringAttr(LOGIC_STRING_UserName, "Hero");
    auto rename = [](int16_t sAction, int16_t sResult, const std::string& strName) {
        return Body().i16(sAction).i16(sResult).text(strName, 32);
    };
    // Result 0 alone is not enough: a name equal to the stored one gets text 218, while a real
    // change gets text 194.
    apply(5122, rename(1, 0, "Hero"));
    EXPECT_EQ(hints(), std::vector<std::string>{configText(218)}) << "the same name";
    apply(5122, rename(1, 2, "Villain"));
    EXPECT_EQ(pLogic->GetMemoryStringAttr(LOGIC_STRING_UserName), "Hero") << "a refusal";
    apply(5122, rename(1, 0, "Villain"));
    EXPECT_EQ(pLogic->GetMemoryStringAttr(LOGIC_STRING_UserName), "Villain");
    EXPECT_EQ(hints().back(), configText(194));
    // Action 3 writes to PokerMgr instead of the user name.
    apply(5122, rename(3, 0, "Night Watch"));
    EXPECT_EQ(PokerMgr::getInstance()->getFightGroupName(), "Night Watch");

    CMsgGameAlterName msg;
    EXPECT_TRUE(msg.CreateBase(1, "Nova"));
    EXPECT_EQ(msg.GetSize(), 36);
    // 32 characters leave no room for the zero in the 32-byte field, and the builder reports the
    // cut by returning false.
    EXPECT_FALSE(msg.CreateBase(1, std::string(32, 'n').c_str())) << "cut to 31";
    EXPECT_FALSE(msg.CreateBase(2, nullptr));

    apply(5011, Body().i16(1).i16(0).zeros(32));
    // The log has not been cleared in this test, so action 1 is known, and the line found below
    // comes from action 9.
    EXPECT_FALSE(logs().contains("Unknow action"));
    apply(5011, Body().i16(9).i16(0).zeros(32));
    EXPECT_TRUE(logs().contains("CMsgGameBlackList::Process Unknow action[9]"));
}

}  // namespace
