/*
 * Turns comma-separated table files, read from zip archives in the writable path or handed over as
 * bytes, into rows that can be looked up by one number, two numbers or a text. Loading cuts the
 * text into lines and cells, copies the cells into one shared buffer, notes one index entry per
 * row and sorts the entries at the end. Rows and the buffer are tied together by offsets, so they
 * are filled and cleared as a unit. Lookups check the table's declared index and column type
 * first, then search the sorted entries, so they depend on loading having run to its last step.
 */
#include "ConstTable/ConstTable.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <utility>

#include "Global/Check.h"
#include "Global/TextHelper.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"

using namespace engine;

namespace {

// Most lines a file is split into, and most cells a line is split into (each plus one).
constexpr int kMaxLines = 10000;
constexpr int kMaxCells = 100;

// The standard decimal conversions: leading blanks and a sign allowed, reading stops at the
// first non-digit, 0 without a digit. Out-of-range values saturate instead of overflowing.
int64_t TextToInt64(const char* psz) { return std::strtoll(psz, nullptr, 10); }
// Keeps the low 32 bits of the 64-bit result: "4294967297" gives 1, and a number too long even for
// 64 bits saturates first and then gives -1.
int TextToInt(const char* psz) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(TextToInt64(psz)))); }

// Reads one member of a password zip whole; false when nothing comes back.
bool ReadArchiveMember(const std::string& strArchive, const std::string& strMember, const std::string& strPassword,
                       std::vector<unsigned char>& vecOut) {
    return FileUtils::getInstance()->getFileDataFromZip(strArchive, strMember, strPassword, vecOut);
}

}  // namespace

// The server list has an archive of its own and the other tables share one. GetArchivePassword
// chooses by the same test, and the two must stay in step or an archive is opened with the other's
// password.
std::string ConstTable::GetArchivePath(CONST_TABLE_TYPE eType) {
    return FileUtils::getInstance()->getWritablePath() +
           (eType == CONST_TABLE_TYPE_server_list ? CONST_TABLE_ARCHIVE_SERVER : CONST_TABLE_ARCHIVE_CONFIG);
}

std::string ConstTable::GetArchivePassword(CONST_TABLE_TYPE eType) {
    DeploySettings* pSettings = DeploySettings::getInstance();
    // The settings ship beside the packaged files; the first table read loads them when start-up
    // has not.
    if (!pSettings->isLoaded()) pSettings->load(FileUtils::getInstance()->fullPathForFilename("deploy.json"));
    return eType == CONST_TABLE_TYPE_server_list ? pSettings->getServerArchivePassword()
                                                 : pSettings->getConfigArchivePassword();
}

// The range test comes first because eType then indexes CONST_TABLE_INFOS. Members are set only
// after both checks, so a refused type leaves the object on its former table.
bool ConstTable::SetTableType(CONST_TABLE_TYPE eType) {
    CHECKF(eType >= CONST_TABLE_TYPE_BEGIN && eType < CONST_TABLE_TYPE_END);
    CONST_TABLE_INDEX_TYPE indexType = CONST_TABLE_INFOS[eType].eIndexType;
    CHECKF(indexType != CONST_TABLE_INDEX_TYPE_none);
    m_eTableType = eType;
    m_eIndexType = indexType;
    m_pField = CONST_TABLE_INFOS[eType].pField;
    return true;
}

bool ConstTable::Init(CONST_TABLE_TYPE eType) {
    if (!this->SetTableType(eType)) return false;
    return this->Reload();
}

// The cells are copied, so the caller may release pData afterwards. Null data gives an empty table
// and still returns true. m_bLoaded stays false here, which makes a later Reload read the archive
// in full instead of taking these rows for its own.
bool ConstTable::InitFromData(CONST_TABLE_TYPE eType, const void* pData, size_t nSize) {
    if (!this->SetTableType(eType)) return false;
    this->Clear();
    this->LoadText(static_cast<const char*>(pData), pData ? nSize : 0);
    return true;
}

bool ConstTable::IsVaild() const {
    return m_eTableType >= CONST_TABLE_TYPE_BEGIN && m_eTableType < CONST_TABLE_TYPE_END &&
           m_eIndexType != CONST_TABLE_INDEX_TYPE_none && m_pField != nullptr;
}

