// The growth transfer: its price by colour and the free event, the preview's caps, the choosing
// rules and the chooser's exclusions, a short balance, and a transfer against the scripted server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Mgr/PokerWorld.h"
#include "Classes/Network/LoginWorld.h"
#include "Classes/SceneMain/ScreenWorld.h"
#include "Global/ConfigText.h"
#include "Global/UIHelper.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Poker/MsgGamePokerOpt.h"
#include "SceneMain/Poker/LayerPokerChange.h"
#include "SceneMain/Poker/LayerPokerDistractAbility.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "SceneMain/SceneMain.h"
#include "ui/UI.h"

namespace {

using testing_support::makePokerRecord;

// The currency in which the tests set the balance: 5000 covers the dearest pair at 1000, 999 falls
// one short of it, and 0 is used while the free event runs.
constexpr int kMoneyVas = 998;

// A card record with its growth.
MSG_POKER_INFO grown(int64_t idPoker, int nType, int nLevel, int nStar, int nStrengthen = 0, int nBreak = 0,
                     int nWeapon = 0) {
    // The last three arguments default to 0, so a card made with four has no strengthening, no
    // breakthrough and no weapon. Strengthening and breakthrough are narrowed to 16 bits and must
    // fit there.
    MSG_POKER_INFO info = makePokerRecord(idPoker, nType, nLevel, nStar);
    info.sStrengthen = static_cast<int16_t>(nStrengthen);
    info.sBreakthrough = static_cast<int16_t>(nBreak);
    info.nWeapon = nWeapon;
    return info;
}

std::string textIn(engine::Node* pRoot, const std::string& strLayout, const std::string& strName) {
    auto* pText = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(UIHelper::seekNodeByName(pRoot, strLayout), strName));
    return pText ? pText->getString() : "<none>";
}
// Alpha is dropped so that the result compares with the pop-up's three-part colour constants. A
// missing text gives black.
engine::Color3B textColourIn(engine::Node* pRoot, const std::string& strLayout, const std::string& strName) {
    auto* pText = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(UIHelper::seekNodeByName(pRoot, strLayout), strName));
    if (!pText) return engine::Color3B(0, 0, 0);
    const engine::Color4B& c = pText->getTextColor();
    return engine::Color3B(c.r, c.g, c.b);
}
// Returns the picture's path, since the direction of an arrow is told by its file.
std::string arrowIn(engine::Node* pRoot, const std::string& strLayout, const std::string& strName) {
    auto* pArrow =
        dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(UIHelper::seekNodeByName(pRoot, strLayout), strName));
    return pArrow ? pArrow->getRenderFile() : "<none>";
}
// The price belongs to the pair and not to a side, so it is looked up from the root without a
// layout name.
std::string costText(engine::Node* pRoot) {
    auto* pText = dynamic_cast<engine::ui::TextBMFont*>(UIHelper::seekNodeByName(pRoot, "TextBMFontVas"));
    return pText ? pText->getString() : "<none>";
}
// Gives -1 when the button is missing, so that a missing button is not taken for one drawn in
// colour.
int okEffect(engine::Node* pRoot) {
    auto* pOk = dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pRoot, "ImageViewOk"));
    return pOk ? pOk->getColorEffect() : -1;
}
// Reads the node's own flag. A name that is not found also counts as hidden, so a check for hidden
// says something only for a name that exists; the tests mostly check the same name as shown in
// another state.
bool shownNode(engine::Node* pRoot, const std::string& strName) {
    engine::Node* pNode = UIHelper::seekNodeByName(pRoot, strName);
    return pNode && pNode->isVisible();
}

