/*
 * Fills a type 101 message with a 24-byte body of zeros, and leaves a received one without effect
 * because its handler is empty.
 */
#include "Network/Login/MsgReqLogin.h"

#include <cstring>

static_assert(sizeof(CMsgReqLogin::MSG_Info) == 24, "101 body size");

CMsgReqLogin::CMsgReqLogin() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 101;
    m_head.usSize = 24;
}

CMsgReqLogin::~CMsgReqLogin() = default;

bool CMsgReqLogin::CreateEmpty() {
    memset(m_pInfo, 0, sizeof(MSG_Info));
    m_head.usType = 101;
    m_head.usSize = sizeof(MSG_Info);
    return true;
}

void CMsgReqLogin::Process() {}
