// The table reader: file format rules, keys, typed reads and their check lines.
#include <climits>
#include <string>
#include <vector>

#include "ConstTable/ConstTable.h"
#include "TableWorld.h"

using testing_support::TableWorld;

namespace {

class ConstTableTest : public TableWorld {
protected:
    // A table of `eType` holding `strText` as its file.
    ConstTable& load(CONST_TABLE_TYPE eType, const std::string& strText) {
        EXPECT_TRUE(m_table.InitFromData(eType, strText.data(), strText.size()));
        return m_table;
    }
    size_t extraCommaLines(const char* pszFile) {
        return logs().count(std::string("\"ConstTableFile[") + pszFile + "] check extra ,\"");
    }

    ConstTable m_table;
};

// config.csv: type int, data int, comment text. config_text.csv: id int, text text.

TEST_F(ConstTableTest, ByteOrderMarkIsRemovedOnlyFromDataLongerThanThreeBytes) {
    ConstTable& t = load(CONST_TABLE_TYPE_config_text, "\xEF\xBB\xBFid,text\n1,one\n");
    EXPECT_EQ(t.GetHeader(), (ConstTable::ROW_DATA{"id", "text"}));
    EXPECT_STREQ(t.GetStr(1, 1), "one");

    // Exactly the mark: kept, and it is the header line.
    load(CONST_TABLE_TYPE_config_text, "\xEF\xBB\xBF");
    EXPECT_EQ(m_table.GetHeader(), (ConstTable::ROW_DATA{"\xEF\xBB\xBF"}));

    // Without a header line, a mark before the first row would make its key 0; it is removed.
    load(CONST_TABLE_TYPE_config_text, "\xEF\xBB\xBF\n7,seven\n");
    EXPECT_TRUE(m_table.GetHeader().empty());
    EXPECT_TRUE(m_table.IsExist(7));
}

TEST_F(ConstTableTest, LinesEndingsAndEmptyLines) {
    // A trailing newline gives a last empty line, which is skipped without a log.
    load(CONST_TABLE_TYPE_config_text, "id,text\n1,a\n\n2,b\n");
    EXPECT_TRUE(m_table.IsExist(1));
    EXPECT_TRUE(m_table.IsExist(2));
    EXPECT_EQ(extraCommaLines("config_text.csv"), 0u);

    // Carriage returns are removed anywhere in a line: "5,abc,\r" is 5, abc and an empty cell.
    load(CONST_TABLE_TYPE_config, "type,data,comment\r\n5,abc,\r\n6,1\r2,x\r\n");
    EXPECT_EQ(m_table.GetHeader(), (ConstTable::ROW_DATA{"type", "data", "comment"}));
    EXPECT_EQ(m_table.GetData(5, 1), 0);
    EXPECT_STREQ(m_table.GetStr(5, 2), "");
    EXPECT_EQ(m_table.GetData(6, 1), 12);
    EXPECT_EQ(extraCommaLines("config.csv"), 0u);

    // An empty first line: no header, the second line is already a row.
    load(CONST_TABLE_TYPE_config_text, "\n3,c\n");
    EXPECT_TRUE(m_table.GetHeader().empty());
    EXPECT_STREQ(m_table.GetStr(3, 1), "c");

    // A line of only "\r" is not empty: as a first line it is a header of one empty cell.
    load(CONST_TABLE_TYPE_config_text, "\r\n4,d\n");
    EXPECT_EQ(m_table.GetHeader(), (ConstTable::ROW_DATA{""}));
    EXPECT_TRUE(m_table.IsExist(4));
}

TEST_F(ConstTableTest, ShortRowsAreDroppedAndLongRowsKeptBothLogged) {
    load(CONST_TABLE_TYPE_config_text, "id,text\n1,a,b\n2\n3,c\n");
    EXPECT_EQ(extraCommaLines("config_text.csv"), 2u);
    EXPECT_TRUE(m_table.IsExist(1));
    EXPECT_STREQ(m_table.GetStr(1, 1), "a");
    EXPECT_FALSE(m_table.IsExist(2));
    EXPECT_TRUE(m_table.IsExist(3));
    // The extra cell is stored but lies outside the table's columns.
    EXPECT_EQ(m_table.GetStr(1, 2), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(nAttr >= 0 && nAttr < CONST_TABLE_INFOS[m_eTableType].nFieldCount)"));
}

TEST_F(ConstTableTest, LaterRowWithTheSameKeyWins) {
    load(CONST_TABLE_TYPE_config_text, "id,text\n12,first\n13,other\n12,second\n");
    EXPECT_STREQ(m_table.GetStr(12, 1), "second");
    std::vector<int64_t> vecKey;
    EXPECT_TRUE(m_table.EnumKey(vecKey));
    EXPECT_EQ(vecKey, (std::vector<int64_t>{12, 13}));
}

TEST_F(ConstTableTest, KeyCellsAreReadAsDecimalNumbers) {
    // Blanks and a sign allowed, reading stops at the first non-digit, no digit is 0.
    load(CONST_TABLE_TYPE_config_text, "id,text\nabc,zero\n  -8,minus\n+9x,plus\n");
    EXPECT_STREQ(m_table.GetStr(0, 1), "zero");
    EXPECT_STREQ(m_table.GetStr(-8, 1), "minus");
    EXPECT_STREQ(m_table.GetStr(9, 1), "plus");
}

TEST_F(ConstTableTest, IntegerCellsAreSixtyFourBitDecimals) {
    struct Case {
        const char* pszCell;
        int64_t i64Want;
    } cases[] = {
        {"42", 42},
        {" -17", -17},
        {"+5", 5},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"9000000000", 9000000000LL},
        {"-9223372036854775808", INT64_MIN},
        {"99999999999999999999", INT64_MAX},  // out of range saturates
    };
    std::string strText = "type,data,comment\n";
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        strText += std::to_string(i) + "," + cases[i].pszCell + ",c\n";
    load(CONST_TABLE_TYPE_config, strText);
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        EXPECT_EQ(m_table.GetData(static_cast<int>(i), 1), cases[i].i64Want) << "cell \"" << cases[i].pszCell << "\"";
}

TEST_F(ConstTableTest, DoubleKeysPackTwoSignedKeys) {
    // lev_exp.csv: type, lev, exp.
    load(CONST_TABLE_TYPE_lev_exp, "type,lev,exp\n2,-1,21\n1,2,12\n");
    EXPECT_EQ(m_table.MakeIndex(1, 2), (int64_t(1) << 32) + 2);
    EXPECT_EQ(m_table.MakeIndex(2, -1), (int64_t(1) << 33) - 1);
    std::vector<int64_t> vecKey;
    EXPECT_TRUE(m_table.EnumKey(vecKey));
    EXPECT_EQ(vecKey, (std::vector<int64_t>{(int64_t(1) << 32) + 2, (int64_t(1) << 33) - 1}));
    EXPECT_TRUE(m_table.IsExist(2, -1));
    EXPECT_EQ(m_table.GetData(2, -1, 2), 21);
    EXPECT_EQ(m_table.GetData(1, 2, 2), 12);
    EXPECT_FALSE(m_table.IsExist(1, 3));
    // The extremes wrap instead of overflowing.
    EXPECT_EQ(m_table.MakeIndex(INT_MIN, -1), INT64_MAX);
}

TEST_F(ConstTableTest, SingleKeyIsTheSignExtendedKey) {
    load(CONST_TABLE_TYPE_config_text, "id,text\n-1,m\n");
    EXPECT_EQ(m_table.MakeIndex(-1, 99), -1);
    std::vector<int64_t> vecKey{5, 6};
    EXPECT_TRUE(m_table.EnumKey(vecKey));
    EXPECT_EQ(vecKey, (std::vector<int64_t>{-1}));
}

TEST_F(ConstTableTest, TextKeyedTable) {
    // channel.csv: 33 columns, column 0 the channel code, column 3 `min_svn` an integer.
    std::string strRow = "abc,Name,url,120";
    for (int i = 4; i < 33; ++i) strRow += ",x";
    load(CONST_TABLE_TYPE_channel, "header\n" + strRow + "\n");
    EXPECT_EQ(extraCommaLines("channel.csv"), 0u);
    EXPECT_TRUE(m_table.IsExist(std::string("abc")));
    EXPECT_FALSE(m_table.IsExist(std::string("abd")));
    EXPECT_EQ(m_table.GetData("abc", 3), 120);
    EXPECT_STREQ(m_table.GetStr("abc", 1), "Name");
    std::vector<int64_t> vecKey{1};
    EXPECT_TRUE(m_table.EnumKey(vecKey));
    EXPECT_TRUE(vecKey.empty());
    EXPECT_EQ(m_table.GetData("abd", 3), 0);
    EXPECT_TRUE(logs().contains("CHECKF(iter != m_mapDataStr.end())"));
}

// Every failed read gives 0 or null and logs the first check that fails, in the fixed order.
TEST_F(ConstTableTest, FailedReadsLogTheirCheck) {
    load(CONST_TABLE_TYPE_config, "type,data,comment\n1,10,ten\n");
    struct Case {
        const char* pszName;
        bool (*fnRead)(const ConstTable&);  // true when the read gave 0 or null
        const char* pszLog;
    } cases[] = {
        {"column below range", [](const ConstTable& t) { return t.GetData(1, -1) == 0; },
         "CHECKF(nAttr >= 0 && nAttr < CONST_TABLE_INFOS[m_eTableType].nFieldCount)"},
        {"column past range", [](const ConstTable& t) { return t.GetStr(1, 3) == nullptr; },
         "CHECKF(nAttr >= 0 && nAttr < CONST_TABLE_INFOS[m_eTableType].nFieldCount)"},
        {"double read of a single table", [](const ConstTable& t) { return t.GetData(1, 0, 1) == 0; },
         "CHECKF(CONST_TABLE_INDEX_TYPE_double == CONST_TABLE_INFOS[m_eTableType].eIndexType)"},
        {"text read of a single table", [](const ConstTable& t) { return t.GetStr("1", 2) == nullptr; },
         "CHECKF(CONST_TABLE_INDEX_TYPE_single_str == CONST_TABLE_INFOS[m_eTableType].eIndexType)"},
        {"integer read of a text column", [](const ConstTable& t) { return t.GetData(1, 2) == 0; },
         "CHECKF(m_pField[nAttr].eFieldType == FIELD_TYPE_int)"},
        {"text read of an integer column", [](const ConstTable& t) { return t.GetStr(1, 1) == nullptr; },
         "CHECKF(m_pField[nAttr].eFieldType == FIELD_TYPE_str)"},
        {"integer read of a missing row", [](const ConstTable& t) { return t.GetData(2, 1) == 0; },
         "IF_NOT(iter != m_mapData.end())"},
        {"text read of a missing row", [](const ConstTable& t) { return t.GetStr(2, 2) == nullptr; },
         "CHECKF(iter != m_mapData.end())"},
        {"double existence in a single table", [](const ConstTable& t) { return !t.IsExist(1, 0); },
         "CHECKF(CONST_TABLE_INDEX_TYPE_double == CONST_TABLE_INFOS[m_eTableType].eIndexType)"},
    };
    for (const Case& c : cases) {
        logs().clear();
        EXPECT_TRUE(c.fnRead(m_table)) << c.pszName;
        ASSERT_EQ(logs().lines().size(), 1u) << c.pszName;
        EXPECT_NE(logs().lines()[0].find(c.pszLog), std::string::npos) << c.pszName << ": " << logs().lines()[0];
    }
    // The good reads still work.
    EXPECT_EQ(m_table.GetData(1, 1), 10);
    EXPECT_STREQ(m_table.GetStr(1, 2), "ten");
}

TEST_F(ConstTableTest, DoubleKeyedTablesRefuseSingleKeyReads) {
    for (CONST_TABLE_TYPE eType :
         {CONST_TABLE_TYPE_lev_exp, CONST_TABLE_TYPE_poker_heart, CONST_TABLE_TYPE_type_transform}) {
        ConstTable t;
        ASSERT_TRUE(t.InitFromData(eType, "", 0));
        logs().clear();
        EXPECT_FALSE(t.IsExist(1)) << CONST_TABLE_INFOS[eType].szFileName;
        EXPECT_EQ(t.GetData(1, 2), 0);
        EXPECT_EQ(logs().count("CHECKF(CONST_TABLE_INDEX_TYPE_single == CONST_TABLE_INFOS[m_eTableType].eIndexType)"),
                  2u);
    }
}

TEST_F(ConstTableTest, UninitialisedOrBadTypeTable) {
    ConstTable t;
    EXPECT_FALSE(t.IsVaild());
    EXPECT_EQ(t.GetData(1, 1), 0);
    EXPECT_FALSE(t.IsExist(1));
    EXPECT_FALSE(t.Reload());
    EXPECT_EQ(logs().count("CHECKF(this->IsVaild())"), 3u);

    EXPECT_FALSE(t.Init(CONST_TABLE_TYPE_END));
    EXPECT_FALSE(t.Init(static_cast<CONST_TABLE_TYPE>(-1)));
    EXPECT_EQ(logs().count("CHECKF(eType >= CONST_TABLE_TYPE_BEGIN && eType < CONST_TABLE_TYPE_END)"), 2u);
    EXPECT_FALSE(t.IsVaild());
}

TEST_F(ConstTableTest, SplitLimits) {
    // At most 10,001 lines: the header and 10,000 rows; the splitter logs when it stops.
    std::string strText = "id,text\n";
    for (int i = 1; i <= 10002; ++i) strText += std::to_string(i) + ",t\n";
    load(CONST_TABLE_TYPE_config_text, strText);
    EXPECT_TRUE(logs().contains("\"DEAD_LOCK_BREAK\""));
    EXPECT_TRUE(logs().contains("ConstTableFile[config_text.csv] cut after 10001 lines"));
    EXPECT_TRUE(m_table.IsExist(10000));
    EXPECT_FALSE(m_table.IsExist(10001));

    // At most 101 cells in a line: a row of 150 is cut, logged and kept as a long row.
    logs().clear();
    std::string strRow = "1";
    for (int i = 1; i < 150; ++i) strRow += ",c" + std::to_string(i);
    load(CONST_TABLE_TYPE_config_text, "id,text\n" + strRow + "\n");
    EXPECT_EQ(logs().count("\"DEAD_LOCK_BREAK\""), 1u);
    EXPECT_EQ(extraCommaLines("config_text.csv"), 1u);
    EXPECT_STREQ(m_table.GetStr(1, 1), "c1");
}

TEST_F(ConstTableTest, EmptyOrBinaryDataNeverCrashes) {
    EXPECT_TRUE(m_table.InitFromData(CONST_TABLE_TYPE_config, nullptr, 100));
    EXPECT_TRUE(m_table.GetHeader().empty());
    std::vector<int64_t> vecKey;
    m_table.EnumKey(vecKey);
    EXPECT_TRUE(vecKey.empty());

    // Embedded zero bytes stay inside their cells; the integer read stops at them.
    const char data[] = "h\n3\0x,1\0002,z\0z\n";
    EXPECT_TRUE(m_table.InitFromData(CONST_TABLE_TYPE_config, data, sizeof(data) - 1));
    EXPECT_TRUE(m_table.IsExist(3));
    EXPECT_EQ(m_table.GetData(3, 1), 1);
    EXPECT_EQ(std::string(m_table.GetStr(3, 2)), std::string("z"));  // the text reads up to its zero byte
}

// Reading from the archive of the writable path.
TEST_F(ConstTableTest, ReloadReadsItsMemberFromTheArchive) {
    const std::string strAudio = "id,preload,filename\n1,1,music.ogg\n";
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, {{"audio.csv", strAudio}}, configPassword());
    ConstTable t;
    ASSERT_TRUE(t.Init(CONST_TABLE_TYPE_audio));
    EXPECT_STREQ(t.GetStr(1, 2), "music.ogg");
    EXPECT_TRUE(logs().contains("\"const table[audio.csv] loading...\""));
    EXPECT_TRUE(logs().contains("\"const table[audio.csv], size[" + std::to_string(strAudio.size()) + "], path[" +
                                writablePath() + "config.zip] loaded\""));

