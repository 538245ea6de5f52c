#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float dt)>;

// Repeat count meaning "run until unscheduled". A repeat of N means N runs after the first.
constexpr unsigned int kRepeatForever = std::numeric_limits<unsigned int>::max() - 1;

// Keyed timers and per-frame updates, run on the main thread.
//
// Order within a frame: per-frame updates by priority (lower first), then by order of
// scheduling; then timers by order of scheduling. Anything scheduled during a frame runs from
// the next frame on, with its elapsed time starting at zero.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // interval 0 = every frame. Scheduling an existing (target, key) updates it in place.
    void schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void scheduleOnce(const SchedulerFunc& callback, void* target, float delay, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame update of a target, with a priority (lower runs first).
    void scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& update);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    void setTimeScale(float scale) { m_fTimeScale = scale; }
    float getTimeScale() const { return m_fTimeScale; }

    // Runs every timer and update for one frame.
    void update(float dt);

    // Safe from any thread; the task runs on the main thread at the start of the next frame.
    void runOnMainThread(std::function<void()> task);
    // Runs the tasks queued so far (called by the director at the start of a frame).
    void drainMainThreadTasks();
    size_t pendingMainThreadTasks() const;

private:
    struct Entry {
        void* target = nullptr;
        std::string key;
        SchedulerFunc callback;
        bool isUpdate = false;
        int priority = 0;
        double interval = 0;
        unsigned int repeat = kRepeatForever;
        unsigned int timesRun = 0;
        double delay = 0;
        bool delayDone = false;
        double elapsed = 0;
        bool removed = false;
        bool fresh = true;  // scheduled during this frame: waits for the next one
        uint64_t seq = 0;
    };
    Entry* find(const void* target, const std::string& key, bool isUpdate);
    const Entry* find(const void* target, const std::string& key, bool isUpdate) const;
    void purge();

    std::vector<Entry*> m_entries;
    std::vector<void*> m_pausedTargets;
    uint64_t m_nextSeq = 1;
    bool m_bUpdating = false;
    float m_fTimeScale = 1.0f;

    mutable std::mutex m_taskMutex;
    std::vector<std::function<void()>> m_tasks;
};

}  // namespace engine
