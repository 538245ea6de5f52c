#pragma once
// Small repeating animations used across the screens, and the screen effects: the backdrop
// behind a pop-up and the fading after-image of a node.
#include "base/Types.h"

namespace engine {
class Action;
class Layer;
class Node;
class RepeatForever;
class Speed;
class Sprite;
}  // namespace engine

// Forever: fade to 0 in t * 0.666 s, then back to 255 in t * 0.333 s.
engine::RepeatForever* createFrameLight(float t);
// Forever: a wobble, 8 degrees either way.
engine::RepeatForever* createSelectedAction();
// Forever: the tap-here pulse.
engine::RepeatForever* createClickTipAction();
// At double speed, forever: a random pause below 0.5 s, then a turn of 8 degrees either way
// and back. The pause is drawn once, when the action is built.
engine::Speed* createTurnActionPart1();
// At double speed, forever: a random pause below 0.5 s, then a slow rock of 4 and -8 degrees.
engine::Speed* createTurnActionPart2();

// Puts a backdrop behind a pop-up's content at z -1: a black layer of alpha 192 (dark) at once,
// or a blurred snapshot of the screen on the next frame, after the current one was drawn. Each
// snapshot is its own request, bound to its layer: a layer that goes first drops it.
void AddBlurScreen(engine::Layer* layer, bool bDark);
// The backdrop itself, at once.
void OnAddBlurScreen(engine::Layer* layer, bool bDark);

// A copy of how `node` looks, added to its parent one z below it at its place, fading out over
// `duration` seconds and then removed. Null (logged) for a null node or one without a parent.
engine::Sprite* addGhost(engine::Node* node, float duration);