    // A reload empties the table first: a member without a row leaves no row behind.
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, {{"audio.csv", "id,preload,filename\n2,0,b.ogg\n"}}, configPassword());
    ASSERT_TRUE(t.Reload());
    EXPECT_FALSE(t.IsExist(1));
    EXPECT_TRUE(t.IsExist(2));
}

TEST_F(ConstTableTest, AReloadOfTheSameBytesKeepsTheRowsAndReadsNothingAgain) {
    const std::string strAudio = "id,preload,filename\n1,1,music.ogg\n";
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, {{"audio.csv", strAudio}}, configPassword());
    ConstTable t;
    ASSERT_TRUE(t.Init(CONST_TABLE_TYPE_audio));
    logs().clear();
    ASSERT_TRUE(t.Reload());
    EXPECT_STREQ(t.GetStr(1, 2), "music.ogg");
    EXPECT_FALSE(logs().contains("audio.csv")) << "unchanged: not loaded a second time";

    // Rows set from memory are not the archive's: the next reload reads it.
    const char data[] = "id,preload,filename\n5,0,x.ogg\n";
    ASSERT_TRUE(t.InitFromData(CONST_TABLE_TYPE_audio, data, sizeof(data) - 1));
    ASSERT_TRUE(t.Reload());
    EXPECT_TRUE(t.IsExist(1));
    EXPECT_FALSE(t.IsExist(5));
    EXPECT_EQ(logs().count("\"const table[audio.csv] loading...\""), 1u);

    // Bytes of the same length that differ are read.
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, {{"audio.csv", "id,preload,filename\n2,1,music.ogg\n"}}, configPassword());
    ASSERT_TRUE(t.Reload());
    EXPECT_FALSE(t.IsExist(1));
    EXPECT_TRUE(t.IsExist(2));
}

