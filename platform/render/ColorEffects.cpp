/*
 * Keeps colour matrices by effect number in one table shared by the whole program.
 */
#include <map>

#include "render/Renderer.h"

namespace engine {
namespace {
std::map<int, ColorTransform>& table() {
    static std::map<int, ColorTransform> t;
    return t;
}
}  // namespace

void ColorEffects::setMatrix(int effect, const float rows[16]) {
    ColorTransform t;
    t.kind = ColorTransform::Kind::Matrix;
    for (int i = 0; i < 16; ++i) t.matrix[i] = rows[i];
    table()[effect] = t;
}

// Null for an unknown number. The pointer leads into the table: it holds until clear, and setting
// the same number again changes what it shows.
const ColorTransform* ColorEffects::get(int effect) {
    auto it = table().find(effect);
    return it == table().end() ? nullptr : &it->second;
}

void ColorEffects::clear() { table().clear(); }

}  // namespace engine
