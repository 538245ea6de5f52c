#include "render/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/Director.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"

namespace engine {
namespace {
bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }
constexpr int kFinger = 0;
}  // namespace

bool SdlInput::handle(const SDL_Event& e, const GLView& view, EventDispatcher* dispatcher) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED) {
                // What the window showed may be gone: the next frame is drawn and shown whole.
                if (Director* director = Director::peekInstance()) director->redrawWhole();
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_bPressed) {
                // The release will not reach us: the finger is lifted off the screen.
                m_bPressed = false;
                if (dispatcher) dispatcher->dispatchTouch(EventTouch::EventCode::CANCELLED, kFinger, m_last);
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || m_bPressed) return true;
            m_bPressed = true;
            m_last = view.frameToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (dispatcher) dispatcher->dispatchTouch(EventTouch::EventCode::BEGAN, kFinger, m_last);
            return true;
        case SDL_MOUSEMOTION:
            if (!m_bPressed) return true;
            m_last = view.frameToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (dispatcher) dispatcher->dispatchTouch(EventTouch::EventCode::MOVED, kFinger, m_last);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !m_bPressed) return true;
            m_bPressed = false;
            m_last = view.frameToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (dispatcher) dispatcher->dispatchTouch(EventTouch::EventCode::ENDED, kFinger, m_last);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat || !isBackKey(e.key.keysym.sym)) return true;
            if (dispatcher) dispatcher->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, e.type == SDL_KEYDOWN);
            return true;
        default:
            return true;
    }
}

Size SdlWindow::fitToScreen(const Size& design, const Size& usable) {
    if (!(design.width > 0) || !(design.height > 0)) return Size(1, 1);
    float scale = 0.5f;
    if (usable.width > 0) scale = std::min(scale, usable.width / design.width);
    if (usable.height > 0) scale = std::min(scale, usable.height / design.height);
    // A hair above the product keeps an exact fit (say 300 of 300) from rounding down.
    return Size(std::max(1.0f, std::floor(design.width * scale + 1e-3f)),
                std::max(1.0f, std::floor(design.height * scale + 1e-3f)));
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, const Size& designSize) {
    // Frames are drawn in software: they go to the window as they are, with no GL texture to
    // upload them into.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("%s(%u): CHECKF(%s) %s", __FILE__, (unsigned)__LINE__, "SDL_InitSubSystem(SDL_INIT_VIDEO) == 0",
            SDL_GetError());
        return nullptr;
    }
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    Size size = fitToScreen(designSize, Size(static_cast<float>(usable.w), static_cast<float>(usable.h)));
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->m_nWidth = static_cast<int>(size.width);
    w->m_nHeight = static_cast<int>(size.height);
    w->m_pWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w->m_nWidth,
                                    w->m_nHeight, SDL_WINDOW_SHOWN);
    if (!w->m_pWindow) {
        log("%s(%u): CHECKF(%s) %s", __FILE__, (unsigned)__LINE__, "SDL_CreateWindow", SDL_GetError());
        return nullptr;  // the destructor gives the video subsystem back
    }
    return w;
}

SdlWindow::~SdlWindow() {
    if (m_pWindow) SDL_DestroyWindow(m_pWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::pumpEvents(const GLView& view, EventDispatcher* dispatcher) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!m_input.handle(e, view, dispatcher)) open = false;
    return open;
}

}  // namespace engine
