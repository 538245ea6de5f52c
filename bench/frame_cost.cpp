// What a frame costs through the director's real frame path, drawn by the software renderer at
// the window's size (540 x 960 for the 1080 x 1920 design):
//   - a still screen (the main scene's layouts), run frame after frame, against an empty scene;
//   - the server list pop-up drawn whole with 10, 100 and 1,000 rows;
//   - the main scene's layouts drawn whole, against the 1/30 s frame budget.
// The last lines give the ratios the targets are set in.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <memory>
#include <string>

#include "Global/UIHelper.h"
#include "app/Director.h"
#include "base/Log.h"
#include "files/FileUtils.h"
#include "layout/LayoutReader.h"
#include "render/SdlRenderer.h"
#include "scene/Scene.h"
#include "ui/UI.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kFrameWidth = 540, kFrameHeight = 960;

// A director with the software renderer and a fresh scene of its own.
class Stage {
public:
    Stage() {
        Director* d = Director::getInstance();
        if (!d->getOpenGLView()) d->setOpenGLView(GLView::create("bench"));
        d->getOpenGLView()->setDesignResolutionSize(1080, 1920, ResolutionPolicy::EXACT_FIT);
        m_pRenderer = SdlRenderer::create(kFrameWidth, kFrameHeight, Size(1080, 1920));
        d->setRenderer(m_pRenderer.get());
        m_pScene = Scene::create();
        d->runWithScene(m_pScene);
        d->mainLoop(kFrame);
    }
    ~Stage() {
        Director::getInstance()->setRenderer(nullptr);
        Director::destroyInstance();
    }
    Scene* scene() const { return m_pScene; }

private:
    std::unique_ptr<SdlRenderer> m_pRenderer;
    Scene* m_pScene = nullptr;
};

// The layouts the connected main scene shows: its menu bar over the home view.
bool addMainScene(Scene* pScene) {
    Node* pHome = CSLoader::createNode("LayerHomeView.csb");
    Node* pMain = CSLoader::createNode("LayerMain.csb");
    if (!pHome || !pMain) return false;
    pScene->addChild(pHome);
    pScene->addChild(pMain, 1);
    return true;
}

// The server list pop-up with `nRows` server entries in its list.
bool addServerList(Scene* pScene, int nRows) {
    Node* pPopup = CSLoader::createNode("LayerLoginSelectServer.csb");
    if (!pPopup) return false;
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pPopup, "ListViewServerList"));
    if (!pList) return false;
    for (int i = 0; i < nRows; ++i) {
        Node* pInfo = CSLoader::createNode("NodeServerInfo.csb");
        Node* pLayout = pInfo ? pInfo->getChildByName("Layout") : nullptr;
        if (!pLayout) return false;
        ui::Layout* pRow = ui::Layout::create();
        pRow->setContentSize(pLayout->getContentSize());
        pRow->addChild(pInfo);
        if (auto* pName = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pInfo, "TextServerName")))
            pName->setString("S" + std::to_string(i + 1) + "-Server " + std::to_string(i + 1));
        pList->pushBackCustomItem(pRow);
    }
    pScene->addChild(pPopup);
    return true;
}

void runFrames(benchmark::State& state, bool bWhole) {
    Director* d = Director::getInstance();
    d->mainLoop(kFrame);  // the first frame is drawn whole in every case
    for (auto _ : state) {
        if (bWhole) d->redrawWhole();
        d->mainLoop(kFrame);
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    Stage stage;
    runFrames(state, false);
}

void BM_StillFrame(benchmark::State& state) {
    Stage stage;
    if (!addMainScene(stage.scene())) return state.SkipWithError("no main scene layouts");
    runFrames(state, false);
    state.counters["drawn"] = static_cast<double>(Director::getInstance()->getDrawnFrames());
}

void BM_ListFrame(benchmark::State& state) {
    Stage stage;
    if (!addServerList(stage.scene(), static_cast<int>(state.range(0))))
        return state.SkipWithError("no server list layouts");
    runFrames(state, true);
}

void BM_MainSceneFrame(benchmark::State& state) {
    Stage stage;
    if (!addMainScene(stage.scene())) return state.SkipWithError("no main scene layouts");
    runFrames(state, true);
}

// The login screen as it stands: its enter button pulses, so that part is redrawn each frame.
void BM_LoginPulseFrame(benchmark::State& state) {
    Stage stage;
    Node* pBg = CSLoader::createNode("LayerLoginBg.csb");
    Node* pLogin = CSLoader::createNode("LayerLogin.csb");
    Node* pPulse = pLogin ? UIHelper::seekNodeByName(pLogin, "ImageViewEnterBg") : nullptr;
    if (!pBg || !pPulse) return state.SkipWithError("no login layouts");
    stage.scene()->addChild(pBg);
    stage.scene()->addChild(pLogin, 1);
    Director* d = Director::getInstance();
    d->mainLoop(kFrame);
    uint8_t opacity = 255;
    for (auto _ : state) {
        opacity = opacity == 255 ? 170 : 255;
        pPulse->setOpacity(opacity);
        d->mainLoop(kFrame);
    }
}

BENCHMARK(BM_LoginPulseFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

double timeOf(const RatioReporter& r, const std::string& name) {
    auto it = r.m_mapTime.find(name);
    return it == r.m_mapTime.end() ? 0 : it->second;
}

}  // namespace

int main(int argc, char** argv) {
    Log::setEchoToStderr(false);
    FileUtils::getInstance()->addSearchPath(std::string(CORVELLINE_RESOURCES_DIR) + "/ui");
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double empty = timeOf(reporter, "BM_EmptyFrame"), still = timeOf(reporter, "BM_StillFrame");
    const double list10 = timeOf(reporter, "BM_ListFrame/10"), list1000 = timeOf(reporter, "BM_ListFrame/1000");
    const double list100 = timeOf(reporter, "BM_ListFrame/100"), main = timeOf(reporter, "BM_MainSceneFrame");
    if (empty > 0 && still > 0) printf("still frame / empty frame: %.2f (target: about 1)\n", still / empty);
    if (list10 > 0 && list100 > 0) printf("list frame, 100 rows / 10 rows: %.2f\n", list100 / list10);
    if (list10 > 0 && list1000 > 0) printf("list frame, 1000 rows / 10 rows: %.2f (target at most 2)\n", list1000 / list10);
    // Times are in microseconds; the budget is one frame at 30 frames a second.
    if (main > 0) printf("main scene frame / frame budget: %.1f %% (target under 25 %%)\n", main / (1e6 / 30) * 100);
    return 0;
}
