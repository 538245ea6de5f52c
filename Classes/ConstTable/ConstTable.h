#pragma once
// One data table in memory: read whole out of its archive, split into rows and cells, indexed by
// an integer key, a pair of integer keys or a text key, and read cell by cell with a type check.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ConstTable/ConstTableDef.h"

class ConstTable {
public:
    typedef std::vector<std::string> ROW_DATA;

    ConstTable() = default;

    // Takes the table's description and reads its file (Reload).
    bool Init(CONST_TABLE_TYPE eType);
    // As Init, with the file's bytes given in place of the archive member (tests, tools).
    bool InitFromData(CONST_TABLE_TYPE eType, const void* pData, size_t nSize);
    // Empties the table and reads its file again.
    bool Reload();

    bool IsVaild() const;
    // The cells of the file's first line (empty when that line is empty).
    const ROW_DATA& GetHeader() const { return m_vecHeader; }

    bool IsExist(int nKey) const;
    bool IsExist(int nKey1, int nKey2) const;
    bool IsExist(const std::string& strKey) const;

    // An integer cell; 0 (logged) when the read does not fit the table.
    int64_t GetData(int nKey, int nAttr) const;
    int64_t GetData(int nKey1, int nKey2, int nAttr) const;
    int64_t GetData(const std::string& strKey, int nAttr) const;

    // A text cell, valid until the table is reloaded; null (logged) when the read does not fit.
    const char* GetStr(int nKey, int nAttr) const;
    const char* GetStr(int nKey1, int nKey2, int nAttr) const;
    const char* GetStr(const std::string& strKey, int nAttr) const;

    // Every integer key, ascending (a text-keyed table gives none). Always true.
    bool EnumKey(std::vector<int64_t>& vecKey) const;

    // The row key: a for a single key, a * 2^32 + b for a double key.
    int64_t MakeIndex(int a, int b) const;

    // The archive a table's file is read from, in the writable path, and its password.
    static std::string GetArchivePath(CONST_TABLE_TYPE eType);
    static std::string GetArchivePassword(CONST_TABLE_TYPE eType);

private:
    bool SetTableType(CONST_TABLE_TYPE eType);
    void Clear();
    // Removes a byte-order mark, then splits the text into the header and the keyed rows.
    void LoadText(const char* pData, size_t nSize);
    void AddRow(ROW_DATA& vecCell);
    // The cells of one line, without its carriage returns.
    static void SplitCells(std::string_view line, ROW_DATA& vecCell);
    // Checks 1 to 4 of a cell read: a valid table, the column in range, the index kind of the
    // read, the column's type.
    bool CheckRead(int nAttr, CONST_TABLE_INDEX_TYPE eIndexType, FIELD_TYPE eFieldType) const;

    CONST_TABLE_TYPE m_eTableType = CONST_TABLE_TYPE_END;
    CONST_TABLE_INDEX_TYPE m_eIndexType = CONST_TABLE_INDEX_TYPE_none;
    const FIELD_INFO* m_pField = nullptr;
    ROW_DATA m_vecHeader;
    std::map<int64_t, ROW_DATA> m_mapData;
    std::map<std::string, ROW_DATA> m_mapDataStr;
    // What the rows were read from by the last Reload, so that the same bytes are not read again.
    bool m_bLoaded = false;
    size_t m_nLoadedDigest = 0;
    size_t m_nLoadedSize = 0;
};
