#include "SceneMain/MoneyAddHint.h"

void realMoneyAddHint(int, int64_t) {}
