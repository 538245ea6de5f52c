#pragma once
#include <cstdint>

// Which of the three registered scenes is running.
enum SCENE_TYPE {
    SCENE_TYPE_NONE = 0,
    SCENE_TYPE_LOGIN = 1,
    SCENE_TYPE_MAIN = 2,
    SCENE_TYPE_BATTLE = 3,
};

// A client event queued on the root object.
struct MY_EVENT_INFO {
    int32_t type = 0;    // 0 synthetic click, 1 guide step, 2 battle end, 3 money hint
    int32_t param1 = 0;  // click x / guide id / goods type
    int32_t param2 = 0;  // click y, counted from the top edge
    int64_t value = 0;   // money hint amount
};

enum MY_EVENT_TYPE {
    MY_EVENT_TYPE_CLICK = 0,
    MY_EVENT_TYPE_GUIDE = 1,
    MY_EVENT_TYPE_BATTLE_END = 2,
    MY_EVENT_TYPE_MONEY_HINT = 3,
};
