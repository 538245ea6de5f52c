#include "base/FrameDirty.h"

namespace engine {
namespace {
// Set from the start, so the first frame is drawn.
bool g_bFrameDirty = true;
}  // namespace

void markFrameDirty() { g_bFrameDirty = true; }
bool isFrameDirty() { return g_bFrameDirty; }
bool takeFrameDirty() {
    const bool bDirty = g_bFrameDirty;
    g_bFrameDirty = false;
    return bDirty;
}

}  // namespace engine