// Runs the pop-up on the main scene with cards put straight into PokerMgr. Choices go in through
// the pop-up's callbacks, and requests are read back with sent().
class DistractTest : public testing_support::ScreenWorld {
protected:
    // ASSERT macros need a void function, so failures here are recorded with EXPECT and a null
    // return, and the calling test stops on its own ASSERT_NE. The tests add their cards before
    // this call.
    LayerPokerDistractAbility* open() {
        m_pScene = openMain();
        EXPECT_NE(m_pScene, nullptr);
        if (!m_pScene) return nullptr;
        LayerPokerDistractAbility* pLayer = LayerPokerDistractAbility::create();
        EXPECT_NE(pLayer, nullptr);
        if (!pLayer) return nullptr;
        m_pScene->addChild(pLayer);
        stepFrames(20);
        return pLayer;
    }
    // A failed ASSERT leaves only this helper; the test records the failure and goes on.
    static void add(const MSG_POKER_INFO& info) { ASSERT_TRUE(PokerMgr::getInstance()->updatePokerData(info)); }
    // Both states use the same id and the widest time window, so nRunning is the one thing that
    // differs between starting and ending the event.
    static void setFreeEvent(bool bRunning) {
        ACTIVITY_INFO info{};
        info.nId = 5;
        info.type = ACTIVITY_TYPE_Table_1022;
        info.nStartSecond = 0;
        info.nEndSecond = 0xFFFFFFFFu;
        info.nRunning = bRunning ? 1 : 0;
        ActivitiesMgr::getInstance()->updateActivity(info, false);
    }
    // The ids the open chooser offers.
    std::vector<int64_t> offered() {
        // Needs open() first, for the scene. With no chooser on the scene the answer is {-1},
        // which cannot be mistaken for a chooser that offers nothing. The ids are sorted, so the
        // tests do not depend on the order of the tiles.
        std::vector<int64_t> vecId;
        auto* pChooser = dynamic_cast<LayerPokerChange*>(m_pScene->getChildByName("LayerPokerChange"));
        if (!pChooser) return {-1};
        for (engine::Node* pChild : dynamic_cast<engine::ui::ScrollView*>(pChooser->getPokerListLayout())->getChildren())
            if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild)) vecId.push_back(pTile->getPokerID());
        std::sort(vecId.begin(), vecId.end());
        return vecId;
    }
    // Has to run before the other side's chooser is opened, because both are found on the scene by
    // the same name. Does nothing when none is open.
    void closeChooser() {
        if (engine::Node* pChooser = m_pScene->getChildByName("LayerPokerChange")) pChooser->removeFromParentAndCleanup(true);
    }

    // Null until open() has run.
    SceneMain* m_pScene = nullptr;
};

