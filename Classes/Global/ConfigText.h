#pragma once
// The player-facing texts by id (config_text.csv) as the helpers read them. The table registry
// installs its reader once the tables are loaded; without one, every id reads as its marker
// "ConfigText[id] NotConfig", as a missing row does.
#include <functional>
#include <string>

#include "Global/TextFormat.h"

using ConfigTextReader = std::function<std::string(int nTextId)>;

// An empty reader removes the installed one.
void SetConfigTextReader(ConfigTextReader fnReader);
std::string ReadConfigText(int nTextId);

// The text of `nTextId` filled through FormatTableText.
template <typename... Args>
std::string FormatConfigText(int nTextId, const Args&... args) {
    return FormatTableText(ReadConfigText(nTextId), args...);
}