// The keys of m_mapDataStr are views into m_strCells, so both must go together. The stored digest
// and size may stay, since Reload ignores them while m_bLoaded is false.
void ConstTable::Clear() {
    m_bLoaded = false;
    m_vecHeader.clear();
    m_strCells.clear();
    m_vecCellAt.clear();
    m_mapData.entries.clear();
    m_mapDataStr.entries.clear();
    m_vecTextKeyAt.clear();
}

// The archive is read before anything is cleared, so that unchanged bytes can leave the rows, and
// the pointers GetStr has given out, as they are. With changed bytes those pointers are no longer
// valid.
bool ConstTable::Reload() {
    CHECKF(this->IsVaild());

    const char* pszFileName = CONST_TABLE_INFOS[m_eTableType].szFileName;
    std::string strArchive = GetArchivePath(m_eTableType);
    std::vector<unsigned char> vecData;
    bool zipBuffer = ReadArchiveMember(strArchive, pszFileName, GetArchivePassword(m_eTableType), vecData);
    // The same bytes as the rows held (start-up reads every table again once the resource check
    // is done, and mostly nothing has changed): kept as they are.
    const size_t nDigest =
        std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(vecData.data()), vecData.size()));
    if (zipBuffer && m_bLoaded && nDigest == m_nLoadedDigest && vecData.size() == m_nLoadedSize) return true;

    this->Clear();
    LOG_MSG("const table[%s] loading...", pszFileName);
    // Tested after Clear: a failed read leaves an empty table, not the old rows, and the next
    // Reload tries again in full.
    CHECKF(zipBuffer);

    LOG_MSG("const table[%s], size[%d], path[%s] loaded", pszFileName, static_cast<int>(vecData.size()),
            strArchive.c_str());
    this->LoadText(reinterpret_cast<const char*>(vecData.data()), vecData.size());
    m_bLoaded = true;
    m_nLoadedDigest = nDigest;
    m_nLoadedSize = vecData.size();
    return true;
}

