#include "SaveData/SaveData.h"

#include <cstdlib>

#include "Global/Check.h"
#include "Global/Rc4.h"
#include "Global/TextHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "config/DeploySettings.h"
#include "files/Md5.h"
#include "store/UserDefault.h"

using namespace engine;

namespace {
// Stored under an enciphered slot that was never written, so that it can be told apart from an
// enciphered empty text (stored as "").
const char kUnwritten[] = "_";
// Logic-data slot of the chosen server.
constexpr LOGIC_DATA kLogicServerId = 0;
// An enciphered value of the current form begins with this mark; one without it was written
// under the saved-settings key itself, which every slot shared.
const char kSlotKeyMark[] = "k2:";
constexpr size_t kSlotKeyMarkSize = sizeof(kSlotKeyMark) - 1;

const std::string& cipherKey() { return DeploySettings::getInstance()->getSaveDataKey(); }

// Each enciphered slot has a key of its own, so that no two slots share a keystream: the MD5 of
// the saved-settings key and the slot's name. "" without the saved-settings key.
std::string slotKey(const SAVE_DATA_INFO& info) {
    return cipherKey().empty() ? std::string() : md5Hex(cipherKey() + "/" + info.pszName);
}

// An empty text stays "" (it has no keystream to give away).
std::string encipher(const std::string& strPlain, const SAVE_DATA_INFO& info) {
    return strPlain.empty() ? std::string() : kSlotKeyMark + rc4::Encrypt(strPlain, slotKey(info));
}

// The plain text of an enciphered slot; false when it was never written. A value of the old
// form is read with the shared key and stored again in the current form.
bool readEnciphered(const std::string& strName, const SAVE_DATA_INFO& info, std::string& strPlain) {
    UserDefault* pStore = UserDefault::getInstance();
    const std::string strStored = pStore->getStringForKey(strName, kUnwritten);
    if (strStored == kUnwritten) return false;
    if (strStored.compare(0, kSlotKeyMarkSize, kSlotKeyMark) == 0) {
        strPlain = rc4::Decrypt(strStored.substr(kSlotKeyMarkSize), slotKey(info));
        return true;
    }
    strPlain = rc4::Decrypt(strStored, cipherKey());
    if (!cipherKey().empty()) pStore->setStringForKey(strName, encipher(strPlain, info));
    return true;
}

#define SAVE_ROW(type, slot, enc) {FIELD_TYPE_##type, SAVE_DATA_##slot, #slot, enc, 0, ""}
}  // namespace

const SAVE_DATA_INFO ARR_SAVE_DATA[SAVE_DATA_END] = {
    SAVE_ROW(int, close_sound, false),
    SAVE_ROW(int, close_music, false),
    SAVE_ROW(int, save_program_version, false),
    SAVE_ROW(int, choose_server_id1, false),
    SAVE_ROW(int, choose_server_id2, false),
    SAVE_ROW(int, choose_server_id3, false),
    SAVE_ROW(int, choose_user_id_last, false),
    SAVE_ROW(str, input_account_name, true),
    SAVE_ROW(str, input_account_pwd, true),
    SAVE_ROW(str, notify_short, false),
    SAVE_ROW(str, notify_long, false),
    SAVE_ROW(str, notify_long_md5, false),
    SAVE_ROW(int, fast_battle, false),
    SAVE_ROW(int, all_open, false),
    SAVE_ROW(int, debuginfo, false),
    SAVE_ROW(int, next_instance_tip, false),
    SAVE_ROW(int, mail_id01, false),
    SAVE_ROW(int, mail_id02, false),
    SAVE_ROW(int, mail_id03, false),
    SAVE_ROW(int, mail_id04, false),
    SAVE_ROW(int, mail_id05, false),
    SAVE_ROW(int, mail_id06, false),
    SAVE_ROW(int, mail_id07, false),
    SAVE_ROW(int, mail_id08, false),
    SAVE_ROW(int, mail_id09, false),
    SAVE_ROW(int, mail_id10, false),
    SAVE_ROW(int, mail_id11, false),
    SAVE_ROW(int, mail_id12, false),
    SAVE_ROW(int, mail_id13, false),
    SAVE_ROW(int, mail_id14, false),
    SAVE_ROW(int, mail_id15, false),
};

