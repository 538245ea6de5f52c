/*
 * Runs FileUtils, ZipWriter and Md5 against real files in a temporary folder: lookup, whole-file
 * reads and writes, zip reading and unpacking, and digests. Each fixture test gets a new root with
 * a writable and a packaged folder. Archives are built under the root, damaged or patched where a
 * case needs it, and mostly copied into the writable folder before they are unpacked. Refusals are
 * judged by the return value and often also by the log and by what lies on disk afterwards.
 * FileUtils is shared by the process, so the fixture destroys it before and after each test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "files/FileUtils.h"
#include "files/Md5.h"
#include "files/ZipWriter.h"
#include "config/DeploySettings.h"
#include "scene/ResourcePath.h"
#include "support/GameWorld.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

// A missing file reads as empty here, so where that matters tests ask the file system instead.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes past FileUtils, so that setting up a test does not depend on the code being tested.
void writeText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh world: temporary writable and packaged folders, a fresh FileUtils, logs collected.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this, search paths set by an earlier user would still be in force.
        FileUtils::destroyInstance();
        char pattern[] = "/tmp/files_test_XXXXXX";
        m_root = mkdtemp(pattern);
        m_writable = m_root + "/writable/";
        m_packaged = m_root + "/packaged/";
        fs::create_directories(m_packaged);
        // The writable folder is not created here; tests that copy straight into it rely on this
        // call having made it.
        ASSERT_TRUE(files()->setWritablePath(m_writable));
        files()->setPackagedRoots({m_packaged});
        engine::Log::setEchoToStderr(false);
        m_sink = engine::Log::addSink([this](const std::string& line) { m_logs.push_back(line); });
    }
    void TearDown() override {
        engine::Log::removeSink(m_sink);
        engine::Log::setEchoToStderr(true);
        FileUtils::destroyInstance();
        // Removes a symbolic link itself and does not go through it, which matters for the test
        // that makes one.
        fs::remove_all(m_root);
    }
    FileUtils* files() { return FileUtils::getInstance(); }
    bool logged(const std::string& part) const {
        for (const std::string& line : m_logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Builds an archive from (name, content) pairs, all with the same password.
    std::string makeZip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& members,
                        const std::string& password = "") {
        // Archives go to the root, outside the writable folder, so they do not show up in its
        // listings until a test copies them in.
        std::string path = m_root + "/" + name;
        engine::ZipWriter zip;
        EXPECT_TRUE(zip.open(path));
        for (const auto& m : members) {
            // A name with a slash at the end becomes a folder entry and its content is ignored.
            // The name must not be empty, because its last character is read.
            bool added = m.first.back() == '/' ? zip.addFolder(m.first) : zip.addFile(m.first, m.second, password);
            EXPECT_TRUE(added) << m.first;
        }
        // The archive's directory is written on closing, so the file is not complete before this.
        EXPECT_TRUE(zip.close());
        return path;
    }
    // Gives relative paths, folders included. They are sorted because the order of a directory
    // walk is not defined.
    std::vector<std::string> filesUnder(const std::string& dir) const {
        std::vector<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(dir)) out.push_back(fs::relative(e.path(), dir).string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The writable and packaged paths end with a slash and the root does not, hence the slash
    // added after the root in the tests.
    std::string m_root, m_writable, m_packaged;
    std::vector<std::string> m_logs;
    int m_sink = 0;
};

TEST_F(FilesTest, LookupGoesThroughSearchPathsInOrderThenPackagedRoots) {
    const std::string a = m_root + "/a/", b = m_root + "/b/";
    writeText(a + "both.txt", "a");
    writeText(b + "both.txt", "b");
    writeText(b + "only_b.txt", "b");
    writeText(m_packaged + "both.txt", "packaged");
    writeText(m_packaged + "sub/packaged.txt", "packaged");
    // One path is given without its slash and one is relative: the first comes back with a slash,
    // the second is dropped with a log line.
    files()->setSearchPaths({a, b.substr(0, b.size() - 1) /* without the slash */, "relative/refused"});
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{a, b}));
    EXPECT_TRUE(logged("CHECKC(isAbsolute(p))"));

    // An empty expected path means not found. both.txt exists in three places, and the first
    // search path wins.
    struct Case {
        std::string name, expected;
    } cases[] = {
        {"both.txt", a + "both.txt"},
        {"only_b.txt", b + "only_b.txt"},
        {"sub/packaged.txt", m_packaged + "sub/packaged.txt"},
        {"missing.txt", ""},
        {"", ""},
        {"sub", ""},  // a folder is not a file
        {a + "both.txt", a + "both.txt"},
        {m_root + "/nowhere.txt", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files()->fullPathForFilename(c.name), c.expected) << c.name;
        EXPECT_EQ(files()->isFileExist(c.name), !c.expected.empty()) << c.name;
    }

    // The path is in the list already; adding it in front must move it ahead of the other one, so
    // both.txt now comes from b.
    files()->addSearchPath(b, true);
    EXPECT_EQ(files()->fullPathForFilename("both.txt"), b + "both.txt");
    // The scene's resource lookup goes through the same search.
    EXPECT_EQ(engine::resolveResourcePath("sub/packaged.txt"), m_packaged + "sub/packaged.txt");
}

