/*
 * Checks the slot functions (GetSaveData, SetSaveData, GetSaveStr, SetSaveStr, GetSaveName)
 * against a real store file in a temporary folder. A test usually writes through these functions
 * and then looks at the same value from the other side: the raw string in UserDefault or the bytes
 * of its file. Dropping the UserDefault instance stands for a restart, so a value read after it
 * must have reached the disk. Log lines are collected by a sink, which lets the tests count
 * refusals as well as see their return values.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Global/Rc4.h"
#include "Mgr/LogicDataMgr.h"
#include "SaveData/SaveData.h"
#include "base/Log.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"
#include "store/UserDefault.h"

namespace fs = std::filesystem;
using engine::DeploySettings;
using engine::FileUtils;
using engine::UserDefault;

namespace {

// A fresh install per test: an empty writable folder, the shipped deployment settings, no
// chosen server.
class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        // The sink writes into this fixture object, so TearDown has to remove it by its number
        // before the object goes away.
        m_nSink = engine::Log::addSink([this](const std::string& line) { m_vecLogs.push_back(line); });
        // Singletons live as long as the process, not the test. They are dropped before the new
        // writable path is set, so no value or path of an earlier test is carried over.
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
        LogicDataMgr::destroyInstance();
        // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a
        // pointer to a literal.
        char szPattern[] = "/tmp/savedata_test_XXXXXX";
        m_strRoot = mkdtemp(szPattern);
        // A failed ASSERT here skips the test body, but TearDown still runs.
        ASSERT_TRUE(FileUtils::getInstance()->setWritablePath(m_strRoot));
        ASSERT_TRUE(DeploySettings::getInstance()->load(CORVELLINE_RESOURCES_DIR "/deploy.json"));
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
        LogicDataMgr::destroyInstance();
        DeploySettings::destroyInstance();
        // The folder goes only after the instances that work on it; the sink goes later still, so
        // lines logged while they are destroyed still have a live vector to land in.
        fs::remove_all(m_strRoot);
        engine::Log::removeSink(m_nSink);
        engine::Log::setEchoToStderr(true);
    }
    // As if the program ended and started again.
    static void restart() { UserDefault::destroyInstance(); }
    // The raw store, past the slot functions: it shows a value in its stored form, mark and hex
    // included.
    static UserDefault* store() { return UserDefault::getInstance(); }
    static const std::string& key() { return DeploySettings::getInstance()->getSaveDataKey(); }
    // Attribute 0 supplies the server number in the mail slots' keys: 3 gives
    // "default_3_mail_id01".
    static void chooseServer(int64_t idServer) { LogicDataMgr::getInstance()->SetMemoryDataAttr(0, idServer); }
    // Reads the whole file unaltered. A file that can't be opened gives "", which the refused-slot
    // test uses to show that nothing was written.
    std::string storeFile() const {
        std::ifstream in(UserDefault::getInstance()->getFilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Counts lines that contain the part, not occurrences: each find adds 0 or 1.
    size_t logged(const std::string& part) const {
        size_t n = 0;
        for (const std::string& line : m_vecLogs) n += line.find(part) != std::string::npos;
        return n;
    }

    std::string m_strRoot;
    std::vector<std::string> m_vecLogs;
    int m_nSink = 0;
};

TEST_F(SaveDataTest, SlotTableKeepsTheStoredNames) {
    // The store keys are what devices already hold: they never change.
    const char* names[] = {"close_sound", "close_music", "save_program_version", "choose_server_id1",
                           "choose_server_id2", "choose_server_id3", "choose_user_id_last", "input_account_name",
                           "input_account_pwd", "notify_short", "notify_long", "notify_long_md5", "fast_battle",
                           "all_open", "debuginfo", "next_instance_tip"};
    for (int i = SAVE_DATA_BEGIN; i < SAVE_DATA_END; ++i) {
        const SAVE_DATA_INFO& info = ARR_SAVE_DATA[i];
        // Rows are looked up by the enum value as index, so a slot added to the enum needs its row
        // at the same position.
        EXPECT_EQ(info.eData, i);
        EXPECT_EQ(info.nDefault, 0);
        EXPECT_STREQ(info.pszDefault, "");
        // Slots 7 to 11 are the two account inputs and the three notify texts; of these only 7 and
        // 8 are enciphered.
        bool bText = i >= 7 && i <= 11;
        EXPECT_EQ(info.eFieldType, bText ? FIELD_TYPE_str : FIELD_TYPE_int) << i;
        EXPECT_EQ(info.bEncrypt, i == 7 || i == 8) << i;
        if (i < SAVE_DATA_mail_id01) {
            EXPECT_STREQ(info.pszName, names[i]);
        } else {
            // Mail slots follow the 16 named ones: slot 16 gives "1", padded to "mail_id01", and
            // slot 30 gives "mail_id15". The padding holds for at most two digits, as 2 - size
            // would wrap around at three.
            std::string strNumber = std::to_string(i - 15);
            EXPECT_EQ(info.pszName, "mail_id" + std::string(2 - strNumber.size(), '0') + strNumber);
        }
    }
}

TEST_F(SaveDataTest, FreshInstallReadsTheDefaults) {
    for (int i = SAVE_DATA_BEGIN; i < SAVE_DATA_END; ++i) {
        SAVE_DATA e = static_cast<SAVE_DATA>(i);
        // The getter has to match the slot's type: a mismatch also returns the default but logs a
        // line, and the last check wants an empty log.
        if (ARR_SAVE_DATA[i].eFieldType == FIELD_TYPE_int)
            EXPECT_EQ(GetSaveData(e), 0) << i;
        else
            EXPECT_EQ(GetSaveStr(e), "") << i;
    }
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty vector.
    EXPECT_TRUE(m_vecLogs.empty()) << m_vecLogs.front();
}

TEST_F(SaveDataTest, ValuesAreEncipheredAndReadBackAcrossARestart) {
    const std::string strName = "tester";
    // The escape pair is one two-byte UTF-8 character, so the text is 10 bytes long and covers
    // bytes above 0x7F.
    const std::string strPwd = "pa55 w\xC3\xB6rd";
    ASSERT_TRUE(SetSaveStr(SAVE_DATA_input_account_name, strName));
    ASSERT_TRUE(SetSaveStr(SAVE_DATA_input_account_pwd, strPwd));
    ASSERT_TRUE(SetSaveStr(SAVE_DATA_notify_short, "notice"));
    ASSERT_TRUE(SetSaveData(SAVE_DATA_close_music, 1));
    ASSERT_TRUE(SetSaveData(SAVE_DATA_choose_server_id1, -7));
    restart();

    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_name), strName);
    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_pwd), strPwd);
    EXPECT_EQ(GetSaveStr(SAVE_DATA_notify_short), "notice");
    EXPECT_EQ(GetSaveData(SAVE_DATA_close_music), 1);
    EXPECT_EQ(GetSaveData(SAVE_DATA_choose_server_id1), -7);

    // On disk: the enciphered slots hold a mark and upper-case hex, never the plain text.
    for (const char* pszKey : {"input_account_name", "input_account_pwd"}) {
        const std::string strStored = store()->getStringForKey(pszKey);
        // rfind with position 0 can match only at the start, so it is a prefix test.
        ASSERT_EQ(strStored.rfind("k2:", 0), 0u) << strStored;
        EXPECT_EQ(strStored.find_first_not_of("0123456789ABCDEF", 3), std::string::npos);
    }
    // Three bytes of mark and two hex digits per text byte: 3 + 10 * 2 = 23.
    EXPECT_EQ(store()->getStringForKey("input_account_pwd").size(), 3 + strPwd.size() * 2);
    std::string strFile = storeFile();
    EXPECT_EQ(strFile.find(strName), std::string::npos);
    EXPECT_EQ(strFile.find("pa55"), std::string::npos);
    EXPECT_NE(strFile.find("notice"), std::string::npos);
    EXPECT_EQ(store()->getIntegerForKey("close_music"), 1);
}

// The bytes of an enciphered slot's value, after the mark.
std::vector<uint8_t> storedBytes(const std::string& strKey) {
    std::vector<uint8_t> vecBytes;
    // substr(3) drops the "k2:" mark and throws on a shorter value, so the slot must have been
    // written in the new form before.
    rc4::HexToByte(UserDefault::getInstance()->getStringForKey(strKey).substr(3), vecBytes);
    return vecBytes;
}

TEST_F(SaveDataTest, EncipheredSlotsDoNotShareAKeystream) {
    // The same text in the two slots is stored differently, and neither is RC4 under the
    // saved-settings key itself.
    const std::string strText = "samesame";
    ASSERT_TRUE(SetSaveStr(SAVE_DATA_input_account_name, strText));
    ASSERT_TRUE(SetSaveStr(SAVE_DATA_input_account_pwd, strText));
    EXPECT_NE(store()->getStringForKey("input_account_name"), store()->getStringForKey("input_account_pwd"));
    // Without its mark, the value would equal this one if the saved-settings key were used
    // directly, as in the old form.
    EXPECT_NE(store()->getStringForKey("input_account_name").substr(3), rc4::Encrypt(strText, key()));

    // Whoever knows the visible name and both stored values learns nothing of the password:
    // the name's keystream does not open it.
    const std::string strName = "tester", strPwd = "secret";
    ASSERT_TRUE(SetSaveStr(SAVE_DATA_input_account_name, strName));
    ASSERT_TRUE(SetSaveStr(SAVE_DATA_input_account_pwd, strPwd));
    const std::vector<uint8_t> vecName = storedBytes("input_account_name"), vecPwd = storedBytes("input_account_pwd");
    ASSERT_EQ(vecName.size(), strName.size());
    ASSERT_EQ(vecPwd.size(), strPwd.size());
    // RC4 XORs the text with a keystream. Were it shared, it would cancel out: (s ^ k) ^ (t ^ k) ^
    // t = s, the first letter of "secret". Both texts have 6 bytes, so one index fits both.
    std::string strGuess;
    for (size_t i = 0; i < strPwd.size(); ++i)
        strGuess += static_cast<char>(vecPwd[i] ^ vecName[i] ^ static_cast<uint8_t>(strName[i]));
    EXPECT_NE(strGuess, strPwd);
    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_pwd), strPwd);
}

TEST_F(SaveDataTest, OldFormValuesAreReadAndStoredAgainInTheNewForm) {
    // Written by an older version: RC4 under the saved-settings key, no mark.
    const std::string strOld = rc4::Encrypt("pa55word", key());
    // Goes straight to the raw store, since SetSaveStr would write the new form.
    ASSERT_TRUE(store()->setStringForKey("input_account_pwd", strOld));
    ASSERT_TRUE(store()->setStringForKey("input_account_name", rc4::Encrypt("tester", key())));
    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_pwd), "pa55word");
    // The read alone has rewritten the value; no SetSaveStr was called for this slot.
    EXPECT_EQ(store()->getStringForKey("input_account_pwd").rfind("k2:", 0), 0u);
    // The account name is read for the mail slots' keys: it is moved on too.
    chooseServer(4);
    EXPECT_EQ(GetSaveName(SAVE_DATA_mail_id01), "tester_4_mail_id01");
    EXPECT_EQ(store()->getStringForKey("input_account_name").rfind("k2:", 0), 0u);
    restart();
    // Looks at the file and not at memory: the rewritten form must have replaced the old hex on
    // disk.
    EXPECT_EQ(storeFile().find(strOld), std::string::npos);
    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_pwd), "pa55word");
    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_name), "tester");
}

TEST_F(SaveDataTest, LongTextsAreCutAtACharacterBoundary) {
    // A notice of 3-byte characters larger than the bound: kept up to the last whole character.
    std::string strNotice;
    while (strNotice.size() <= kMaxSaveStrBytes + 8) strNotice += "\xE5\x85\xAC";
    ASSERT_TRUE(SetSaveStr(SAVE_DATA_notify_short, strNotice));
    const std::string strKept = GetSaveStr(SAVE_DATA_notify_short);
    EXPECT_LE(strKept.size(), kMaxSaveStrBytes);
    // More than the bound less 3, at most the bound and a multiple of 3 leave a single possible
    // length. With a bound of 100 it would be 99, or 33 whole characters.
    EXPECT_GT(strKept.size(), kMaxSaveStrBytes - 3);
    EXPECT_EQ(strKept.size() % 3, 0u);
    EXPECT_EQ(strKept, strNotice.substr(0, strKept.size()));
    EXPECT_EQ(logged("notify_short: text of"), 1u);
    // A text within the bound is kept whole and not logged.
    ASSERT_TRUE(SetSaveStr(SAVE_DATA_notify_long, std::string(kMaxSaveStrBytes, 'a')));
    EXPECT_EQ(GetSaveStr(SAVE_DATA_notify_long).size(), kMaxSaveStrBytes);
    EXPECT_EQ(logged("notify_long: text of"), 0u);
}

TEST_F(SaveDataTest, EncipheredEmptyTextAndUnreadableValues) {
    // An enciphered empty text is stored as "" and reads back as "".
    ASSERT_TRUE(SetSaveStr(SAVE_DATA_input_account_pwd, ""));
    // The fallback "unset" tells an empty value that is stored from a key that is absent.
    EXPECT_EQ(store()->getStringForKey("input_account_pwd", "unset"), "");
    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_pwd), "");

    // Values that are not what this client writes are used as read, without a crash.
    struct Case {
        std::string stored, read;
    };
    // None of these has the mark, so they are read as the old form. Encrypt yields two hex digits
    // per byte, so "ab" plus "zz" decodes two good pairs and then stops. The explicit length 7
    // keeps the zero byte inside the string.
    const std::vector<Case> cases = {
        {"_", ""},                                                           // the never-written marker
        {"ABC", ""},                                                         // odd length
        {"zz12", ""},                                                        // not hex from the start
        {rc4::Encrypt("ab", key()) + "zz", "ab"},                            // hex up to the first bad pair
        {rc4::Encrypt(std::string("ok\0rest", 7), key()), "ok"},            // ends at a zero byte
        {std::string(4000, 'F'), rc4::Decrypt(std::string(4000, 'F'), key())},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(store()->setStringForKey("input_account_name", c.stored));
        EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_name), c.read) << c.stored.substr(0, 16);
    }
}

TEST_F(SaveDataTest, BadSlotsAndWrongTypesAreRefused) {
    EXPECT_EQ(GetSaveData(SAVE_DATA_input_account_name), 0);
    // The counts match the text of the check itself, so rewording a condition in the slot
    // functions breaks this test.
    EXPECT_EQ(logged("CHECKF(ARR_SAVE_DATA[eData].eFieldType == FIELD_TYPE_int)"), 1u);
    EXPECT_FALSE(SetSaveData(SAVE_DATA_notify_long, 5));
    EXPECT_EQ(logged("CHECKF(ARR_SAVE_DATA[eData].eFieldType == FIELD_TYPE_int)"), 2u);
    EXPECT_EQ(GetSaveStr(SAVE_DATA_close_sound), "");
    EXPECT_EQ(logged("IF_NOT(ARR_SAVE_DATA[eData].eFieldType == FIELD_TYPE_str)"), 1u);
    EXPECT_FALSE(SetSaveStr(SAVE_DATA_close_sound, "1"));
    EXPECT_EQ(logged("CHECKF(ARR_SAVE_DATA[eData].eFieldType == FIELD_TYPE_str)"), 1u);

    // Just below the range, the first value past it, and one far outside.
    for (int bad : {-1, static_cast<int>(SAVE_DATA_END), 1000}) {
        SAVE_DATA e = static_cast<SAVE_DATA>(bad);
        EXPECT_EQ(GetSaveData(e), 0);
        EXPECT_FALSE(SetSaveData(e, 1));
        EXPECT_EQ(GetSaveStr(e), "");
        EXPECT_FALSE(SetSaveStr(e, "x"));
        EXPECT_EQ(GetSaveName(e), "");
    }
    // Five calls for each of three bad slots give 15 lines: 9 from GetSaveData, SetSaveData and
    // SetSaveStr, and 6 from GetSaveStr and GetSaveName, which use IF_NOT.
    EXPECT_EQ(logged("CHECKF(eData >= SAVE_DATA_BEGIN && eData < SAVE_DATA_END)"), 9u);
    EXPECT_EQ(logged("IF_NOT(eData >= SAVE_DATA_BEGIN && eData < SAVE_DATA_END)"), 6u);
    EXPECT_EQ(storeFile(), "");  // nothing was written
}

TEST_F(SaveDataTest, WithoutTheCipherKeyEncipheredSlotsAreNotWritten) {
    DeploySettings::destroyInstance();  // settings not loaded: no key
    EXPECT_FALSE(SetSaveStr(SAVE_DATA_input_account_name, "tester"));
    EXPECT_EQ(logged("CHECKF(!cipherKey().empty())"), 1u);
    // Getting the fallback back shows that the refused write left no key behind, not even an empty
    // one.
    EXPECT_EQ(store()->getStringForKey("input_account_name", "unset"), "unset");
    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_name), "");
    EXPECT_TRUE(SetSaveStr(SAVE_DATA_notify_short, "plain slots still work"));
}

TEST_F(SaveDataTest, MailSlotsAreKeptPerAccountAndServer) {
    EXPECT_EQ(GetSaveName(SAVE_DATA_close_sound), "close_sound");
    chooseServer(3);
    // With no account name stored, "default" takes its place in the key.
    EXPECT_EQ(GetSaveName(SAVE_DATA_mail_id01), "default_3_mail_id01");
    ASSERT_TRUE(SetSaveData(SAVE_DATA_mail_id01, 111));
    EXPECT_EQ(store()->getIntegerForKey("default_3_mail_id01"), 111);

    ASSERT_TRUE(SetSaveStr(SAVE_DATA_input_account_name, "tester"));
    chooseServer(12);
    EXPECT_EQ(GetSaveName(SAVE_DATA_mail_id01), "tester_12_mail_id01");
    EXPECT_EQ(GetSaveName(SAVE_DATA_mail_id15), "tester_12_mail_id15");
    // The 111 saved before belongs to default_3; a new account and server mean a new key, which
    // starts at 0.
    EXPECT_EQ(GetSaveData(SAVE_DATA_mail_id01), 0);
    ASSERT_TRUE(SetSaveData(SAVE_DATA_mail_id01, 222));
    restart();

    // restart() drops only the store: server 12 is still chosen in LogicDataMgr, while the account
    // name comes back from the file.
    EXPECT_EQ(GetSaveData(SAVE_DATA_mail_id01), 222);
    chooseServer(3);
    EXPECT_EQ(GetSaveData(SAVE_DATA_mail_id01), 0);  // tester on server 3 has none
    ASSERT_TRUE(SetSaveStr(SAVE_DATA_input_account_name, ""));
    EXPECT_EQ(GetSaveData(SAVE_DATA_mail_id01), 111);  // back to the default account
}

}  // namespace
