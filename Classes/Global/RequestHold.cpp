/*
 * Guards a single request with a flag, a time stamp and the link generation, and runs no timer: a
 * timed-out hold is noticed only when isHeld() is next asked, directly or through take() and
 * send().
 */
#include "Global/RequestHold.h"

#include "Common/AddHint.h"
#include "Global/TimeHelper.h"
#include "Network/NetworkServe.h"

namespace {
constexpr int kTextNoAnswer = 18;
}  // namespace

bool RequestHold::isHeld() {
    if (!m_bHeld) return false;
    // Tested before the time-out, so a link break frees the hold without the hint.
    if (m_uLink != NetworkServe::getLinkGeneration()) {
        m_bHeld = false;
        return false;
    }
    if (GetUtcMillisecond() - m_i64TakenMs >= m_i64TimeoutMs) {
        m_bHeld = false;
        AddConfigTextHint(kTextNoAnswer);
        return false;
    }
    return true;
}

bool RequestHold::take() {
    if (isHeld()) return false;
    m_bHeld = true;
    m_i64TakenMs = GetUtcMillisecond();
    m_uLink = NetworkServe::getLinkGeneration();
    return true;
}

bool RequestHold::send(const CNetMsg& rMsg) {
    if (!take()) return false;
    if (NetworkServe::getInstance()->sendMsg(rMsg)) return true;
    m_bHeld = false;
    return false;
}

void RequestHold::release() { m_bHeld = false; }