TEST_F(DistractTest, ThePriceIsTheDearerColourAndNothingWhileTheFreeEventRuns) {
    // The order of the two colours does not matter to the rule: 1 with 5 costs what 5 costs, 1000.
    // Two equal colours cost that colour's price once, so 3 with 3 is 200 and not 400.
    EXPECT_EQ(LayerPokerDistractAbility::getTransferCost(1, 5), 1000);
    EXPECT_EQ(LayerPokerDistractAbility::getTransferCost(3, 3), 200);
    EXPECT_EQ(LayerPokerDistractAbility::getTransferCost(7, -1), 0) << "no colour outside the table";
    // Enough for the dearest case, so a grey button below can only come from an incomplete pair
    // and not from the balance.
    setMoney(kMoneyVas, 5000);
    const struct {
        int nSrcType, nTargetType;
        const char* pszCost;
    } kCases[] = {{1001, 5001, "1000"}, {3001, 3002, "200"}, {2001, 1002, "50"}, {4001, 1001, "500"}, {6001, 6002, "1000"}};
    // Case i gets source 100 + 2i and target 101 + 2i: case 0 is 100 and 101, case 4 is 108 and
    // 109. No card is shared between cases.
    for (size_t i = 0; i < sizeof(kCases) / sizeof(kCases[0]); ++i) {
        add(grown(100 + 2 * static_cast<int64_t>(i), kCases[i].nSrcType, 5, 1));
        add(grown(101 + 2 * static_cast<int64_t>(i), kCases[i].nTargetType, 5, 1));
    }
    LayerPokerDistractAbility* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(costText(pLayer), "0");
    EXPECT_EQ(okEffect(pLayer), MY_SHADER_EFFECT_BLACK_AND_WHITE) << "no cards: grey";
    for (size_t i = 0; i < sizeof(kCases) / sizeof(kCases[0]); ++i) {
        SCOPED_TRACE(i);
        // Empties the pair left by the case before. Without it the old target would stay when the
        // source changes, and the check for a single card would already find a price.
        pLayer->clickConfirm(nullptr);
        pLayer->callbackChooseSrc({100 + 2 * static_cast<int64_t>(i)});
        EXPECT_EQ(costText(pLayer), "0") << "one card: no price yet";
        pLayer->callbackChooseTarget({101 + 2 * static_cast<int64_t>(i)});
        EXPECT_EQ(costText(pLayer), kCases[i].pszCost);
        EXPECT_EQ(okEffect(pLayer), MY_SHADER_EFFECT_NONE);
    }

    // The event starts: within a second the spend row says free; it ends: the price is back.
    EXPECT_FALSE(pLayer->getActivityFree());
    // The last pair is still chosen and nothing is called on the pop-up, so it has to notice the
    // event by itself while the frames run.
    setFreeEvent(true);
    stepFrames(31);
    EXPECT_TRUE(pLayer->getActivityFree());
    EXPECT_TRUE(shownNode(pLayer, "TextSpendTitleFree"));
    for (const char* pszName : {"TextBMFontVas", "TextSpendTitle", "ImageViewVas"}) EXPECT_FALSE(shownNode(pLayer, pszName)) << pszName;
    EXPECT_EQ(okEffect(pLayer), MY_SHADER_EFFECT_NONE);
    // With an empty balance the request can go out only if the transfer is really free, and not
    // just labelled so.
    setMoney(kMoneyVas, 0);
    const size_t nBefore = sent(5201, 7).size();
    pLayer->clickOK(nullptr);
    ASSERT_TRUE(applyUntil([&] { return sent(5201, 7).size() == nBefore + 1; }));
    EXPECT_TRUE(hints().empty()) << "nothing to pay";

    // The new pair is chosen while the event still runs. When it ends, the price of 1000 has to
    // come back without another choice, and it is shown although the balance is 0.
    pLayer->clickConfirm(nullptr);
    pLayer->callbackChooseSrc({100});
    pLayer->callbackChooseTarget({101});
    setFreeEvent(false);
    stepFrames(31);
    EXPECT_FALSE(pLayer->getActivityFree());
    EXPECT_TRUE(shownNode(pLayer, "TextBMFontVas"));
    EXPECT_FALSE(shownNode(pLayer, "TextSpendTitleFree"));
    EXPECT_EQ(costText(pLayer), "1000");
}

