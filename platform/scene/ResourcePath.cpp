/*
 * Turns a resource name into a file path through one replaceable process-wide callback, or through
 * a plain file check while none is installed.
 */
#include "scene/ResourcePath.h"

#include <sys/stat.h>

namespace engine {
namespace {
ResourceResolver& resolver() {
    static ResourceResolver r;
    return r;
}
}  // namespace

void setResourceResolver(ResourceResolver r) { resolver() = std::move(r); }

std::string resolveResourcePath(const std::string& name) {
    if (name.empty()) return "";
    if (resolver()) return resolver()(name);
    struct stat st;
    if (stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return name;
    return "";
}

}  // namespace engine
