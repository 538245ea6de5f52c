#pragma once
// The registry of the 41 data tables: loads them at start, reloads them after downloads, and is
// the one door through which the client reads static data. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConstTable/ConstTable.h"

// Row keys of config.csv (its `data` column is the value). The other numbers are named where
// they are read; any int converts.
enum CONFIG_TYPE {
    CONFIGTYPE_SHOP_RMB_OPEN = 21,
    CONFIGTYPE_TOPLIST_CROSS_OPEN = 26,
    CONFIGTYPE_WORLDBOSS_COUNT_COST_BEGIN = 35,
    CONFIGTYPE_WORLDBOSS_COUNT_COST_END = 39,
};

// Row keys of config_text.csv: every player-facing text. Any int converts.
enum CONFIG_TEXT_ID {
    CONFIG_TEXT_ID_NOT_IN_RANK = 102,
    CONFIG_TEXT_ID_CD = 104,
    CONFIG_TEXT_ID_NotEnoughPeiFang = 140,
    CONFIG_TEXT_ID_BOSS_NOT_REFRESH = 157,
    CONFIG_TEXT_ID_AWARD_ALREADY = 168,
    CONFIG_TEXT_ID_NeedMakeWeapon = 179,
    CONFIG_TEXT_ID_NotHolyResetItem = 192,
    CONFIG_TEXT_ID_Rank = 225,
    CONFIG_TEXT_ID_SDK_PayClose = 515,
};

// Base addresses of the web files.
enum URL_TYPE {
    URL_TYPE_RES = 1,     // resource files
    URL_TYPE_NOTICE = 2,  // notices
};

class ConstTableMgr {
public:
    static ConstTableMgr* getInstance();
    static void destroyInstance();

    // Loads every table; a table that fails is logged and left out. False only when the
    // registry was loaded already.
    bool Init();
    // Reloads one table in place, or tries a table that failed before once more.
    bool Reload(CONST_TABLE_TYPE eTableType);
    // Reload of every table in order; always true.
    bool ReloadAll();

    bool IsExistSingle(CONST_TABLE_TYPE eTableType, int nIndex) const;
    bool IsExistSingle(CONST_TABLE_TYPE eTableType, const std::string& strIndex) const;
    bool IsExistDouble(CONST_TABLE_TYPE eTableType, int nIndex1, int nIndex2) const;

    // Integer cells: 0 (logged) when the table, row or column is missing or holds text.
    int64_t GetDataSingle(CONST_TABLE_TYPE eTableType, int nIndex, int nAttr) const;
    int64_t GetDataSingle(CONST_TABLE_TYPE eTableType, const std::string& strIndex, int nAttr) const;
    int64_t GetDataDouble(CONST_TABLE_TYPE eTableType, int nIndex1, int nIndex2, int nAttr) const;

    // Text cells: "" (logged) when the read fails.
    std::string GetStrSingle(CONST_TABLE_TYPE eTableType, int nIndex, int nAttr) const;
    std::string GetStrSingle(CONST_TABLE_TYPE eTableType, const std::string& strIndex, int nAttr) const;
    std::string GetStrDouble(CONST_TABLE_TYPE eTableType, int nIndex1, int nIndex2, int nAttr) const;

    // Every key of the table, ascending. False (out untouched) when the table is not loaded.
    bool EnumKey(CONST_TABLE_TYPE eTableType, std::vector<int64_t>& vecKey) const;
    // The two keys of an enumerated double key: high and low 32 bits.
    static void ResolveDoubleKey(int64_t i64Key, int& nKey1, int& nKey2);

    // A config.csv value (its low 32 bits), or nDefault (logged) without that row.
    int GetConfigData(int eType, int nDefault) const;
    // A config_text.csv text, or the marker "ConfigText[id] NotConfig" (logged) without that row.
    std::string GetConfigText(int eId) const;
    // A web base address (URL_TYPE); "" for other values.
    std::string GetUrl(int eType) const;

    // Whether a server of the server list is flagged new or opened today (local time).
    bool IsNewServer(unsigned idServer) const;
    // The server to preselect: a random new one the channel allows, else the highest allowed
    // one, else 0.
    int GetNewestServerID() const;

private:
    ConstTableMgr() = default;
    ~ConstTableMgr() = default;
    // Creates and loads a table for a type without an entry; failures are logged and dropped.
    bool CreateTable(CONST_TABLE_TYPE eTableType);

    std::map<CONST_TABLE_TYPE, std::unique_ptr<ConstTable>> m_mapData;
};
