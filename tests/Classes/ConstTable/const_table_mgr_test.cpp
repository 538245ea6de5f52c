// The table registry: loading from the packed sample archives, lookups and their fallbacks.
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/ConfigText.h"
#include "TableWorld.h"
#include "base/Clock.h"

using testing_support::TableWorld;

namespace {

// Puts table archives into the test's writable path, lets the registry load them and reads values
// back by table type, key and column. A table that fails to load does not stop the others and
// Init() still answers true, so the tests rely on the log to see what happened. Reads that find no
// table or row return a fallback value instead of failing. Archives are read at Init() or at a
// reload, so a file written later has no effect until one of these runs.
const char kDefaultChannel[] = "b7d2e5c09a4f1386";

class ConstTableMgrTest : public TableWorld {
protected:
    // Fetched anew on each call, so it stays right after a test destroys the registry.
    ConstTableMgr* mgr() { return ConstTableMgr::getInstance(); }

    // The packaged tables with some members replaced (or removed, for an empty text).
    void writeConfigWith(const std::map<std::string, std::string>& mapChange) {
        // Starts from the full packaged set, so tables a test does not mention keep their sample
        // rows.
        std::map<std::string, std::string> mapMember = packagedConfigMembers();
        for (const auto& kv : mapChange) {
            // An empty text means a missing file, not an empty table. For a table without rows,
            // pass its header line alone, as writeServers("") does.
            if (kv.second.empty())
                mapMember.erase(kv.first);
            else
                mapMember[kv.first] = kv.second;
        }
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
    }
    // Rows come without the header and need nine fields and a closing newline each. Counted from
    // 0, column 3 is the ip, 4 the port, 5 the opening time and 6 the new flag.
    void writeServers(const std::string& strRows) {
        writeArchive(CONST_TABLE_ARCHIVE_SERVER,
                     {{"server_list.csv", "id,short_name,name,ip,port,open_time,new,mask,explain\n" + strRows}},
                     serverPassword());
    }
    // Sets the clock to a local date and time.
    void setLocalTime(int year, int month, int day, int hour, int minute) {
        // std::tm counts years from 1900 and months from 0, so January 2026 is 126 and 0. The -1
        // lets mktime work out daylight saving for that date. The seconds are widened to 64 bits
        // before the step to milliseconds, so the product cannot overflow a narrower time_t.
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_isdst = -1;
        clock().setUtcMs(static_cast<int64_t>(std::mktime(&tm)) * 1000);
    }
    // A failed listing is reported with the table's file name and the caller goes on with an empty
    // list.
    std::vector<int64_t> keys(CONST_TABLE_TYPE eType) {
        std::vector<int64_t> vec;
        EXPECT_TRUE(mgr()->EnumKey(eType, vec)) << CONST_TABLE_INFOS[eType].szFileName;
        return vec;
    }
};

TEST_F(ConstTableMgrTest, LoadsEveryTableOfThePackedSampleArchives) {
    installSampleArchives();
    ASSERT_TRUE(mgr()->Init());
    // One line for each table, the server list from its own archive included.
    EXPECT_EQ(logs().count("] loaded\""), 41u);
    EXPECT_FALSE(logs().contains("Init Failed"));
    EXPECT_FALSE(logs().contains("check extra ,"));
    EXPECT_FALSE(logs().contains("CHECKF"));
    for (int i = CONST_TABLE_TYPE_BEGIN; i < CONST_TABLE_TYPE_END; ++i) {
        CONST_TABLE_TYPE eType = static_cast<CONST_TABLE_TYPE>(i);
        // This table is keyed by text, so it has no integer keys to list even though its rows are
        // loaded. Its content is checked through a known text key instead.
        if (eType == CONST_TABLE_TYPE_channel) {
            EXPECT_TRUE(keys(eType).empty());
            EXPECT_TRUE(mgr()->IsExistSingle(eType, std::string(kDefaultChannel)));
        } else {
            EXPECT_FALSE(keys(eType).empty()) << CONST_TABLE_INFOS[i].szFileName;
        }
    }
    // The same registry answers each kind of read.
    EXPECT_EQ(mgr()->GetConfigData(76, 0), 5);
    // Columns count from 0: column 3 of the server list is the ip.
    EXPECT_EQ(mgr()->GetStrSingle(CONST_TABLE_TYPE_server_list, 1, 3), "127.0.0.1");
    EXPECT_GT(mgr()->GetDataDouble(CONST_TABLE_TYPE_lev_exp, 1, 1, 2), 0);
    EXPECT_TRUE(mgr()->IsExistDouble(CONST_TABLE_TYPE_lev_exp, 5, 98));
    EXPECT_EQ(mgr()->GetStrSingle(CONST_TABLE_TYPE_channel, std::string(kDefaultChannel), 12), "Channel login");
    // A text key changes only how the row is found; its columns can still be read as numbers.
    EXPECT_EQ(mgr()->GetDataSingle(CONST_TABLE_TYPE_channel, std::string(kDefaultChannel), 8), 1);
    EXPECT_EQ(mgr()->GetStrDouble(CONST_TABLE_TYPE_type_transform, 1, 2, 3), "money 998 shows as gems");
}

// Every sample file has the header its description names and rows of exactly its columns.
TEST_F(ConstTableMgrTest, SampleFilesMatchTheirDescriptions) {
    std::map<std::string, std::string> mapMember = packagedConfigMembers();
    std::vector<unsigned char> vecServer;
    ASSERT_TRUE(engine::FileUtils::getInstance()->getFileDataFromZip(
        engine::FileUtils::getInstance()->fullPathForFilename("zip_server.zip"), "server_list.csv", serverPassword(),
        vecServer));
    // packagedConfigMembers() leaves the server list out because it lies in the other archive
    // under another password. Adding it by hand makes 40 + 1 = 41.
    mapMember["server_list.csv"] = std::string(vecServer.begin(), vecServer.end());
    ASSERT_EQ(mapMember.size(), 41u);
    for (int i = CONST_TABLE_TYPE_BEGIN; i < CONST_TABLE_TYPE_END; ++i) {
        const CONST_TABLE_INFO& info = CONST_TABLE_INFOS[i];
        // CONST_TABLE_INFOS is indexed by table type throughout these tests, so each entry has to
        // stand at the position of its own type.
        EXPECT_EQ(info.eTableType, i);
        const std::string& strFile = mapMember[info.szFileName];
        // Cleared for each table, so any line found below belongs to this one.
        logs().clear();
        ConstTable t;
        // Parsed directly, without the registry, so the header can be compared as well.
        ASSERT_TRUE(t.InitFromData(static_cast<CONST_TABLE_TYPE>(i), strFile.data(), strFile.size()));
        ConstTable::ROW_DATA vecWant;
        for (int c = 0; c < info.nFieldCount; ++c) {
            // The column numbers used in reads are positions in this list, so an entry out of
            // place would make them point at the wrong field.
            EXPECT_EQ(info.pField[c].nIndex, c);
            vecWant.push_back(info.pField[c].szName);
        }
        EXPECT_EQ(t.GetHeader(), vecWant) << info.szFileName;
        // The streamed lines()[0] is evaluated only when the check fails, which is when there is a
        // line to show.
        EXPECT_TRUE(logs().lines().empty()) << info.szFileName << ": " << logs().lines()[0];
    }
}

TEST_F(ConstTableMgrTest, SampleDataIsConsistent) {
    installSampleArchives();
    ASSERT_TRUE(mgr()->Init());
    // A few cards of each colour; every skill, skeleton and leader row they name exists.
    std::map<int64_t, int> mapColour;
    for (int64_t type : keys(CONST_TABLE_TYPE_poker_type)) {
        int idType = static_cast<int>(type);
        // Type 99 is left out of the colour count and asked for on its own further down.
        if (idType != 99) ++mapColour[mgr()->GetDataSingle(CONST_TABLE_TYPE_poker_type, idType, 2)];
        for (int col : {6, 7, 8}) {
            int idMagic = static_cast<int>(mgr()->GetDataSingle(CONST_TABLE_TYPE_poker_type, idType, col));
            // 0 in columns 6 to 8 means no skill. Any other number must be a row of the skill
            // table.
            if (idMagic) {
                EXPECT_TRUE(mgr()->IsExistSingle(CONST_TABLE_TYPE_magic_type, idMagic)) << idType;
            }
        }
        // Column 17 has no such exception: each card must name an existing skeleton row, and 0
        // would have to exist as well.
        EXPECT_TRUE(mgr()->IsExistSingle(CONST_TABLE_TYPE_spine_type, static_cast<int>(mgr()->GetDataSingle(
                                                                          CONST_TABLE_TYPE_poker_type, idType, 17))));
    }
    for (int colour = 1; colour <= 6; ++colour) EXPECT_GE(mapColour[colour], 2) << "colour " << colour;
    EXPECT_TRUE(mgr()->IsExistSingle(CONST_TABLE_TYPE_poker_type, 99));
    // Level and strengthening tables cover the growth caps.
    for (int star = 1; star <= 4; ++star)
        for (int lev = 1; lev <= 24; ++lev) EXPECT_TRUE(mgr()->IsExistDouble(CONST_TABLE_TYPE_lev_exp, star, lev));
    // Both ranges include their ends, 0 to 50 here and 100 to 110 below; nothing is asked about
    // the levels between them.
    for (int lev = 0; lev <= 50; ++lev) EXPECT_TRUE(mgr()->IsExistSingle(CONST_TABLE_TYPE_poker_strengthen_type, lev));
    for (int lev = 100; lev <= 110; ++lev)
        EXPECT_TRUE(mgr()->IsExistSingle(CONST_TABLE_TYPE_poker_strengthen_type, lev));
    // Dungeons: id = mode * 10000 + chapter * 10 + pass, with an existing monster.
    for (int64_t id : keys(CONST_TABLE_TYPE_instance)) {
        int idInstance = static_cast<int>(id);
        int64_t mode = mgr()->GetDataSingle(CONST_TABLE_TYPE_instance, idInstance, 1);
        int64_t chapter = mgr()->GetDataSingle(CONST_TABLE_TYPE_instance, idInstance, 2);
        int64_t pass = mgr()->GetDataSingle(CONST_TABLE_TYPE_instance, idInstance, 3);
        // Mode 1, chapter 2, pass 3 gives 10023. The pass has one digit of room: chapter 1 with
        // pass 10 and chapter 2 with pass 0 would both end in 20.
        EXPECT_EQ(id, mode * 10000 + chapter * 10 + pass);
        EXPECT_TRUE(
            mgr()->IsExistSingle(CONST_TABLE_TYPE_monster_type,
                                 static_cast<int>(mgr()->GetDataSingle(CONST_TABLE_TYPE_instance, idInstance, 13))));
    }
    // Every sound file is named, every server points at this machine.
    for (int64_t id : keys(CONST_TABLE_TYPE_audio))
        EXPECT_FALSE(mgr()->GetStrSingle(CONST_TABLE_TYPE_audio, static_cast<int>(id), 2).empty());
    for (int64_t id : keys(CONST_TABLE_TYPE_server_list))
        EXPECT_EQ(mgr()->GetStrSingle(CONST_TABLE_TYPE_server_list, static_cast<int>(id), 3), "127.0.0.1");
    // Failed reads only log and return a fallback, so the values compared above might not give one
    // away.
    EXPECT_FALSE(logs().contains("CHECKF"));
    EXPECT_FALSE(logs().contains("IF_NOT"));
}

TEST_F(ConstTableMgrTest, InitRunsOnce) {
    installSampleArchives();
    ASSERT_TRUE(mgr()->Init());
    // The second call stops at the first table it finds already registered, hence a single log
    // line and not one for each table. Reload() is the way to read again.
    EXPECT_FALSE(mgr()->Init());
    EXPECT_EQ(logs().count("CHECKF(iter == m_mapData.end())"), 1u);
}

TEST_F(ConstTableMgrTest, MissingMemberLeavesOnlyThatTableOut) {
    installPackaged(CONST_TABLE_ARCHIVE_SERVER);
    writeConfigWith({{"face.csv", ""}});
    ASSERT_TRUE(mgr()->Init());
    // One fewer than the full 41, and Init() has still answered true.
    EXPECT_EQ(logs().count("] loaded\""), 40u);
    EXPECT_EQ(logs().count("IF_NOT(pTable->Init(eTableType))"), 1u);
    EXPECT_TRUE(logs().contains("\"ConstTable[39] Init Failed!\""));
    EXPECT_TRUE(mgr()->IsExistSingle(CONST_TABLE_TYPE_vip, 1));

    // Emptied so that the line looked for next can only come from the read, not from the failed
    // load.
    logs().clear();
    EXPECT_FALSE(mgr()->IsExistSingle(CONST_TABLE_TYPE_face, 1));
    EXPECT_TRUE(logs().contains("\"ConstTableMgr::IsExistSingle eTableType[39] nIndex[1]\""));

    // The next reload of that type tries again.
    installPackaged(CONST_TABLE_ARCHIVE_CONFIG);
    // Reload() also works for a type that has no entry in the registry yet.
    EXPECT_TRUE(mgr()->Reload(CONST_TABLE_TYPE_face));
    EXPECT_TRUE(mgr()->IsExistSingle(CONST_TABLE_TYPE_face, 1));
}

TEST_F(ConstTableMgrTest, ReadsOfATableNotLoadedFallBack) {
    // Nothing installed: every table fails, the registry stays empty.
    ASSERT_TRUE(mgr()->Init());
    EXPECT_EQ(logs().count("Init Failed!"), 41u);
    // Each row makes one read and names the log line it must leave. The lambdas capture nothing,
    // so they convert to plain function pointers, and each answers true when the read gave its
    // fallback: false, 0 or an empty text.
    struct Case {
        const char* pszName;
        bool (*fnRead)(ConstTableMgr*);
        const char* pszLog;
    } cases[] = {
        {"IsExistSingle text",
         [](ConstTableMgr* p) { return !p->IsExistSingle(CONST_TABLE_TYPE_channel, std::string("ch")); },
         "\"ConstTableMgr::IsExistSingle eTableType[30] strIndex[ch]\""},
        {"IsExistDouble", [](ConstTableMgr* p) { return !p->IsExistDouble(CONST_TABLE_TYPE_lev_exp, 1, 1); },
         "CHECKF(iter != m_mapData.end())"},
        {"GetDataSingle", [](ConstTableMgr* p) { return p->GetDataSingle(CONST_TABLE_TYPE_config, 1, 1) == 0; },
         "CHECKF(iter != m_mapData.end())"},
        {"GetDataSingle text",
         [](ConstTableMgr* p) { return p->GetDataSingle(CONST_TABLE_TYPE_channel, std::string("ch"), 3) == 0; },
         "CHECKF(iter != m_mapData.end())"},
        {"GetDataDouble", [](ConstTableMgr* p) { return p->GetDataDouble(CONST_TABLE_TYPE_lev_exp, 1, 1, 2) == 0; },
         "CHECKF(iter != m_mapData.end())"},
        {"GetStrSingle", [](ConstTableMgr* p) { return p->GetStrSingle(CONST_TABLE_TYPE_audio, 1, 2).empty(); },
         "IF_OK(iter != m_mapData.end())"},
        {"GetStrSingle text",
         [](ConstTableMgr* p) { return p->GetStrSingle(CONST_TABLE_TYPE_channel, std::string("ch"), 1).empty(); },
         "IF_OK(iter != m_mapData.end())"},
        {"GetStrDouble",
         [](ConstTableMgr* p) { return p->GetStrDouble(CONST_TABLE_TYPE_type_transform, 1, 1, 3).empty(); },
         "IF_OK(iter != m_mapData.end())"},
        {"EnumKey",
         [](ConstTableMgr* p) {
             // The 7 is put in beforehand to show that a failed EnumKey leaves the caller's vector
             // as it was.
             std::vector<int64_t> vec{7};
             return !p->EnumKey(CONST_TABLE_TYPE_audio, vec) && vec == std::vector<int64_t>{7};
         },
         "CHECKF(iter != m_mapData.end())"},
        {"GetNewestServerID", [](ConstTableMgr* p) { return p->GetNewestServerID() == 0; },
         "CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_server_list, vec))"},
        {"IsNewServer", [](ConstTableMgr* p) { return !p->IsNewServer(1); },
         "CHECKF(this->IsExistSingle(CONST_TABLE_TYPE_server_list, idServer))"},
    };
    for (const Case& c : cases) {
        // Several cases expect the same text, so without this a line left by an earlier case would
        // satisfy a later one.
        logs().clear();
        EXPECT_TRUE(c.fnRead(mgr())) << c.pszName;
        EXPECT_TRUE(logs().contains(c.pszLog)) << c.pszName;
    }
    // The fallback here is the caller's own default, so 9 comes back. A text has no such parameter
    // and yields a placeholder naming the id.
    EXPECT_EQ(mgr()->GetConfigData(76, 9), 9);
    EXPECT_EQ(mgr()->GetConfigText(79), "ConfigText[79] NotConfig");
}

TEST_F(ConstTableMgrTest, ConfigValuesAndTexts) {
    installPackaged(CONST_TABLE_ARCHIVE_SERVER);
    // 4294967297 is 2^32 + 1, one more than 32 bits can tell apart from 1, so GetConfigData
    // returns 1 for it. The -1 row shows that the sign survives the same cut.
    writeConfigWith({{"config.csv", "type,data,comment\n76,5,rounds\n9,4294967297,wide\n10,-1,minus\n"},
                     {"config_text.csv", "id,text\n79,The operation failed.\n110,%d day(s)\n"}});
    ASSERT_TRUE(mgr()->Init());
    EXPECT_EQ(mgr()->GetConfigData(76, 0), 5);
    EXPECT_EQ(mgr()->GetConfigData(9, 0), 1);  // the low 32 bits
    EXPECT_EQ(mgr()->GetConfigData(10, 0), -1);
    // The default counts only when the row is missing; type 10 above returns its stored -1.
    EXPECT_EQ(mgr()->GetConfigData(999999, 7), 7);
    EXPECT_TRUE(logs().contains("\"ConfigData 999999 not config! nDefault[7]\""));

    EXPECT_EQ(mgr()->GetConfigText(79), "The operation failed.");
    EXPECT_EQ(mgr()->GetConfigText(5), "ConfigText[5] NotConfig");
    EXPECT_TRUE(logs().contains("\"ConfigText 5 not config!\""));
    // The text helpers read through the registry once it is loaded.
    EXPECT_EQ(FormatConfigText(110, 3), "3 day(s)");
    // The helper gives the same placeholder as the registry for an id without a row.
    EXPECT_EQ(ReadConfigText(6), "ConfigText[6] NotConfig");
}

TEST_F(ConstTableMgrTest, ReloadPicksUpANewArchive) {
    installSampleArchives();
    ASSERT_TRUE(mgr()->Init());
    EXPECT_TRUE(mgr()->IsExistSingle(CONST_TABLE_TYPE_server_list, 1));

    // A refreshed server list replaces the old one in place.
    writeServers("5,S5,Five,127.0.0.1,19005,2601010000,0,1,x\n");
    // The table is replaced as a whole, not merged: id 1 was not in the new file and is gone, and
    // id 5 has come in.
    EXPECT_TRUE(mgr()->Reload(CONST_TABLE_TYPE_server_list));
    EXPECT_FALSE(mgr()->IsExistSingle(CONST_TABLE_TYPE_server_list, 1));
    EXPECT_EQ(mgr()->GetDataSingle(CONST_TABLE_TYPE_server_list, 5, 4), 19005);

    // ReloadAll reads every table again and answers true even when one fails.
    writeConfigWith({{"config.csv", "type,data,comment\n76,8,rounds\n"}, {"vip.csv", ""}});
    EXPECT_TRUE(mgr()->ReloadAll());
    EXPECT_EQ(mgr()->GetConfigData(76, 0), 8);
    // A table that fails during the reload does not keep its old rows, while tables still in the
    // archive, such as the one asked for next, are filled again.
    EXPECT_FALSE(mgr()->IsExistSingle(CONST_TABLE_TYPE_vip, 1));
    EXPECT_TRUE(mgr()->IsExistSingle(CONST_TABLE_TYPE_face, 1));
}

TEST_F(ConstTableMgrTest, ResolveDoubleKeySplitsTheWords) {
    int a = 0, b = 0;
    // The first key is the high 32 bits and the second the low 32, so 2^32 + 2 splits into 1 and
    // 2.
    ConstTableMgr::ResolveDoubleKey((int64_t(1) << 32) + 2, a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // 2 * 2^32 - 1 equals 1 * 2^32 + 4294967295. The low word read as a signed int is -1, and the
    // high word is 1 because the subtraction borrowed from it.
    ConstTableMgr::ResolveDoubleKey((int64_t(1) << 33) - 1, a, b);  // (2, -1) as enumerated
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);
}

TEST_F(ConstTableMgrTest, NewServerIsFlaggedOrOpenedToday) {
    installPackaged(CONST_TABLE_ARCHIVE_CONFIG);
    // The opening time reads as year, month, day, hour and minute in two digits each: 2601011200
    // is 1 January 2026, 12:00. Server 1 is unflagged and opens that day; server 2 opened a month
    // earlier but has its new flag set.
    writeServers("1,S1,One,127.0.0.1,1,2601011200,0,1,x\n2,S2,Two,127.0.0.1,2,2512011200,1,1,x\n");
    ASSERT_TRUE(mgr()->Init());
    // Four hours before the opening time and already new: the calendar day decides, not the hour.
    // It lasts until 23:59 and ends at midnight, not 24 hours after opening.
    setLocalTime(2026, 1, 1, 8, 0);
    EXPECT_TRUE(mgr()->IsNewServer(1));
    setLocalTime(2026, 1, 1, 23, 59);
    EXPECT_TRUE(mgr()->IsNewServer(1));
    setLocalTime(2026, 1, 2, 0, 0);
    EXPECT_FALSE(mgr()->IsNewServer(1));
    EXPECT_TRUE(mgr()->IsNewServer(2));  // flagged
    // There is no row 3, so the answer is false and the failed check is logged.
    EXPECT_FALSE(mgr()->IsNewServer(3));
    EXPECT_TRUE(logs().contains("CHECKF(this->IsExistSingle(CONST_TABLE_TYPE_server_list, idServer))"));
}

TEST_F(ConstTableMgrTest, NewestServerPrefersANewOne) {
    installPackaged(CONST_TABLE_ARCHIVE_CONFIG);
    // The day matters for the cases below: 2603010900 is an opening today, 2601010000 is not.
    setLocalTime(2026, 3, 1, 12, 0);
    // A new server wins over a higher id, so 7 is chosen before 9, whether it is new by its flag
    // or by its opening day. With none new the answer is 9, both the highest id and the last row.
    // An empty list loads as a table without rows and gives 0.
    struct Case {
        const char* pszName;
        std::string strRows;
        int idWant;
    } cases[] = {
        {"only 7 new",
         "3,a,a,127.0.0.1,1,2601010000,0,1,x\n7,b,b,127.0.0.1,1,2601010000,1,1,x\n9,c,c,127.0.0.1,1,2601010000,0,1,x\n",
         7},
        {"none new",
         "3,a,a,127.0.0.1,1,2601010000,0,1,x\n7,b,b,127.0.0.1,1,2601010000,0,1,x\n9,c,c,127.0.0.1,1,2601010000,0,1,x\n",
         9},
        {"7 opened today",
         "3,a,a,127.0.0.1,1,2601010000,0,1,x\n7,b,b,127.0.0.1,1,2603010900,0,1,x\n9,c,c,127.0.0.1,1,2601010000,0,1,x\n",
         7},
        {"no server", "", 0},
    };
    for (const Case& c : cases) {
        writeServers(c.strRows);
        // Init() refuses to run twice on one registry, so each case starts with a new one.
        ConstTableMgr::destroyInstance();
        ASSERT_TRUE(mgr()->Init());
        EXPECT_EQ(mgr()->GetNewestServerID(), c.idWant) << c.pszName;
    }
    // Among several new servers the choice is one of them.
    writeServers(
        "3,a,a,127.0.0.1,1,2601010000,1,1,x\n7,b,b,127.0.0.1,1,2601010000,1,1,x\n9,c,c,127.0.0.1,1,2601010000,0,1,x\n");
    // Reloading the one table is enough here, because the registry left by the last case is still
    // loaded.
    ASSERT_TRUE(mgr()->Reload(CONST_TABLE_TYPE_server_list));
    std::set<int> setSeen;
    for (int i = 0; i < 20; ++i) setSeen.insert(mgr()->GetNewestServerID());
    // Compares counts instead of expecting {3, 7}, so the check holds even if all 20 calls pick
    // the same server. An answer of 9 or 0 would make the set larger than the two counts and fail.
    EXPECT_TRUE(setSeen.count(3) + setSeen.count(7) == setSeen.size()) << "a server that is not new was chosen";
}

}  // namespace
