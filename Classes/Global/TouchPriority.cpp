/*
 * Hands out descending touch priorities to pop-ups and keeps the stamp of a running pop-in. A
 * number from genTouchPriority is given back through popTouchPriority. All state lives in one
 * instance, made on first use; after destroyInstance the next getInstance starts with an empty
 * one.
 */
#include "Global/TouchPriority.h"

#include "Global/Check.h"
#include "base/Clock.h"

namespace {
TouchPriority* g_pTouchPriority = nullptr;
}

TouchPriority* TouchPriority::getInstance() {
    if (!g_pTouchPriority) g_pTouchPriority = new TouchPriority();
    return g_pTouchPriority;
}

void TouchPriority::destroyInstance() {
    if (g_pTouchPriority) g_pTouchPriority->release();
    g_pTouchPriority = nullptr;
}

int TouchPriority::genTouchPriority(const std::string& strName, engine::Node* pNode) {
    if (pNode) {
        // Only the node is compared, so strName is ignored for a known node; a null node gets a
        // new entry each time.
        for (const TouchPriorityData& st : m_deqPriority)
            if (st.pNode == pNode) return st.nPriority;
    }
    TouchPriorityData st;
    // Counted from the newest entry, not the size: with -2 erased from -1, -2, -3 the next is
    // still -4.
    st.nPriority = m_deqPriority.empty() ? -1 : m_deqPriority.back().nPriority - 1;
    st.strName = strName;
    st.pNode = pNode;
    m_deqPriority.push_back(st);
    return st.nPriority;
}

void TouchPriority::popTouchPriority(int nPriority) {
    CHECK(nPriority < 0);
    for (auto it = m_deqPriority.begin(); it != m_deqPriority.end(); ++it) {
        if (it->nPriority == nPriority) {
            m_deqPriority.erase(it);
            return;
        }
    }
}

void TouchPriority::setPlayPop(bool bPlay) {
    m_bPopStarted = bPlay;
    m_i64PopStartMs = bPlay ? engine::Clock::get()->monotonicMs() : 0;
}

bool TouchPriority::isPlayPop() const {
    return m_bPopStarted && engine::Clock::get()->monotonicMs() <= m_i64PopStartMs + kPlayPopMs;
}

void TouchPriority::popPopName() {
    if (!m_deqPopName.empty()) m_deqPopName.pop_front();
}
