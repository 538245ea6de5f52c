#pragma once
#include <memory>
#include <string>

#include "base/Types.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class EventDispatcher;
class GLView;

// Turns window input into what a phone would have sent: the left mouse button is finger 0
// (press, drag, release), Escape is the back key. Typed text (UTF-8) goes to the field that
// holds the keyboard focus, where Backspace deletes one character, Return is the field's return
// key and Ctrl+V pastes the clipboard's first line; with no field focused Backspace is the back
// key too. Positions are mapped onto the design area by the view.
class SdlInput {
public:
    // False when the event asks to close the window.
    bool handle(const SDL_Event& event, const GLView& view, EventDispatcher* dispatcher);
    bool isPressed() const { return m_bPressed; }
    // Starts the system's text input while a field holds the focus, stops it otherwise.
    static void syncTextInput(EventDispatcher* dispatcher);

private:
    void handleKeyDown(const SDL_Event& event, EventDispatcher* dispatcher);
    bool m_bPressed = false;
    bool m_bBackspaceIsBack = false;  // the held Backspace was sent as the back key
    Vec2 m_last;  // design position of the finger while pressed
};

// The desktop window: the design area scaled to fit the screen (exact fit), not resizable.
class SdlWindow {
public:
    // Null (and a log line) when there is no display to open it on.
    static std::unique_ptr<SdlWindow> open(const std::string& title, const Size& designSize);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* getHandle() const { return m_pWindow; }
    int getWidth() const { return m_nWidth; }
    int getHeight() const { return m_nHeight; }
    // The video driver in use, and whether it shows windows on a screen (dummy and offscreen
    // drivers do not).
    std::string getDriverName() const;
    bool isSeen() const;
    // Handles every pending event; false once the window was asked to close.
    bool pumpEvents(const GLView& view, EventDispatcher* dispatcher);

    // Window size for the design area on a screen area of `usable`: the design's shape, at most
    // half the design size, as large as fits.
    static Size fitToScreen(const Size& designSize, const Size& usable);

private:
    SdlWindow() = default;
    SDL_Window* m_pWindow = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    SdlInput m_input;
};

}  // namespace engine
