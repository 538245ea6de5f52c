// The sample tables of Resources/config as the script areas read them.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "gameserver/ScriptState.h"

namespace gameserver {

// A file that cannot be opened yields no rows, just like one holding only a header.
std::vector<std::vector<std::string>> readCsv(const std::string& strName) {
    std::vector<std::vector<std::string>> vecRow;
    std::ifstream in(std::string(CORVELLINE_CONFIG_DIR) + "/" + strName);
    std::string strLine;
    bool bHeader = true;
    while (std::getline(in, strLine)) {
        if (bHeader) {
            bHeader = false;
            continue;
        }
        std::vector<std::string> vecCell;
        std::stringstream ss(strLine);
        // Inner empty cells stay, a trailing one is dropped: "a,,b" gives three cells, "a,b," two,
        // a blank line none.
        std::string strCell;
        while (std::getline(ss, strCell, ',')) vecCell.push_back(strCell);
        vecRow.push_back(vecCell);
    }
    return vecRow;
}

// Parsing stops at the first non-digit, so "12x" gives 12.
int64_t toInt(const std::string& s) { return std::strtoll(s.c_str(), nullptr, 10); }

}  // namespace gameserver
