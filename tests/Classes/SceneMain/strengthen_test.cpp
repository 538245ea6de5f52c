// The strengthen pop-up: the extra chance and its charge, the tabs, and a strengthen and a
// weapon against the scripted game server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Mgr/PokerWorld.h"
#include "Classes/Network/LoginWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Network/NetMsg.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/Poker/LayerPokerHeadInfo.h"
#include "SceneMain/Poker/LayerPokerLevUpList.h"
#include "SceneMain/Poker/WidgetPokerLevUp.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Strengthen/LayerPokerStrengthen.h"
#include "ui/UI.h"

namespace {

using testing_support::PokerWorld;

// A node that is missing or is not a ui::Text gives "<no NAME>" instead of a null dereference, so
// a failed lookup shows up as a readable mismatch in the caller's EXPECT_EQ.
std::string text(engine::Node* pRoot, const std::string& strName) {
    auto* pText = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pRoot, strName));
    return pText ? pText->getString() : "<no " + strName + ">";
}

class StrengthenTest : public PokerWorld {
protected:
    // Starts the main scene first because the pop-up is added as its child. A null from
    // createWithPoker is passed on after the frames have run, so each caller asserts on the result
    // before using it.
    LayerPokerStrengthen* open(int64_t idPoker, POKER_STRENGTHEN_TAB eTab = POKER_STRENGTHEN_TAB_strengthen) {
        SceneMain* pScene = runMainScene();
        LayerPokerStrengthen* pLayer = LayerPokerStrengthen::createWithPoker(idPoker, eTab);
        if (pLayer) pScene->addChild(pLayer);
        stepFrames(20);
        return pLayer;
    }
    // Puts an activity of type 1023 into the manager with a time window around kServerStart, so it
    // counts as running now. nParam1 is the share still to be paid in ten-thousandths: 8000 leaves
    // 80 %.
    static void runDiscount(int32_t nParam1) {
        ACTIVITY_INFO info{};
        info.nId = 1;
        info.type = 1023;
        info.nStartSecond = kServerStart - 100;
        info.nEndSecond = kServerStart + 3600;
        info.param1 = nParam1;
        info.nRunning = 1;
        ActivitiesMgr::getInstance()->updateActivity(info, false);
    }
};

// Chances are counted in hundredths of a percent, so a base of 100 leaves 10000 - 100 = 9900 for
// the extra part. Lowering at 0 stays at 0, two taps give 200, and the full button jumps straight
// to 9900.
TEST_F(StrengthenTest, TheExtraChanceStaysWithinWhatTheBaseLeaves) {
    // Strengthen level 0 of the sample table: base chance 100 (1 %).
    add(card(1, 1001, 5, 1));
    LayerPokerStrengthen* pLayer = open(1);
    ASSERT_NE(pLayer, nullptr);
    pLayer->clickBtnSuccDec();
    EXPECT_EQ(pLayer->getAddSucc(), 0);
    pLayer->clickBtnSuccInc();
    pLayer->clickBtnSuccInc();
    EXPECT_EQ(pLayer->getAddSucc(), 200);
    pLayer->clickBtnSuccIncFull();
    EXPECT_EQ(pLayer->getAddSucc(), 9900);
    // Held: +100 up to 2.5 s, then +500 a step; clamped.
    pLayer->clickBtnSuccDec();
    // The single tap before this brought 9900 down to 9800; a hold of 3000 ms is past the 2.5 s
    // limit, so it takes off 500 and leaves 9300.
    pLayer->pressedLongBtnSuccDec(nullptr, 3000);
    EXPECT_EQ(pLayer->getAddSucc(), 9300);
    // Exactly 2500 ms still belongs to the small step, which pins the boundary: 9300 + 100 = 9400.
    pLayer->pressedLongBtnSuccInc(nullptr, 2500);
    EXPECT_EQ(pLayer->getAddSucc(), 9400);
    // The first long step lands on 9900 exactly; the second would give 10400 and is cut back to
    // 9900.
    pLayer->pressedLongBtnSuccInc(nullptr, 4000);
    pLayer->pressedLongBtnSuccInc(nullptr, 4000);
    EXPECT_EQ(pLayer->getAddSucc(), 9900);
}

