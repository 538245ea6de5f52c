/*
 * Keeps small values of the current login in two maps, one of integers and one of texts, under
 * numeric keys that other managers share. Reading an absent key gives 0 or an empty text and
 * creates nothing, so the existence tests can still tell absent from zero. The address of the
 * chosen server, the user-code search and the GM tests are worked out from these slots at each
 * call, so they follow a changed slot at once.
 */
#include "Mgr/LogicDataMgr.h"

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/TextHelper.h"

namespace {
LogicDataMgr* g_pLogicDataMgr = nullptr;

constexpr LOGIC_DATA kLogicServerId = 0;
constexpr int kServerListIp = 3;
constexpr int kServerListPort = 4;
constexpr size_t kUserCodeLength = 6;

// The UTF-8 characters of a text, each as its own piece (a stray byte counts as one).
std::vector<std::string> splitCharacters(const std::string& strText) {
    std::vector<std::string> vecChar;
    for (size_t i = 0; i < strText.size();) {
        // Bytes of the form 10xxxxxx continue a character and are joined to the byte before them.
        // The bytes 61 C3 A9 give two pieces, of one and two bytes. Starting at 1 keeps the outer
        // loop moving even on a stray byte.
        size_t n = 1;
        while (i + n < strText.size() && (static_cast<unsigned char>(strText[i + n]) & 0xC0) == 0x80) ++n;
        vecChar.push_back(strText.substr(i, n));
        i += n;
    }
    return vecChar;
}
}  // namespace

LogicDataMgr* LogicDataMgr::getInstance() {
    if (!g_pLogicDataMgr) g_pLogicDataMgr = new LogicDataMgr();
    return g_pLogicDataMgr;
}

void LogicDataMgr::destroyInstance() {
    delete g_pLogicDataMgr;
    g_pLogicDataMgr = nullptr;
}

LogicDataMgr::~LogicDataMgr() = default;

bool LogicDataMgr::IsExistMemoryData(LOGIC_DATA eKey) const { return m_mapData.count(eKey) != 0; }

int64_t LogicDataMgr::GetMemoryDataAttr(LOGIC_DATA eKey) const {
    auto it = m_mapData.find(eKey);
    return it == m_mapData.end() ? 0 : it->second;
}

bool LogicDataMgr::SetMemoryDataAttr(LOGIC_DATA eKey, int64_t i64Value) {
    // Zero under an absent key creates nothing, so the key still reads as absent.
    if (i64Value == 0 && !IsExistMemoryData(eKey)) return true;
    // A key that already exists is overwritten with 0 and goes on reading as present.
    m_mapData[eKey] = i64Value;
    return true;
}

bool LogicDataMgr::AddMemoryDataAttr(LOGIC_DATA eKey, int64_t i64Value) {
    // Unlike the setter, this creates the slot even when the sum is 0.
    m_mapData[eKey] = GetMemoryDataAttr(eKey) + i64Value;
    return true;
}

bool LogicDataMgr::DecMemoryDataAttr(LOGIC_DATA eKey, int64_t i64Value) {
    // An absent key counts as 0 and there is no floor: taking 5 from it stores -5.
    m_mapData[eKey] = GetMemoryDataAttr(eKey) - i64Value;
    return true;
}

bool LogicDataMgr::IsExistMemoryString(LOGIC_STRING eKey) const { return m_mapString.count(eKey) != 0; }

std::string LogicDataMgr::GetMemoryStringAttr(LOGIC_STRING eKey) const {
    auto it = m_mapString.find(eKey);
    return it == m_mapString.end() ? std::string() : it->second;
}

bool LogicDataMgr::SetMemoryStringAttr(LOGIC_STRING eKey, const std::string& strValue) {
    m_mapString[eKey] = strValue;
    return true;
}

CONNECT_STATUS LogicDataMgr::getConnectStatus() const { return m_eConnectStatus; }

void LogicDataMgr::setConnectStatus(CONNECT_STATUS eStatus) { m_eConnectStatus = eStatus; }

void LogicDataMgr::addLoginSnap(const USER_LOGIN_SNAP& stSnap) { m_vecLoginSnap.push_back(stSnap); }

bool LogicDataMgr::queryLoginSnap(int nIndex, USER_LOGIN_SNAP& stOut) const {
    // With two roles, 0 and 1 succeed while -1 and 2 answer false and leave stOut as it was.
    if (nIndex >= 0 && m_vecLoginSnap.size() > static_cast<size_t>(nIndex)) {
        stOut = m_vecLoginSnap[static_cast<size_t>(nIndex)];
        return true;
    }
    GAME_CHECK_LINE("IF_OK", "m_vecLoginSnap.size() > nIndex && nIndex >= 0");
    return false;
}

std::string LogicDataMgr::getLoginServerIp() const {
    // An unset slot reads as 0, so row 0 is then looked up.
    int idServer = static_cast<int>(GetMemoryDataAttr(kLogicServerId));
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    if (!pTables->IsExistSingle(CONST_TABLE_TYPE_server_list, idServer)) return std::string();
    return pTables->GetStrSingle(CONST_TABLE_TYPE_server_list, idServer, kServerListIp);
}

int LogicDataMgr::getLoginServerPort() const {
    int idServer = static_cast<int>(GetMemoryDataAttr(kLogicServerId));
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    if (!pTables->IsExistSingle(CONST_TABLE_TYPE_server_list, idServer)) return 0;
    return static_cast<int>(pTables->GetDataSingle(CONST_TABLE_TYPE_server_list, idServer, kServerListPort));
}

std::vector<std::string> LogicDataMgr::getUserCodeCharacters() const {
    std::vector<std::string> vecChar = splitCharacters(GetMemoryStringAttr(LOGIC_STRING_UserCode));
    // The length is counted in characters, not bytes. A code of another length becomes an empty
    // list, so callers need to test for emptiness only.
    if (vecChar.size() != kUserCodeLength) vecChar.clear();
    return vecChar;
}

std::string LogicDataMgr::getRegularUserCode() const {
    std::vector<std::string> vecChar = getUserCodeCharacters();
    if (vecChar.empty()) return std::string();
    std::string strPattern = vecChar[0];
    // The code ABC123 gives A.*B.*C.*1.*2.*3.
    for (size_t i = 1; i < vecChar.size(); ++i) strPattern += ".*" + vecChar[i];
    return strPattern;
}

bool LogicDataMgr::isUserCodeInText(const std::string& strText) const {
    std::string strUpper = strText;
    // Only the text is raised, not the code, so a match relies on the code being in upper case.
    // For ABC123 the text "a-b c1.23" becomes "A-B C1.23", which holds the pieces in order. Bytes
    // of multi-byte characters lie outside a..z and stay unchanged.
    for (char& c : strUpper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return FindPiecesInOrder(strUpper, getUserCodeCharacters());
}

bool LogicDataMgr::isGM() const {
    // Until the slot is set it reads 0, which is no GM. LoginMgr::loginFinish tests the same slot
    // for a value above 0, a wider condition than this one.
    int64_t level = GetMemoryDataAttr(103);
    return level == 1 || level == 2;
}

bool LogicDataMgr::isHiGM() const { return GetMemoryDataAttr(103) == 2; }
