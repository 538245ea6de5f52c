/*
 * Holds one shared text reader, empty until set, and passes each id to it while one is installed.
 */
#include "Global/ConfigText.h"

namespace {
ConfigTextReader& reader() {
    static ConfigTextReader s_fnReader;
    return s_fnReader;
}
}  // namespace

void SetConfigTextReader(ConfigTextReader fnReader) { reader() = std::move(fnReader); }

std::string ReadConfigText(int nTextId) {
    if (reader()) return reader()(nTextId);
    return "ConfigText[" + std::to_string(nTextId) + "] NotConfig";
}
