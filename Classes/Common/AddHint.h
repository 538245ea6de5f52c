#pragma once
#include <string>

namespace engine {
class Scene;
}

// Shows `text` as a floating message on `scene` (null: the running scene).
void AddHint(const std::string& text, engine::Scene* scene, bool bLongShow);
