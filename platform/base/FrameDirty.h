#pragma once
// The frame's dirty mark: set by whatever may change what the screen shows (a node property, a
// child added or removed, a texture or text, a running action or timeline step, input), read and
// cleared by the director once per frame. A frame without it is neither drawn nor presented.
// Main thread only, like the scene graph it stands for.

namespace engine {

void markFrameDirty();
bool isFrameDirty();
// The mark as it stood; cleared.
bool takeFrameDirty();

// Stores `value` and marks the frame when it differs from what was there.
template <typename T, typename V>
inline void assignMarking(T& field, const V& value) {
    if (field == value) return;
    field = value;
    markFrameDirty();
}

}  // namespace engine
