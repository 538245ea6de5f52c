/*
 * Keeps one loaded ConstTable per table type in a map and answers a read by finding the table
 * there and passing the row keys and column on to it. Init() fills the map and installs the text
 * reader, Reload() refreshes an entry or tries a missing one again, and the lookups leave the map
 * unchanged. A type whose load failed has no entry, so the lookups test for that before they touch
 * a table. The config, text and server helpers are built on these same lookups.
 */
#include "ConstTable/ConstTableMgr.h"

#include <algorithm>
#include <functional>

#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/RandHelper.h"
#include "Global/TimeHelper.h"
#include "Sdk/SdkSupport.h"
#include "files/ZipArchive.h"

namespace {
// Null until the first getInstance() and again after destroyInstance().
ConstTableMgr* g_pConstTableMgr = nullptr;

// Columns the registry reads itself.
constexpr int kConfigData = 1;      // config.csv `data`
constexpr int kConfigTextText = 1;  // config_text.csv `text`
constexpr int kServerOpenTime = 5;  // server_list.csv `open_time`, YYMMDDHHMM
constexpr int kServerNew = 6;       // server_list.csv `new`
constexpr int kServerMask = 7;      // server_list.csv `mask`
}  // namespace

ConstTableMgr* ConstTableMgr::getInstance() {
    // The new registry is empty: until Init() has run, lookups find no table.
    if (!g_pConstTableMgr) g_pConstTableMgr = new ConstTableMgr();
    return g_pConstTableMgr;
}

void ConstTableMgr::destroyInstance() {
    if (!g_pConstTableMgr) return;
    // The installed reader calls getInstance(), so left in place it would let a later text read
    // create a new, empty registry.
    SetConfigTextReader(nullptr);
    delete g_pConstTableMgr;
    g_pConstTableMgr = nullptr;
}

bool ConstTableMgr::CreateTable(CONST_TABLE_TYPE eTableType) {
    std::unique_ptr<ConstTable> pTable(new ConstTable());
    // The table enters the map only after its Init() succeeded; on failure the unique_ptr deletes
    // it and the type stays without an entry.
    IF_NOT(pTable->Init(eTableType)) {
        LOG_MSG("ConstTable[%d] Init Failed!", static_cast<int>(eTableType));
        return false;
    }
    m_mapData[eTableType] = std::move(pTable);
    return true;
}

bool ConstTableMgr::Init() {
    // The text helpers read player-facing texts through the registry.
    SetConfigTextReader([](int nTextId) { return ConstTableMgr::getInstance()->GetConfigText(nTextId); });
    // Each archive is looked at on the disk once for all its tables.
    engine::ZipArchive::Hold hold;
    for (int i = CONST_TABLE_TYPE_BEGIN; i < CONST_TABLE_TYPE_END; ++i) {
        CONST_TABLE_TYPE eTableType = static_cast<CONST_TABLE_TYPE>(i);
        auto iter = m_mapData.find(eTableType);
        // One entry already present ends the whole call, so a second Init() stops at the first
        // loaded table and leaves the map as it was.
        CHECKF(iter == m_mapData.end());
        // The result is ignored on purpose: one bad table must not keep the later ones from
        // loading.
        this->CreateTable(eTableType);
    }
    return true;
}

bool ConstTableMgr::Reload(CONST_TABLE_TYPE eTableType) {
    auto iter = m_mapData.find(eTableType);
    if (iter == m_mapData.end()) return this->CreateTable(eTableType);
    return iter->second->Reload();
}

bool ConstTableMgr::ReloadAll() {
    engine::ZipArchive::Hold hold;
    // Single results are dropped, so a table that fails does not stop the ones after it.
    for (int i = CONST_TABLE_TYPE_BEGIN; i < CONST_TABLE_TYPE_END; ++i) this->Reload(static_cast<CONST_TABLE_TYPE>(i));
    return true;
}

