// The phone's process on a desktop: creates the game's application object, runs the frame loop.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "app/Application.h"
#include "app/Director.h"
#include "base/Clock.h"
#include "base/Log.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

struct Options {
    long frames = -1;  // -1: until the program ends itself
    bool headless = true;
};

bool parse(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            o->frames = std::strtol(argv[++i], &end, 10);
            if (!end || *end || o->frames < 0) return false;
        } else if (a == "--headless") {
            o->headless = true;
        } else {
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, &options)) {
        fprintf(stderr, "usage: %s [--headless] [--frames N]\n", argv[0]);
        return 2;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    std::unique_ptr<engine::Application> app(engine::createApplication());
    if (!app) return 1;
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        engine::Director::destroyInstance();
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    const double interval = director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 30;
    const int64_t frameMs = static_cast<int64_t>(interval * 1000);
    engine::Clock* clock = engine::Clock::get();
    int64_t next = clock->monotonicMs();
    for (long frame = 0; !g_stop && !director->isEnding() && (options.frames < 0 || frame < options.frames); ++frame) {
        director->mainLoop(static_cast<float>(interval));
        // Headless runs with a frame count go as fast as they can; otherwise keep the frame rate.
        if (options.frames < 0) {
            next += frameMs;
            int64_t wait = next - clock->monotonicMs();
            if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
            else next = clock->monotonicMs();
        }
    }
    app.reset();
    engine::Director::destroyInstance();
    return 0;
}