std::string GetSaveName(SAVE_DATA eData) {
    IF_NOT(eData >= SAVE_DATA_BEGIN && eData < SAVE_DATA_END) return std::string();
    const SAVE_DATA_INFO& info = ARR_SAVE_DATA[eData];
    if (eData < SAVE_DATA_mail_id01) return info.pszName;
    std::string strPrefix = GetSaveStr(SAVE_DATA_input_account_name);
    if (strPrefix.empty()) strPrefix = "default";
    long long i64Server = LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicServerId);
    return strPrefix + "_" + std::to_string(i64Server) + "_" + info.pszName;
}

int64_t GetSaveData(SAVE_DATA eData) {
    CHECKF(eData >= SAVE_DATA_BEGIN && eData < SAVE_DATA_END);
    CHECKF(ARR_SAVE_DATA[eData].eFieldType == FIELD_TYPE_int);
    std::string strName = GetSaveName(eData);
    CHECKF(strName.size() > 0);
    const SAVE_DATA_INFO& info = ARR_SAVE_DATA[eData];
    UserDefault* pStore = UserDefault::getInstance();
    if (!info.bEncrypt) return pStore->getIntegerForKey(strName, info.nDefault);
    std::string strPlain;
    if (!readEnciphered(strName, info, strPlain)) return info.nDefault;
    return std::strtoll(strPlain.c_str(), nullptr, 10);
}

bool SetSaveData(SAVE_DATA eData, int nValue) {
    CHECKF(eData >= SAVE_DATA_BEGIN && eData < SAVE_DATA_END);
    CHECKF(ARR_SAVE_DATA[eData].eFieldType == FIELD_TYPE_int);
    std::string strName = GetSaveName(eData);
    CHECKF(strName.size() > 0);
    UserDefault* pStore = UserDefault::getInstance();
    if (!ARR_SAVE_DATA[eData].bEncrypt) return pStore->setIntegerForKey(strName, nValue);
    CHECKF(!cipherKey().empty());
    return pStore->setStringForKey(strName, encipher(std::to_string(nValue), ARR_SAVE_DATA[eData]));
}

std::string GetSaveStr(SAVE_DATA eData) {
    IF_NOT(eData >= SAVE_DATA_BEGIN && eData < SAVE_DATA_END) return std::string();
    IF_NOT(ARR_SAVE_DATA[eData].eFieldType == FIELD_TYPE_str) return std::string();
    std::string strName = GetSaveName(eData);
    IF_NOT(strName.size() > 0) return std::string();
    const SAVE_DATA_INFO& info = ARR_SAVE_DATA[eData];
    UserDefault* pStore = UserDefault::getInstance();
    if (!info.bEncrypt) return pStore->getStringForKey(strName, "");
    std::string strPlain;
    if (!readEnciphered(strName, info, strPlain)) return info.pszDefault;
    return strPlain;
}

bool SetSaveStr(SAVE_DATA eData, const std::string& strValue) {
    CHECKF(eData >= SAVE_DATA_BEGIN && eData < SAVE_DATA_END);
    CHECKF(ARR_SAVE_DATA[eData].eFieldType == FIELD_TYPE_str);
    std::string strName = GetSaveName(eData);
    CHECKF(strName.size() > 0);
    // Texts come from the network too (the notices): the store keeps a bounded part of one.
    std::string strKept = Utf8CutBytes(strValue, kMaxSaveStrBytes);
    if (strKept.size() < strValue.size())
        LOG_MSG("%s: text of %zu bytes cut to %zu", strName.c_str(), strValue.size(), strKept.size());
    UserDefault* pStore = UserDefault::getInstance();
    if (!ARR_SAVE_DATA[eData].bEncrypt) return pStore->setStringForKey(strName, strKept);
    CHECKF(!cipherKey().empty());
    return pStore->setStringForKey(strName, encipher(strKept, ARR_SAVE_DATA[eData]));
}