void ConstTable::LoadText(const char* pData, size_t nSize) {
    std::string_view text(pData ? pData : "", pData ? nSize : 0);
    // Without this the byte-order mark would become part of the first header cell.
    if (text.size() > 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // The cells' texts take about what the file does.
    m_strCells.reserve(text.size() + text.size() / 4);

    // Lines and cells are cut out of the text in place: only the cells kept are copied. At most
    // kMaxLines + 1 lines and kMaxCells + 1 cells a line, as the text splitter gives them.
    std::vector<std::string_view> vecCell;
    vecCell.reserve(static_cast<size_t>(CONST_TABLE_INFOS[m_eTableType].nFieldCount) + 1);
    size_t nPos = 0;
    // The position may equal the text size once: for "a\n" the second pass finds an empty last
    // line, which is skipped. Setting it to size + 1 is what ends the loop.
    for (int nLine = 0; nPos <= text.size(); ++nLine) {
        const size_t nFound = text.find('\n', nPos);
        const std::string_view line =
            text.substr(nPos, nFound == std::string_view::npos ? std::string_view::npos : nFound - nPos);
        nPos = nFound == std::string_view::npos ? text.size() + 1 : nFound + 1;
        // nLine counts from 0, so the piece numbered 10000 is the 10001st; it is still parsed
        // below before the loop ends.
        if (nLine >= kMaxLines) {
            LOG_MSG("DEAD_LOCK_BREAK");
            LOG_MSG("ConstTableFile[%s] cut after %d lines", CONST_TABLE_INFOS[m_eTableType].szFileName, kMaxLines + 1);
            nPos = text.size() + 1;  // this piece is the last one
        }
        // Skipped lines still count in nLine, so a file whose first line is empty has no header
        // and its second line is read as a row. A blank line ending in "\r\n" is not empty here:
        // it arrives as the single cell "\r", which AddRow refuses when the table has more than
        // one column.
        if (line.empty()) continue;
        vecCell.clear();
        SplitCells(line, vecCell);
        // The first line of the file, when not empty, is the header.
        if (nLine == 0) {
            for (std::string_view cell : vecCell) {
                m_vecHeader.emplace_back();
                for (char c : cell)
                    if (c != '\r') m_vecHeader.back().push_back(c);
            }
            continue;
        }
        this->AddRow(vecCell);
    }
    // Must follow the last AddRow, because it takes views into the buffer that further appending
    // could move.
    this->BuildIndex();
}

// Every comma separates; quotes have no special meaning. "1,,x," gives four cells: "1", "", "x"
// and "". The results point into the line and last only as long as its text.
void ConstTable::SplitCells(std::string_view line, std::vector<std::string_view>& vecCell) {
    size_t nPos = 0;
    for (int nCell = 0; nPos <= line.size(); ++nCell) {
        const size_t nFound = line.find(',', nPos);
        vecCell.push_back(line.substr(nPos, nFound == std::string_view::npos ? std::string_view::npos : nFound - nPos));
        // Reached after the cell with nCell 100, the 101st, has been added; what follows on the
        // line is dropped.
        if (nCell + 1 > kMaxCells) {
            LOG_MSG("DEAD_LOCK_BREAK");
            return;
        }
        if (nFound == std::string_view::npos) return;
        nPos = nFound + 1;
    }
}

// Returns an offset, not a pointer, because the buffer may be reallocated while it grows. The
// cells "7" and "ab" are stored as 7, NUL, a, b, NUL with offsets 0 and 2. The NUL lets a cell be
// converted or returned as a C string without copying.
uint32_t ConstTable::KeepCell(std::string_view cell) {
    const uint32_t nAt = static_cast<uint32_t>(m_strCells.size());
    // Carriage returns are dropped wherever they stand.
    if (cell.find('\r') == std::string_view::npos) {
        m_strCells.append(cell);
    } else {
        for (char c : cell)
            if (c != '\r') m_strCells.push_back(c);
    }
    m_strCells.push_back('\0');
    return nAt;
}

void ConstTable::AddRow(const std::vector<std::string_view>& vecCell) {
    const CONST_TABLE_INFO& info = CONST_TABLE_INFOS[m_eTableType];
    int nCell = static_cast<int>(vecCell.size());
    // Logged for too many and for too few cells alike, but only a short row is dropped. Extra
    // cells are kept, though CheckRead never lets a column beyond nFieldCount be read.
    if (nCell != info.nFieldCount) LOG_MSG("ConstTableFile[%s] check extra ,", info.szFileName);
    if (nCell < info.nFieldCount || m_eIndexType == CONST_TABLE_INDEX_TYPE_none) return;

    Row row;
    // Taken before the cells are added, so that it marks the row's first entry in m_vecCellAt. The
    // keys below are read back through it, after the cells are stored.
    row.nFirst = static_cast<uint32_t>(m_vecCellAt.size());
    row.nCount = static_cast<uint32_t>(nCell);
    for (std::string_view cell : vecCell) m_vecCellAt.push_back(KeepCell(cell));
    auto cellAt = [&](int nColumn) { return m_vecCellAt[row.nFirst + static_cast<uint32_t>(nColumn)]; };
    auto cellText = [&](int nColumn) { return m_strCells.c_str() + cellAt(nColumn); };
    switch (m_eIndexType) {
        // A key cell without a number counts as key 0, so several such rows collide and the last
        // one stays.
        case CONST_TABLE_INDEX_TYPE_single:
            m_mapData.entries.emplace_back(this->MakeIndex(TextToInt(cellText(info.nKeyColumn1)), 0), row);
            break;
        case CONST_TABLE_INDEX_TYPE_double:
            m_mapData.entries.emplace_back(
                this->MakeIndex(TextToInt(cellText(info.nKeyColumn1)), TextToInt(cellText(info.nKeyColumn2))), row);
            break;
        case CONST_TABLE_INDEX_TYPE_single_str:
            // Views are made once the buffer has stopped growing.
            m_vecTextKeyAt.emplace_back(cellAt(info.nKeyColumn1), row);
            break;
        case CONST_TABLE_INDEX_TYPE_none:
            break;
    }
}

// Must run before find. Keys 5, 3, 5 with rows A, B, C sort to 3B, 5A, 5C and end as 3B, 5C. The
// stable sort matters: without it, which of two equal keys comes last would be open.
template <class KEY>
void ConstTable::Index<KEY>::settle() {
    // Sorted by key, and by order of addition within a key: the last of a key is kept.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    size_t nOut = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i + 1 < entries.size() && entries[i + 1].first == entries[i].first) continue;
        // nOut never passes i, so compacting in place overwrites no entry still to be read.
        entries[nOut++] = entries[i];
    }
    entries.resize(nOut);
}

