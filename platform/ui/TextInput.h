#pragma once
#include <string>

namespace engine {
namespace ui {

// Whatever currently takes typed text (a TextField or an EditBox with the keyboard attached).
// The focus itself is held by the director's event dispatcher, one target at a time; the window
// back end (or a test) delivers typing to it there.
class TextInputTarget {
public:
    virtual ~TextInputTarget();
    // UTF-8 text as typed; "\n" is the return key.
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    // The target with the keyboard, or null.
    static TextInputTarget* getCurrent();

protected:
    // Takes the keyboard from the previous target (which is detached first).
    bool becomeCurrent();
    // Gives the keyboard up when this is the current target.
    void resignCurrent();
    bool isCurrent() const { return getCurrent() == this; }
    // Called when another target takes the keyboard.
    virtual void onKeyboardTaken() = 0;
};

}  // namespace ui
}  // namespace engine
