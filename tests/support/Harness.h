#pragma once
// The test harness: a fresh world per test, a manual clock, a frame stepper, recorders and drivers.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Types.h"

namespace engine {
class Node;
class ManualClock;
}

namespace testing_support {

// Records every log line while alive; lines may come from any thread.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;
    size_t count(const std::string& fragment) const;
    void clear();

private:
    int m_nSink = 0;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// Base fixture: the test owns time; every engine singleton starts afresh and is torn down after.
class World : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs Director::mainLoop(1/30) n times, advancing the clock by the same amount each frame.
    void stepFrames(int n);
    // Steps as many frames as `ms` takes (rounded up).
    void advance(int64_t ms);
    engine::ManualClock& clock() { return *m_pClock; }
    LogRecorder& logs() { return *m_pLogs; }

    static constexpr float kFrame = 1.0f / 30;

private:
    engine::ManualClock* m_pClock = nullptr;
    LogRecorder* m_pLogs = nullptr;
};

// Drivers: touches go through the real dispatcher.
void tapAt(float x, float y, int touchId = 1);
void tap(engine::Node* node, int touchId = 1);
engine::Vec2 worldCenter(engine::Node* node);
// Presses at `from`, moves to `to` in `steps` equal moves (at least one), releases at `to`.
void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 5, int touchId = 1);
// Resolves "A/B/C" by names of direct children, starting under root.
engine::Node* find(engine::Node* root, const std::string& path);
// Presses at the node's world centre, runs frames of 1/30 s (the manual clock moving with
// them) until `ms` have passed, and releases at the same point.
void hold(engine::Node* node, int64_t ms, int touchId = 1);

// Runs frames without moving the clock until `done` holds, for answers that come from other
// threads; false after `nSeconds` of wall time, a bound that only keeps a broken test from hanging.
bool pumpUntil(const std::function<bool()>& done, int nSeconds = 20);

}  // namespace testing_support
