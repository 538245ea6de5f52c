#pragma once
// A game world whose data tables are the packaged sample tables with some members changed.
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/ConstTable/TableWorld.h"
#include "ConstTable/ConstTableMgr.h"

namespace spine_test {

// The CSV text with cell `column` of the row keyed `key` replaced.
inline std::string setCell(const std::string& csv, const std::string& key, size_t column, const std::string& value) {
    std::istringstream in(csv);
    std::string line, out;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream row(line);
        while (std::getline(row, cell, ',')) cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.push_back("");
        if (!cells.empty() && cells[0] == key && column < cells.size()) {
            cells[column] = value;
            line.clear();
            for (size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
        }
        out += line + "\n";
    }
    return out;
}

class SpineWorld : public testing_support::TableWorld {
protected:
    // The packaged text of one table file.
    std::string packaged(const std::string& file) { return packagedConfigMembers()[file]; }
    // Writes the data-table archive with the given members changed and loads the registry.
    void loadTables(const std::map<std::string, std::string>& changes = {}) {
        std::map<std::string, std::string> members = packagedConfigMembers();
        for (const auto& kv : changes) members[kv.first] = kv.second;
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, members, configPassword());
        ASSERT_TRUE(ConstTableMgr::getInstance()->Init());
    }
    // A file in the writable path, which is searched first.
    void writeFile(const std::string& name, const std::string& text) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(writablePath(), true);
        std::filesystem::create_directories(std::filesystem::path(writablePath() + name).parent_path());
        ASSERT_TRUE(files->writeStringToFile(text, writablePath() + name));
    }
};

}  // namespace spine_test
