#pragma once
// The colour effects of sprites, image views and skeleton models: each number selects a 4 x 4
// colour matrix whose row k gives output component k as the dot product with the texel colour
// (r, g, b, a); the vertex colour multiplies the result.

enum MY_SHADER_EFFECT : int {
    MY_SHADER_EFFECT_NONE = 0,
    MY_SHADER_EFFECT_BLACK_AND_WHITE = 1,
    MY_SHADER_EFFECT_SEPIA = 2,
    MY_SHADER_EFFECT_NEGATIVE = 3,
    MY_SHADER_EFFECT_RED = 4,
    MY_SHADER_EFFECT_GREEN = 5,
    MY_SHADER_EFFECT_BLUE = 6,
    MY_SHADER_EFFECT_HALF = 7,
    MY_SHADER_EFFECT_BRIGHTER = 8,
    MY_SHADER_EFFECT_DARKER = 9,
    MY_SHADER_EFFECT_FLASH = 10,
    MY_SHADER_EFFECT_END = 11,
};

// The 16 numbers (four rows) of an effect, or null for a number outside 0..10.
const float* GetShaderEffectMatrix(int eShaderEffect);
// Registers every effect with the renderer's colour effects, so that a node carrying the number
// draws with its matrix. Registers again only when the table is missing, so it is cheap to call.
void RegisterShaderEffects();