// A missing table counts as a missing row, so callers such as GetConfigData() need no test of
// their own for the table.
bool ConstTableMgr::IsExistSingle(CONST_TABLE_TYPE eTableType, int nIndex) const {
    auto iter = m_mapData.find(eTableType);
    if (iter == m_mapData.end()) {
        LOG_MSG("ConstTableMgr::IsExistSingle eTableType[%d] nIndex[%d]", static_cast<int>(eTableType), nIndex);
        return false;
    }
    return iter->second->IsExist(nIndex);
}

bool ConstTableMgr::IsExistSingle(CONST_TABLE_TYPE eTableType, const std::string& strIndex) const {
    auto iter = m_mapData.find(eTableType);
    if (iter == m_mapData.end()) {
        LOG_MSG("ConstTableMgr::IsExistSingle eTableType[%d] strIndex[%s]", static_cast<int>(eTableType),
                strIndex.c_str());
        return false;
    }
    return iter->second->IsExist(strIndex);
}

bool ConstTableMgr::IsExistDouble(CONST_TABLE_TYPE eTableType, int nIndex1, int nIndex2) const {
    auto iter = m_mapData.find(eTableType);
    CHECKF(iter != m_mapData.end());
    return iter->second->IsExist(nIndex1, nIndex2);
}

int64_t ConstTableMgr::GetDataSingle(CONST_TABLE_TYPE eTableType, int nIndex, int nAttr) const {
    auto iter = m_mapData.find(eTableType);
    // The failure value 0 looks the same as a stored 0; a caller that must tell them apart asks
    // IsExistSingle() first.
    CHECKF(iter != m_mapData.end());
    return iter->second->GetData(nIndex, nAttr);
}

int64_t ConstTableMgr::GetDataSingle(CONST_TABLE_TYPE eTableType, const std::string& strIndex, int nAttr) const {
    auto iter = m_mapData.find(eTableType);
    CHECKF(iter != m_mapData.end());
    return iter->second->GetData(strIndex, nAttr);
}

int64_t ConstTableMgr::GetDataDouble(CONST_TABLE_TYPE eTableType, int nIndex1, int nIndex2, int nAttr) const {
    auto iter = m_mapData.find(eTableType);
    CHECKF(iter != m_mapData.end());
    return iter->second->GetData(nIndex1, nIndex2, nAttr);
}

std::string ConstTableMgr::GetStrSingle(CONST_TABLE_TYPE eTableType, int nIndex, int nAttr) const {
    auto iter = m_mapData.find(eTableType);
    IF_OK(iter != m_mapData.end()) {
        const char* pszText = iter->second->GetStr(nIndex, nAttr);
        // The table reports a failed read as null, which must not reach the std::string
        // constructor.
        if (pszText) return pszText;
    }
    return "";
}

std::string ConstTableMgr::GetStrSingle(CONST_TABLE_TYPE eTableType, const std::string& strIndex, int nAttr) const {
    auto iter = m_mapData.find(eTableType);
    IF_OK(iter != m_mapData.end()) {
        const char* pszText = iter->second->GetStr(strIndex, nAttr);
        if (pszText) return pszText;
    }
    return "";
}

std::string ConstTableMgr::GetStrDouble(CONST_TABLE_TYPE eTableType, int nIndex1, int nIndex2, int nAttr) const {
    auto iter = m_mapData.find(eTableType);
    IF_OK(iter != m_mapData.end()) {
        const char* pszText = iter->second->GetStr(nIndex1, nIndex2, nAttr);
        if (pszText) return pszText;
    }
    return "";
}

bool ConstTableMgr::EnumKey(CONST_TABLE_TYPE eTableType, std::vector<int64_t>& vecKey) const {
    auto iter = m_mapData.find(eTableType);
    // The keys of a double-key table come out packed in 64 bits each; ResolveDoubleKey() splits
    // them.
    CHECKF(iter != m_mapData.end());
    return iter->second->EnumKey(vecKey);
}

