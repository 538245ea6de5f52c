/*
 * Runs keyed timers and per-target updates once a frame from one list of entries, and hands queued
 * tasks to the thread that drains them. Callbacks may schedule, unschedule and pause during
 * update(): new entries are marked fresh and wait a frame, removed ones are only flagged, and
 * purge() frees them once the pass is over. Pausing is held per target in a separate list. The
 * mutex guards the task queue alone, so everything else belongs to one thread.
 */
#include "app/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Frames of 1/30 s do not add up to exact seconds in floating point.
constexpr double kEpsilon = 1e-6;
}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (Entry* e : m_entries) delete e;
}

// Skips entries flagged as removed, so a key dropped and scheduled again within one frame gets a
// new entry. For updates the key is ignored: a target has one at most.
Scheduler::Entry* Scheduler::find(const void* target, const std::string& key, bool isUpdate) {
    for (Entry* e : m_entries)
        if (!e->removed && e->target == target && e->isUpdate == isUpdate && (isUpdate || e->key == key))
            return e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const void* target, const std::string& key, bool isUpdate) const {
    return const_cast<Scheduler*>(this)->find(target, key, isUpdate);
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback) return;
    Entry* e = find(target, key, false);
    if (e) {
        // Same key: keep the place in the order, take the new timing.
        e->callback = callback;
        e->interval = std::max(0.0f, interval);
        e->repeat = repeat;
        e->delay = std::max(0.0f, delay);
        return;
    }
    e = new Entry();
    e->target = target;
    e->key = key;
    e->callback = callback;
    e->interval = std::max(0.0f, interval);
    e->repeat = repeat;
    e->delay = std::max(0.0f, delay);
    e->delayDone = e->delay <= 0;
    e->fresh = m_bUpdating;
    e->seq = m_nextSeq++;
    m_entries.push_back(e);
    // Pausing works on the whole target, so this also halts its other timers and its update.
    if (paused) pauseTarget(target);
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(const SchedulerFunc& callback, void* target, float delay, const std::string& key) {
    schedule(callback, target, 0.0f, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Entry* e = find(target, key, false)) e->removed = true;
    // During update() the snapshot still holds raw pointers to the entries, so freeing one here
    // would leave it dangling.
    if (!m_bUpdating) purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return find(target, key, false) != nullptr;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& update) {
    if (!update) return;
    if (Entry* e = find(target, "", true)) {
        e->callback = update;
        e->priority = priority;
        return;
    }
    Entry* e = new Entry();
    e->target = target;
    e->isUpdate = true;
    e->priority = priority;
    e->callback = update;
    e->delayDone = true;
    e->fresh = m_bUpdating;
    e->seq = m_nextSeq++;
    m_entries.push_back(e);
    if (paused) pauseTarget(target);
}

void Scheduler::unscheduleUpdate(void* target) {
    if (Entry* e = find(target, "", true)) e->removed = true;
    if (!m_bUpdating) purge();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (Entry* e : m_entries)
        if (e->target == target) e->removed = true;
    m_pausedTargets.erase(std::remove(m_pausedTargets.begin(), m_pausedTargets.end(), target),
                          m_pausedTargets.end());
    if (!m_bUpdating) purge();
}

void Scheduler::unscheduleAll() {
    for (Entry* e : m_entries) e->removed = true;
    m_pausedTargets.clear();
    if (!m_bUpdating) purge();
}

void Scheduler::pauseTarget(void* target) {
    if (!isTargetPaused(target)) m_pausedTargets.push_back(target);
}

void Scheduler::resumeTarget(void* target) {
    m_pausedTargets.erase(std::remove(m_pausedTargets.begin(), m_pausedTargets.end(), target),
                          m_pausedTargets.end());
}

bool Scheduler::isTargetPaused(void* target) const {
    return std::find(m_pausedTargets.begin(), m_pausedTargets.end(), target) != m_pausedTargets.end();
}

