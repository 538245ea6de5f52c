/*
 * Keeps the process's one replaceable clock, created as a SystemClock on first use, and reads real
 * time from the C++ chrono clocks.
 */
#include "base/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace engine {
namespace {
std::unique_ptr<Clock>& current() {
    static std::unique_ptr<Clock> clock(new SystemClock());
    return clock;
}
}  // namespace

Clock* Clock::get() { return current().get(); }

// Deletes the previous clock, so pointers obtained earlier from get() must not be used afterwards.
void Clock::install(std::unique_ptr<Clock> clock) {
    current() = clock ? std::move(clock) : std::unique_ptr<Clock>(new SystemClock());
}

int64_t SystemClock::monotonicMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::utcMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
