#pragma once
// The settings kept between runs, in the engine's key-value store. Each slot has a store key, a
// type, a default and whether its value is stored RC4-enciphered as upper-case hex (under a key
// of its own made from the saved-settings key of the deployment settings and the slot's name;
// values written under the saved-settings key itself are still read, and stored again in the
// current form). Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ConstTable/ConstTableDef.h"  // FIELD_TYPE, shared with the data tables

enum SAVE_DATA : int {
    SAVE_DATA_BEGIN = 0,
    SAVE_DATA_close_sound = 0,            // 1: sound effects off
    SAVE_DATA_close_music = 1,            // 1: music off
    SAVE_DATA_save_program_version = 2,   // program version of the last installed archives
    SAVE_DATA_choose_server_id1 = 3,      // most recently chosen server
    SAVE_DATA_choose_server_id2 = 4,      // the one before
    SAVE_DATA_choose_server_id3 = 5,      // the one before that
    SAVE_DATA_choose_user_id_last = 6,    // last role played
    SAVE_DATA_input_account_name = 7,     // account name typed last (enciphered)
    SAVE_DATA_input_account_pwd = 8,      // its password (enciphered)
    SAVE_DATA_notify_short = 9,           // short notice text
    SAVE_DATA_notify_long = 10,           // long notice text
    SAVE_DATA_notify_long_md5 = 11,       // digest of the long notice
    SAVE_DATA_fast_battle = 12,           // a game master sees battle outcomes only
    SAVE_DATA_all_open = 13,              // every feature counts as open
    SAVE_DATA_debuginfo = 14,             // screens show debug details
    SAVE_DATA_next_instance_tip = 15,     // tip for the next dungeon pending
    SAVE_DATA_mail_id01 = 16,             // mail-notice slots 16..30, kept per account and server
    SAVE_DATA_mail_id02 = 17,
    SAVE_DATA_mail_id03 = 18,
    SAVE_DATA_mail_id04 = 19,
    SAVE_DATA_mail_id05 = 20,
    SAVE_DATA_mail_id06 = 21,
    SAVE_DATA_mail_id07 = 22,
    SAVE_DATA_mail_id08 = 23,
    SAVE_DATA_mail_id09 = 24,
    SAVE_DATA_mail_id10 = 25,
    SAVE_DATA_mail_id11 = 26,
    SAVE_DATA_mail_id12 = 27,
    SAVE_DATA_mail_id13 = 28,
    SAVE_DATA_mail_id14 = 29,
    SAVE_DATA_mail_id15 = 30,
    SAVE_DATA_END = 31,
};

struct SAVE_DATA_INFO {
    FIELD_TYPE eFieldType;
    SAVE_DATA eData;           // equals the row's position
    const char* pszName;       // the store key; for the mail slots its last part
    bool bEncrypt;
    int32_t nDefault;          // for an integer slot without a stored value
    const char* pszDefault;    // for a text slot without a stored value
};

extern const SAVE_DATA_INFO ARR_SAVE_DATA[SAVE_DATA_END];

// The integer of a slot, or its default. 0 (logged) for a bad slot or a text slot.
int64_t GetSaveData(SAVE_DATA eData);
// False (logged, nothing written) for a bad slot, a text slot or a missing cipher key.
bool SetSaveData(SAVE_DATA eData, int nValue);
// The text of a slot, or its default. "" (logged) for a bad slot or an integer slot.
std::string GetSaveStr(SAVE_DATA eData);
// False (logged, nothing written) for a bad slot, an integer slot or a missing cipher key. A text
// longer than kMaxSaveStrBytes is cut there (never inside a UTF-8 character) and logged.
bool SetSaveStr(SAVE_DATA eData, const std::string& strValue);
constexpr size_t kMaxSaveStrBytes = 64 * 1024;
// The store key of a slot: its name, or for the mail slots
// "<saved account name or default>_<chosen server id>_<name>". "" for a bad slot.
std::string GetSaveName(SAVE_DATA eData);