TEST_F(ConstTableTest, UnreadableMemberLeavesTheTableEmpty) {
    ConstTable t;
    // No archive at all.
    EXPECT_FALSE(t.Init(CONST_TABLE_TYPE_audio));
    EXPECT_TRUE(logs().contains("CHECKF(zipBuffer)"));
    EXPECT_FALSE(logs().contains("loaded\""));

    // A member that was readable, then the archive loses it.
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, {{"audio.csv", "h\n1,1,a\n"}}, configPassword());
    ASSERT_TRUE(t.Reload());
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, {{"vip.csv", "h\n"}}, configPassword());
    EXPECT_FALSE(t.Reload());
    EXPECT_FALSE(t.IsExist(1));

    // The wrong password.
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, {{"audio.csv", "h\n1,1,a\n"}}, serverPassword());
    EXPECT_FALSE(t.Reload());
}

TEST_F(ConstTableTest, ServerListComesFromItsOwnArchive) {
    const std::string strServer = "h\n1,S1,One,127.0.0.1,9000,2601010000,0,1,x\n";
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, {{"server_list.csv", strServer}}, configPassword());
    ConstTable t;
    EXPECT_FALSE(t.Init(CONST_TABLE_TYPE_server_list));

    writeArchive(CONST_TABLE_ARCHIVE_SERVER, {{"server_list.csv", strServer}}, serverPassword());
    ASSERT_TRUE(t.Reload());
    EXPECT_EQ(t.GetData(1, 4), 9000);
    EXPECT_STREQ(t.GetStr(1, 3), "127.0.0.1");
}

}  // namespace