// Binary search over settled entries. lower_bound gives the first entry not below the key, so the
// equality test is needed to tell a hit from the next larger key.
template <class KEY>
const typename ConstTable::Index<KEY>::Entry* ConstTable::Index<KEY>::find(const KEY& key) const {
    auto iter = std::lower_bound(entries.begin(), entries.end(), key,
                                 [](const Entry& e, const KEY& k) { return e.first < k; });
    return iter == entries.end() || iter->first != key ? nullptr : &*iter;
}

// From here until the next Clear nothing may be appended to m_strCells, or the text keys could be
// left pointing at released memory.
void ConstTable::BuildIndex() {
    m_mapDataStr.entries.reserve(m_vecTextKeyAt.size());
    for (const auto& keyAt : m_vecTextKeyAt)
        m_mapDataStr.entries.emplace_back(std::string_view(m_strCells.c_str() + keyAt.first), keyAt.second);
    m_vecTextKeyAt.clear();
    m_mapData.settle();
    m_mapDataStr.settle();
}

// The last check of every cell read: the row holds the column.
template <class ITER>
const char* ConstTable::CellOf(ITER iter, size_t nAttr) const {
    CHECKF(nAttr < iter->second.size());
    return m_strCells.c_str() + m_vecCellAt[iter->second.nFirst + nAttr];
}

// Different pairs give different keys, negative ones included: (1, 2) gives 4294967298 and (1, -1)
// gives 4294967295. For the other index types b is ignored.
int64_t ConstTable::MakeIndex(int a, int b) const {
    if (m_eIndexType != CONST_TABLE_INDEX_TYPE_double) return a;
    // a * 2^32 + b, wrapping like the signed sum would (no overflow trap on (INT_MIN, -1)).
    uint64_t u =
        (static_cast<uint64_t>(static_cast<int64_t>(a)) << 32) + static_cast<uint64_t>(static_cast<int64_t>(b));
    return static_cast<int64_t>(u);
}

// Refuses a GetData or GetStr overload that does not fit the table, so a wrong call fails instead
// of searching an index that was never filled. The column range is tested before m_pField is
// indexed with it.
bool ConstTable::CheckRead(int nAttr, CONST_TABLE_INDEX_TYPE eIndexType, FIELD_TYPE eFieldType) const {
    CHECKF(this->IsVaild());
    CHECKF(nAttr >= 0 && nAttr < CONST_TABLE_INFOS[m_eTableType].nFieldCount);
    switch (eIndexType) {
        case CONST_TABLE_INDEX_TYPE_single:
            CHECKF(CONST_TABLE_INDEX_TYPE_single == CONST_TABLE_INFOS[m_eTableType].eIndexType);
            break;
        case CONST_TABLE_INDEX_TYPE_double:
            CHECKF(CONST_TABLE_INDEX_TYPE_double == CONST_TABLE_INFOS[m_eTableType].eIndexType);
            break;
        case CONST_TABLE_INDEX_TYPE_single_str:
            CHECKF(CONST_TABLE_INDEX_TYPE_single_str == CONST_TABLE_INFOS[m_eTableType].eIndexType);
            break;
        case CONST_TABLE_INDEX_TYPE_none:
            return false;
    }
    if (eFieldType == FIELD_TYPE_int) {
        CHECKF(m_pField[nAttr].eFieldType == FIELD_TYPE_int);
    } else {
        CHECKF(m_pField[nAttr].eFieldType == FIELD_TYPE_str);
    }
    return true;
}

// Validity is checked first because the table type indexes CONST_TABLE_INFOS on the next line.
bool ConstTable::IsExist(int nKey) const {
    CHECKF(this->IsVaild());
    CHECKF(CONST_TABLE_INDEX_TYPE_single == CONST_TABLE_INFOS[m_eTableType].eIndexType);
    return m_mapData.count(this->MakeIndex(nKey, 0)) > 0;
}

