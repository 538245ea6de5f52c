#include "Mgr/ListBound.h"

#include <set>
#include <string>

#include "Global/Check.h"
#include "config/DeploySettings.h"

namespace list_bound {
namespace {
// The lists logged as over their bound and not yet back within it (main thread only).
std::set<std::string>& overflowing() {
    static std::set<std::string> s_setList;
    return s_setList;
}
}  // namespace

size_t defaultRows() {
    const long lRows = engine::DeploySettings::getInstance()->getListMaxRows();
    return lRows > 0 ? static_cast<size_t>(lRows) : 1;
}

void noteDropped(const char* pszList, size_t nBound) {
    const char* pszName = pszList ? pszList : "";
    if (!overflowing().insert(pszName).second) return;
    LOG_MSG("list %s is over its %zu rows: its oldest rows are dropped", pszName, nBound);
}

void noteWithin(const char* pszList) {
    std::set<std::string>& setList = overflowing();
    if (!setList.empty()) setList.erase(pszList ? pszList : "");
}

}  // namespace list_bound