// Compares the static getSuccCharge with the text in the pop-up, so that the price a player sees
// and the computed one cannot drift apart.
TEST_F(StrengthenTest, TheChargeShownIsTheChargeTheRequestChecks) {
    // Gives an extra chance of 100 a base charge of 95. That figure makes the rounding visible: 95
    // * 0.9 = 85.5, which becomes 86.
    installTables({}, {{"strengthen_succ_type.csv", {{"100", "100,95"}}}});
    add(card(1, 1001, 5, 1));
    EXPECT_EQ(LayerPokerStrengthen::getSuccCharge(0), 0);
    EXPECT_EQ(LayerPokerStrengthen::getSuccCharge(100), 86) << "nine tenths of 95, rounded up";
    // From here the discount applies on top of the rounded charge: 86 * 0.8 = 68.8, which becomes
    // 69.
    runDiscount(8000);
    EXPECT_EQ(LayerPokerStrengthen::getSuccCharge(100), 69) << "then the discount, rounded up";
    LayerPokerStrengthen* pLayer = open(1);
    ASSERT_NE(pLayer, nullptr);
    pLayer->clickBtnSuccInc();
    EXPECT_EQ(text(pLayer, "TextVas"), "69");
    EXPECT_TRUE(UIHelper::seekNodeByName(pLayer, "LayoutActivitySucAdd")->isVisible());
    // The label gives the remaining price in tenths, not in percent: 8000 is shown as 8.
    EXPECT_EQ(text(pLayer, "TextSucAddPercent"), "8");
}

TEST_F(StrengthenTest, ATypeWithoutWeaponFallsBackToTheStrengthenTab) {
    add(card(1, 1001, 5, 1));  // no weapon icon for the Footman
    LayerPokerStrengthen* pLayer = open(1, POKER_STRENGTHEN_TAB_make_weapon);
    ASSERT_NE(pLayer, nullptr);
    // Asking for a tab the card cannot use still yields a pop-up; only the tab changes, and the
    // button leading to the weapon tab is hidden.
    EXPECT_EQ(pLayer->getTab(), POKER_STRENGTHEN_TAB_strengthen);
    EXPECT_FALSE(UIHelper::seekNodeByName(pLayer, "LayoutEquipBtn")->isVisible());
    add(card(2, 3001, 5, 1));  // the Knight has a blade
    // This pop-up is not added to the scene: the tab is already settled when createWithPoker
    // returns, so no frame has to run before getTab.
    LayerPokerStrengthen* pKnight = LayerPokerStrengthen::createWithPoker(2, POKER_STRENGTHEN_TAB_make_weapon);
    ASSERT_NE(pKnight, nullptr);
    EXPECT_EQ(pKnight->getTab(), POKER_STRENGTHEN_TAB_make_weapon);
    EXPECT_EQ(LayerPokerStrengthen::createWithPoker(0, POKER_STRENGTHEN_TAB_strengthen), nullptr);
}

TEST_F(StrengthenTest, WithoutALinkNothingIsHeld) {
    // The message cannot go: the button is not left waiting for an answer that cannot come.
    add(card(1, 1001, 5, 1));
    LayerPokerStrengthen* pLayer = open(1);
    ASSERT_NE(pLayer, nullptr);
    pLayer->clickBtnStrengthen();
    EXPECT_FALSE(pLayer->isStrengthening());
}

TEST_F(StrengthenTest, TheQuickGrowthOpensTheWeaponTabWhenOnlyAWeaponCanBeMade) {
    MSG_POKER_INFO info = card(2, 3001, 30, 3);
    info.sStrengthen = 20;  // the cap without a weapon
    add(info);
    SceneMain* pScene = runMainScene();
    LayerPokerHeadInfo* pHead = LayerPokerHeadInfo::createWithPokerID(2);
    ASSERT_NE(pHead, nullptr);
    pScene->addChild(pHead);
    stepFrames(20);
    // The helper text() casts to ui::Text, which a TextBMFont is not, so the fallback string is
    // expected here. The cast in the next statement proves that the node does exist.
    EXPECT_EQ(text(pHead, "TextBMFontUpStrengthen"), "<no TextBMFontUpStrengthen>") << "a bitmap text";
    auto* pStr = dynamic_cast<engine::ui::TextBMFont*>(UIHelper::seekNodeByName(pHead, "TextBMFontUpStrengthen"));
    ASSERT_NE(pStr, nullptr);
    // The level stands before the slash and the larger limit of 50 after it, although without a
    // weapon the card is stopped at 20.
    EXPECT_EQ(pStr->getString(), "20/50");
    pHead->clickStrengthen();
    // Looked up with no frame in between: clickStrengthen has to attach the pop-up to the main
    // scene, under this name, before it returns.
    auto* pLayer = dynamic_cast<LayerPokerStrengthen*>(pScene->getChildByName("LayerPokerStrengthen"));
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->getTab(), POKER_STRENGTHEN_TAB_make_weapon);
    pHead->removeFromParent();
    EXPECT_EQ(pScene->getChildByName("LayerPokerHeadInfo"), nullptr) << "removed at once";
    EXPECT_EQ(LayerPokerHeadInfo::createWithPokerID(0), nullptr);
}