bool ConstTable::IsExist(int nKey1, int nKey2) const {
    CHECKF(this->IsVaild());
    CHECKF(CONST_TABLE_INDEX_TYPE_double == CONST_TABLE_INFOS[m_eTableType].eIndexType);
    return m_mapData.count(this->MakeIndex(nKey1, nKey2)) > 0;
}

bool ConstTable::IsExist(const std::string& strKey) const {
    CHECKF(this->IsVaild());
    CHECKF(CONST_TABLE_INDEX_TYPE_single_str == CONST_TABLE_INFOS[m_eTableType].eIndexType);
    return m_mapDataStr.count(strKey) > 0;
}

// Cell values are read as 64-bit numbers, unlike keys, which are cut to 32. A result of 0 may mean
// a missing key, a refused read or a cell holding 0 or no number; IsExist tells a missing key
// apart.
int64_t ConstTable::GetData(int nKey, int nAttr) const {
    if (!this->CheckRead(nAttr, CONST_TABLE_INDEX_TYPE_single, FIELD_TYPE_int)) return 0;
    auto iter = m_mapData.find(this->MakeIndex(nKey, 0));
    IF_NOT(iter != m_mapData.end()) return 0;
    const char* pszCell = CellOf(iter, static_cast<size_t>(nAttr));
    return pszCell ? TextToInt64(pszCell) : 0;
}

int64_t ConstTable::GetData(int nKey1, int nKey2, int nAttr) const {
    if (!this->CheckRead(nAttr, CONST_TABLE_INDEX_TYPE_double, FIELD_TYPE_int)) return 0;
    auto iter = m_mapData.find(this->MakeIndex(nKey1, nKey2));
    CHECKF(iter != m_mapData.end());
    const char* pszCell = CellOf(iter, static_cast<size_t>(nAttr));
    return pszCell ? TextToInt64(pszCell) : 0;
}

int64_t ConstTable::GetData(const std::string& strKey, int nAttr) const {
    if (!this->CheckRead(nAttr, CONST_TABLE_INDEX_TYPE_single_str, FIELD_TYPE_int)) return 0;
    auto iter = m_mapDataStr.find(strKey);
    CHECKF(iter != m_mapDataStr.end());
    const char* pszCell = CellOf(iter, static_cast<size_t>(nAttr));
    return pszCell ? TextToInt64(pszCell) : 0;
}

// The pointer leads into the table's own buffer and holds until the rows are cleared, so callers
// that keep the text longer must copy it. An empty cell gives "", while null means a missing key
// or a refused read.
const char* ConstTable::GetStr(int nKey, int nAttr) const {
    if (!this->CheckRead(nAttr, CONST_TABLE_INDEX_TYPE_single, FIELD_TYPE_str)) return nullptr;
    auto iter = m_mapData.find(this->MakeIndex(nKey, 0));
    CHECKF(iter != m_mapData.end());
    return CellOf(iter, static_cast<size_t>(nAttr));
}

const char* ConstTable::GetStr(int nKey1, int nKey2, int nAttr) const {
    if (!this->CheckRead(nAttr, CONST_TABLE_INDEX_TYPE_double, FIELD_TYPE_str)) return nullptr;
    auto iter = m_mapData.find(this->MakeIndex(nKey1, nKey2));
    CHECKF(iter != m_mapData.end());
    return CellOf(iter, static_cast<size_t>(nAttr));
}

const char* ConstTable::GetStr(const std::string& strKey, int nAttr) const {
    if (!this->CheckRead(nAttr, CONST_TABLE_INDEX_TYPE_single_str, FIELD_TYPE_str)) return nullptr;
    auto iter = m_mapDataStr.find(strKey);
    CHECKF(iter != m_mapDataStr.end());
    return CellOf(iter, static_cast<size_t>(nAttr));
}

// Keys come out in ascending order without duplicates, as settle left them. For a two-number table
// they are MakeIndex results: 4294967295 has -1 in its low 32 bits, and taking that away leaves 1
// * 2^32, so the pair is (1, -1). A table with text keys gives an empty list and still true.
bool ConstTable::EnumKey(std::vector<int64_t>& vecKey) const {
    vecKey.clear();
    vecKey.reserve(m_mapData.size());
    for (const auto& kv : m_mapData.entries) vecKey.push_back(kv.first);
    return true;
}
