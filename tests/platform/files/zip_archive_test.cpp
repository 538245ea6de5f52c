// Archives are read into memory once and indexed by name; a change on disk is read again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/FileUtils.h"
#include "files/ZipArchive.h"
#include "files/ZipWriter.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::ZipArchive;

namespace {

// Checks that members of an archive are served from a single in-memory load until the file
// changes, and that damaged archives give nothing. The helpers build an archive in a temporary
// folder and read it back through FileUtils, while the load counter of ZipArchive shows when the
// file was read again. What ZipArchive remembers outlives a test, so it is cleared before and
// after.
class ZipArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X characters in place, so this must be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/zip_archive_test_XXXXXX";
        m_root = mkdtemp(pattern);
        ZipArchive::forgetAll();
    }
    void TearDown() override {
        ZipArchive::forgetAll();
        fs::remove_all(m_root);
    }
    std::string write(const std::string& name, const std::vector<std::pair<std::string, std::string>>& members) {
        const std::string path = m_root + "/" + name;
        engine::ZipWriter zip;
        EXPECT_TRUE(zip.open(path));
        for (const auto& m : members) EXPECT_TRUE(zip.addFile(m.first, m.second, "pw"));
        EXPECT_TRUE(zip.close());
        return path;
    }
    std::string read(const std::string& zip, const std::string& member) {
        std::vector<unsigned char> out;
        // The marker keeps a failed read apart from a member that exists but is empty.
        if (!FileUtils::getInstance()->getFileDataFromZip(zip, member, "pw", out)) return "<none>";
        return std::string(out.begin(), out.end());
    }
    std::string m_root;
};

TEST_F(ZipArchiveTest, MembersOfOneArchiveAreReadFromOneLoadUntilTheFileChanges) {
    std::vector<std::pair<std::string, std::string>> members;
    for (int i = 0; i < 41; ++i) members.push_back({"t" + std::to_string(i) + ".csv", "id\n" + std::to_string(i) + "\n"});
    const std::string zip = write("config.zip", members);

    const unsigned before = ZipArchive::getLoads();
    for (int i = 40; i >= 0; --i) EXPECT_EQ(read(zip, "t" + std::to_string(i) + ".csv"), "id\n" + std::to_string(i) + "\n");
    EXPECT_EQ(read(zip, "missing.csv"), "<none>");
    EXPECT_TRUE(FileUtils::getInstance()->isExistFileFromZip(zip, "t7.csv"));
    // Compared as a difference, since the counter runs on between tests. 41 hits, one miss and one
    // existence check cost a single load.
    EXPECT_EQ(ZipArchive::getLoads() - before, 1u);

    // A new archive in its place (a download) is what the next read sees.
    write("config.zip", {{"t0.csv", "id\nnew\n"}});
    EXPECT_EQ(read(zip, "t0.csv"), "id\nnew\n");
    EXPECT_EQ(read(zip, "t1.csv"), "<none>");
    // Both reads above share the second load; t1.csv is gone because the new archive holds t0.csv
    // alone.
    EXPECT_EQ(ZipArchive::getLoads() - before, 2u);

    // A removed archive is no longer read from memory.
    fs::remove(zip);
    EXPECT_EQ(read(zip, "t0.csv"), "<none>");
}

TEST_F(ZipArchiveTest, AnArchiveCutShortOrNotAZipIsRefused) {
    std::vector<std::pair<std::string, std::string>> members = {{"a.csv", std::string(3000, 'a')}, {"b.csv", "b"}};
    const std::string zip = write("whole.zip", members);
    const std::string bytes = [&] {
        std::vector<unsigned char> v;
        FileUtils::getInstance()->getData(zip, v);
        return std::string(v.begin(), v.end());
    }();
    // A zip ends with a record of at least 22 bytes that locates its directory, so losing just the
    // last 10 bytes already breaks it.
    for (size_t cut : {bytes.size() / 2, bytes.size() - 10, size_t(4)}) {
        const std::string path = m_root + "/cut" + std::to_string(cut) + ".zip";
        FileUtils::getInstance()->writeStringToFile(bytes.substr(0, cut), path);
        EXPECT_EQ(read(path, "b.csv"), "<none>") << cut;
    }
    const std::string junk = m_root + "/junk.zip";
    FileUtils::getInstance()->writeStringToFile(std::string(200, 'P'), junk);
    EXPECT_EQ(ZipArchive::open(junk), nullptr);
}

}  // namespace
