#pragma once
// One data table in memory: read whole out of its archive, split into rows and cells, indexed by
// an integer key, a pair of integer keys or a text key, and read cell by cell with a type check.
// The cells' texts lie one after another in one buffer; rows are spans of cells and the index a
// sorted list of keys, so a load makes a handful of allocations, not one per cell.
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
    // A row: its cells are m_vecCellAt[nFirst, nFirst + nCount).
    struct Row {
        uint32_t nFirst = 0;
        uint32_t nCount = 0;
        size_t size() const { return nCount; }
    };
    // Rows by key, sorted, one per key; read as a map would be (find gives null for end()).
    template <class KEY>
    struct Index {
        typedef std::pair<KEY, Row> Entry;
        std::vector<Entry> entries;
        const Entry* find(const KEY& key) const;
        const Entry* end() const { return nullptr; }
        size_t count(const KEY& key) const { return find(key) ? 1 : 0; }
        size_t size() const { return entries.size(); }
        // Sorts by key; of entries with the same key the one added last stays.
        void settle();
    };
    bool SetTableType(CONST_TABLE_TYPE eType);
    void Clear();
    // Removes a byte-order mark, then splits the text into the header and the keyed rows.
    void LoadText(const char* pData, size_t nSize);
    // Keeps a row of cells (cut out of the text, carriage returns still in) under its key.
    void AddRow(const std::vector<std::string_view>& vecCell);
    // Sorts the keys once every row is in.
    void BuildIndex();
    // The cells of one line.
    static void SplitCells(std::string_view line, std::vector<std::string_view>& vecCell);
    // Appends a cell's text without its carriage returns; answers where it starts.
    uint32_t KeepCell(std::string_view cell);
    // The text of a found row's cell; null (logged) when the row has no such cell.
    template <class ITER>
    const char* CellOf(ITER iter, size_t nAttr) const;
    // Checks 1 to 4 of a cell read: a valid table, the column in range, the index kind of the
    // read, the column's type.
    bool CheckRead(int nAttr, CONST_TABLE_INDEX_TYPE eIndexType, FIELD_TYPE eFieldType) const;

    CONST_TABLE_TYPE m_eTableType = CONST_TABLE_TYPE_END;
    CONST_TABLE_INDEX_TYPE m_eIndexType = CONST_TABLE_INDEX_TYPE_none;
    const FIELD_INFO* m_pField = nullptr;
    ROW_DATA m_vecHeader;
    std::string m_strCells;              // every kept cell's text, each ended by a NUL
    std::vector<uint32_t> m_vecCellAt;   // where each kept cell starts in m_strCells
    Index<int64_t> m_mapData;
    Index<std::string_view> m_mapDataStr;  // views into m_strCells
    std::vector<std::pair<uint32_t, Row>> m_vecTextKeyAt;  // while loading: where each text key starts
    // What the rows were read from by the last Reload, so that the same bytes are not read again.
    bool m_bLoaded = false;
    size_t m_nLoadedDigest = 0;
    size_t m_nLoadedSize = 0;
};

