// Fuzz target of the table reader. The first byte picks the table (its description decides the
// key kind and the column types), the rest is the file. Every stored row is then read through
// every column with every kind of read, so a bad row shows as an over-read or a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ConstTable/ConstTable.h"
#include "base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (nSize < 1) return 0;
    CONST_TABLE_TYPE eType = static_cast<CONST_TABLE_TYPE>(pData[0] % CONST_TABLE_TYPE_END);
    ConstTable table;
    if (!table.InitFromData(eType, pData + 1, nSize - 1)) return 0;

    const CONST_TABLE_INFO& info = CONST_TABLE_INFOS[eType];
    std::vector<int64_t> vecKey;
    table.EnumKey(vecKey);
    size_t nTouched = 0;
    for (int64_t i64Key : vecKey) {
        int nKey1 = static_cast<int>(static_cast<uint64_t>(i64Key) >> 32);
        int nKey2 = static_cast<int>(static_cast<uint32_t>(i64Key));
        int nSingle = static_cast<int>(i64Key);
        table.IsExist(nSingle);
        table.IsExist(nKey1, nKey2);
        for (int nAttr = -1; nAttr <= info.nFieldCount; ++nAttr) {
            nTouched += static_cast<size_t>(table.GetData(nSingle, nAttr) & 1);
            nTouched += static_cast<size_t>(table.GetData(nKey1, nKey2, nAttr) & 1);
            for (const char* psz : {table.GetStr(nSingle, nAttr), table.GetStr(nKey1, nKey2, nAttr)})
                if (psz) nTouched += std::string(psz).size();
        }
    }
    // The text-keyed table: read the first cells of the file's lines as keys.
    if (info.eIndexType == CONST_TABLE_INDEX_TYPE_single_str) {
        std::string strText(reinterpret_cast<const char*>(pData + 1), nSize - 1);
        size_t nPos = 0;
        while (nPos < strText.size()) {
            size_t nEnd = strText.find_first_of(",\n", nPos);
            std::string strKey = strText.substr(nPos, nEnd == std::string::npos ? std::string::npos : nEnd - nPos);
            for (int nAttr = -1; nAttr <= info.nFieldCount; ++nAttr) {
                table.IsExist(strKey);
                nTouched += static_cast<size_t>(table.GetData(strKey, nAttr) & 1);
                if (const char* psz = table.GetStr(strKey, nAttr)) nTouched += std::string(psz).size();
            }
            if (nEnd == std::string::npos) break;
            nPos = strText.find('\n', nEnd);
            if (nPos == std::string::npos) break;
            ++nPos;
        }
    }
    for (const std::string& strCell : table.GetHeader()) nTouched += strCell.size();
    return nTouched == SIZE_MAX ? 1 : 0;
}