TEST_F(DistractTest, ThePreviewCapsWhatEachReceivingTypeAllows) {
    // Any weapon other than 0 would do here: the rows tell only whether a card has one, by text
    // 142, or has none, by text 143.
    const int nWeapon = 3;
    const struct {
        MSG_POKER_INFO giver;
        MSG_POKER_INFO receiver;
        const char *pszStar, *pszLev, *pszBreak;
        bool bWeapon;
    } kCases[] = {
        // max_star 3, no equip_icon: three stars at the level cap, no breakthrough, no weapon
        {grown(11, 5001, 80, 5, 20, 15, nWeapon), grown(12, 2001, 5, 1), "3/3", "25", "0%", false},
        // max_star 4 with equip_icon: four stars, level 25, no breakthrough, the weapon moves
        {grown(13, 5001, 99, 5, 20, 15, nWeapon), grown(14, 3001, 5, 1), "4/4", "25", "0%", true},
        // max_star 5: everything moves
        {grown(15, 5001, 80, 5, 20, 15, nWeapon), grown(16, 6001, 5, 1), "5/5", "80", "15%", true},
    };
    // The givers at level 80 and level 99 both leave their receiver at 25, which shows a cap and
    // not a share of the giver's level. The third receiver takes level 80 whole.
    for (const auto& c : kCases) {
        add(c.giver);
        add(c.receiver);
    }
    LayerPokerDistractAbility* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.receiver.sType);
        pLayer->clickConfirm(nullptr);
        pLayer->callbackChooseSrc({c.giver.idPoker});
        // The row names are joined to "TextNew" to make node names, so their spelling has to stay
        // that of the layout. With one card there is nothing to exchange, and the rows hold
        // question marks.
        for (const char* pszRow : {"Score", "Lev", "Strengthen", "UpStar", "Equip", "Breakthough"})
            EXPECT_EQ(textIn(pLayer, "LayoutSrc", std::string("TextNew") + pszRow), "???") << "one card chosen";
        pLayer->callbackChooseTarget({c.receiver.idPoker});
        EXPECT_EQ(textIn(pLayer, "LayoutTarget", "TextNewUpStar"), c.pszStar);
        EXPECT_EQ(textIn(pLayer, "LayoutTarget", "TextNewLev"), c.pszLev);
        EXPECT_EQ(textIn(pLayer, "LayoutTarget", "TextNewBreakthough"), c.pszBreak);
        // Strengthening 20 moves whole in the three cases, unlike stars, level and breakthrough.
        EXPECT_EQ(textIn(pLayer, "LayoutTarget", "TextNewStrengthen"), "20/50");
        EXPECT_EQ(textIn(pLayer, "LayoutTarget", "TextNewEquip"), ReadConfigText(c.bWeapon ? 142 : 143));
        EXPECT_EQ(textIn(pLayer, "LayoutTarget", "TextOldEquip"), ReadConfigText(143));
        // Character 2 of "3/3" is the maximum after the slash, so the old text expected is "1/3".
        // This works while the star counts have one digit.
        EXPECT_EQ(textIn(pLayer, "LayoutTarget", "TextOldUpStar"), std::string("1/") + c.pszStar[2]);
        Poker* pReceiver = PokerMgr::getInstance()->getPoker(c.receiver.idPoker);
        // The giver is the first argument and the receiver the second. The score has no fixed
        // number here: the check is that the row shows what calcPreview returns, with its digits
        // grouped.
        const LayerPokerDistractAbility::GROWTH_PREVIEW preview =
            LayerPokerDistractAbility::calcPreview(*PokerMgr::getInstance()->getPoker(c.giver.idPoker), *pReceiver);
        EXPECT_EQ(textIn(pLayer, "LayoutTarget", "TextNewScore"), MoneyMgr::getDivisionForamt(preview.i64Score));
        EXPECT_EQ(textIn(pLayer, "LayoutTarget", "TextOldScore"), MoneyMgr::getDivisionForamt(pReceiver->getScore()));
        // The receiver grows: better colour and the rising arrow; a weapon that does not move stays the same.
        EXPECT_EQ(textColourIn(pLayer, "LayoutTarget", "TextNewLev"), LayerPokerDistractAbility::kColorBetter);
        EXPECT_EQ(arrowIn(pLayer, "LayoutTarget", "ImageViewArrowLev"), "res/Common/Arrow3.png");
        EXPECT_EQ(textColourIn(pLayer, "LayoutTarget", "TextNewEquip"),
                  c.bWeapon ? LayerPokerDistractAbility::kColorBetter : LayerPokerDistractAbility::kColorSame);
        // The picture for an unchanged weapon is the same one that marks a fall on the giver's
        // side, so the colour above is what tells "same" from "worse".
        EXPECT_EQ(arrowIn(pLayer, "LayoutTarget", "ImageViewArrowEquip"),
                  c.bWeapon ? "res/Common/Arrow3.png" : "res/Common/Arrow4.png");
        // The giver takes the receiver's level-5 one-star growth: worse, the falling arrow.
        EXPECT_EQ(textIn(pLayer, "LayoutSrc", "TextNewLev"), "5");
        // The giver takes over one star but keeps its own maximum of five.
        EXPECT_EQ(textIn(pLayer, "LayoutSrc", "TextNewUpStar"), "1/5");
        // Holds in the first case too: the giver's new row shows no weapon even where the receiver
        // cannot take it.
        EXPECT_EQ(textIn(pLayer, "LayoutSrc", "TextNewEquip"), ReadConfigText(143));
        EXPECT_EQ(textColourIn(pLayer, "LayoutSrc", "TextNewLev"), LayerPokerDistractAbility::kColorWorse);
        EXPECT_EQ(arrowIn(pLayer, "LayoutSrc", "ImageViewArrowLev"), "res/Common/Arrow4.png");
        // From 20 down to the receiver's 0.
        EXPECT_EQ(textColourIn(pLayer, "LayoutSrc", "TextNewStrengthen"), LayerPokerDistractAbility::kColorWorse);
    }
    EXPECT_FALSE(logs().contains("res/Common/Arrow")) << "the arrow pictures load";
}

