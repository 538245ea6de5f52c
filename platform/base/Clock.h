#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// The one source of time. Tests install a ManualClock; nothing reads the system clock behind it.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds from an arbitrary start; never goes back.
    virtual int64_t monotonicMs() const = 0;
    // Milliseconds since 1970-01-01 UTC.
    virtual int64_t utcMs() const = 0;

    static Clock* get();
    // Replaces the process clock; null restores the system clock.
    static void install(std::unique_ptr<Clock> clock);
};

class SystemClock : public Clock {
public:
    int64_t monotonicMs() const override;
    int64_t utcMs() const override;
};

// A clock that moves only when told to.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t utcStartMs = 1767225600000LL /* 2026-01-01 00:00 UTC */)
        : m_utcMs(utcStartMs) {}
    int64_t monotonicMs() const override { return m_monoMs; }
    int64_t utcMs() const override { return m_utcMs; }
    void advance(int64_t ms) {
        m_monoMs += ms;
        m_utcMs += ms;
    }
    void setUtcMs(int64_t ms) { m_utcMs = ms; }

private:
    int64_t m_monoMs = 0;
    int64_t m_utcMs;
};

}  // namespace engine
