#pragma once
// A game world for the player-state managers: the sample tables loaded, the server clock set
// through the heartbeat slots, and a main scene on demand.
#include <cstdint>
#include <string>

#include "Classes/ConstTable/TableWorld.h"
#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/TimeHelper.h"
#include "Mgr/BlessMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "SceneMain/SceneMain.h"
#include "app/Director.h"
#include "scene/Label.h"
#include "scene/Scene.h"

namespace testing_support {

class PlayerStateWorld : public TableWorld {
protected:
    void SetUp() override {
        TableWorld::SetUp();
        installSampleArchives();
        ASSERT_TRUE(ConstTableMgr::getInstance()->Init());
        // The layouts of the hints, as the installed interface archive would give them.
        engine::FileUtils::getInstance()->addSearchPath(CORVELLINE_RESOURCES_DIR "/ui/");
        setServerNow(kServerStart);
    }

    // The server clock reads `unServerUtc` now (as after a heartbeat reply) and then runs with
    // the test's clock.
    static void setServerNow(uint32_t unServerUtc) {
        LogicDataMgr::getInstance()->SetMemoryDataAttr(4, TimeGet(1));
        LogicDataMgr::getInstance()->SetMemoryDataAttr(3, unServerUtc);
    }
    static uint32_t serverNow() { return LoginMgr::getInstance()->getHeartbeat(); }
    void passSeconds(int64_t nSeconds) { clock().advance(nSeconds * 1000); }

    // The player's leader card (type 99), which the weapon chooser needs.
    static void addLeaderCard(int64_t idPoker = 1) {
        MSG_POKER_INFO leader{};
        leader.idPoker = idPoker;
        leader.sType = 99;
        leader.sLev = 1;
        leader.sStar = 1;
        ASSERT_TRUE(PokerMgr::getInstance()->updatePokerData(leader));
    }
    // A running main scene, on its home view (the bar opens it on the scene's first frame).
    SceneMain* runMainScene() {
        SceneMain* pScene = SceneMain::create();
        engine::Director::getInstance()->runWithScene(pScene);
        stepFrames(2);
        GuideMgr::getInstance()->closeGuide(0);  // the newbie guide's overlay would take every tap
        return pScene;
    }
    // The texts of the floating hints on the running scene, in order.
    static std::vector<std::string> hints() {
        std::vector<std::string> vecText;
        engine::Scene* pScene = engine::Director::getInstance()->getRunningScene();
        if (!pScene) return vecText;
        for (engine::Node* pChild : pScene->getChildren()) {
            auto* pHint = dynamic_cast<LayerHint*>(pChild);
            if (pHint) vecText.push_back(pHint->getHintText());
        }
        return vecText;
    }

    // Nothing waits behind the dots of the events: the black market's extra award is taken and
    // today's blessing is made (the sign-in waits for its list).
    static void settleEventDots() {
        USERMMASKSTRUCT stMask{1, 10002, 0xFFFFFFFFu, 1 << 3};
        MaskDataMgr::getInstance()->UpdateMaskData(stMask);
        const unsigned unToday = UtcSecondConvert(LoginMgr::getInstance()->getHeartbeatTimeZone(), TIME_DAY);
        BlessMgr::getInstance()->query(1, static_cast<int>(unToday), 1);
    }

    // 2030-06-15 12:00:00 UTC: far from the test clock's own date, so a wrong clock shows.
    static constexpr uint32_t kServerStart = 1907755200u;
};

}  // namespace testing_support