TEST_F(DistractTest, ChoosingKeepsThePairApartAndEachChooserLeavesOutTheOtherSide) {
    add(grown(1, 99, 10, 1));  // the leader, never offered
    // Three cards of one type, so that what is offered below depends on the pair and not on the
    // type.
    for (int64_t id : {21, 22, 23}) add(grown(id, 3001, 5, 1));
    LayerPokerDistractAbility* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_FALSE(shownNode(pLayer, "LayoutSrc"));
    EXPECT_FALSE(shownNode(pLayer, "ImageViewConfirm"));

    // A target first, then the first source: the target is let go.
    pLayer->callbackChooseTarget({22});
    // An id of 0 means an empty side. Each side shows either its card layout or its "choose"
    // layout, and the two have to change over together with the id.
    EXPECT_EQ(pLayer->getPokerTarget(), 22);
    EXPECT_TRUE(shownNode(pLayer, "LayoutTarget"));
    EXPECT_FALSE(shownNode(pLayer, "LayoutChooseTarget"));
    pLayer->callbackChooseSrc({21});
    EXPECT_EQ(pLayer->getPokerSrc(), 21);
    EXPECT_EQ(pLayer->getPokerTarget(), 0);
    EXPECT_FALSE(shownNode(pLayer, "LayoutTarget"));
    EXPECT_TRUE(shownNode(pLayer, "LayoutChooseTarget"));
    EXPECT_FALSE(shownNode(pLayer, "LayoutChooseSrc"));
    EXPECT_EQ(textIn(pLayer, "LayoutSrc", "TextName"), PokerMgr::getInstance()->getPoker(21)->getTypeStr(POKER_TYPE_DATA_name));

    // Now a target stays when the source changes; the same card again changes nothing.
    pLayer->callbackChooseTarget({22});
    pLayer->callbackChooseSrc({23});
    EXPECT_EQ(pLayer->getPokerSrc(), 23);
    EXPECT_EQ(pLayer->getPokerTarget(), 22);
    // Choosing a card again is not a refused choice, so it must not add a log line as the cases
    // below do.
    const size_t nLines = logs().lines().size();
    pLayer->callbackChooseSrc({23});
    pLayer->callbackChooseTarget({22});
    EXPECT_EQ(logs().lines().size(), nLines);
    EXPECT_EQ(pLayer->getPokerSrc(), 23);

    // Refused choices log and leave the pair as it was.
    const struct {
        // An empty answer, an id of 0 and an id that no card has are stopped at different checks.
        // The log is searched from its start, so the three texts have to differ for each round to
        // prove its own refusal.
        std::vector<int64_t> vecId;
        const char* pszLog;
    } kRefused[] = {{{}, "vecPokerID.size() > 0"}, {{0}, "CHECK(idPoker)"}, {{999}, "pPokerData"}};
    for (const auto& r : kRefused) {
        pLayer->callbackChooseSrc(r.vecId);
        pLayer->callbackChooseTarget(r.vecId);
        EXPECT_TRUE(logs().contains(r.pszLog)) << r.pszLog;
        EXPECT_EQ(pLayer->getPokerSrc(), 23);
        EXPECT_EQ(pLayer->getPokerTarget(), 22);
    }

    // Each chooser opens on the pop-up's parent without the other side's card or the leader.
    auto* pChooseSrc = UIHelper::seekNodeByName(UIHelper::seekNodeByName(pLayer, "LayoutSrc"), "ImageViewChange");
    ASSERT_NE(pChooseSrc, nullptr);
    testing_support::tap(pChooseSrc);
    stepFrames(20);
    // The pair is 23 and 22. The source's chooser leaves out the target 22 but still offers 23,
    // the card already in its own place.
    EXPECT_EQ(offered(), (std::vector<int64_t>{21, 23}));
    closeChooser();
    testing_support::tap(UIHelper::seekNodeByName(UIHelper::seekNodeByName(pLayer, "LayoutTarget"), "ImageViewChange"));
    stepFrames(20);
    // The other way round: the source 23 is left out and the present target 22 stays on offer.
    EXPECT_EQ(offered(), (std::vector<int64_t>{21, 22}));
    // The chooser's answer reaches the pop-up.
    auto* pChooser = dynamic_cast<LayerPokerChange*>(m_pScene->getChildByName("LayerPokerChange"));
    ASSERT_NE(pChooser, nullptr);
    // Tiles are picked out by class, since the list may hold other children. The choice takes
    // effect with the chooser's OK: the target goes from 22 to 21 and the source stays.
    for (engine::Node* pChild : dynamic_cast<engine::ui::ScrollView*>(pChooser->getPokerListLayout())->getChildren())
        if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild); pTile && pTile->getPokerID() == 21) pChooser->selectPokerWidgetEvent(pTile);
    pChooser->clickOK(nullptr);
    EXPECT_EQ(pLayer->getPokerTarget(), 21);
    EXPECT_EQ(pLayer->getPokerSrc(), 23);

    // Updates of other cards leave the sides alone; id 0 is logged.
    pLayer->refreshPokerData(0);
    EXPECT_TRUE(logs().contains("CHECK(idPoker)"));
}

