#pragma once
// A game world for pop-ups: the sample tables and sounds loaded, the shipped layout files found
// by their bare names, and the scenes with their touch guard on demand.
#include <string>

#include "Audio/Audio.h"
#include "Classes/ConstTable/TableWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/LayerHeadOffPlayPopMode.h"
#include "Global/LayerTouchPriorityBase.h"
#include "SceneLogin/SceneLogin.h"
#include "Mgr/GuideMgr.h"
#include "SceneMain/SceneMain.h"
#include "app/Director.h"
#include "audio/AudioEngine.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "ui/UI.h"

namespace popup_test {

// A pop-up over a small layout made in code: a 400 x 300 panel "LayoutTouch" centred at
// (540, 960) holding the image view "ImageViewClose". Without `bPanel` the layout has no panel.
class TestPopup : public LayerTouchPriorityBase {
public:
    static TestPopup* create(bool bPanel = true) {
        auto* p = new TestPopup();
        if (!p->initPopup(bPanel)) {
            p->release();
            return nullptr;
        }
        p->autorelease();
        return p;
    }
    // Without a layout at all.
    static TestPopup* createBare() {
        auto* p = new TestPopup();
        p->init();
        p->autorelease();
        return p;
    }
    engine::Node* panel() const { return getTouchNode(); }

private:
    bool initPopup(bool bPanel) {
        if (!init()) return false;
        setName("TestPopup");
        m_pCsbWidget = engine::Node::create();
        addChild(m_pCsbWidget);
        if (bPanel) {
            auto* pPanel = engine::ui::Layout::create();
            pPanel->setName("LayoutTouch");
            pPanel->setContentSize(engine::Size(400, 300));
            pPanel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            pPanel->setPosition(540, 960);
            m_pCsbWidget->addChild(pPanel);
            auto* pClose = engine::ui::ImageView::create();
            pClose->setName("ImageViewClose");
            pClose->setContentSize(engine::Size(80, 80));
            pClose->setPosition(360, 260);
            pPanel->addChild(pClose);
        }
        return initTouchPriority("TestPopup", this);
    }
};

class PopupWorld : public testing_support::TableWorld {
protected:
    void SetUp() override {
        TableWorld::SetUp();
        engine::AudioEngine::destroyInstance();
        installSampleArchives();
        ASSERT_TRUE(ConstTableMgr::getInstance()->Init());
        engine::FileUtils::getInstance()->addSearchPath(CORVELLINE_RESOURCES_DIR "/ui/");
        Audio::getInstance()->preload();
    }
    void TearDown() override {
        TableWorld::TearDown();
        engine::AudioEngine::destroyInstance();
    }

    // A running main scene (or login scene) with its touch guard.
    SceneMain* runMain() {
        SceneMain* pScene = SceneMain::create();  // it adds its own touch guard
        run(pScene);
        // The menu bar offers the newbie guide a frame later; these tests want its overlay gone.
        stepFrames(1);
        GuideMgr::getInstance()->closeGuide(0);
        return pScene;
    }
    // A running scene with nothing but a touch guard, for pop-ups tested on their own.
    engine::Scene* runBare() {
        engine::Scene* pScene = engine::Scene::create();
        pScene->addChild(LayerHeadOffPlayPopMode::create(SCENE_TYPE_LOGIN));
        run(pScene);
        return pScene;
    }
    SceneLogin* runLogin() {
        SceneLogin* pScene = SceneLogin::create();
        run(pScene);
        return pScene;
    }
    void run(engine::Scene* pScene) {
        engine::Director::getInstance()->runWithScene(pScene);
        stepFrames(1);
    }

    // How often the sound of `eId` was played.
    static int timesPlayed(AUDIO_ID eId) {
        const std::string strFile =
            ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_audio, eId, 2);
        int n = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->getNullBackend()->getCalls())
            if (call.op == engine::NullAudioBackend::Op::PlayEffect && call.file == strFile) ++n;
        return n;
    }

    // Listens at a fixed priority after the guard's and records where each touch began.
    void recordTouches() {
        auto* pListener = engine::EventListenerTouchOneByOne::create();
        pListener->onTouchBegan = [this](engine::Touch* pTouch, engine::Event*) {
            m_vecTouches.push_back(pTouch->getLocation());
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(pListener, -50);
    }
    // Taps at the point and tells whether the touch got past the guard.
    bool reachesScreens(float x, float y) {
        const size_t before = m_vecTouches.size();
        testing_support::tapAt(x, y);
        return m_vecTouches.size() > before;
    }

    std::vector<engine::Vec2> m_vecTouches;
};

}  // namespace popup_test
