// What the real screens cost at rest and in a battle, through the director's real frame path,
// drawn by the software renderer at the window's size (540 x 960 for the 1080 x 1920 design),
// headless, on the manual clock, against the scripted game server in the same process:
//   - the login screen, the main scene with its guide, the home view and the dungeon view, each
//     left alone for 30 s of game time at 30 frames a second: the main thread's CPU time over
//     the game time is the share of a core the screen takes;
//   - a recorded battle played round by round: the 95th percentile of its frame times against
//     the 1/30 s frame budget, and its worst frame; then its end screen left alone.
// The last lines give the figures the targets are set in.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Network/LoginWorld.h"
#include "Classes/SceneBattle/BattleSceneWorld.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/InstanceMgr.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "app/Director.h"
#include "base/Log.h"
#include "render/SdlRenderer.h"

using namespace testing_support;

namespace {

constexpr int kFrameWidth = 540, kFrameHeight = 960;
constexpr int kRestFrames = 30 * 30;  // 30 s of game time
constexpr double kBudgetMs = 1000.0 / 30;

std::map<std::string, double> g_figures;

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Attaches a software renderer of the window's size to the director for as long as it lives.
class Drawing {
public:
    Drawing() : m_pRenderer(engine::SdlRenderer::create(kFrameWidth, kFrameHeight, engine::Size(1080, 1920))) {
        engine::Director::getInstance()->setRenderer(m_pRenderer.get());
    }
    ~Drawing() { engine::Director::getInstance()->setRenderer(nullptr); }

private:
    std::unique_ptr<engine::SdlRenderer> m_pRenderer;
};

enum class Screen { Login, MainWithGuide, Home, Dungeon };

// A logged-in client (or one on its login screen) with a screen open.
class ScreenStage : public LoginWorld {
public:
    void TestBody() override {}
    bool open(Screen eScreen) {
        SetUp();
        if (::testing::Test::HasFatalFailure()) return false;
        m_pDrawing.reset(new Drawing());
        if (eScreen == Screen::Login) {
            // As after the splash: the login screen with its background, its enter button pulsing.
            runLoginScene();
            stepFrames(3);
            engine::Director::getInstance()->replaceScene(SceneLogin::create());
            stepFrames(90);
            return true;
        }
        gameserver::installDefaultScript(server(), gameserver::DefaultPlayer());
        runLoginScene();
        if (!startLogin(2, "ann", "pw")) return false;
        if (!runUntil([&] {
                SceneMain* pMain = Root::getInstance()->getSceneMain();
                return logic()->getConnectStatus() == 5 && pMain &&
                       engine::Director::getInstance()->getRunningScene() == pMain;
            }))
            return false;
        stepFrames(2);
        if (eScreen == Screen::MainWithGuide) return true;
        GuideMgr::getInstance()->closeGuide(0);
        if (eScreen == Screen::Dungeon) {
            if (!Root::getInstance()->getSceneMain()->loadMainView("LayoutInstance", true)) return false;
            stepFrames(2);
            if (!SceneMain::findOpenLayer<LayerInstanceView>("LayerInstanceView")) return false;
        }
        stepFrames(3);
        return true;
    }
    // The main thread's CPU time over 30 s of game time left alone.
    double restShare() {
        const double start = threadCpuSeconds();
        stepFrames(kRestFrames);
        return (threadCpuSeconds() - start) / (kRestFrames / 30.0);
    }
    ~ScreenStage() override {
        m_pDrawing.reset();
        TearDown();
    }

private:
    std::unique_ptr<Drawing> m_pDrawing;
};

void runAtRest(benchmark::State& state, Screen eScreen, const std::string& strFigure) {
    ScreenStage stage;
    if (!stage.open(eScreen)) return state.SkipWithError("the screen did not open");
    double share = 0;
    for (auto _ : state) share = stage.restShare();
    state.counters["core_pct"] = share * 100;
    g_figures[strFigure] = share * 100;
}

void BM_LoginAtRest(benchmark::State& state) { runAtRest(state, Screen::Login, "login"); }
void BM_MainSceneGuideAtRest(benchmark::State& state) { runAtRest(state, Screen::MainWithGuide, "guide"); }
void BM_HomeAtRest(benchmark::State& state) { runAtRest(state, Screen::Home, "home"); }
void BM_DungeonAtRest(benchmark::State& state) { runAtRest(state, Screen::Dungeon, "dungeon"); }

// A recorded battle on the running main scene, played as the client receives it.
class BattleStage : public BattleSceneWorld {
public:
    void TestBody() override {}
    bool open() {
        SetUp();
        if (::testing::Test::HasFatalFailure()) return false;
        m_pDrawing.reset(new Drawing());
        stepFrames(2);
        return true;
    }
    // Frame times (ms) from the banner to the end screen.
    std::vector<double> playOnce() {
        play(gameserver::recordedDungeonBattle(kBattleRole, true));
        std::vector<double> vecMs;
        for (int i = 0; i < 4000 && battle()->getPlayState() != E_PLAY_STATE_BATTELE_END; ++i) {
            const auto start = std::chrono::steady_clock::now();
            stepFrames(1);
            vecMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        return vecMs;
    }
    bool ended() { return battle()->getPlayState() == E_PLAY_STATE_BATTELE_END; }
    double restShare() {
        advance(2000);  // the loser's figures fade away
        const double start = threadCpuSeconds();
        stepFrames(kRestFrames);
        return (threadCpuSeconds() - start) / (kRestFrames / 30.0);
    }
    ~BattleStage() override {
        m_pDrawing.reset();
        TearDown();
    }

private:
    std::unique_ptr<Drawing> m_pDrawing;
};

void BM_BattleFrame(benchmark::State& state) {
    std::vector<double> vecAll;
    for (auto _ : state) {
        BattleStage stage;
        if (!stage.open()) return state.SkipWithError("the main scene did not open");
        const std::vector<double> vecMs = stage.playOnce();
        if (!stage.ended()) return state.SkipWithError("the battle did not end");
        vecAll.insert(vecAll.end(), vecMs.begin(), vecMs.end());
    }
    if (vecAll.empty()) return;
    std::sort(vecAll.begin(), vecAll.end());
    const double p95 = vecAll[std::min(vecAll.size() - 1, vecAll.size() * 95 / 100)];
    const double worst = vecAll.back();
    const size_t over = static_cast<size_t>(std::count_if(vecAll.begin(), vecAll.end(), [](double ms) { return ms > kBudgetMs; }));
    state.counters["p95_ms"] = p95;
    state.counters["max_ms"] = worst;
    state.counters["frames"] = static_cast<double>(vecAll.size());
    state.counters["over_budget"] = static_cast<double>(over);
    g_figures["battle_p95"] = p95 / kBudgetMs * 100;
    g_figures["battle_max"] = worst;
    g_figures["battle_over"] = static_cast<double>(over);
    g_figures["battle_frames"] = static_cast<double>(vecAll.size());
}

void BM_BattleEndAtRest(benchmark::State& state) {
    BattleStage stage;
    if (!stage.open()) return state.SkipWithError("the main scene did not open");
    stage.playOnce();
    if (!stage.ended()) return state.SkipWithError("the battle did not end");
    double share = 0;
    for (auto _ : state) share = stage.restShare();
    state.counters["core_pct"] = share * 100;
    g_figures["battle_end"] = share * 100;
}

BENCHMARK(BM_LoginAtRest)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainSceneGuideAtRest)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeAtRest)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DungeonAtRest)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleEndAtRest)->Iterations(1)->Unit(benchmark::kMillisecond);

void print(const char* pszFigure, const char* pszText, const char* pszTarget) {
    auto it = g_figures.find(pszFigure);
    if (it != g_figures.end()) printf("%s: %.2f %% of a core (target %s)\n", pszText, it->second, pszTarget);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    ::testing::InitGoogleTest(&argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    print("login", "login screen at rest", "at most 1.5 %");
    print("guide", "main scene at rest, guide showing", "at most 1.5 %");
    print("home", "home view at rest", "at most 1 %");
    print("dungeon", "dungeon view at rest", "at most 3 %");
    print("battle_end", "battle end screen at rest", "at most 1 %");
    if (g_figures.count("battle_p95"))
        printf("battle frame p95 / frame budget: %.1f %% (target at most 48 %%); worst frame %.1f ms, %.0f of %.0f "
               "frames over the budget (target none)\n",
               g_figures["battle_p95"], g_figures["battle_max"], g_figures["battle_over"], g_figures["battle_frames"]);
    return 0;
}
