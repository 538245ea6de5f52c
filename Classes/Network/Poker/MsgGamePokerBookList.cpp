/*
 * Passes the card counts of a server list to PokerMgr, one updateBookData() call per record.
 */
#include "Network/Poker/MsgGamePokerBookList.h"

#include "Mgr/PokerMgr.h"
#include "Network/Common/MsgListCount.h"

static_assert(sizeof(CMsgGamePokerBookList::BOOK_INFO) == 8, "5202 record size");
static_assert(sizeof(CMsgGamePokerBookList::MSG_Info) <= MAX_NETPACKSIZE, "5202 fits the buffer");

CMsgGamePokerBookList::CMsgGamePokerBookList() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5202;
    // The two 16-bit fields ahead of the records: a body with an empty list.
    m_head.usSize = 4;
}

CMsgGamePokerBookList::~CMsgGamePokerBookList() = default;

void CMsgGamePokerBookList::Process() {
    if (m_pInfo->sAction != 1 && m_pInfo->sAction != 2) return;
    // The loop bound comes from GetListCount(), which weighs sCount against the message with
    // records of 8 bytes starting at offset 4.
    const unsigned nCount = GetListCount(*this, offsetof(MSG_Info, stBook), sizeof(BOOK_INFO), m_pInfo->sCount);
    for (unsigned i = 0; i < nCount; ++i)
        PokerMgr::getInstance()->updateBookData(m_pInfo->stBook[i].idPokerType, m_pInfo->stBook[i].nCount);
}