void Scheduler::purge() {
    // The predicate sees each entry once, which is what allows the delete in it; leftover pointers
    // in the tail are erased without being followed.
    auto it = std::remove_if(m_entries.begin(), m_entries.end(), [](Entry* e) {
        if (!e->removed) return false;
        delete e;
        return true;
    });
    m_entries.erase(it, m_entries.end());
}

void Scheduler::update(float rawDt) {
    const double dt = static_cast<double>(rawDt) * m_fTimeScale;
    m_bUpdating = true;

    // Snapshot the order: updates by priority then scheduling order, then timers.
    std::vector<Entry*> order;
    order.reserve(m_entries.size());
    for (Entry* e : m_entries)
        if (!e->fresh) order.push_back(e);
    std::stable_sort(order.begin(), order.end(), [](const Entry* l, const Entry* r) {
        if (l->isUpdate != r->isUpdate) return l->isUpdate;
        if (l->isUpdate && l->priority != r->priority) return l->priority < r->priority;
        return l->seq < r->seq;
    });

    for (Entry* e : order) {
        // Checked here, not in the snapshot, because an earlier callback of this frame may have
        // removed the entry or paused its target. A paused timer gathers no time.
        if (e->removed || isTargetPaused(e->target)) continue;
        if (e->isUpdate) {
            // A copy, since the callback may schedule itself again and so replace e->callback
            // while it is running.
            SchedulerFunc cb = e->callback;
            cb(static_cast<float>(dt));
            continue;
        }
        e->elapsed += dt;
        // The delay takes the place of the first interval. Delay 0.5, interval 1 and repeat 2 run
        // at about 0.5, 1.5 and 2.5 s; the third run makes timesRun 3 > 2 and ends the timer.
        if (!e->delayDone) {
            if (e->elapsed + kEpsilon < e->delay) continue;
            e->delayDone = true;
            double fired = e->elapsed;
            e->elapsed = 0;
            ++e->timesRun;
            SchedulerFunc cb = e->callback;
            // Flagged before the call, so a callback that schedules the same key gets a new entry
            // rather than changing this spent one.
            if (e->repeat != kRepeatForever && e->timesRun > e->repeat) e->removed = true;
            cb(static_cast<float>(fired));
            continue;
        }
        if (e->elapsed + kEpsilon < e->interval) continue;
        // With interval 1, an elapsed 1.25 is passed to the callback and 0.25 is kept. An elapsed
        // 2.5 would leave 1.5, still a full interval, so it is reset to 0 and the missed run is
        // dropped.
        double fired = e->elapsed;
        // Keep the cadence, but never fire more than once a frame or build up a backlog.
        e->elapsed = e->interval > 0 ? std::max(0.0, e->elapsed - e->interval) : 0;
        if (e->interval > 0 && e->elapsed + kEpsilon >= e->interval) e->elapsed = 0;
        ++e->timesRun;
        SchedulerFunc cb = e->callback;
        if (e->repeat != kRepeatForever && e->timesRun > e->repeat) e->removed = true;
        cb(static_cast<float>(fired));
    }
    // Timers scheduled this frame start counting from the next one.
    for (Entry* e : m_entries) e->fresh = false;
    m_bUpdating = false;
    purge();
}

void Scheduler::runOnMainThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(m_taskMutex);
    m_tasks.push_back(std::move(task));
}

void Scheduler::drainMainThreadTasks() {
    std::vector<std::function<void()>> tasks;
    {
        // Swapping under the lock and running outside it lets a task queue another one without
        // deadlock; that one waits for the next drain.
        std::lock_guard<std::mutex> lock(m_taskMutex);
        tasks.swap(m_tasks);
    }
    for (auto& t : tasks) t();
}

size_t Scheduler::pendingMainThreadTasks() const {
    std::lock_guard<std::mutex> lock(m_taskMutex);
    return m_tasks.size();
}

}  // namespace engine
