#pragma once
#include <cstdint>

// Shows the money hint for a gain of `i64Amount` of `nGoodsType` now.
void realMoneyAddHint(int nGoodsType, int64_t i64Amount);
