#include "render/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "app/Director.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"

namespace engine {
namespace {
bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }
bool isReturnKey(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_RETURN2; }
constexpr int kFinger = 0;
// Longest clipboard text pasted at once, in bytes.
constexpr size_t kMaxPaste = 4096;

// The clipboard's first line, without control characters, cut at a character boundary.
std::string pastedText() {
    if (!SDL_HasClipboardText()) return std::string();
    char* raw = SDL_GetClipboardText();
    if (!raw) return std::string();
    std::string text;
    for (const char* p = raw; *p && *p != '\n' && *p != '\r'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != 0x7f) text += *p;
    }
    SDL_free(raw);
    if (text.size() > kMaxPaste) {
        size_t cut = kMaxPaste;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
    }
    return text;
}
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
        case SDL_TEXTINPUT:
            if (dispatcher) dispatcher->dispatchText(std::string(e.text.text, strnlen(e.text.text, sizeof(e.text.text))));
            return true;
        case SDL_KEYDOWN:
            handleKeyDown(e, dispatcher);
            return true;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_BACKSPACE) {
                // Released as what it was pressed as.
                if (!m_bBackspaceIsBack) return true;
                m_bBackspaceIsBack = false;
            } else if (isReturnKey(e.key.keysym.sym) && dispatcher && !dispatcher->getTextFocus()) {
                dispatcher->dispatchKey(EventKeyboard::KeyCode::KEY_ENTER, false);
                return true;
            } else if (!isBackKey(e.key.keysym.sym)) {
                return true;
            }
            if (dispatcher) dispatcher->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
            return true;
        default:
            return true;
    }
}

void SdlInput::handleKeyDown(const SDL_Event& e, EventDispatcher* dispatcher) {
    if (!dispatcher) return;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool focused = dispatcher->getTextFocus() != nullptr;
    // With a field focused, Backspace, Return and Ctrl+V edit it (held keys repeat there).
    if (focused && key == SDLK_BACKSPACE) {
        dispatcher->dispatchDeleteBackward();
        return;
    }
    if (focused && isReturnKey(key)) {
        if (!e.key.repeat) dispatcher->dispatchReturn();
        return;
    }
    if (focused && key == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
        const std::string text = pastedText();
        if (!text.empty()) dispatcher->dispatchText(text);
        return;
    }
    // With no field focused, Return is the enter key of the screen shown.
    if (isReturnKey(key)) {
        if (!e.key.repeat) dispatcher->dispatchKey(EventKeyboard::KeyCode::KEY_ENTER, true);
        return;
    }
    if (e.key.repeat || !isBackKey(key)) return;
    if (key == SDLK_BACKSPACE) m_bBackspaceIsBack = true;
    dispatcher->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, true);
}

void SdlInput::syncTextInput(EventDispatcher* dispatcher) {
    const bool wanted = dispatcher && dispatcher->getTextFocus();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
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

std::string SdlWindow::getDriverName() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

bool SdlWindow::isSeen() const {
    const std::string driver = getDriverName();
    return !driver.empty() && driver != "dummy" && driver != "offscreen";
}

SdlWindow::~SdlWindow() {
    if (m_pWindow) SDL_DestroyWindow(m_pWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::pumpEvents(const GLView& view, EventDispatcher* dispatcher) {
    bool open = true;
    SDL_Event e;
    // Typed text is asked of the system only while a field holds the focus; a tap that focuses
    // a field starts it before the next event is read.
    m_input.syncTextInput(dispatcher);
    while (SDL_PollEvent(&e)) {
        if (!m_input.handle(e, view, dispatcher)) open = false;
        m_input.syncTextInput(dispatcher);
    }
    return open;
}

}  // namespace engine
