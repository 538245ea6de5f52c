/*
 * Starts SDK answers at once or after a scheduler delay, on the caller's thread or on a new one.
 * run() settles the timing and hands over to State::start, which settles the thread. The threads
 * it makes stay in the shared State until join() collects them, which the destructor also does.
 */
#include "sdk/SdkAnswerRunner.h"

#include <atomic>
#include <string>

#include "app/Director.h"
#include "app/Scheduler.h"

namespace engine {
namespace {
std::atomic<unsigned long long> g_nextTimer{1};
}

SdkAnswerRunner::SdkAnswerRunner() : m_state(std::make_shared<State>()) {}

SdkAnswerRunner::~SdkAnswerRunner() { join(); }

void SdkAnswerRunner::State::start(SdkThread thread, std::function<void()> answer) {
    if (thread == SdkThread::Caller) {
        answer();
        return;
    }
    std::lock_guard<std::mutex> lock(mutex);
    threads.emplace_back(std::move(answer));
}

void SdkAnswerRunner::run(SdkThread thread, int delayMs, std::function<void()> answer) {
    if (!answer) return;
    if (delayMs <= 0) {
        m_state->start(thread, std::move(answer));
        return;
    }
    // The timer may outlive this runner: it holds the state weakly and then does nothing.
    std::weak_ptr<State> weak = m_state;
    // A fresh number for each timer keeps the keys apart when several answers wait on the same
    // target.
    std::string key = "SdkAnswerRunner answer " + std::to_string(g_nextTimer++);
    Director::getInstance()->getScheduler()->scheduleOnce(
        [weak, thread, answer](float) {
            if (std::shared_ptr<State> state = weak.lock()) state->start(thread, answer);
        },
        m_state.get(), static_cast<float>(delayMs) / 1000.0f, key);
}

void SdkAnswerRunner::join() {
    for (;;) {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            // Taking the list out frees the mutex before the waiting starts, so a running answer
            // can still start another; the outer loop then comes back for that one.
            threads.swap(m_state->threads);
        }
        if (threads.empty()) return;
        for (std::thread& t : threads) {
            // An answer that tears its own SDK down cannot wait for itself.
            if (t.get_id() == std::this_thread::get_id()) t.detach();
            else if (t.joinable()) t.join();
        }
    }
}

}  // namespace engine
