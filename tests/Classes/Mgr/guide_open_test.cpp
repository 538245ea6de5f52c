// Feature locks: what is open when, the unlock hints, and what the screens are told.
#include <gtest/gtest.h>

#include "Classes/Mgr/GuideWorld.h"
#include "Mgr/GuideOpenMgr.h"
#include "SaveData/SaveData.h"

using namespace testing_support;

namespace {

// Features 1..7 wait for dungeons (10099 is never reached); 8 is always open; 9 has no row.
const char* const kGuideOpenCsv =
    "type,open_instance,open_rule,comment,click_hint\n"
    "1,10099,0,home,Lock 1.\n"
    "2,10012,0,dungeons,Lock 2.\n"
    "3,10012,1,cards,Lock 3.\n"
    "4,10013,1,smelting,Lock 4.\n"
    "5,10099,1,challenges,Lock 5.\n"
    "6,10099,0,wall,Lock 6.\n"
    "7,10012,0,barrage,Lock 7.\n"
    "8,0,0,lotteries,Never shown.\n"
    "23,10014,1,star-up,Lock 23.\n";

// Checks how a table row, the player's dungeons, the server's mask and the GM setting together
// decide whether a feature is open. The fixture installs its own table, and isOpen is asked by
// type number or by main-view name. checkOpen, checkAllOpen and notifyOpen go further and pass the
// answer to the main bar, the message wall and the barrage switch. Recording layers note those
// calls, and the take helpers empty what they return, so each check sees only what happened since
// the last one.
constexpr LOGIC_DATA kLogicGmLevel = 103;
constexpr LOGIC_DATA kLogicBarrageOn = 13;

class GuideOpenTest : public GuideWorld {
protected:
    void SetUp() override {
        GuideWorld::SetUp();
        installTables({{"guide_open.csv", kGuideOpenCsv}});
    }
    static GuideOpenMgr* locks() { return GuideOpenMgr::getInstance(); }

    // A main scene whose main bar holds the message wall, both recording.
    void runRecordingMainScene() {
        // The recording layers are attached after the scene has started, so calls made during the
        // start are not in their records.
        SceneMain* pScene = runMainScene();
        pScene->removeChildByName("LayerMain");  // the recording bar takes its place
        m_pLayerMain = CreateAutoreleased<RecordingLayerMain>();
        ASSERT_NE(m_pLayerMain, nullptr);
        pScene->addChild(m_pLayerMain);
        m_pWall = CreateAutoreleased<RecordingSJView>();
        ASSERT_NE(m_pWall, nullptr);
        m_pLayerMain->addChild(m_pWall);
    }
    // Needs runRecordingMainScene first, since the pointer is null until then. The exchange hands
    // over the calls and leaves an empty list.
    std::vector<std::pair<int, bool>> takeTabCalls() { return std::exchange(m_pLayerMain->vecCall, {}); }
    int takeWallUpdates() { return std::exchange(m_pWall->nUpdate, 0); }

    // The floating hints' texts, which are then taken away.
    static std::vector<std::string> takeHints() {
        std::vector<std::string> vecText = hints();
        engine::Scene* pScene = engine::Director::getInstance()->getRunningScene();
        // Hints are gathered first and removed afterwards, because removing a child while walking
        // the child list would disturb the walk.
        std::vector<engine::Node*> vecHint;
        if (pScene)
            for (engine::Node* pChild : pScene->getChildren())
                if (dynamic_cast<LayerHint*>(pChild)) vecHint.push_back(pChild);
        for (engine::Node* pHint : vecHint) pHint->removeFromParentAndCleanup(true);
        return vecText;
    }
    // nAllOpen is the id of the role that switched the setting on, not a plain on or off, and 0
    // means off.
    static void setGm(int64_t i64Level, int nAllOpen) {
        LogicDataMgr::getInstance()->SetMemoryDataAttr(kLogicGmLevel, i64Level);
        ASSERT_TRUE(SetSaveData(SAVE_DATA_all_open, nAllOpen));
    }
    static int64_t barrageSwitch() { return LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicBarrageOn); }

    // Both layers belong to the scene tree, so these pointers are good only while that main scene
    // lives.
    RecordingLayerMain* m_pLayerMain = nullptr;
    RecordingSJView* m_pWall = nullptr;
};

struct Instance {
    uint32_t id;
    // False means the dungeon is listed but not passed, which is enough for rule 0 and too little
    // for rule 1.
    bool bPassed;
};

