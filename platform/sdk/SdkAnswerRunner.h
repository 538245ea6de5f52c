#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/SdkBackend.h"

namespace engine {

// Runs an SDK's answers where and when its script says: at once on the calling thread, on a
// thread of its own, or after some frame time (counted by the main thread's scheduler).
class SdkAnswerRunner {
public:
    SdkAnswerRunner();
    // Waits for the answer threads; delayed answers not yet due are dropped.
    ~SdkAnswerRunner();
    SdkAnswerRunner(const SdkAnswerRunner&) = delete;
    SdkAnswerRunner& operator=(const SdkAnswerRunner&) = delete;

    void run(SdkThread thread, int delayMs, std::function<void()> answer);
    // Waits until every answer thread started so far has finished.
    void join();

private:
    struct State {
        std::mutex mutex;
        std::vector<std::thread> threads;
        void start(SdkThread thread, std::function<void()> answer);
    };
    std::shared_ptr<State> m_state;
};

}  // namespace engine
