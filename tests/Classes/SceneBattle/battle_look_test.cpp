// The battle as a player sees it, read back off-screen: a fight mid-round draws every picture
// (figures, portraits, effects), and a win and a loss end on different screens.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/SceneBattle/BattleSceneWorld.h"
#include "gameserver/BattleRules.h"
#include "render/Renderer.h"
#include "render/SdlRenderer.h"

using namespace engine;
namespace gs = gameserver;

namespace {

// A quarter of the 1080 x 1920 design size on each side, so design coordinates divide evenly by 4.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

// One frame read back as four bytes per pixel, row by row from the top.
struct Pixels {
    std::vector<uint8_t> rgba;
    size_t magenta() const {
        size_t n = 0;
        // Thresholds instead of an exact colour, so slightly blended pixels count too.
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (rgba[i] > 200 && rgba[i + 1] < 40 && rgba[i + 2] > 200) ++n;
        return n;
    }
    // Share of the most frequent colour, alpha ignored. A frame of one flat colour gives 1.0, and
    // so does an empty buffer, which therefore fails an upper limit as a blank picture would.
    double commonShare() const {
        std::map<uint32_t, size_t> count;
        size_t most = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            most = std::max(most, ++count[(uint32_t(rgba[i]) << 16) | (uint32_t(rgba[i + 1]) << 8) | rgba[i + 2]]);
        return rgba.empty() ? 1.0 : static_cast<double>(most) / static_cast<double>(rgba.size() / 4);
    }
    // Pixels of the result banner's place (design 260..820 x 1080..1220) that pass the test.
    template <typename Test>
    size_t inBanner(Test test) const {
        size_t n = 0;
        // Design y runs upwards and image rows run downwards, so the top edge 1220 comes first:
        // (1920 - 1220) / 4 = row 175, up to but not including row 210. Columns run from 65 to
        // 204, which makes 35 * 140 = 4900 pixels.
        for (int y = (1920 - 1220) * kHeight / 1920; y < (1920 - 1080) * kHeight / 1920; ++y)
            for (int x = 260 * kWidth / 1080; x < 820 * kWidth / 1080; ++x) {
                // The index assumes a full kWidth x kHeight frame; nothing here checks the
                // buffer's size.
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
                if (test(p[0], p[1], p[2])) ++n;
            }
        return n;
    }
};

class BattleLookTest : public testing_support::BattleSceneWorld {
protected:
    void SetUp() override {
        BattleSceneWorld::SetUp();
        m_pRenderer = SdlRenderer::create(kWidth, kHeight, Size(1080, 1920));
        ASSERT_NE(m_pRenderer, nullptr);
        // The director gets a plain pointer; the fixture keeps ownership.
        Director::getInstance()->setRenderer(m_pRenderer.get());
    }
    // The order matters: the director lets go of the renderer first, the world is torn down next,
    // and the renderer is freed last, so it outlives the scene's nodes.
    void TearDown() override {
        Director::getInstance()->setRenderer(nullptr);
        BattleSceneWorld::TearDown();
        m_pRenderer.reset();
    }
    Pixels frame() {
        // Steps once so that the current state is drawn before the read; the battle moves on by
        // that frame as well.
        stepFrames(1);
        int w = 0, h = 0;
        Pixels p{m_pRenderer->readPixels(&w, &h)};
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        if (const char* pszDir = std::getenv("SCREEN_WALK_DIR"))  // to look at them by eye
            m_pRenderer->saveFrame(std::string(pszDir) + "/battle_" + std::to_string(++m_nSaved) + ".png");
        return p;
    }
    // Gathers the failed picture checks from the log, each on its own line, so a failing test
    // prints which ones they were.
    std::string missingPictures() {
        std::string out;
        for (const std::string& line : logs().lines())
            if (line.find("CHECKF(picture)") != std::string::npos) out += "\n" + line;
        return out;
    }
    // The battle the scripted server builds against a monster of the table.
    static gs::RecordedBattle monsterFight(uint32_t idMonster) {
        gs::FightSide monster;
        EXPECT_TRUE(gs::monsterSide(idMonster, &monster));
        gs::FightSide role = gs::playerSide(kBattleRole, "Hero", 99, 400);
        return gs::buildBattle(role, monster, gs::kBattleTypeDungeon, 7);
    }

    std::unique_ptr<SdlRenderer> m_pRenderer;
    // Starts again in each test, as gtest builds a new fixture object, so file names repeat from
    // battle_1.png.
    int m_nSaved = 0;
};

TEST_F(BattleLookTest, AFightMidRoundDrawsEveryFigurePortraitAndEffect) {
    for (uint32_t idMonster : {111u, 211001u}) {
        SCOPED_TRACE(idMonster);
        // Cleared per monster, so a missing picture is reported under the monster that caused it.
        logs().clear();
        play(monsterFight(idMonster));
        ASSERT_NE(scene(), nullptr);
        advance(2100);  // the opening banner
        runUntilState(E_PLAY_STATE_ROUND_PLAYING);
        advance(700);  // the hit effect is out
        const Pixels p = frame();
        EXPECT_EQ(p.magenta(), 0u);
        EXPECT_EQ(missingPictures(), "") << "every picture of the battle is found: portraits, figures, effects";
        // Rules out a nearly blank frame, which would pass both checks above.
        EXPECT_LT(p.commonShare(), 0.9);
        Director::getInstance()->popScene();
        stepFrames(2);
    }
}

TEST_F(BattleLookTest, AWinAndALossEndOnDifferentScreens) {
    struct End {
        size_t red, slate, gold;
        Pixels pixels;
    };
    // Uses EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
    // this lambda returns an End.
    auto endScreen = [&](bool bWin) {
        play(gs::recordedDungeonBattle(kBattleRole, bWin));
        EXPECT_NE(scene(), nullptr);
        advance(2100);
        scene()->endPlay();  // skipped to the end screen
        advance(2000);       // the result has played
        Pixels p = frame();
        EXPECT_EQ(p.magenta(), 0u);
        EXPECT_EQ(missingPictures(), "");
        // The three tests exclude each other: slate needs red below 90 where the others need it
        // above 150, and green separates red (below 80) from gold (above 150).
        End end{p.inBanner([](int r, int g, int b) { return r > 150 && g < 80 && b < 80; }),
                p.inBanner([](int r, int g, int b) { return b > r + 10 && r < 90 && g < 100; }),
                p.inBanner([](int r, int g, int b) { return r > 200 && g > 150 && b < 110; }), p};
        Director::getInstance()->popScene();
        stepFrames(2);
        return end;
    };
    const End win = endScreen(true);
    const End lose = endScreen(false);
    // A win: a red plate lettered in gold; a loss: a slate plate in grey.
    EXPECT_GT(win.red, 300u);
    EXPECT_GT(win.gold, 100u);
    EXPECT_GT(lose.slate, 300u);
    // Relative limits, as some pixels of the other colour may occur: with 1000 red pixels in the
    // win, the loss must have fewer than 100.
    EXPECT_LT(lose.red, win.red / 10);
    EXPECT_LT(lose.gold, win.gold / 4);
    EXPECT_LT(win.slate, lose.slate / 4);
    EXPECT_NE(win.pixels.rgba, lose.pixels.rgba);
}

}  // namespace