// --- against the scripted server ------------------------------------------------------------------

class StrengthenRoadTest : public testing_support::LoginWorld {
protected:
    // Logs in, opens the strengthen pop-up on the last card of the level-up list, and returns it.
    LayerPokerStrengthen* openOnLastCard(SceneMain* pMain, int64_t& idPoker) {
        // The server has opened every feature for this player.
        USERMMASKSTRUCT stOpen{1, 10003, 0xFFFFFFFFu, 1};
        // All 32 bits of the mask are set. Without this the buttons used below could be closed to
        // the player, so a refused update ends the helper with null.
        if (!MaskDataMgr::getInstance()->UpdateMaskData(stOpen)) return nullptr;
        auto* pView = SceneMain::findOpenLayer<LayerInstanceView>("LayerInstanceView");
        if (!pView) return nullptr;
        pView->clickStrengthenBack(nullptr);
        stepFrames(20);
        // Closes a guide that may have come up during the frames above, before the list is
        // searched and its row clicked.
        GuideMgr::getInstance()->closeGuide(0);
        auto* pList = dynamic_cast<LayerPokerLevUpList*>(pMain->getChildByName("LayerPokerLevUpList"));
        if (!pList || pList->getRows().empty()) return nullptr;
        WidgetPokerLevUp* pRow = pList->getRows().back();
        // The id is written only once a row has been found; on the earlier null returns the
        // caller's value stays as it was. It is read before the click, while the row is still on
        // show.
        idPoker = pRow->getPokerID();
        pRow->clickStrengthen(nullptr);
        stepFrames(20);
        return dynamic_cast<LayerPokerStrengthen*>(pMain->getChildByName("LayerPokerStrengthen"));
    }
};

// Follows one request from the tap to the end of its result. Both taps come without a frame
// between them, so the second one surely meets a request that is still open.
TEST_F(StrengthenRoadTest, AStrengthenRaisesTheCardAndASecondTapWhileItRunsSendsNothing) {
    SceneMain* pMain = logInToMainScene("forge");
    ASSERT_NE(pMain, nullptr);
    int64_t idPoker = 0;
    LayerPokerStrengthen* pLayer = openOnLastCard(pMain, idPoker);
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->getPokerID(), idPoker);

    pLayer->clickBtnStrengthen();
    EXPECT_TRUE(pLayer->isStrengthening()) << (hints().empty() ? "" : hints().back());
    pLayer->clickBtnStrengthen();
    // Fetches the card from PokerMgr on each call instead of keeping a pointer, so the wait sees
    // the manager's current entry even if an update replaces it.
    auto strengthen = [&] { return PokerMgr::getInstance()->getPoker(idPoker)->GetMemoryDataAttr(POKER_ATTR_strengthen); };
    ASSERT_TRUE(runUntil([&] { return strengthen() == 1; }));
    // Gives a wrongly sent second request time to reach the server before the requests are
    // counted.
    stepFrames(5);
    EXPECT_EQ(sent(5201, 3).size(), 1u) << "one request while one runs";
    // The result played and ended: the tab shows the new level and takes the next request.
    ASSERT_TRUE(runUntil([&] { return !pLayer->isStrengthening(); }));
    EXPECT_FALSE(UIHelper::seekNodeByName(pLayer, "LayoutMask")->isVisible());
    EXPECT_EQ(text(pLayer, "TextOldLevel"), "1");
    EXPECT_TRUE(server().errors().empty());
}