TEST_F(FilesTest, WholeFileReadTellsMissingFromEmpty) {
    writeText(m_writable + "empty.bin", "");
    // The length is given because the constructor would otherwise stop at the NUL.
    writeText(m_writable + "data.bin", std::string("a\0b", 3));
    files()->setSearchPaths({m_writable});
    // Filled beforehand, so that an empty result shows the failed read cleared it.
    std::vector<unsigned char> data{1, 2, 3};
    EXPECT_FALSE(files()->getData("missing.bin", data));
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(files()->getData("empty.bin", data));
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(files()->getData("data.bin", data));
    EXPECT_EQ(data, (std::vector<unsigned char>{'a', 0, 'b'}));
    EXPECT_EQ(files()->getStringFromFile("data.bin"), std::string("a\0b", 3));
}

TEST_F(FilesTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryFiles) {
    EXPECT_TRUE(files()->writeStringToFile("a longer first content", "deep/er/file.txt"));
    // Shorter than the first content, so anything left of the old file would show up behind it.
    EXPECT_TRUE(files()->writeStringToFile("short", "deep/er/file.txt"));
    EXPECT_EQ(readText(m_writable + "deep/er/file.txt"), "short");
    EXPECT_TRUE(files()->writeStringToFile("", m_writable + "empty.txt"));
    EXPECT_EQ(fs::file_size(m_writable + "empty.txt"), 0u);
    // The full listing shows that the missing parent folders were made and that no temporary file
    // stayed behind.
    EXPECT_EQ(filesUnder(m_writable), (std::vector<std::string>{"deep", "deep/er", "deep/er/file.txt", "empty.txt"}));

    // A folder in the way, an empty name and a folder name are refused.
    fs::create_directories(m_writable + "taken");
    EXPECT_FALSE(files()->writeStringToFile("x", "taken"));
    EXPECT_FALSE(files()->writeStringToFile("x", ""));
    EXPECT_FALSE(files()->writeStringToFile("x", "folder/"));
    EXPECT_TRUE(fs::is_directory(m_writable + "taken"));
    EXPECT_TRUE(logged("CHECKF("));
}

