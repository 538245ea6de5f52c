#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "base/Ref.h"

namespace engine {
class Node;
}

// How a pop-up layer opens and closes. Values past the last open without animation and close
// at once.
enum TOUCH_LAYER_POP_MODE : int {
    TOUCH_LAYER_POP_MODE_NONE = 0,
    TOUCH_LAYER_POP_MODE_SCALE = 1,       // scale bounce
    TOUCH_LAYER_POP_MODE_FADE = 2,        // fade in
    TOUCH_LAYER_POP_MODE_LEFT = 3,        // slide in from the left
    TOUCH_LAYER_POP_MODE_TOP = 4,         // drop in from above
    TOUCH_LAYER_POP_MODE_BOTTOM = 5,      // rise from below
    TOUCH_LAYER_POP_MODE_IMMEDIATE = 6,   // first of the values without animation
};

// One entry of the priority stack.
struct TouchPriorityData {
    int nPriority = 0;        // negative
    std::string strName;      // the pop-up's class name
    engine::Node* pNode = nullptr;  // the pop-up; not owned
};

// The process-wide touch-priority stack, the "pop-up is popping in" stamp and the count of
// animated pop-ups that are open. Main thread only.
class TouchPriority : public engine::Ref {
public:
    static TouchPriority* getInstance();
    static void destroyInstance();

    // The priority `pNode` already holds, or a new entry one below the newest (-1 on an empty
    // stack).
    int genTouchPriority(const std::string& strName, engine::Node* pNode);
    // Erases the oldest entry with that priority; a priority >= 0 is logged and ignored.
    void popTouchPriority(int nPriority);
    const std::deque<TouchPriorityData>& getPriorityStack() const { return m_deqPriority; }

    // true: a pop-up starts popping in now; false: none is.
    void setPlayPop(bool bPlay);
    // True for 149 ms after the last setPlayPop(true).
    bool isPlayPop() const;

    // The open animated pop-ups, as a count (only the emptiness is read).
    void pushPopName(const std::string& strName) { m_deqPopName.push_back(strName); }
    void popPopName();
    bool isPopNameEmpty() const { return m_deqPopName.empty(); }
    size_t getPopNameCount() const { return m_deqPopName.size(); }

    static constexpr int64_t kPlayPopMs = 149;

private:
    TouchPriority() = default;

    std::deque<TouchPriorityData> m_deqPriority;
    // On the monotonic clock, so that a wall clock set back cannot hold touches for hours.
    int64_t m_i64PopStartMs = 0;
    bool m_bPopStarted = false;
    std::deque<std::string> m_deqPopName;
};
