#include "ui/TextInput.h"

namespace engine {
namespace ui {

namespace {
TextInputTarget* g_current = nullptr;
}

TextInputTarget::~TextInputTarget() {
    if (g_current == this) g_current = nullptr;
}

TextInputTarget* TextInputTarget::getCurrent() { return g_current; }

bool TextInputTarget::becomeCurrent() {
    if (g_current == this) return false;
    TextInputTarget* previous = g_current;
    g_current = this;
    if (previous) previous->onKeyboardTaken();
    return true;
}

void TextInputTarget::resignCurrent() {
    if (g_current == this) g_current = nullptr;
}

}  // namespace ui
}  // namespace engine
