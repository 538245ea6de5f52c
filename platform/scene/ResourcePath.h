#pragma once
#include <functional>
#include <string>

namespace engine {

// Finds the full path of a resource by the name the game uses. The file utilities install
// their search-path lookup here at start; until then names are taken as plain paths.
using ResourceResolver = std::function<std::string(const std::string& name)>;
void setResourceResolver(ResourceResolver resolver);
// Full path of an existing file, or "" when it cannot be found.
std::string resolveResourcePath(const std::string& name);

}  // namespace engine