TEST_F(FilesTest, WriteCutShortByACrashLeavesTheOldFileWhole) {
    const std::string target = m_writable + "save.dat";
    const std::string before(3000, 'o');
    ASSERT_TRUE(files()->writeStringToFile(before, target));
    const std::string after(256 * 1024, 'n');
    // The child may grow files to 4 KiB only: the kernel kills it in the middle of the write.
    auto crashingWrite = [&] {
        // This runs in the child process that EXPECT_EXIT starts, so the limits do not touch the
        // test program. The first one keeps the crash from writing a core file.
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // Writing past 4096 bytes raises SIGXFSZ, which ends the process by default; the 256 KiB
        // of new content go well beyond that.
        rlimit small{4096, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &small);
        files()->writeStringToFile(after, target);
        // Reached if the write was not cut short, and then the expected signal is missing and the
        // test fails.
        _exit(0);
    };
    EXPECT_EXIT(crashingWrite(), ::testing::KilledBySignal(SIGXFSZ), "");
    // All 3000 old bytes are still there, so the new content cannot have been written over the
    // target directly.
    EXPECT_EQ(readText(target), before);
    // The next write goes through despite the remains of the dead one.
    EXPECT_TRUE(files()->writeStringToFile(after, target));
    EXPECT_EQ(readText(target), after);

    // The next start removes those remains, and only them: a running writer's temporary file
    // and names that only look alike stay.
    const std::string live = m_writable + "sub/live.dat.tmp-" + std::to_string(getppid()) + "-0";
    const std::vector<std::string> keep = {live, m_writable + "notes.tmp-abc", m_writable + "x.tmp-12-",
                                           m_writable + "y.tmp-12-3z"};
    for (const std::string& k : keep) writeText(k, "k");
    // Linux does not hand out process numbers this high, so the writer counts as dead.
    writeText(m_writable + "sub/deep/old.dat.tmp-2147483646-7", "dead");
    // The dead child's process number is not known here, so its file is recognised by the start of
    // its name.
    size_t deadTemps = 0;
    for (const std::string& f : filesUnder(m_writable))
        if (f.find("save.dat.tmp-") == 0) ++deadTemps;
    EXPECT_EQ(deadTemps, 1u) << "the killed write left its temporary file";
    // The file of the killed write and the one planted in sub/deep.
    EXPECT_EQ(files()->removeStaleTempFiles(), 2u);
    for (const std::string& f : filesUnder(m_writable)) EXPECT_EQ(f.find(".dat.tmp-2147483646"), std::string::npos) << f;
    for (const std::string& k : keep) EXPECT_TRUE(fs::exists(k)) << k;
    EXPECT_EQ(readText(target), after);
    EXPECT_EQ(files()->removeStaleTempFiles(), 0u);
}

TEST_F(FilesTest, ConcurrentWritesToOnePathEachLandWhole) {
    const std::string target = m_writable + "shared.txt";
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([this, t, target] {
            // Length and letter belong together: writer 0 writes 20000 times "a" and writer 3
            // writes 20003 times "d". The first letter of the result therefore tells the exact
            // content expected, and any mix of two writers differs from it.
            std::string content(20000 + t, char('a' + t));
            for (int i = 0; i < 20; ++i) EXPECT_TRUE(files()->writeStringToFile(content, target));
        });
    }
    for (auto& w : writers) w.join();
    std::string result = readText(target);
    // Stops the test before the first character of an empty result is read.
    ASSERT_GE(result.size(), 20000u);
    int t = result[0] - 'a';
    EXPECT_EQ(result, std::string(20000 + t, char('a' + t)));
    // After 80 writes the target alone is left.
    EXPECT_EQ(filesUnder(m_writable), (std::vector<std::string>{"shared.txt"}));
}

