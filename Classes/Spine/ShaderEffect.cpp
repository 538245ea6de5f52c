/*
 * Holds one colour matrix per effect number and gives them out in two ways: a range-checked lookup
 * for a single matrix, and a call that registers the whole table with the renderer.
 */
#include "Spine/ShaderEffect.h"

#include "render/Renderer.h"

namespace {
// The effect number is the row index, so the order must match the enum. The fourth column is
// multiplied by the texel's alpha: the negative turns an opaque red of 0.2 into -0.2 + 1 = 0.8,
// while an empty texel stays at 0.
const float ARR_SHADER_EFFECT[MY_SHADER_EFFECT_END][16] = {
    // none
    {1, 0, 0, 0, /**/ 0, 1, 0, 0, /**/ 0, 0, 1, 0, /**/ 0, 0, 0, 1},
    // black and white
    {0.2126f, 0.7152f, 0.0722f, 0, /**/ 0.2126f, 0.7152f, 0.0722f, 0, /**/ 0.2126f, 0.7152f, 0.0722f, 0,
     /**/ 0, 0, 0, 1},
    // sepia
    {0.299f, 0.587f, 0.184f, 0.3137f, /**/ 0.299f, 0.587f, 0.184f, 0.1686f, /**/ 0.299f, 0.587f, 0.184f, -0.0901f,
     /**/ 0, 0, 0, 1},
    // negative
    {-1, 0, 0, 1, /**/ 0, -1, 0, 1, /**/ 0, 0, -1, 1, /**/ 0, 0, 0, 1},
    // red
    {1, 0, 0, 0, /**/ 0, 0.6f, 0, 0, /**/ 0, 0, 0.6f, 0, /**/ 1, 0, 0, 1},
    // green
    {0.6f, 0, 0, 0, /**/ 0, 1, 0, 0, /**/ 0, 0, 0.6f, 0, /**/ 0, 1, 0, 1},
    // blue
    {0.6f, 0, 0, 0, /**/ 0, 0.6f, 0, 0, /**/ 0, 0, 1, 0, /**/ 0, 0, 1, 1},
    // half
    {0.5f, 0, 0, 0, /**/ 0, 0.5f, 0, 0, /**/ 0, 0, 0.5f, 0, /**/ 0, 0, 0, 0.5f},
    // brighter
    {1, 0, 0, 0.25f, /**/ 0, 1, 0, 0.25f, /**/ 0, 0, 1, 0.25f, /**/ 0, 0, 0, 1},
    // darker
    {1, 0, 0, -0.25f, /**/ 0, 1, 0, -0.25f, /**/ 0, 0, 1, -0.25f, /**/ 0, 0, 0, 1},
    // flash
    {1, 0, 0, 0.7f, /**/ 0, 1, 0, 0.7f, /**/ 0, 0, 1, 0.7f, /**/ 0, 0, 0, 1},
};
}  // namespace

const float* GetShaderEffectMatrix(int eShaderEffect) {
    if (eShaderEffect < MY_SHADER_EFFECT_NONE || eShaderEffect >= MY_SHADER_EFFECT_END) return nullptr;
    return ARR_SHADER_EFFECT[eShaderEffect];
}

void RegisterShaderEffects() {
    // Numbers are registered in ascending order, so finding the last one means the earlier ones
    // were set too.
    if (engine::ColorEffects::get(MY_SHADER_EFFECT_END - 1)) return;
    for (int i = MY_SHADER_EFFECT_NONE; i < MY_SHADER_EFFECT_END; ++i)
        engine::ColorEffects::setMatrix(i, ARR_SHADER_EFFECT[i]);
}