TEST_F(DistractTest, AShortBalanceShowsTheHintAndSendsNothing) {
    add(grown(31, 1001, 5, 1));
    add(grown(32, 5001, 5, 1));
    // One less than the price of this pair, which is the nearest balance that must be refused.
    setMoney(kMoneyVas, 999);
    LayerPokerDistractAbility* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    // The check below that nothing was sent covers this click as well as the later one.
    pLayer->clickOK(nullptr);  // no cards: nothing at all
    pLayer->callbackChooseSrc({31});
    pLayer->callbackChooseTarget({32});
    EXPECT_EQ(costText(pLayer), "1000");
    auto* pCost = dynamic_cast<engine::ui::TextBMFont*>(UIHelper::seekNodeByName(pLayer, "TextBMFontVas"));
    ASSERT_NE(pCost, nullptr);
    EXPECT_EQ(pCost->getColor(), LayerPokerDistractAbility::kColorWorse);
    EXPECT_EQ(okEffect(pLayer), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    // The grey button is only a look: the click still reaches the pop-up, which must refuse by the
    // balance itself.
    pLayer->clickOK(nullptr);
    stepFrames(5);
    EXPECT_TRUE(sent(5201, 7).empty());
    EXPECT_FALSE(hints().empty()) << "the currency's not-enough hint";
    // A refusal leaves the pop-up in its choosing state, with price and new values on view, so the
    // player can go on. After a sent request these are hidden and the confirm button shows.
    EXPECT_TRUE(shownNode(pLayer, "LayoutSpend"));
    EXPECT_FALSE(shownNode(pLayer, "ImageViewConfirm"));
    EXPECT_TRUE(shownNode(pLayer, "TextNewLev"));
}

// The whole road against the scripted server: the card hub opens the pop-up, the player picks a
// source that was levelled up once and a target, confirms, and the card data of the answer redraw
// the present values; "start over" empties the pop-up.
class DistractRoadTest : public testing_support::LoginWorld {};

TEST_F(DistractRoadTest, TheServerExchangesTheGrowthAndThePopUpShowsTheNewValues) {
    SceneMain* pMain = logInToMainScene("distract");
    ASSERT_NE(pMain, nullptr);
    GuideMgr::getInstance()->closeGuide(0);
    int64_t idSrc = 0, idTarget = 0;
    std::vector<int64_t> vecId;
    // The sort order is of no account here; the query serves to get the ids. Should several cards
    // have one of the types, the last one found is used.
    PokerMgr::getInstance()->queryPokerVectorBySort(vecId, POKER_SORT_TYPE_color);
    for (int64_t id : vecId) {
        const int64_t i64Type = PokerMgr::getInstance()->getPoker(id)->GetMemoryDataAttr(POKER_ATTR_type);
        if (i64Type == 1001) idSrc = id;
        if (i64Type == 3001) idTarget = id;
    }
    // Both stay 0 unless the account of the script owns a card of each type.
    ASSERT_TRUE(idSrc && idTarget);
    CMsgGamePokerOpt msgLev;
    // Raises the source to level 6 while the target is at 5. With equal levels the exchange could
    // not be seen in the level texts.
    ASSERT_TRUE(msgLev.CreatePokerOpt(MSG_POKER_OPT_ACTION_uplev, idSrc));
    ASSERT_TRUE(NetworkServe::getInstance()->sendMsg(msgLev));
    ASSERT_TRUE(runUntil([&] { return PokerMgr::getInstance()->getPoker(idSrc)->GetMemoryDataAttr(POKER_ATTR_level) == 6; }));
    // Read once the level-up has been answered, as the base for the price. The pair of types 1001
    // and 3001 costs 200.
    const int64_t i64Vas = MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_VAS);
    ASSERT_GE(i64Vas, 200);

    engine::Node* pHub = showMainView(pMain, "LayoutPoker");
    ASSERT_NE(pHub, nullptr);
    // Opened by a tap in the hub and then found on the scene by name, so the way in is tested
    // along with the pop-up.
    testing_support::tap(UIHelper::seekNodeByName(pHub, "ImageViewDistractAbilityBg"));
    stepFrames(20);
    auto* pLayer = dynamic_cast<LayerPokerDistractAbility*>(pMain->getChildByName("LayerPokerDistractAbility"));
    ASSERT_NE(pLayer, nullptr);
    // Closed again now that the pop-up is open, so that no guide is running while the pair is
    // chosen.
    GuideMgr::getInstance()->closeGuide(0);

    pLayer->callbackChooseSrc({idSrc});
    pLayer->callbackChooseTarget({idTarget});
    EXPECT_EQ(textIn(pLayer, "LayoutSrc", "TextOldLev"), "6");
    EXPECT_EQ(textIn(pLayer, "LayoutTarget", "TextOldLev"), "5");
    EXPECT_EQ(textIn(pLayer, "LayoutTarget", "TextNewLev"), "6");
    EXPECT_EQ(costText(pLayer), "200");
    pLayer->clickOK(nullptr);
    // Checked with no frames in between: the pop-up changes over at the click and does not wait
    // for the server's answer.
    EXPECT_FALSE(shownNode(pLayer, "LayoutSpend"));
    EXPECT_TRUE(shownNode(pLayer, "ImageViewConfirm"));
    EXPECT_FALSE(shownNode(pLayer, "TextNewLev"));
    ASSERT_TRUE(runUntil([&] { return textIn(pLayer, "LayoutTarget", "TextOldLev") == "6"; }));
    // Only the target was waited for, so the source has to be redrawn no later than the target.
    EXPECT_EQ(textIn(pLayer, "LayoutSrc", "TextOldLev"), "5");
    EXPECT_EQ(PokerMgr::getInstance()->getPoker(idTarget)->GetMemoryDataAttr(POKER_ATTR_level), 6);
    // The balance is waited for by itself and need not arrive together with the card data.
    ASSERT_TRUE(runUntil([&] { return MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_VAS) == i64Vas - 200; }));
    const std::vector<gameserver::ClientFrame> vecSent = sent(5201, 7);
    // The level-up sent earlier does not count among these, so a single click has to give exactly
    // one request.
    ASSERT_EQ(vecSent.size(), 1u);
    // The two ids are eight bytes each and lie side by side, the source at 4 and the target at 12.
    // Exchanging them would turn the transfer round.
    EXPECT_EQ(testing_support::fieldAt<int64_t>(vecSent[0].body, 4), idSrc);
    EXPECT_EQ(testing_support::fieldAt<int64_t>(vecSent[0].body, 12), idTarget);

    pLayer->clickConfirm(nullptr);
    EXPECT_EQ(pLayer->getPokerSrc(), 0);
    EXPECT_EQ(pLayer->getPokerTarget(), 0);
    EXPECT_TRUE(shownNode(pLayer, "LayoutSpend"));
    EXPECT_TRUE(shownNode(pLayer, "LayoutChooseSrc"));
    EXPECT_FALSE(shownNode(pLayer, "LayoutSrc"));
    // Hidden when the request went out, so it has to be shown again here, or the next pair would
    // have no new values on view.
    EXPECT_TRUE(shownNode(pLayer, "TextNewLev"));
    EXPECT_EQ(costText(pLayer), "0");
}

}  // namespace
