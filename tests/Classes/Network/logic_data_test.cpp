// The logic-data board: integer and text slots, the role list, the chosen server's address.
#include <string>

#include "Classes/ConstTable/TableWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Mgr/LogicDataMgr.h"

using testing_support::TableWorld;

namespace {

class LogicDataTest : public TableWorld {
protected:
    LogicDataMgr* logic() { return LogicDataMgr::getInstance(); }
};

TEST_F(LogicDataTest, ZeroUnderAnAbsentKeyCreatesNothing) {
    // Setting zero under an absent key reports success yet stores nothing, so the return value
    // does not tell whether the key exists.
    EXPECT_TRUE(logic()->SetMemoryDataAttr(13, 0));
    EXPECT_FALSE(logic()->IsExistMemoryData(13));
    logic()->SetMemoryDataAttr(13, 1);
    // Once the key exists, zero is kept as an ordinary value and does not remove it.
    logic()->SetMemoryDataAttr(13, 0);
    EXPECT_TRUE(logic()->IsExistMemoryData(13));
    EXPECT_EQ(logic()->GetMemoryDataAttr(13), 0);

    // An absent key counts as zero for arithmetic: 0 - 1 stores -1.
    logic()->DecMemoryDataAttr(11, 1);
    EXPECT_EQ(logic()->GetMemoryDataAttr(11), -1);
    logic()->AddMemoryDataAttr(12, 5);
    // The sum passes 32 bits, so a slot narrower than 64 bits would lose the high part and leave
    // only 5.
    logic()->AddMemoryDataAttr(12, int64_t(1) << 40);
    EXPECT_EQ(logic()->GetMemoryDataAttr(12), (int64_t(1) << 40) + 5);

    EXPECT_FALSE(logic()->IsExistMemoryString(4));
    EXPECT_EQ(logic()->GetMemoryStringAttr(4), "");
    // Text slots differ from integer ones here: setting the empty text does create the slot.
    logic()->SetMemoryStringAttr(4, "");
    EXPECT_TRUE(logic()->IsExistMemoryString(4));
}

TEST_F(LogicDataTest, GmLevelsCompareTheWholeValue) {
    struct Case {
        int64_t i64Level;
        bool bGm, bHiGm;
    };
    // The last value has 1 in its low 32 bits and one more bit above them, so a comparison cut to
    // 32 bits would wrongly take it for level 1.
    const Case cases[] = {
        {0, false, false}, {1, true, false}, {2, true, true}, {3, false, false}, {(int64_t(1) << 32) | 1, false, false},
    };
    for (const Case& c : cases) {
        logic()->SetMemoryDataAttr(103, c.i64Level);
        EXPECT_EQ(logic()->isGM(), c.bGm) << c.i64Level;
        EXPECT_EQ(logic()->isHiGM(), c.bHiGm) << c.i64Level;
    }
}

TEST_F(LogicDataTest, RoleListKeepsTheServersOrder) {
    // The ids are out of order on purpose: index 1 must give 3, where a sorted list would give 7.
    for (uint32_t id : {7u, 3u, 9u}) {
        USER_LOGIN_SNAP snap{};
        snap.nUserID = id;
        logic()->addLoginSnap(snap);
    }
    USER_LOGIN_SNAP out{};
    ASSERT_TRUE(logic()->queryLoginSnap(1, out));
    EXPECT_EQ(out.nUserID, 3u);
    // Index 3 is one past the end of three roles and -1 is below the start; each refusal logs the
    // same check, hence two lines.
    EXPECT_FALSE(logic()->queryLoginSnap(3, out));
    EXPECT_FALSE(logic()->queryLoginSnap(-1, out));
    EXPECT_EQ(logs().count("IF_OK(m_vecLoginSnap.size() > nIndex && nIndex >= 0)"), 2u);
}

TEST_F(LogicDataTest, TheUserCodeSpreadOutAsAPattern) {
    struct Case {
        const char* pszCode;
        const char* pszPattern;
    };
    // Only codes of exactly six characters give a pattern; five, seven or none give an empty text.
    const Case cases[] = {
        {"AB12CD", "A.*B.*1.*2.*C.*D"}, {"AB12C", ""}, {"AB12CDE", ""}, {"", ""},
        {"\xC3\xA9" "BCDEF", "\xC3\xA9.*B.*C.*D.*E.*F"},  // six characters, seven bytes
    };
    for (const Case& c : cases) {
        logic()->SetMemoryStringAttr(LOGIC_STRING_UserCode, c.pszCode);
        EXPECT_EQ(logic()->getRegularUserCode(), c.pszPattern) << c.pszCode;
    }
}

TEST_F(LogicDataTest, TheChosenServersAddressComesFromTheServerList) {
    installSampleArchives();
    ASSERT_TRUE(ConstTableMgr::getInstance()->Init());
    logic()->SetMemoryDataAttr(0, 2);
    EXPECT_EQ(logic()->getLoginServerIp(), "127.0.0.1");
    EXPECT_EQ(logic()->getLoginServerPort(), 19002);
    // No server has this id, so the address falls back to empty and the port to 0 instead of
    // keeping server 2's values.
    logic()->SetMemoryDataAttr(0, 99);
    EXPECT_EQ(logic()->getLoginServerIp(), "");
    EXPECT_EQ(logic()->getLoginServerPort(), 0);
}

}  // namespace
