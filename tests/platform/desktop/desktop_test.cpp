// The desktop program as a user starts it: a fresh home, a short headless run, and a run with no
// screen to show its window on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class DesktopProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/desktop_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_home = pattern;
    }
    void TearDown() override { fs::remove_all(m_home); }

    // Runs the client with a home of its own and no local servers; its exit status, or -1.
    int run(const std::vector<std::string>& args, const std::string& videoDriver = "dummy") {
        std::string command = "cd '" + m_home + "' && env -u XDG_DATA_HOME HOME='" + m_home + "' SDL_VIDEODRIVER=" +
                              videoDriver + " SDL_AUDIODRIVER=dummy '" CORVELLINE_CLIENT "'";
        for (const std::string& a : args) command += " " + a;
        command += " >'" + m_home + "/out.log' 2>&1";
        const int rc = std::system(command.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    std::string writable() const { return m_home + "/.local/share/corvelline/"; }
    std::vector<std::string> tempFiles() const {
        std::vector<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(m_home))
            if (e.path().filename().string().find(".tmp-") != std::string::npos) found.push_back(e.path().string());
        return found;
    }
    std::string output() const {
        std::ifstream in(m_home + "/out.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string m_home;
};

TEST_F(DesktopProgramTest, AHeadlessRunLeavesNoTemporaryFilesAndClearsThoseOfAKilledOne) {
    ASSERT_EQ(run({"--headless", "--frames", "90"}), 0) << output();
    EXPECT_TRUE(fs::exists(writable() + "config.zip")) << output();
    EXPECT_EQ(tempFiles(), std::vector<std::string>{});

    // What a run killed in the middle of a write leaves (its process is gone) goes at the next
    // start.
    const std::string left = writable() + "server.zip.tmp-2147483646-4";
    std::ofstream(left) << "half";
    ASSERT_EQ(run({"--headless", "--frames", "3"}), 0) << output();
    EXPECT_EQ(tempFiles(), std::vector<std::string>{});
}

TEST_F(DesktopProgramTest, WithoutADisplayTheWindowedRunSaysSoAndEnds) {
    EXPECT_NE(run({}), 0);
    EXPECT_NE(output().find("no display"), std::string::npos) << output();
}

}  // namespace
