#pragma once
#include <cstddef>
#include <cstdint>

#include "Network/NetMsg.h"

// How many records of a received list to read: the count the body gives, bounded by the whole
// records of nRecordSize bytes that lie inside the received body from nOffset on. A negative
// count reads none; a count the body cannot hold is logged and only the records that fit are
// read.
unsigned GetListCount(const CNetMsg& msg, size_t nOffset, size_t nRecordSize, int64_t i64Count);