// A refusal must end the waiting state just as a success does, but leave the level at 0 and cause
// no repeat.
TEST_F(StrengthenRoadTest, ARefusedStrengthenFreesThePopUp) {
    // 5201 action 3, result 1 (refused), card 1: the answer to every strengthen.
    std::vector<uint8_t> vecBody(56, 0);
    vecBody[0] = 3;
    vecBody[2] = 1;
    vecBody[4] = 1;
    // Set before the login, so the scripted refusal is in place well before the tap sends its
    // request.
    server().on(5201, 3, {gameserver::frame(5201, vecBody)});
    SceneMain* pMain = logInToMainScene("forge");
    ASSERT_NE(pMain, nullptr);
    int64_t idPoker = 0;
    LayerPokerStrengthen* pLayer = openOnLastCard(pMain, idPoker);
    ASSERT_NE(pLayer, nullptr);
    pLayer->clickBtnStrengthen();
    // Checked before the wait: if nothing had been sent, the flag would already be false and the
    // wait below would pass without testing the refusal.
    ASSERT_TRUE(pLayer->isStrengthening());
    ASSERT_TRUE(runUntil([&] { return !pLayer->isStrengthening(); }));
    EXPECT_EQ(PokerMgr::getInstance()->getPoker(idPoker)->GetMemoryDataAttr(POKER_ATTR_strengthen), 0);
    EXPECT_EQ(sent(5201, 3).size(), 1u);
}

// The server applies the strengthen, but its answer is lost with the link. The client reconnects,
// sends nothing again on its own, and the open pop-up shows the card as the server has it, with
// its button working again.
TEST_F(StrengthenRoadTest, AnAnswerLostWithTheLinkLeavesThePopUpWithTheServersCardAfterTheReconnect) {
    SceneMain* pMain = logInToMainScene("forge");
    ASSERT_NE(pMain, nullptr);
    // The address of the game server, as the login scene keeps it once connected.
    logic()->SetMemoryStringAttr(4, "127.0.0.1");
    // The pop-up is reached here without the login scene filling in these attributes, and the
    // reconnect needs them to find the scripted server again.
    logic()->SetMemoryDataAttr(1, server().port());
    int64_t idPoker = 0;
    LayerPokerStrengthen* pLayer = openOnLastCard(pMain, idPoker);
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(text(pLayer, "TextOldLevel"), "0");
    // Taken before the link is cut, so the wait below can ask for exactly one link more, whatever
    // number the login used.
    const int nLinks = server().linkCount();

    // Must be armed before the tap, since it acts on the next such request: the server takes it
    // in, keeps back the answer and closes the link.
    server().swallowNextAndClose(5201, 3);
    pLayer->clickBtnStrengthen();
    ASSERT_TRUE(pLayer->isStrengthening());
    // A new link on the server's side is not enough; the client must also have reached status 5
    // before its card data and the pop-up are checked.
    ASSERT_TRUE(runUntil([&] { return server().linkCount() == nLinks + 1 && logic()->getConnectStatus() == 5; }));
    stepFrames(5);

    // Compares pointers, so a pop-up that was closed and opened anew during the reconnect would
    // fail here.
    EXPECT_EQ(pMain->getChildByName("LayerPokerStrengthen"), pLayer) << "the pop-up stays open";
    EXPECT_FALSE(pLayer->isStrengthening());
    EXPECT_EQ(PokerMgr::getInstance()->getPoker(idPoker)->GetMemoryDataAttr(POKER_ATTR_strengthen), 1);
    EXPECT_EQ(text(pLayer, "TextOldLevel"), "1");
    auto* pOK = dynamic_cast<engine::ui::Widget*>(UIHelper::seekNodeByName(pLayer, "ImageViewOK"));
    ASSERT_NE(pOK, nullptr);
    // Whether the button can be tapped depends on the card at its new level 1, so it is compared
    // with the card's own rule and not simply with true.
    EXPECT_EQ(pOK->isTouchEnabled(), PokerMgr::getInstance()->getPoker(idPoker)->isCanUpStrengthen(false));
    EXPECT_EQ(sent(5201, 3).size(), 1u) << "nothing sent again on its own";
    EXPECT_TRUE(server().errors().empty());
}

}  // namespace
