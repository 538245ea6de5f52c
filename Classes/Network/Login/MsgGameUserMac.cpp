/*
 * Builds the 5104 message, which sends a device code in a fixed 64-byte field.
 */
#include "Network/Login/MsgGameUserMac.h"

#include <cstring>

#include "Global/TextHelper.h"

static_assert(sizeof(CMsgGameUserMac::MSG_Info) == 64, "5104 body size");

CMsgGameUserMac::CMsgGameUserMac() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5104;
    m_head.usSize = 64;
}

CMsgGameUserMac::~CMsgGameUserMac() = default;

bool CMsgGameUserMac::CreateGmMac(const std::string& strCode) {
    // Without this, bytes of a longer earlier code could remain behind a shorter one.
    memset(m_pInfo, 0, sizeof(MSG_Info));
    SafeCopy(m_pInfo->szMac, strCode.c_str(), sizeof(m_pInfo->szMac));
    m_head.usType = 5104;
    m_head.usSize = sizeof(MSG_Info);
    return true;
}