TEST_F(GuideOpenTest, AFeatureOpensWithItsDungeonOrWhenEverythingIsOpened) {
    struct Case {
        const char* what;
        std::vector<Instance> instances;
        int64_t i64AllOpenMask;
        int64_t i64Gm;
        int nAllOpenSetting;
        int nType;
        bool open;
    };
    constexpr int kRole = 4077;
    // The all-open setting is compared with this role id, so 4077 opens everything for a GM while
    // 4078 or a bare 1 does not.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(101, kRole);
    // Type 5 waits for dungeon 10099, which no row adds, so only the GM path can open it. Types 2
    // and 3 wait for the same dungeon under different rules: listing 10012 opens 2, passing it
    // opens 3 as well.
    const Case cases[] = {
        {"a feature without a row", {}, 0, 0, 0, 9, true},
        {"no unlocking dungeon", {}, 0, 0, 0, 8, true},
        {"reach rule, dungeon not listed", {}, 0, 0, 0, 2, false},
        {"reach rule, dungeon listed", {{10012, false}}, 0, 0, 0, 2, true},
        {"pass rule, dungeon listed only", {{10012, false}}, 0, 0, 0, 3, false},
        {"pass rule, dungeon passed", {{10012, true}}, 0, 0, 0, 3, true},
        {"pass rule, another dungeon passed", {{10012, true}}, 0, 0, 0, 4, false},
        {"the server opened everything", {}, 1, 0, 0, 3, true},
        {"another bit of that mask", {}, 2, 0, 0, 3, false},
        {"GM with the all-open setting", {}, 0, 1, kRole, 5, true},
        {"high GM with the all-open setting", {}, 0, 2, kRole, 5, true},
        {"GM without the setting", {}, 0, 1, 0, 5, false},
        {"the setting without GM rights", {}, 0, 0, kRole, 5, false},
        {"the setting another account switched on", {}, 0, 1, kRole + 1, 5, false},
        {"the setting of an earlier version (any role)", {}, 0, 1, 1, 5, false},
    };
    for (const Case& c : cases) {
        // Masks and dungeons are dropped before each row; a 10012 left from an earlier row would
        // open features that this row expects locked.
        MaskDataMgr::getInstance()->ClearData();
        InstanceMgr::destroyInstance();
        for (const Instance& inst : c.instances) addInstance(inst.id, inst.bPassed);
        // Bit 0 of this mask opens everything. The value 2 sets only bit 1 and opens nothing.
        if (c.i64AllOpenMask) setMask(1, 10003, c.i64AllOpenMask);
        setGm(c.i64Gm, c.nAllOpenSetting);
        EXPECT_EQ(locks()->isOpen(c.nType), c.open) << c.what;
    }
}

TEST_F(GuideOpenTest, ALockedFeatureShowsItsHintOnlyWhenAsked) {
    runMainScene();
    // This table locks even the home tab, which the bar opens at the start.
    EXPECT_EQ(takeHints(), std::vector<std::string>{"Lock 1."});
    // Without the second argument the question is silent, so code can test a lock without
    // bothering the player.
    EXPECT_FALSE(locks()->isOpen(23));
    EXPECT_TRUE(takeHints().empty());

    // Asked twice to show that the hint comes each time and not just at the first refusal.
    for (int nCall = 0; nCall < 2; ++nCall) {
        EXPECT_FALSE(locks()->isOpen(23, true));
        EXPECT_EQ(takeHints(), std::vector<std::string>{"Lock 23."}) << "call " << nCall;
    }
    EXPECT_TRUE(locks()->isOpen(8, true));
    EXPECT_TRUE(takeHints().empty());
}

TEST_F(GuideOpenTest, MainViewNamesAreTheSixTabs) {
    runMainScene();
    const std::pair<const char*, const char*> tabs[] = {
        {"LayoutHome", "Lock 1."},  {"LayoutInstance", "Lock 2."},  {"LayoutPoker", "Lock 3."},
        {"LayoutSmelt", "Lock 4."}, {"LayoutChallenge", "Lock 5."}, {"LayoutSJ", "Lock 6."},
    };
    for (const auto& tab : tabs) {
        // Asking by view name shows the hint without a flag, unlike asking by number.
        EXPECT_FALSE(locks()->isOpen(std::string(tab.first))) << tab.first;
        EXPECT_EQ(takeHints(), std::vector<std::string>{tab.second}) << tab.first;
    }
    // Listing the dungeon is enough here because type 2 has rule 0.
    addInstance(10012, false);
    EXPECT_TRUE(locks()->isOpen(std::string("LayoutInstance")));

    logs().clear();
    // An unknown name counts as closed and is logged once, with no hint. A number without a row is
    // the opposite case and counts as open.
    EXPECT_FALSE(locks()->isOpen(std::string("LayoutShop")));
    EXPECT_EQ(logs().count("\"error guideName[LayoutShop]\""), 1u);
    EXPECT_TRUE(takeHints().empty());
}

