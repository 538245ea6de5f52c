#pragma once
#include <cstddef>
#include <cstdint>

#include "Network/NetMsg.h"

// How many records of a received list to read: the count the body gives, bounded by the whole
// records of nRecordSize bytes that lie inside the received body from nOffset on. A negative
// count reads none; a count the body cannot hold is logged and only the records that fit are
// read.
unsigned GetListCount(const CNetMsg& msg, size_t nOffset, size_t nRecordSize, int64_t i64Count);

#pragma pack(push, 1)
// The head of the lists the board and the mailbox exchange: action, record count, a flag that
// starts the list afresh, and a word not used.
struct MSG_LIST_HEAD {
    int16_t sAction;
    int16_t sCount;
    int16_t sClear;
    int16_t sReserved;
};
#pragma pack(pop)
static_assert(sizeof(MSG_LIST_HEAD) == 8, "MSG_LIST_HEAD is 8 bytes on the wire");
