#pragma once
// Helpers shared by the action sources. Not part of the public action headers.
#include <cmath>

#include "base/Log.h"

namespace engine {
namespace action_detail {

// Finishes a create(): autoreleases on success, releases (and so deletes) on failure.
template <class T>
T* finish(T* action, bool ok) {
    if (!ok) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

// A duration that can be summed and divided by: negative or not a number counts as zero.
inline float saneDuration(float duration) { return duration > 0 && std::isfinite(duration) ? duration : 0.0f; }

// Frame times rarely add up exactly: a moment this close (in seconds) to a boundary counts as
// past it, as it does for the end of an interval.
constexpr float kTimeEpsilon = 1e-5f;

inline float lerp(float from, float to, float t) { return t == 1 ? to : from + (to - from) * t; }

}  // namespace action_detail
}  // namespace engine