TEST_F(GuideOpenTest, CheckOpenTellsTheScreensWhatTheDungeonUnlocks) {
    runRecordingMainScene();
    struct Case {
        const char* what;
        std::vector<Instance> instances;
        bool bServerOpenedAll;
        uint32_t idChecked;
        std::vector<std::pair<int, bool>> calls;
        // The wall follows the barrage, type 7, so it is updated once in the rows whose calls
        // include 7 and not at all in the others.
        int nWallUpdates;
    } cases[] = {
        {"reached", {{10012, false}}, false, 10012, {{2, true}, {7, true}}, 1},
        {"passed", {{10012, true}}, false, 10012, {{2, true}, {3, true}, {7, true}}, 1},
        {"a dungeon not listed", {}, false, 10013, {}, 0},
        {"a dungeon that unlocks nothing", {{10011, true}}, false, 10011, {}, 0},
        {"everything opened by the server already", {{10012, true}}, true, 10012, {}, 0},
    };
    for (const Case& c : cases) {
        MaskDataMgr::getInstance()->ClearData();
        InstanceMgr::destroyInstance();
        // Switched off before each row, so a 1 found afterwards was set by this row's checkOpen.
        LogicDataMgr::getInstance()->SetMemoryDataAttr(kLogicBarrageOn, 0);
        for (const Instance& inst : c.instances) addInstance(inst.id, inst.bPassed);
        if (c.bServerOpenedAll) setMask(1, 10003, 1);

        // For 10012 three rows of the table come into question. Listed, it opens 2 and 7 under
        // rule 0; passed, it opens 3 under rule 1 too. If the server has opened everything,
        // nothing is new and no screen is told.
        locks()->checkOpen(c.idChecked);
        EXPECT_EQ(takeTabCalls(), c.calls) << c.what;
        EXPECT_EQ(takeWallUpdates(), c.nWallUpdates) << c.what;
        EXPECT_EQ(barrageSwitch(), c.nWallUpdates ? 1 : 0) << c.what;
    }
}

TEST_F(GuideOpenTest, CheckAllOpenRelocksTheTabsOnceAllOpenIsCleared) {
    runRecordingMainScene();
    // Listed but not passed: once the setting is cleared, this keeps 2 and 7 open while 3, which
    // needs a pass, closes again.
    addInstance(10012, false);
    LogicDataMgr::getInstance()->SetMemoryDataAttr(101, 31);
    // The setting holds the same id as the role attribute above, 31, so everything is open for
    // this GM.
    setGm(1, 31);
    locks()->checkAllOpen();
    EXPECT_EQ(takeTabCalls(),
              (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true},
                                                 {7, true}}));
    EXPECT_EQ(takeWallUpdates(), 1);
    EXPECT_EQ(barrageSwitch(), 1);

    // With the setting at 0 the GM level alone opens nothing, and each tab falls back to what its
    // dungeon allows.
    setGm(1, 0);
    locks()->checkAllOpen();
    EXPECT_EQ(takeTabCalls(),
              (std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, false}, {4, false}, {5, false},
                                                 {6, false}, {7, true}}));
    // The barrage is still open, but reporting it again refreshes the wall again.
    EXPECT_EQ(takeWallUpdates(), 1);
}

TEST_F(GuideOpenTest, NotifyOpenReachesOnlyTheTabsAndTheBarrage) {
    runRecordingMainScene();
    // 8 and 23 are neither tabs nor the barrage, so neither an opening nor a closing is passed on.
    locks()->notifyOpen(8, true);
    locks()->notifyOpen(23, false);
    EXPECT_TRUE(takeTabCalls().empty());
    EXPECT_EQ(takeWallUpdates(), 0);

    // A closed barrage leaves the switch as it is but refreshes it.
    locks()->notifyOpen(7, false);
    EXPECT_EQ(takeTabCalls(), (std::vector<std::pair<int, bool>>{{7, false}}));
    EXPECT_EQ(takeWallUpdates(), 1);
    EXPECT_EQ(barrageSwitch(), 0);

    // Without a main scene nothing changes.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The new scene takes over as a frame is stepped. The recording layers went with the old one,
    // so from here only the switch is checked.
    stepFrames(1);
    ASSERT_EQ(Root::getInstance()->getSceneMain(), nullptr);
    locks()->notifyOpen(7, true);
    EXPECT_EQ(barrageSwitch(), 0);
}

TEST_F(GuideOpenTest, TheBarrageSwitchAndOverlayFollowTheFeatureFromTheSceneStart) {
    SceneMain* pScene = runMainScene();
    EXPECT_EQ(barrageSwitch(), 0);
    EXPECT_FALSE(pScene->getChildByName("LayerBarrageView")->isVisible());

    // Adding the dungeon tells no screen by itself. The scene created afterwards must find the
    // feature open when it starts, without a checkOpen call.
    addInstance(10012, false);
    SceneMain* pNext = SceneMain::create();
    ASSERT_NE(pNext, nullptr);
    engine::Director::getInstance()->replaceScene(pNext);
    // The start of the new scene sets the switch and shows the overlay, so it has to run before
    // either is read.
    stepFrames(2);
    EXPECT_EQ(barrageSwitch(), 1);
    EXPECT_TRUE(pNext->getChildByName("LayerBarrageView")->isVisible());
}

}  // namespace
