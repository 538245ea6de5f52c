// Tutorial guides: when a step may start, its overlay, and what ending a step does.
#include <gtest/gtest.h>

#include "Classes/Mgr/GuideWorld.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/PokerMgr.h"
#include "Root.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "input/Touch.h"

using namespace testing_support;

namespace {

// Chain 101 -> 102 -> 103 finishes with bit 4 of mask 10001; 401 -> 402 finishes with no mask.
const char* const kGuideCsv =
    "id,next_id,comment,need_mask,need_bit,set_mask,set_bit,invalid,ex_action,click,target_width,target_height,"
    "target_x,target_y,hand_show,simple_text,simple_y,say_spine,say_text\n"
    "101,102,first,0,0,10001,4,0,0,1,200,200,540,300,1,Tap the dungeons.,600,1,Hello name!\n"
    "102,103,second,0,0,10001,4,0,0,0,200,200,540,960,1,Choose the first.,800,0,\n"
    "103,0,last,0,0,10001,4,0,77,0,200,200,100,100,0,Fight!,800,0,\n"
    "201,0,needs a bit,10002,3,10001,5,0,0,0,0,0,0,0,0,Needs.,0,0,\n"
    "301,0,until chapter 3,0,0,10001,6,3,0,0,0,0,0,0,0,Late.,0,0,\n"
    "401,402,middle with a script,0,0,0,0,0,88,0,0,0,0,0,0,Middle.,0,0,\n"
    "402,0,last without a mask,0,0,0,0,0,0,0,0,0,0,0,0,End.,0,0,\n"
    "15006,0,dismantling,0,0,10001,7,0,0,0,170,170,200,1500,1,Pick this card.,0,0,\n";

// Dungeon 10013 is left out on purpose, so that a dungeon without a row and a row whose guide is 0
// can be told apart.
const char* const kGuideWinInstanceCsv =
    "instance_id,guide_id\n"
    "10011,101\n"
    "10012,0\n";

// A dungeon of chapter 3, so that the furthest progress can lie there.
const char* const kInstanceChapter3 =
    "10031,1,3,1,6000,5,20,40,30,10001 1,60,600,1,131,Chapter 3,NodeChapter3.csb,The sample chapter 3.,2001,50,"
    "2002,30,0,0,1,0\n";

// Mask and bit repeat set_mask and set_bit of rows 101 to 103 and must change together with them.
constexpr uint32_t kChainMask = 10001;
constexpr int kChainBit = 4;

class GuideTest : public GuideWorld {
protected:
    // The tables and the scene build on the base world, so that is set up first. The log is
    // emptied last, so the exact check counts in the tests leave out whatever the setup logged.
    void SetUp() override {
        GuideWorld::SetUp();
        installTables({{"guide.csv", kGuideCsv}, {"guide_win_instance.csv", kGuideWinInstanceCsv}},
                      {{"instance.csv", kInstanceChapter3}});
        runMainScene();
        logs().clear();
    }
    static GuideMgr* guide() { return GuideMgr::getInstance(); }
    static bool isChainBitSet() {
        return MaskDataMgr::getInstance()->ChkUserMaskData(1, kChainMask, kChainBit);
    }
};

// One record for setMask. With type 1 the tests use i64Data as a set of bits, with type 2 and key
// 29014 as the id of the furthest instance, e.g. 10021.
struct Mask {
    int nType;
    uint32_t unKey;
    int64_t i64Data;
};

// Row 301 has 3 in its invalid column, so it is offered until the furthest instance lies in
// chapter 3. The chapter decides, not the size of the id: 20011 is larger than 10031 but belongs
// to chapter 1, so the guide still shows. Row 201 needs bit 3, which 1 << 2 = 4 lacks and 1 << 3 =
// 8 holds.
TEST_F(GuideTest, AStepStartsOnlyWhenItsConditionHoldsItsChainIsOpenAndItIsNotTooLate) {
    struct Case {
        const char* what;
        std::vector<Mask> masks;
        unsigned idGuide;
        bool shown;
    } cases[] = {
        {"no condition", {}, 101, true},
        {"condition bit missing", {{1, 10002, 1 << 2}}, 201, false},
        {"condition bit held", {{1, 10002, 1 << 3}}, 201, true},
        {"chain finished", {{1, kChainMask, 1 << kChainBit}}, 101, false},
        {"a later step of a finished chain", {{1, kChainMask, 1 << kChainBit}}, 103, false},
        {"another chain's bit of the same mask", {{1, kChainMask, 1 << 5}}, 101, true},
        {"until chapter 3, no progress yet", {}, 301, true},
        {"until chapter 3, furthest in chapter 1", {{2, 29014, 10014}}, 301, true},
        {"until chapter 3, furthest in chapter 2", {{2, 29014, 10021}}, 301, true},
        {"until chapter 3, furthest in chapter 3", {{2, 29014, 10031}}, 301, false},
        {"until chapter 3, harder mode of chapter 1", {{2, 29014, 20011}}, 301, true},
    };
    for (const Case& c : cases) {
        // Masks and an open layer outlive a case, so both are dropped first. Otherwise the
        // finished-chain bit of one case would keep guide 101 hidden in a later case that expects
        // it.
        MaskDataMgr::getInstance()->ClearData();
        guide()->closeGuide(0);
        for (const Mask& m : c.masks) setMask(m.nType, m.unKey, m.i64Data);
        guide()->addGuide(c.idGuide);
        EXPECT_EQ(shownGuides(), c.shown ? std::vector<unsigned>{c.idGuide} : std::vector<unsigned>{}) << c.what;
    }
}

TEST_F(GuideTest, AFinishedChainNeverShowsWhateverStartsIt) {
    // The root object's timers drain its event queue; its start forgets the scenes it knew.
    ASSERT_TRUE(Root::getInstance()->init());
    engine::Director::getInstance()->replaceScene(SceneMain::create());
    stepFrames(1);
    // Each road shows the first step while the chain is open...
    Root::getInstance()->pushGuideEvent(101);
    // A pushed event waits in the queue until a frame drains it, whereas winInstance shows its
    // guide at once. The second half needs its frame too, or the empty list at the end would say
    // nothing about the pushed event.
    stepFrames(1);
    EXPECT_EQ(shownGuides(), std::vector<unsigned>{101});
    guide()->closeGuide(0);
    guide()->winInstance(10011);
    EXPECT_EQ(shownGuides(), std::vector<unsigned>{101});
    guide()->closeGuide(0);

    // ...and none of them once it is finished.
    setMask(1, kChainMask, 1 << kChainBit);
    guide()->addGuide(101);
    Root::getInstance()->pushGuideEvent(101);
    stepFrames(1);
    guide()->winInstance(10011);
    EXPECT_TRUE(shownGuides().empty());
}

TEST_F(GuideTest, UnknownGuidesAreRefusedWithACheck) {
    guide()->addGuide(999);
    EXPECT_EQ(logs().count("CHECK(this->isExistGuide(idGuide))"), 1u);
    // Zero fails twice: isExistGuide logs its own CHECKF(idGuide) and returns false, which then
    // trips the CHECK in addGuide as well. That takes the second count from 1 to 2.
    guide()->addGuide(0);
    EXPECT_EQ(logs().count("CHECKF(idGuide)"), 1u);
    EXPECT_EQ(logs().count("CHECK(this->isExistGuide(idGuide))"), 2u);
    EXPECT_TRUE(shownGuides().empty());
}

TEST_F(GuideTest, WithoutAMainSceneNothingIsShown) {
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    stepFrames(1);
    ASSERT_EQ(Root::getInstance()->getSceneMain(), nullptr);
    guide()->addGuide(101);
    guide()->closeGuide(0);
    // Step 102 is followed by 103, so ending it also tries the path that would show a next step.
    guide()->endGuide(102);
    EXPECT_TRUE(shownGuides().empty());
}

TEST_F(GuideTest, OneGuideLayerAtATimeAndCloseRemovesOnlyItsOwn) {
    // Row 201 needs bit 3 of mask 10002; without it the second addGuide would be refused and 101
    // would stay.
    setMask(1, 10002, 1 << 3);
    guide()->addGuide(101);
    guide()->addGuide(201);
    EXPECT_EQ(shownGuides(), std::vector<unsigned>{201});

    // 101 has already given way to 201, so closing it by its id must not touch the newer layer. Id
    // 0 closes whichever layer is open.
    guide()->closeGuide(101);
    EXPECT_EQ(shownGuides(), std::vector<unsigned>{201});
    guide()->closeGuide(201);
    EXPECT_TRUE(shownGuides().empty());

    guide()->addGuide(101);
    guide()->closeGuide(0);
    EXPECT_TRUE(shownGuides().empty());
}

TEST_F(GuideTest, WinInstanceOffersThatDungeonsGuide) {
    guide()->winInstance(10013);  // no row: nothing, silently
    EXPECT_TRUE(shownGuides().empty());
    EXPECT_EQ(logs().count("CHECK"), 0u);

    guide()->winInstance(10012);  // a row without a guide
    // Here the row is found but its guide is 0, which is logged, unlike the missing row above.
    EXPECT_EQ(logs().count("CHECK(idGuide)"), 1u);
    EXPECT_TRUE(shownGuides().empty());

    guide()->winInstance(10011);
    EXPECT_EQ(shownGuides(), std::vector<unsigned>{101});
}

TEST_F(GuideTest, EndingAStepClicksTheTargetForThePlayerAndShowsTheNextStep) {
    std::vector<engine::Vec2> vecTouch;
    // The listener notes where each touch begins. It holds vecTouch by reference, so it is taken
    // off the dispatcher before the vector goes out of scope.
    auto* pListener = engine::EventListenerTouchOneByOne::create();
    pListener->onTouchBegan = [&vecTouch](engine::Touch* pTouch, engine::Event*) {
        vecTouch.push_back(pTouch->getLocation());
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(pListener, -1);

    guide()->addGuide(101);
    // What the guide layer does on the player's tap.
    guide()->endGuide(101);
    // The order matters: ending 101 has already put 102 on the screen, and this close names 101,
    // so it leaves 102 standing. An id of 0 would remove the new step too.
    guide()->closeGuide(101);

    ASSERT_EQ(vecTouch.size(), 1u);
    EXPECT_EQ(vecTouch[0].x, 540.0f);
    EXPECT_EQ(vecTouch[0].y, 300.0f);  // in the step's hole: the table counts y from the bottom
    EXPECT_EQ(shownGuides(), std::vector<unsigned>{102});

    guide()->endGuide(102);  // no click on this step
    guide()->closeGuide(102);
    EXPECT_EQ(vecTouch.size(), 1u);
    EXPECT_EQ(shownGuides(), std::vector<unsigned>{103});
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(pListener);
}

// The finished chain is sent before the step's own script: step 103 gives {53, 10001, 4} with its
// set_mask and set_bit, then {77} from ex_action. Step 102 carries the same mask but sends
// nothing, because the mask is recorded only at the last step of a chain.
TEST_F(GuideTest, EndingAStepSendsItsScriptsAndRecordsAFinishedChain) {
    connectSink();
    struct Case {
        const char* what;
        unsigned idGuide;
        std::vector<unsigned> next;
        std::vector<std::vector<int>> scripts;
        bool chainBit;
    } cases[] = {
        {"middle step", 102, {103}, {}, false},
        {"middle step with a script", 401, {402}, {{88, 0, 0, 0, 0, 0}}, false},
        {"last step without a mask", 402, {}, {}, false},
        {"last step of a chain, with a script", 103, {}, {{53, 10001, 4, 0, 0, 0}, {77, 0, 0, 0, 0, 0}}, true},
    };
    for (const Case& c : cases) {
        MaskDataMgr::getInstance()->ClearData();
        guide()->addGuide(c.idGuide);
        ASSERT_EQ(shownGuides(), std::vector<unsigned>{c.idGuide}) << c.what;
        guide()->endGuide(c.idGuide);
        guide()->closeGuide(c.idGuide);

        EXPECT_EQ(shownGuides(), c.next) << c.what;
        std::vector<std::vector<int>> scripts;
        for (const SentFrame& frame : takeSent()) {
            EXPECT_EQ(frame.usType, 5003) << c.what;
            EXPECT_EQ(frame.action(), 1) << c.what;
            scripts.push_back(frame.params());
        }
        EXPECT_EQ(scripts, c.scripts) << c.what;
        EXPECT_EQ(isChainBitSet(), c.chainBit) << c.what;
        // The next step may still be open, e.g. 103 after ending 102, and must not reach into the
        // next case.
        guide()->closeGuide(0);
    }
    // The chain is finished on the client at once: its first step is not offered again.
    guide()->addGuide(101);
    EXPECT_TRUE(shownGuides().empty());
}

// The place follows from the number n of cards before the footman: x = 200 + (n % 5) * 170 and y =
// 1500 - (n / 5) * 170. For n = 7 that is column 2 of row 1, so 540 and 1330. Without a footman, n
// is the count of all cards that can be dismantled: 12 cards give 540 and 1160.
TEST_F(GuideTest, TheDismantlingGuidePointsAtTheFirstFootmanInAGridOfFive) {
    struct Case {
        const char* what;
        int nBefore;  // higher-colour cards that come first in dismantling order
        bool bFootman;
        int64_t x, y;
    } cases[] = {
        {"no cards", 0, false, 200, 1500},
        {"the footman first", 0, true, 200, 1500},
        {"the footman eighth", 7, true, 200 + 2 * 170, 1500 - 1 * 170},
        {"the footman eleventh", 10, true, 200, 1500 - 2 * 170},
        {"no footman among 12 cards", 12, false, 200 + 2 * 170, 1500 - 2 * 170},
    };
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    for (const Case& c : cases) {
        pPokerMgr->clearData();
        MSG_POKER_INFO info{};
        info.sLev = 1;
        info.sStar = 1;
        info.sType = 99;  // the leader card is never dismantled, so it counts for nothing
        info.idPoker = 1000;
        ASSERT_TRUE(pPokerMgr->updatePokerData(info));
        info.sType = 2001;
        for (int i = 1; i <= c.nBefore; ++i) {
            info.idPoker = i;
            ASSERT_TRUE(pPokerMgr->updatePokerData(info));
        }
        if (c.bFootman) {
            info.sType = 1001;
            // Two footmen are added so that the first of them must be chosen; taking the second
            // would move the target one column on.
            for (int64_t idPoker : {500, 501}) {
                info.idPoker = idPoker;
                ASSERT_TRUE(pPokerMgr->updatePokerData(info));
            }
        }
        EXPECT_EQ(guide()->getGuideData(15006, GUIDE_DATA_target_x), c.x) << c.what;
        EXPECT_EQ(guide()->getGuideData(15006, GUIDE_DATA_target_y), c.y) << c.what;
        EXPECT_EQ(guide()->getGuideData(15006, GUIDE_DATA_target_width), 170) << c.what;
        // Other guides read their row as it is.
        EXPECT_EQ(guide()->getGuideData(101, GUIDE_DATA_target_x), 540) << c.what;
        EXPECT_EQ(guide()->getGuideData(101, GUIDE_DATA_target_y), 300) << c.what;
    }
}

TEST_F(GuideTest, TextsAndConditionsComeFromTheStepsRow) {
    EXPECT_EQ(guide()->getGuideSimpleText(101), "Tap the dungeons.");
    EXPECT_EQ(guide()->getGuideSayText(101), "Hello name!");
    EXPECT_EQ(guide()->getGuideSayText(102), "");
    EXPECT_TRUE(guide()->isExistGuide(402));
    EXPECT_FALSE(guide()->isExistGuide(999));
    EXPECT_FALSE(guide()->isExistGuide(0));
    // Only the id 0 trips this check; 999 is merely answered with false, so the count is 1.
    EXPECT_EQ(logs().count("CHECKF(idGuide)"), 1u);
}

}  // namespace
