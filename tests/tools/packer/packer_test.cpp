/*
 * Checks the table packer from outside, by running the built program and reading its archives back
 * through FileUtils, the reader used by the engine. The first test inspects archives already made
 * by the build, so it needs the packaged resources in place; the other two pack small folders
 * under a temporary root. The fixture gives each test a new FileUtils and its own root, and loads
 * the deploy settings that hold the archive passwords.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

const std::string kSource = CORVELLINE_RESOURCES_DIR;
// Must stay above kPacker, which is computed from it: constants in one file are initialised in the
// order they are written.
const std::string kBuilt = CORVELLINE_BUILD_RESOURCES_DIR;
// The build puts the tool beside its CMakeLists.txt: <build>/tools/packer/.
const std::string kPacker = fs::path(kBuilt).parent_path().string() + "/tools/packer/table_packer";

// Binary mode keeps the bytes exact for comparison. A file that can't be opened reads as an empty
// string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the packer is started.
    std::ofstream(path, std::ios::binary) << text;
}

// Files of a folder as the packer sees them: relative, '/'-separated, hidden ones left out.
std::vector<std::string> packable(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(folder)) {
        std::string rel = fs::relative(e.path(), folder).generic_string();
        // The first character catches hidden entries at the top, such as .hidden/skip.csv, and
        // "/." catches those deeper down.
        if (e.is_regular_file() && rel[0] != '.' && rel.find("/.") == std::string::npos) out.push_back(rel);
    }
    return out;
}

class PackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops any instance an earlier test left behind, so its paths and state don't carry over.
        FileUtils::destroyInstance();
        // mkdtemp writes the final name into this array, so it can't be a string literal.
        char pattern[] = "/tmp/packer_test_XXXXXX";
        m_root = mkdtemp(pattern);
        ASSERT_TRUE(FileUtils::getInstance()->setWritablePath(m_root + "/writable"));
        ASSERT_TRUE(m_settings.load(kSource + "/deploy.json")) << m_settings.getLastError();
        engine::Log::setEchoToStderr(false);
    }
    // Echoing is switched back on because the setting outlives the fixture, and FileUtils goes
    // before the folder it was pointed at.
    void TearDown() override {
        engine::Log::setEchoToStderr(true);
        FileUtils::destroyInstance();
        fs::remove_all(m_root);
    }
    int pack(const std::string& args) {
        // The shell splits this line and nothing is quoted, so paths must be free of spaces. Both
        // output streams land in packer.out, which each run overwrites.
        std::string command = kPacker + " " + args + " > " + m_root + "/packer.out 2>&1";
        int status = system(command.c_str());
        // system returns a wait status, not the exit code. A run that didn't exit normally gives
        // -1, which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string member(const std::string& zip, const std::string& name, const std::string& password) {
        std::vector<unsigned char> out;
        // The marker tells a member that couldn't be read from one that is really empty, which
        // gives "".
        if (!FileUtils::getInstance()->getFileDataFromZip(zip, name, password, out)) return "<refused>";
        return std::string(out.begin(), out.end());
    }

    std::string m_root;
    engine::DeploySettings m_settings;
};

TEST_F(PackerTest, TheBuildShipsEachFolderAsItsArchive) {
    struct Case {
        std::string archive, folder, prefix, password, otherPassword;
    } cases[] = {
        {"zip_config.zip", "config", "", m_settings.getConfigArchivePassword(), m_settings.getServerArchivePassword()},
        {"zip_server.zip", "server", "", m_settings.getServerArchivePassword(), m_settings.getConfigArchivePassword()},
        {"zip_ui.zip", "ui", "ui/", "", ""},
    };
    for (const Case& c : cases) {
        // Each archive is compared with its source folder byte by byte. Config and server are also
        // opened with each other's password, to show that the two are not interchangeable; the ui
        // archive has no password, so that check is skipped for it.
        const std::string zip = kBuilt + "/" + c.archive;
        ASSERT_TRUE(fs::exists(zip)) << zip << " (built by the packaged_resources target)";
        // Found through the packaged roots by the name the client asks for.
        EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename(c.archive), zip);
        for (const std::string& name : packable(kSource + "/" + c.folder)) {
            EXPECT_EQ(member(zip, c.prefix + name, c.password), readText(kSource + "/" + c.folder + "/" + name))
                << c.archive << ": " << name;
            if (!c.otherPassword.empty()) {
                EXPECT_EQ(member(zip, c.prefix + name, c.otherPassword), "<refused>") << c.archive << ": " << name;
            }
        }
        EXPECT_FALSE(FileUtils::getInstance()->isExistFileFromZip(zip, c.prefix + ".gitkeep")) << c.archive;
    }
}

TEST_F(PackerTest, PacksAFolderWithThePasswordItIsTold) {
    // Two files to be packed, one of them nested, and two hidden ones to be left out: a hidden
    // file and a plain file in a hidden folder.
    const std::string in = m_root + "/tables";
    writeText(in + "/audio.csv", "id,file\n1,a.mp3\n");
    writeText(in + "/nested/item.csv", "id\n7\n");
    writeText(in + "/.gitkeep", "");
    writeText(in + "/.hidden/skip.csv", "no");
    const std::string out = m_root + "/out/zip_config.zip";
    const std::string deploy = kSource + "/deploy.json";
    // The word config selects a password; the packer takes the value itself from the deploy file,
    // and the test reads it from the same settings below.
    ASSERT_EQ(pack("--deploy " + deploy + " --password config --in " + in + " --out " + out), 0)
        << readText(m_root + "/packer.out");

    const std::string& password = m_settings.getConfigArchivePassword();
    EXPECT_EQ(member(out, "audio.csv", password), "id,file\n1,a.mp3\n");
    EXPECT_EQ(member(out, "nested/item.csv", password), "id\n7\n");
    EXPECT_EQ(member(out, "audio.csv", m_settings.getServerArchivePassword()), "<refused>");
    EXPECT_EQ(member(out, "audio.csv", ""), "<refused>");
    EXPECT_FALSE(FileUtils::getInstance()->isExistFileFromZip(out, ".gitkeep"));
    EXPECT_FALSE(FileUtils::getInstance()->isExistFileFromZip(out, ".hidden/skip.csv"));

    // A prefix and no password: the layout archive, which the client unpacks in place.
    const std::string ui = m_root + "/writable/ui.zip";
    // Written into the writable folder because decompress is given only the bare name. The prefix
    // becomes the ui folder when unpacked.
    ASSERT_EQ(pack("--deploy " + deploy + " --password none --in " + in + " --out " + ui + " --prefix ui/"), 0);
    ASSERT_TRUE(FileUtils::getInstance()->decompress("ui.zip"));
    EXPECT_EQ(readText(m_root + "/writable/ui/nested/item.csv"), "id\n7\n");
}

// Exit code 2 stands for a bad command line, 1 for a well-formed one whose settings or input
// folder can't be used.
TEST_F(PackerTest, RefusesBadArgumentsAndSettings) {
    const std::string in = m_root + "/tables";
    writeText(in + "/a.csv", "a");
    // Valid JSON with its content missing, so the refusal doesn't come from a syntax error. The
    // input folder above is good, leaving each case a single reason to fail.
    writeText(m_root + "/broken.json", "{\"rc4\": {}}");
    const std::string out = m_root + "/out.zip";
    const std::string deploy = "--deploy " + kSource + "/deploy.json ";
    struct Case {
        std::string args;
        int code;
    } cases[] = {
        {"", 2},
        {deploy + "--password other --in " + in + " --out " + out, 2},
        {deploy + "--password config --in " + in, 2},
        {deploy + "--password config --in " + in + " --out " + out + " --unknown x", 2},
        {"--deploy " + m_root + "/broken.json --password config --in " + in + " --out " + out, 1},
        {"--deploy " + m_root + "/none.json --password config --in " + in + " --out " + out, 1},
        {deploy + "--password config --in " + m_root + "/no_such_folder --out " + out, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pack(c.args), c.code) << c.args;
        // A refused run must leave no archive. The cases share one output path, so a file left by
        // one would fail the later ones too.
        EXPECT_FALSE(fs::exists(out)) << c.args;
    }
}

}  // namespace
