#pragma once
// The smelting state as the server's furnace answers set it.
#include <cstdint>

#include "Classes/Network/MsgBody.h"

namespace testing_support {

// A 5008 answer of `sAction`: begin and end (UTC), recipe, ore and monster level.
inline void applySmelt(int16_t sAction, uint32_t unBegin, uint32_t unEnd, uint32_t unTemp, uint32_t unOre,
                       uint32_t unMonsterLev = 0) {
    msg_body::apply(5008, msg_body::Body().i16(sAction).i16(0).u32(unBegin).u32(unEnd).u32(unTemp).u32(unOre).u32(unMonsterLev).u32(0));
}

}  // namespace testing_support