TEST_F(FilesTest, ZipMemberReadWithTheRightPasswordOnly) {
    const std::string secret = "Pa55word0123456789";
    std::string big(100000, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = char((i * 7919) >> 3);
    std::string noise(5000, '\0');  // packs larger than it is
    uint32_t seed = 99;
    // Unsigned arithmetic wraps in a defined way, so the fixed seed gives the same bytes on every
    // run; the top byte is taken because the low bits of such a generator repeat quickly.
    for (char& c : noise) c = char((seed = seed * 1103515245u + 12345u) >> 24);
    std::string zip = makeZip(
        "tables.zip", {{"audio.csv", "id,file\n1,a.mp3\n"}, {"big.bin", big}, {"noise.bin", noise}, {"empty.csv", ""}},
        secret);
    std::string plain = makeZip("plain.zip", {{"open.csv", "x"}});

    std::vector<unsigned char> out;
    ASSERT_TRUE(files()->getFileDataFromZip(zip, "audio.csv", secret, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "id,file\n1,a.mp3\n");
    ASSERT_TRUE(files()->getFileDataFromZip(zip, "big.bin", secret, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), big);
    ASSERT_TRUE(files()->getFileDataFromZip(zip, "noise.bin", secret, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), noise);
    EXPECT_TRUE(files()->getFileDataFromZip(zip, "empty.csv", secret, out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(files()->getFileDataFromZip(plain, "open.csv", "", out));
    // A password is ignored for a member that is not encrypted.
    EXPECT_TRUE(files()->getFileDataFromZip(plain, "open.csv", "any", out));

    // The first wrong password differs from the right one in its last digit alone.
    struct Case {
        const char* what;
        std::string zip, member, password;
    } refused[] = {
        {"wrong password", zip, "audio.csv", "Pa55word0123456788"},
        {"wrong password, big member", zip, "big.bin", "nope"},
        {"no password", zip, "audio.csv", ""},
        {"names are case-sensitive", zip, "AUDIO.csv", secret},
        {"missing member", zip, "nothing.csv", secret},
        {"empty member name", zip, "", secret},
        {"missing archive", m_root + "/none.zip", "audio.csv", secret},
    };
    for (const Case& c : refused) {
        // Three bytes put in beforehand show that a refused read empties the buffer rather than
        // leaving old data in it.
        out.assign(3, 'x');
        EXPECT_FALSE(files()->getFileDataFromZip(c.zip, c.member, c.password, out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
    EXPECT_TRUE(logged("CHECKF("));

    // Looking for a member needs no password, even in an encrypted archive, and keeps to the case
    // of the name just as reading does.
    EXPECT_TRUE(files()->isExistFileFromZip(zip, "audio.csv"));
    EXPECT_FALSE(files()->isExistFileFromZip(zip, "Audio.csv"));
    EXPECT_FALSE(files()->isExistFileFromZip(zip, ""));
    EXPECT_FALSE(files()->isExistFileFromZip(m_root + "/none.zip", "audio.csv"));
}

TEST_F(FilesTest, DamagedArchivesAreRefusedWithoutCrashing) {
    // Noise hardly compresses, so the archive stays about as long as the data and the flipped
    // range below has real content to hit.
    std::string data(5000, '\0');
    uint32_t seed = 12345;
    for (char& c : data) c = char((seed = seed * 1103515245u + 12345u) >> 24);
    const std::string source = readText(makeZip("good.zip", {{"member.bin", data}}));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not a zip", "this is not an archive at all"},
        {"empty file", ""},
        {"cut in half", source.substr(0, source.size() / 2)},
        {"last bytes cut", source.substr(0, source.size() - 5)},
        {"member data flipped", [&] {
             // A local header is 30 bytes plus 10 for this name, so without extra fields the data
             // starts at 40. Flipping bytes 60 to 199 then damages the content and leaves the
             // headers and the directory readable.
             std::string s = source;
             for (size_t i = 60; i < 200; ++i) s[i] = char(s[i] ^ 0x5a);
             return s;
         }()},
    };
    // Each damaged file goes through both ways in: reading one member, and unpacking the whole
    // archive. Cutting 5 bytes is enough because the zip's closing record is 22 bytes long.
    for (const Case& c : cases) {
        std::string path = m_root + "/damaged.zip";
        writeText(path, c.bytes);
        std::vector<unsigned char> out;
        EXPECT_FALSE(files()->getFileDataFromZip(path, "member.bin", "", out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
        fs::copy_file(path, m_writable + "damaged.zip", fs::copy_options::overwrite_existing);
        EXPECT_FALSE(files()->decompress("damaged.zip")) << c.what;
        EXPECT_FALSE(fs::exists(m_writable + "member.bin")) << c.what;
    }
}

TEST_F(FilesTest, DecompressWritesEveryEntryUnderTheWritablePath) {
    std::string zip = makeZip("ui.zip", {{"ui/", ""},
                                         {"ui/LayerLogin.csb", "{\"type\":\"Layer\"}"},
                                         {"ui/deep/er/NodeGoods.csb", "{}"},  // no folder entries for these
                                         {"top.txt", std::string(3000, 't')},
                                         {"empty/", ""}});
    fs::copy_file(zip, m_writable + "ui.zip");
    ASSERT_TRUE(files()->decompress("ui.zip"));
    EXPECT_EQ(readText(m_writable + "ui/LayerLogin.csb"), "{\"type\":\"Layer\"}");
    EXPECT_EQ(readText(m_writable + "ui/deep/er/NodeGoods.csb"), "{}");
    EXPECT_EQ(readText(m_writable + "top.txt"), std::string(3000, 't'));
    EXPECT_TRUE(fs::is_directory(m_writable + "empty"));
    // Unpacking again overwrites in place; an absolute archive path works the same way.
    writeText(m_writable + "top.txt", "changed");
    // This archive lies outside the writable folder, but its entries still land inside it.
    ASSERT_TRUE(files()->decompress(zip));
    EXPECT_EQ(readText(m_writable + "top.txt"), std::string(3000, 't'));
    EXPECT_FALSE(files()->decompress("missing.zip"));
    EXPECT_FALSE(files()->decompress(""));
}

TEST_F(FilesTest, DecompressRefusesTheWholeArchiveOnABadEntryName) {
    // The rule is stricter than staying inside the folder: "ok/.." would not leave it and "a/..b"
    // is an ordinary name, yet both are refused.
    const char* badNames[] = {"../x", "/abs", "a\\b", "ui/../../x", "ok/..", "..", "a/..b"};
    for (const char* bad : badNames) {
        // The bad entry sits between two good ones, so a check made entry by entry during
        // unpacking would already have written the first.
        std::string zip = makeZip("bad.zip", {{"first.txt", "written first"}, {bad, "evil"}, {"last.txt", "x"}});
        fs::copy_file(zip, m_writable + "bad.zip", fs::copy_options::overwrite_existing);
        m_logs.clear();
        EXPECT_FALSE(files()->decompress("bad.zip")) << bad;
        EXPECT_TRUE(logged("CHECKF(isSafeEntryName(name))")) << bad;
        EXPECT_TRUE(logged(std::string("refused entry [") + bad + "]")) << bad;
        // Nothing at all was written, not even the entries before the bad one.
        EXPECT_EQ(filesUnder(m_writable), (std::vector<std::string>{"bad.zip"})) << bad;
        // Where "../x" and "ui/../../x" would have landed.
        EXPECT_FALSE(fs::exists(m_root + "/x")) << bad;
    }
}

TEST_F(FilesTest, DecompressRefusesANameWithANul) {
    // The writer takes C strings, so the NUL is patched into the archive's bytes.
    std::string bytes = readText(makeZip("nul.zip", {{"ok.txt", "x"}, {"nulXname.txt", "y"}}));
    // The name stands in the local header and again in the central directory, and both must
    // change. Its length stays the same, so the offsets in the archive still hold.
    for (size_t at = bytes.find("nulXname"); at != std::string::npos; at = bytes.find("nulXname", at))
        bytes[at + 3] = '\0';
    writeText(m_writable + "nul.zip", bytes);
    EXPECT_FALSE(files()->decompress("nul.zip"));
    EXPECT_EQ(filesUnder(m_writable), (std::vector<std::string>{"nul.zip"}));
}

TEST_F(FilesTest, DecompressDoesNotFollowALinkOutOfTheWritablePath) {
    const std::string outside = m_root + "/outside";
    fs::create_directories(outside);
    // The entry names look harmless as text; just the link on disk leads them outside.
    fs::create_directory_symlink(outside, m_writable + "link");
    // Three ways through the link: a file directly in it, a file in folders still to be made, and
    // a folder entry for the link itself, for which makeZip ignores the content.
    for (const char* name : {"link/escaped.txt", "link/new/folder/escaped.txt", "link/"}) {
        std::string zip = makeZip("link.zip", {{name, "evil"}});
        fs::copy_file(zip, m_writable + "link.zip", fs::copy_options::overwrite_existing);
        EXPECT_FALSE(files()->decompress("link.zip")) << name;
        EXPECT_TRUE(fs::is_empty(outside)) << name;
    }
}

// Sets the 4-byte little-endian field at `offset` of every header of `name` (local headers
// 0x04034b50 keep the uncompressed size at 22, central ones 0x02014b50 at 24).
void patchUncompressedSize(std::string& bytes, const std::string& name, uint32_t size) {
    for (size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) {
        // Each pair holds the length of a header's fixed part, after which the name follows, and
        // the place of the size field within it.
        for (const auto& header : {std::make_pair(30u, 22u), std::make_pair(46u, 24u)}) {
            // Subtracting would wrap around below zero when the name stands too near the start.
            if (at < header.first) continue;
            const size_t start = at - header.first;
            const uint32_t sig = header.first == 30 ? 0x04034b50u : 0x02014b50u;
            uint32_t found = 0;
            memcpy(&found, bytes.data() + start, 4);
            // The signature tells a real header from the same letters elsewhere in the archive.
            // Both copies use the machine's byte order, so this works on little-endian machines.
            if (found == sig) memcpy(&bytes[start + header.second], &size, 4);
        }
    }
}

TEST_F(FilesTest, DecompressRefusesAnArchiveThatInflatesPastItsBounds) {
    // The deployment's bound, small for the test; its ratio out of the way (zeros pack tightly).
    testing_support::loadDeploySettingsWith({{"limits.unpackMaxBytes", "100000"}, {"limits.unpackRatio", "1000000"}});
    writeText(m_writable + "a.txt", "good a");
    writeText(m_writable + "b.txt", "good b");
    const std::string zeros(60000, '\0');
    // In the first row each entry fits, but 60000 + 60000 is over the bound of 100000. In the
    // third, b.txt declares 10 bytes, so the declared total of 15 passes and the excess can be
    // noticed only while inflating. In the last it declares 90000 and yields 5, which is refused
    // as well.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> members;
        uint32_t declaredB;  // what the headers say b.txt inflates to (0: as written)
        const char* check;
    } cases[] = {
        {"entries together past the bound", {{"a.txt", zeros}, {"b.txt", zeros}}, 0, "CHECKF(declaredTotal <= limit)"},
        {"one entry past the bound", {{"a.txt", "new a"}, {"b.txt", std::string(100001, 'b')}}, 0,
         "CHECKF(declaredTotal <= limit)"},
        {"inflates past what it declares", {{"a.txt", "new a"}, {"b.txt", zeros}}, 10, "cannot unpack [b.txt]"},
        {"inflates short of what it declares", {{"a.txt", "new a"}, {"b.txt", "short"}}, 90000, "cannot unpack [b.txt]"},
    };
    for (const Case& c : cases) {
        std::string bytes = readText(makeZip("bomb.zip", c.members));
        if (c.declaredB) patchUncompressedSize(bytes, "b.txt", c.declaredB);
        writeText(m_writable + "bomb.zip", bytes);
        // Cleared because the first two cases look for the same line.
        m_logs.clear();
        EXPECT_FALSE(files()->decompress("bomb.zip")) << c.what;
        EXPECT_TRUE(logged(c.check)) << c.what;
        // Not even the good first entry replaced its file; no temporary file is left.
        EXPECT_EQ(readText(m_writable + "a.txt"), "good a") << c.what;
        EXPECT_EQ(readText(m_writable + "b.txt"), "good b") << c.what;
        // The listing has the archive and the two old files, and nothing half written beside them.
        EXPECT_EQ(filesUnder(m_writable), (std::vector<std::string>{"a.txt", "b.txt", "bomb.zip"})) << c.what;
    }
    // Within the bound the same archive shape unpacks.
    writeText(m_writable + "fine.zip", readText(makeZip("fine.zip", {{"a.txt", zeros}, {"b.txt", "new b"}})));
    EXPECT_TRUE(files()->decompress("fine.zip"));
    EXPECT_EQ(readText(m_writable + "a.txt"), zeros);
    EXPECT_EQ(readText(m_writable + "b.txt"), "new b");
    // The small bound lives in the shared settings and TearDown does not reset them, so it would
    // carry over into later tests.
    engine::DeploySettings::destroyInstance();
}

TEST_F(FilesTest, DecompressRefusesAnArchiveThatInflatesPastItsRatio) {
    // The shipped bounds: 512 MiB at most and 100 times the archive's size. A 1000:1 archive
    // is refused whole, and the file it would replace stays.
    testing_support::loadDeploySettingsWith({});
    writeText(m_writable + "a.txt", "good a");
    const std::string bytes = readText(makeZip("ratio.zip", {{"a.txt", std::string(2000000, 'a')}}));
    // At most 2222 bytes, so 100 times the archive is at most 222200, far below the 2000000
    // declared. The ratio is therefore what refuses it, not the 512 MiB.
    ASSERT_LE(bytes.size(), 2000000u / 900);
    writeText(m_writable + "ratio.zip", bytes);
    EXPECT_FALSE(files()->decompress("ratio.zip"));
    EXPECT_TRUE(logged("CHECKF(declaredTotal <= limit)"));
    EXPECT_EQ(readText(m_writable + "a.txt"), "good a");
    // Text that packs about 5:1 unpacks.
    std::string text;
    // The scattered numbers keep the text from packing as tightly as a repeated row would, so it
    // stays under the ratio.
    for (int i = 0; text.size() < 200000; ++i) text += "row " + std::to_string(i * 7919 % 100003) + ",";
    writeText(m_writable + "plain.zip", readText(makeZip("plain.zip", {{"a.txt", text}})));
    EXPECT_TRUE(files()->decompress("plain.zip"));
    EXPECT_EQ(readText(m_writable + "a.txt"), text);
    engine::DeploySettings::destroyInstance();
}

TEST_F(FilesTest, DecompressRefusesEncryptedEntries) {
    // Decompress takes no password, so an encrypted entry has to be refused rather than written
    // out in its locked form.
    std::string zip = makeZip("locked.zip", {{"locked.txt", "secret"}}, "pw");
    fs::copy_file(zip, m_writable + "locked.zip");
    EXPECT_FALSE(files()->decompress("locked.zip"));
    EXPECT_FALSE(fs::exists(m_writable + "locked.txt"));
}

TEST(Md5Test, KnownDigests) {
    // Digests are expected in capital letters. The 80 digits go past one 64-byte block, and the
    // million letters run through many. All but the last are test values from RFC 1321.
    struct Case {
        std::string text, digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
        {std::string(1000000, 'a'), "7707D6AE4E027C70EEA2A935C2296F21"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::md5Hex(c.text), c.digest) << c.text.substr(0, 20);

    // Fed in uneven pieces that straddle block edges.
    std::string text(1000, 'q');
    engine::Md5 pieces;
    // The pieces are 1, 3, 7, 15 bytes and so on up to 255. The ninth would be 511 but starts at
    // 502, so it is cut to the 498 bytes that are left.
    for (size_t at = 0, step = 1; at < text.size(); at += step, step = step * 2 + 1)
        pieces.update(text.data() + at, std::min(step, text.size() - at));
    EXPECT_EQ(pieces.finishHex(), engine::md5Hex(text));
}

TEST_F(FilesTest, FileMd5MatchesTheBytes) {
    std::string content(200000, '\0');
    // A period of 251 does not line up with 64-byte blocks or with buffers sized to a power of
    // two, so a block that was skipped or read twice would change the digest.
    for (size_t i = 0; i < content.size(); ++i) content[i] = char(i % 251);
    writeText(m_writable + "archive.zip", content);
    EXPECT_EQ(files()->getFileMD5(m_writable + "archive.zip"), engine::md5Hex(content));
    // A missing file gives an empty string, which cannot be mistaken for the digest of an empty
    // file.
    EXPECT_EQ(files()->getFileMD5(m_writable + "missing.zip"), "");
}

}  // namespace
