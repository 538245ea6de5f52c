#pragma once
// One paid or once-only request in flight. A screen takes the hold when it sends the request and
// releases it on the answer or a refusal; a link break since it was taken releases it as well,
// and so does a time-out with no answer, which tells the player once. While it is held, a tap
// sends nothing. The hold may outlive the screen that took it (a static of the screen's file),
// so that reopening the screen does not clear it while the request is out.
#include <cstdint>

class CNetMsg;

class RequestHold {
public:
    static constexpr int64_t kDefaultTimeoutMs = 15000;

    explicit RequestHold(int64_t i64TimeoutMs = kDefaultTimeoutMs) : m_i64TimeoutMs(i64TimeoutMs) {}

    // Whether a request is still out. A link break since it was taken, or its time-out, releases
    // the hold here (the time-out with the no-answer hint, shown once).
    bool isHeld();
    // Takes the hold for a request about to be sent: false while one is out.
    bool take();
    // Takes the hold and sends `rMsg`; false, and the hold left free, when one is out or the
    // network service refused the message.
    bool send(const CNetMsg& rMsg);
    // The answer or the refusal came.
    void release();

private:
    bool m_bHeld = false;
    int64_t m_i64TakenMs = 0;
    uint32_t m_uLink = 0;
    int64_t m_i64TimeoutMs;
};
