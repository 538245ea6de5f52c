/*
 * Bounds the record count a received message claims by what its body can hold, so that list
 * handlers can index records up to the result.
 */
#include "Network/Common/MsgListCount.h"

#include <climits>

#include "Global/Check.h"

unsigned GetListCount(const CNetMsg& msg, size_t nOffset, size_t nRecordSize, int64_t i64Count) {
    if (i64Count <= 0) {
        if (i64Count < 0)
            LOG_MSG("type[%d] negative record count[%lld]", msg.GetType(), static_cast<long long>(i64Count));
        return 0;
    }
    // Capped before the cast, which would otherwise wrap: 4294967297 would turn into 1.
    const unsigned nClaimed = i64Count > UINT_MAX ? UINT_MAX : static_cast<unsigned>(i64Count);
    const unsigned nFit = msg.GetFitCount(static_cast<unsigned>(nOffset), static_cast<unsigned>(nRecordSize), nClaimed);
    if (nFit < nClaimed)
        LOG_MSG("type[%d] record count[%u] but the body size[%d] holds [%u]", msg.GetType(), nClaimed, msg.GetSize(),
                nFit);
    return nFit;
}
