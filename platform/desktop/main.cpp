// The phone's process on a desktop: creates the game's application object, opens the window (or
// runs headless) and runs the frame loop.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <SDL.h>

#include "app/Application.h"
#include "audio/AudioEngine.h"
#include "audio/DeferredAudioBackend.h"
#include "audio/MixerAudioBackend.h"
#include "files/FileUtils.h"
#include "net/HttpClient.h"
#include "sdk/DesktopSdk.h"
#include "sdk/SdkBackend.h"
#include "app/Director.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "render/Renderer.h"
#include "render/SdlRenderer.h"
#include "render/SdlWindow.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

// Frame size of the headless renderer used for a screenshot: half the design size.
constexpr float kHeadlessScale = 0.5f;

struct Options {
    long frames = -1;  // -1: until the window is closed or the program ends itself
    bool headless = false;
    std::string screenshot;  // PNG of the last frame, written at the end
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
        } else if (a == "--screenshot" && i + 1 < argc) {
            o->screenshot = argv[++i];
            if (o->screenshot.empty()) return false;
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
        fprintf(stderr, "usage: %s [--headless] [--frames N] [--screenshot FILE.png]\n", argv[0]);
        return 2;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // A run killed in the middle of a write leaves its temporary file behind.
    engine::FileUtils::getInstance()->removeStaleTempFiles();

    // Sound through SDL2_mixer when a device opens (else nothing plays), opened on a thread of its
    // own once the window is up, so that start-up never waits for the sound card; and a test
    // channel standing in for the phone's SDK and host.
    auto* audio = new engine::DeferredAudioBackend([]() -> std::unique_ptr<engine::AudioBackend> {
        std::unique_ptr<engine::AudioBackend> opened = engine::MixerAudioBackend::open();
        // The opening thread ends here: what SDL kept for it (its error text) goes with it.
        SDL_TLSCleanup();
        return opened;
    });
    engine::AudioEngine::getInstance()->setBackend(std::unique_ptr<engine::AudioBackend>(audio));
    engine::DesktopSdkSettings sdkSettings;
    sdkSettings.writablePath = engine::FileUtils::getInstance()->getWritablePath();
    engine::SdkBackend::install(std::make_unique<engine::DesktopSdk>(sdkSettings));

    std::unique_ptr<engine::Application> app(engine::createApplication());
    if (!app) return 1;
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        engine::Director::destroyInstance();
        return 1;
    }
    engine::SdkBackend::get()->launch();
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create("Corvelline"));
    engine::GLView* view = director->getOpenGLView();
    const engine::Size design = view->getDesignResolutionSize();

    // Back ends: a window with the SDL renderer; headless, nothing drawn unless a screenshot is
    // asked for, which is then drawn off-screen.
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::SdlRenderer> sdlRenderer;
    engine::NullRenderer nullRenderer;
    int status = 0;
    if (!options.headless) {
        window = engine::SdlWindow::open(view->getViewName(), design);
        if (window) sdlRenderer = engine::SdlRenderer::create(window->getWidth(), window->getHeight(), design);
        if (window && !window->isSeen()) {
            // A video driver without a screen (dummy, offscreen): nobody would see the window.
            fprintf(stderr, "%s: no display to show the window on (video driver %s); run under a desktop "
                            "session or Xvfb, or pass --headless\n",
                    argv[0], window->getDriverName().c_str());
            status = 1;
        } else if (!window || !sdlRenderer) {
            fprintf(stderr, "%s: cannot open a window (try --headless)\n", argv[0]);
            status = 1;
        } else {
            view->setFrameSize(static_cast<float>(window->getWidth()), static_cast<float>(window->getHeight()));
            sdlRenderer->setWindow(window->getHandle());
        }
    } else if (!options.screenshot.empty()) {
        sdlRenderer = engine::SdlRenderer::create(static_cast<int>(design.width * kHeadlessScale),
                                                  static_cast<int>(design.height * kHeadlessScale), design);
        if (!sdlRenderer) status = 1;
    }
    if (status == 0) {
        director->setRenderer(sdlRenderer ? static_cast<engine::Renderer*>(sdlRenderer.get()) : &nullRenderer);
        audio->start();

        const double interval = director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 30;
        const int64_t frameMs = static_cast<int64_t>(interval * 1000);
        // A headless run with a frame count goes as fast as it can; otherwise keep the frame rate.
        const bool paced = !(options.headless && options.frames >= 0);
        engine::Clock* clock = engine::Clock::get();
        int64_t next = clock->monotonicMs();
        for (long frame = 0; !g_stop && !director->isEnding() && (options.frames < 0 || frame < options.frames);
             ++frame) {
            if (window && !window->pumpEvents(*view, director->getEventDispatcher())) break;
            audio->adopt();  // the sound device, once it is open
            director->mainLoop(static_cast<float>(interval));
            if (paced) {
                next += frameMs;
                int64_t wait = next - clock->monotonicMs();
                if (wait > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
                else
                    next = clock->monotonicMs();
            }
        }
        if (!options.screenshot.empty() && !(sdlRenderer && sdlRenderer->saveFrame(options.screenshot))) {
            fprintf(stderr, "%s: no screenshot written to %s\n", argv[0], options.screenshot.c_str());
            status = 1;
        }
        director->setRenderer(nullptr);
    }
    app.reset();
    // Web requests in flight end before the director their answers would be posted to.
    engine::HttpClient::destroyInstance();
    engine::SdkBackend::install(nullptr);
    engine::AudioEngine::destroyInstance();
    engine::Director::destroyInstance();
    if (sdlRenderer) sdlRenderer->setWindow(nullptr);
    sdlRenderer.reset();
    window.reset();
    SDL_Quit();  // also lets go of what the video drivers keep for the whole process
    return status;
}