// Keys 3 and 7 are packed as 3 * 2^32 + 7 = 12884901895: the shift gives back 3 and the cut to 32
// bits gives 7. Each half passes through uint32_t, so a half of 0xFFFFFFFF comes back as -1.
void ConstTableMgr::ResolveDoubleKey(int64_t i64Key, int& nKey1, int& nKey2) {
    uint64_t u = static_cast<uint64_t>(i64Key);
    nKey1 = static_cast<int>(static_cast<uint32_t>(u >> 32));
    nKey2 = static_cast<int>(static_cast<uint32_t>(u));
}

int ConstTableMgr::GetConfigData(int eType, int nDefault) const {
    if (!this->IsExistSingle(CONST_TABLE_TYPE_config, eType)) {
        LOG_MSG("ConfigData %d not config! nDefault[%d]", eType, nDefault);
        return nDefault;
    }
    // The low 32 bits of the value.
    return static_cast<int>(static_cast<uint32_t>(this->GetDataSingle(CONST_TABLE_TYPE_config, eType, kConfigData)));
}

std::string ConstTableMgr::GetConfigText(int eId) const {
    if (!this->IsExistSingle(CONST_TABLE_TYPE_config_text, eId)) {
        LOG_MSG("ConfigText %d not config!", eId);
        // The same marker that ReadConfigText() gives without a reader, so a missing text looks
        // alike on both paths.
        return "ConfigText[" + std::to_string(eId) + "] NotConfig";
    }
    // With the row present but its text unreadable, the result is "" and not the marker.
    return this->GetStrSingle(CONST_TABLE_TYPE_config_text, eId, kConfigTextText);
}

std::string ConstTableMgr::GetUrl(int eType) const { return SdkSupport::getInstance()->GetUrl(eType); }

bool ConstTableMgr::IsNewServer(unsigned idServer) const {
    // An id that is not in the list counts as not new.
    CHECKF(this->IsExistSingle(CONST_TABLE_TYPE_server_list, idServer));
    // A set flag decides alone; the opening time matters only without it.
    if (this->GetDataSingle(CONST_TABLE_TYPE_server_list, idServer, kServerNew) != 0) return true;
    // Opened today: the same YYMMDD.
    unsigned unOpenTime =
        static_cast<uint32_t>(this->GetDataSingle(CONST_TABLE_TYPE_server_list, idServer, kServerOpenTime));
    // Dividing by 10000 drops HHMM: 2403151830 becomes 240315. Such a value is above the signed
    // 32-bit maximum, which is why it is held unsigned.
    return TimeGet(2) / 10000 == unOpenTime / 10000;
}

int ConstTableMgr::GetNewestServerID() const {
    std::vector<int64_t> vec;
    CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_server_list, vec));
    // Descending order makes vecAllowed.front() the highest allowed id: with ids 1, 2, 3 where 3
    // is refused and none is new, the list is 2, 1 and the result 2.
    std::sort(vec.begin(), vec.end(), std::greater<int64_t>());

    std::vector<int> vecAllowed, vecNew;
    for (int64_t i64Id : vec) {
        int idServer = static_cast<int>(i64Id);
        int64_t i64Mask = this->GetDataSingle(CONST_TABLE_TYPE_server_list, idServer, kServerMask);
        // This test comes before both lists, so neither the random pick nor the fallback can name
        // a refused server.
        if (!SdkSupport::getInstance()->isCanLoginServer(i64Mask)) continue;
        vecAllowed.push_back(idServer);
        if (this->IsNewServer(static_cast<unsigned>(idServer))) vecNew.push_back(idServer);
    }
    // The emptiness test comes first, so the random index is drawn from at least one entry.
    if (!vecNew.empty()) return vecNew[RandGet(static_cast<int>(vecNew.size()), false)];
    return vecAllowed.empty() ? 0 : vecAllowed.front();
}
