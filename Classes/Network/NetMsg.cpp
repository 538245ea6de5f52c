/*
 * Holds one message as a head and a fixed buffer, and makes received ones from raw bytes.
 * CreateMsg() checks the input, has RegisterMsg() pick the class, then copies the body in through
 * Create(); Process() of the derived class comes after that. The size in the head is what the list
 * and append helpers measure against.
 */
#include "Network/NetMsg.h"

#include <cstring>

#include "Global/Check.h"

CNetMsg::CNetMsg() { Init(); }

CNetMsg::~CNetMsg() = default;

char* CNetMsg::GetBufferData() { return m_bufMsg; }

unsigned short CNetMsg::GetSize() const { return m_head.usSize; }

unsigned short CNetMsg::GetType() const { return m_head.usType; }

const char* CNetMsg::GetHead() const { return reinterpret_cast<const char*>(&m_head); }

void CNetMsg::Init() {
    memset(m_bufMsg, 0, sizeof(m_bufMsg));
    m_head.usSize = 0;
    m_head.usType = 0;
}

bool CNetMsg::IsVaild() const { return GetType() != 0; }

bool CNetMsg::Create(const char* pBody, unsigned short usSize, unsigned short usType) {
    if (!pBody) return false;
    CHECKF(usSize <= MAX_NETPACKSIZE);
    m_head.usType = usType;
    m_head.usSize = usSize;
    memcpy(m_bufMsg, pBody, usSize);
    return true;
}

void CNetMsg::Process() { LOG_MSG("CNetMsg::Process type[%d] size[%d]", GetType(), GetSize()); }

void CNetMsg::Process(void*) {}

CNetMsg* CNetMsg::CreateMsg(int nSize, unsigned short usType, const char* pBody) {
    // The cast turns a negative size into a huge one, so -1 fails the same test as 1025.
    if (usType == 0 || !pBody || static_cast<unsigned>(nSize) > MAX_NETPACKSIZE) return nullptr;
    CNetMsg* pMsg = RegisterMsg(usType);
    if (!pMsg) return nullptr;
    if (!pMsg->Create(pBody, static_cast<unsigned short>(nSize), usType)) {
        delete pMsg;
        return nullptr;
    }
    return pMsg;
}

unsigned CNetMsg::GetFitCount(unsigned nOffset, unsigned nRecordSize, unsigned nCount) const {
    unsigned nBody = GetSize() < MAX_NETPACKSIZE ? GetSize() : MAX_NETPACKSIZE;
    if (nRecordSize == 0 || nOffset >= nBody) return 0;
    // A 100-byte body with 24-byte records from offset 4 fits (100 - 4) / 24 = 4; a stated count
    // of 10 gives 4, a count of 3 stays 3.
    unsigned nFit = (nBody - nOffset) / nRecordSize;
    return nCount < nFit ? nCount : nFit;
}

std::string CNetMsg::GetFixedText(const char* pText, size_t nSize) {
    if (!pText) return std::string();
    return std::string(pText, strnlen(pText, nSize));
}

bool CNetMsg::AppendBody(const void* pData, size_t nLen) {
    CHECKF(pData || nLen == 0);
    // The bound is exclusive: at size 1000, 7 more bytes are taken and 8 are refused.
    if (GetSize() + nLen >= MAX_CS_NETPACKSIZE) return false;
    if (nLen > 0) memcpy(m_bufMsg + GetSize(), pData, nLen);
    m_head.usSize = static_cast<uint16_t>(GetSize() + nLen);
    return true;
}
