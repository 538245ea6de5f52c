/*
 * Builds an engine world whose time moves only when a test says so, and turns taps, drags and
 * holds into touches for the dispatcher. The fixture installs a manual clock and a log recorder
 * before creating a new director with a test view. Each stepped frame advances the clock and then
 * runs the main loop. The free functions work on whichever director is current, and those that
 * take a node aim at the centre of its world bounding box.
 */
#include "support/Harness.h"

#include <chrono>
#include <memory>
#include <thread>

#include "app/Director.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "scene/Node.h"

namespace testing_support {

LogRecorder::LogRecorder() {
    // The sink holds `this`, so the recorder has to stay at one address until its destructor
    // removes the sink.
    m_nSink = engine::Log::addSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(line);
    });
}

LogRecorder::~LogRecorder() { engine::Log::removeSink(m_nSink); }

std::vector<std::string> LogRecorder::lines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

void LogRecorder::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

bool LogRecorder::contains(const std::string& fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: a line that contains the fragment twice adds one.
size_t LogRecorder::count(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t n = 0;
    for (const std::string& l : m_lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

void World::SetUp() {
    engine::Log::setEchoToStderr(false);
    auto clock = std::make_unique<engine::ManualClock>();
    // The clock is owned by engine::Clock from the next line on; this borrowed pointer is valid
    // until TearDown installs another.
    m_pClock = clock.get();
    engine::Clock::install(std::move(clock));
    m_pLogs = new LogRecorder();
    // Drops a director left from earlier, so the new one is created with the manual clock and the
    // recorder already in place.
    engine::Director::destroyInstance();
    engine::Director* d = engine::Director::getInstance();
    d->setOpenGLView(engine::GLView::create("test"));
    d->setAnimationInterval(kFrame);
}

void World::TearDown() {
    // Goes first so that whatever the director destroys can still read the clock and have its log
    // lines recorded.
    engine::Director::destroyInstance();
    delete m_pLogs;
    m_pLogs = nullptr;
    engine::Clock::install(nullptr);
    m_pClock = nullptr;
    engine::Log::setEchoToStderr(true);
}

void World::stepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves before the loop, so code run in the frame sees the new time. It counts
        // whole milliseconds: 30 frames add 990 ms.
        m_pClock->advance(33);  // a frame of 1/30 s, to the millisecond
        engine::Director::getInstance()->mainLoop(kFrame);
    }
}

void World::advance(int64_t ms) {
    // Adding 999 rounds the division up: 100 ms gives 3999 / 1000 = 3 frames, 34 ms gives 2, and 0
    // gives none.
    int frames = static_cast<int>((ms * 30 + 999) / 1000);
    stepFrames(frames);
}

bool pumpUntil(const std::function<bool()>& done, int nSeconds) {
    // Real time is used because the manual clock stands still here and could never reach a
    // deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        engine::Director::getInstance()->mainLoop(0.0f);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void tapAt(float x, float y, int touchId) {
    auto* d = engine::Director::getInstance()->getEventDispatcher();
    d->dispatchTouch(engine::EventTouch::EventCode::BEGAN, touchId, engine::Vec2(x, y));
    d->dispatchTouch(engine::EventTouch::EventCode::ENDED, touchId, engine::Vec2(x, y));
}

void drag(const engine::Vec2& from, const engine::Vec2& to, int steps, int touchId) {
    auto* d = engine::Director::getInstance()->getEventDispatcher();
    // Guards the division below and ensures at least one move.
    if (steps < 1) steps = 1;
    d->dispatchTouch(engine::EventTouch::EventCode::BEGAN, touchId, from);
    for (int i = 1; i <= steps; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(steps);
        // With 5 steps the factors run 0.2, 0.4 and so on to exactly 1, so the last move already
        // ends at `to`.
        d->dispatchTouch(engine::EventTouch::EventCode::MOVED, touchId, from + (to - from) * f);
    }
    d->dispatchTouch(engine::EventTouch::EventCode::ENDED, touchId, to);
}

engine::Vec2 worldCenter(engine::Node* node) {
    engine::Rect r = node->getWorldBoundingBox();
    return engine::Vec2(r.getMidX(), r.getMidY());
}

void tap(engine::Node* node, int touchId) {
    if (!node) {
        ADD_FAILURE() << "tap on a null node";
        return;
    }
    engine::Vec2 c = worldCenter(node);
    tapAt(c.x, c.y, touchId);
}

engine::Node* find(engine::Node* root, const std::string& path) {
    engine::Node* n = root;
    size_t start = 0;
    while (n && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty parts are skipped, so "A//B" equals "A/B" and an empty path gives root itself. A
        // name that is not found makes n null, which ends the loop.
        if (!part.empty()) n = n->getChildByName(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return n;
}

void hold(engine::Node* node, int64_t ms, int touchId) {
    if (!node) {
        ADD_FAILURE() << "hold on a null node";
        return;
    }
    // A free function cannot reach the fixture's clock pointer, so it takes the installed clock
    // and checks that it is the manual one.
    auto* clock = dynamic_cast<engine::ManualClock*>(engine::Clock::get());
    if (!clock) {
        ADD_FAILURE() << "hold needs the manual clock of the World fixture";
        return;
    }
    // Taken once, before the press: the release goes to the same point even if the node moves
    // meanwhile.
    engine::Vec2 c = worldCenter(node);
    auto* d = engine::Director::getInstance()->getEventDispatcher();
    d->dispatchTouch(engine::EventTouch::EventCode::BEGAN, touchId, c);
    // Rounded up as in World::advance(): 500 ms gives 15999 / 1000 = 15 frames.
    int frames = static_cast<int>((ms * 30 + 999) / 1000);
    for (int i = 0; i < frames; ++i) {
        clock->advance(33);
        engine::Director::getInstance()->mainLoop(1.0f / 30);
    }
    d->dispatchTouch(engine::EventTouch::EventCode::ENDED, touchId, c);
}

}  // namespace testing_support
