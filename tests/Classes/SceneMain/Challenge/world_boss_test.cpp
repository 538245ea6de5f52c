// The world boss: the view's boss panel, life bar and model from the boss answers, the rank and
// fights left, the fight and its refusals, the hidden refresh; the damage ranking pop-up with its
// own line, medals and rows; the purchase of a fight with its price tiers and refusals; and the
// whole road from the challenge hub through a fight against the scripted server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/SceneMain/Challenge/ChallengeWorld.h"
#include "Global/ConfigText.h"
#include "Mgr/BattleDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/WorldBossMgr.h"
#include "Root.h"
#include "SceneBattle/SceneBattle.h"
#include "SceneMain/Challenge/LayerWorldBossAddCount.h"
#include "SceneMain/Challenge/LayerWorldBossDamage.h"
#include "SceneMain/Challenge/LayerWorldBossView.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/WidgetGoods.h"
#include "Spine/SpineModel.h"
#include "gameserver/DefaultScript.h"
#include "support/Harness.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/TextBMFont.h"

namespace {

using msg_body::Body;
using testing_support::tap;

// Put into the boss answers and expected back in the fight request, which shows that the request
// names the boss received.
constexpr uint32_t kBoss = 900001;
constexpr uint32_t kWyrmLook = 9901;  // spine type 9901
constexpr uint32_t kKnightLook = 3001;  // spine type 1

// The boss part of an answer. Full life is the score times 100, so the default 10000 gives
// 1,000,000 and the default life is half of it.
struct Boss {
    uint32_t id = kBoss;
    uint32_t lookface = kWyrmLook;
    int64_t i64Hp = 500000;
    int64_t i64Score = 10000;
};

// One line of the damage ranking before it is turned into a message record. User 0 stands for a
// record without a user.
struct Row {
    uint32_t idUser;
    const char* pszName;
    int64_t i64Damage;
    int32_t nRank;
};

class WorldBossTest : public testing_support::ChallengeWorld {
protected:
    // The view's clocks belong to the class, so they are reset after the base set-up lest an
    // earlier test decide when the first refresh falls.
    void SetUp() override {
        ChallengeWorld::SetUp();
        LayerWorldBossView::resetClocks();
    }
    // A boss answer (5123 action 1).
    static void applyBoss(const Boss& boss, int32_t nRank = 7, int64_t i64Damage = 123456) {
        Body b;
        // The head takes 16 bytes: action, a second short, the player's rank and the player's
        // damage. The boss follows at offset 16, where the fight request carries its id too.
        b.i16(1).i16(0).i32(nRank).i64(i64Damage);
        b.u32(boss.id).text("Ember Wyrm", 32).u32(boss.lookface).i64(boss.i64Hp).i64(boss.i64Score);
        // Five different attribute values, so that swapped labels are noticed. The zeros bring the
        // body to 196 bytes, the size the fight request is checked against.
        b.i32(300).i32(200).i32(15).i32(12).i32(9).u32(0).zeros(100);
        msg_body::apply(5123, b);
    }
    // The day's boss fights made and bought (masks (3, 40007) and (3, 40008)).
    static void setCounters(int64_t i64Made, int64_t i64Bought) {
        // The counters expire a day from now, so they stay valid for the whole test.
        const uint32_t unExpiry = serverNow() + 86400;
        // The leading 2 is followed by two records, so both counters arrive in one message and the
        // view cannot see one changed without the other.
        msg_body::apply(5105, Body().i32(2).i32(3).u32(40007).u32(unExpiry).i64(i64Made).i32(3).u32(40008).u32(unExpiry).i64(i64Bought));
    }
    // The view open on the main scene after a login's first boss answer and one more.
    LayerWorldBossView* openView(const Boss& boss = Boss()) {
        m_pScene = openMain();
        // The boss is applied before the view is loaded, so the view is built with its data
        // already there. The frame stepped afterwards lets it settle before it is read.
        applyBoss(boss);
        m_pScene->loadMainView("LayoutWorldBossView", true);
        stepFrames(1);
        return dynamic_cast<LayerWorldBossView*>(m_pScene->getChildByName("LayerWorldBossView"));
    }
    // The look-up goes through NodeBoss, so a model hung anywhere else does not count. It is null
    // when no boss is shown.
    static engine::Node* model(engine::Node* pView) { return seek(seek(pView, "NodeBoss"), "SpineBoss"); }
    static std::string lifeText(engine::Node* pView) {
        auto* p = dynamic_cast<engine::ui::TextBMFont*>(seek(pView, "TextBMFontBossLife"));
        return p ? p->getString() : "<none>";
    }
    // A missing bar gives -1, which cannot be mistaken for an empty one at 0.
    static float lifeBar(engine::Node* pView) {
        auto* p = dynamic_cast<engine::ui::LoadingBar*>(seek(pView, "LoadingBarBossLife"));
        return p ? p->getPercent() : -1.0f;
    }
    // Finds a pop-up among the scene's direct children; null when it is gone or of another type.
    // Needs m_pScene to be set.
    template <class T>
    T* popup(const std::string& strName) {
        return dynamic_cast<T*>(m_pScene->getChildByName(strName));
    }
    static std::vector<ST_WORLDBOSS_DAMAGE> ranking(const std::vector<Row>& vecRow) {
        std::vector<ST_WORLDBOSS_DAMAGE> out;
        for (const Row& r : vecRow) {
            // The record is zeroed first, so the fields not set below have a known value.
            ST_WORLDBOSS_DAMAGE st{};
            st.idUser = r.idUser;
            st.lookface = 1001;
            // snprintf keeps the name within its array and ends it with a zero, whatever its
            // length.
            snprintf(st.szName, sizeof(st.szName), "%s", r.pszName);
            st.i64Damage = r.i64Damage;
            st.nRank = r.nRank;
            out.push_back(st);
        }
        return out;
    }
    // Returns a copy of the list's row pointers. It has to be fetched again after each answer,
    // because an answer replaces the rows; a missing list counts as no rows.
    static std::vector<engine::ui::Widget*> rows(engine::Node* pDamage) {
        auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pDamage, "ListViewRank"));
        return pList ? pList->getItems() : std::vector<engine::ui::Widget*>();
    }
    // Set by openView or by the test. The helper popup uses it unchecked, and the fixture does not
    // own the scene.
    SceneMain* m_pScene = nullptr;
};

TEST_F(WorldBossTest, TheBossPanelShowsPowerAttributesAndLifeWithoutEverDividingByZero) {
    LayerWorldBossView* pView = openView();
    ASSERT_NE(pView, nullptr);
    engine::Node* pData = seek(pView, "LayoutBossData");
    EXPECT_EQ(textOf(pData, "TextScore"), "10K");
    EXPECT_EQ(textOf(pData, "TextAtk"), "300");
    EXPECT_EQ(textOf(pData, "TextDef"), "200");
    EXPECT_EQ(textOf(pData, "TextDodge"), "15");
    EXPECT_EQ(textOf(pData, "TextKing"), "12");
    EXPECT_EQ(textOf(pData, "TextLuck"), "9");
    EXPECT_EQ(textOf(pView, "TextBossName"), "Ember Wyrm");
    EXPECT_EQ(textOf(pView, "TextMyRank"), "7");
    EXPECT_EQ(textOf(pView, "TextDamageData"), "Damage 123,456");

    // Full life is power x config 34 (100).
    const struct {
        int64_t i64Hp, i64Score;
        const char* pszText;
        float fPercent;
    } kCases[] = {
        {1000000, 10000, "1M(100.00%)", 100.0f}, {1050, 20, "1.05K(52.50%)", 52.5f},
        {500, 0, "500(0.00%)", 0.0f},            {500, -3, "500(0.00%)", 0.0f},
        {0, 10000, "0(0.00%)", 0.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszText);
        Boss boss;
        boss.i64Hp = c.i64Hp;
        boss.i64Score = c.i64Score;
        // The same view takes each new answer in place. Rank 0 and damage 0 also prepare the two
        // checks after the loop.
        applyBoss(boss, 0, 0);
        EXPECT_EQ(lifeText(pView), c.pszText);
        EXPECT_FLOAT_EQ(lifeBar(pView), c.fPercent);
    }
    EXPECT_EQ(textOf(pView, "TextMyRank"), ReadConfigText(102)) << "rank 0: not ranked";
    EXPECT_EQ(textOf(pView, "TextDamageData"), "Damage 0");
}

TEST_F(WorldBossTest, TheSameLookKeepsItsModelAnotherReplacesItAndNoBossClearsIt) {
    LayerWorldBossView* pView = openView();
    ASSERT_NE(pView, nullptr);
    engine::Node* pFirst = model(pView);
    ASSERT_NE(pFirst, nullptr);
    // The tag is the spine type and not the look: look 3001 further down gives tag 1.
    EXPECT_EQ(pFirst->getTag(), 9901);
    EXPECT_EQ(pFirst->getLocalZOrder(), 1);

    Boss boss;
    // Only the life changes, so the model must be the very same node. The child count of 1 proves
    // that no second one was laid over it.
    boss.i64Hp = 400000;
    applyBoss(boss);
    EXPECT_EQ(model(pView), pFirst) << "the running model stays";
    EXPECT_EQ(seek(pView, "NodeBoss")->getChildrenCount(), 1u);

    boss.lookface = kKnightLook;
    applyBoss(boss);
    ASSERT_NE(model(pView), nullptr);
    EXPECT_EQ(model(pView)->getTag(), 1) << "another look: a new model";
    EXPECT_EQ(seek(pView, "NodeBoss")->getChildrenCount(), 1u);

    // A boss answer without a boss only hints; the view shows "none" when it is built with it.
    WorldBossMgr::getInstance()->clearData();
    WorldBossMgr::getInstance()->queryBossInfo(0, 0, BATTLE_FIGHTER_INFO{});
    // Having no boss is a valid state for the view: the update still succeeds, puts the "none"
    // text in place of the name and removes the model.
    EXPECT_TRUE(pView->updateBossInfo());
    EXPECT_EQ(textOf(pView, "TextBossName"), ReadConfigText(157));
    EXPECT_EQ(seek(pView, "NodeBoss")->getChildrenCount(), 0u);
    // With no fights made, five are left, so the refusal below can only come from the missing
    // boss.
    setCounters(0, 0);
    tap(seek(pView, "ImageViewFight"));
    stepFrames(2);
    EXPECT_TRUE(hasHint(ReadConfigText(157)));
    EXPECT_TRUE(sent(5123, 3).empty());
}

TEST_F(WorldBossTest, FightsLeftAndTheBuyButtonFollowTheDailyCounters) {
    LayerWorldBossView* pView = openView();
    ASSERT_NE(pView, nullptr);
    // Fights left are 5 + bought - made, never below 0: 3 made with 5 bought leaves 7, and 12 made
    // with 5 bought gives 0 and not -2. Buying needs none left and fewer than 5 bought, so (9, 4)
    // may buy and (10, 5) may not.
    const struct {
        int64_t i64Made, i64Bought;
        const char* pszLeft;
        bool bCanBuy;
    } kCases[] = {
        {0, 0, "5", false}, {4, 0, "1", false}, {5, 0, "0", true}, {7, 2, "0", true},
        {9, 4, "0", true},  {10, 5, "0", false}, {12, 5, "0", false}, {3, 5, "7", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.i64Made << " made, " << c.i64Bought << " bought");
        setCounters(c.i64Made, c.i64Bought);
        // The visible view reads the counters again once a second, so the new values show only
        // after that.
        advance(1000);
        EXPECT_EQ(textOf(pView, "TextFightCount"), c.pszLeft);
        EXPECT_EQ(shown(pView, "ImageViewAddFightCount"), c.bCanBuy);
    }
}

TEST_F(WorldBossTest, AFightIsSentOnlyWithABossAndAFightLeftAndItsAnswersRefreshTheCount) {
    LayerWorldBossView* pView = openView();
    ASSERT_NE(pView, nullptr);
    // Five made and none bought leaves 0, so the tap ends in a hint and no request goes out.
    setCounters(5, 0);
    tap(seek(pView, "ImageViewFight"));
    stepFrames(2);
    EXPECT_TRUE(hasHint(ReadConfigText(175)));
    EXPECT_TRUE(sent(5123, 3).empty());

    setCounters(2, 0);
    tap(seek(pView, "ImageViewFight"));
    const std::vector<gameserver::ClientFrame> vecFight = sent(5123, 3);
    ASSERT_EQ(vecFight.size(), 1u);
    // The request has the full size of 196 bytes, the same as an answer, with the boss id after
    // the 16-byte head.
    EXPECT_EQ(vecFight[0].body.size(), 196u);
    EXPECT_EQ(fieldAt<uint32_t>(vecFight[0].body, 16), kBoss);

    // The counters move before the answer; the answer shows them at once (no second passes).
    setCounters(3, 0);
    // Three made leaves 2. The label changes with the call itself, not with the next tick.
    EXPECT_TRUE(WorldBossMgr::getInstance()->fight());
    EXPECT_EQ(textOf(pView, "TextFightCount"), "2");
    setCounters(4, 0);
    // The second field is 3 here, where the purchase answer later on has 0. It brings the hint,
    // and the count is refreshed all the same: 5 - 4 = 1.
    msg_body::apply(5123, Body().i16(3).i16(3).zeros(192));
    EXPECT_EQ(textOf(pView, "TextFightCount"), "1");
    EXPECT_TRUE(hasHint(ReadConfigText(196)));
}

TEST_F(WorldBossTest, WhileHiddenTheFightCountIsRefreshedAtMostEveryThreeSeconds) {
    LayerWorldBossView* pView = openView();
    ASSERT_NE(pView, nullptr);
    m_pScene->loadMainView("LayoutChallenge", true);
    ASSERT_FALSE(pView->isVisible());
    std::vector<std::string> vecSeen;
    for (int i = 1; i <= 7; ++i) {
        // The number bought grows each second, so the right count runs from 6 to 12 and every
        // refresh shows a value not seen before. Counting the different texts therefore counts the
        // refreshes.
        setCounters(0, i);
        advance(1000);
        if (vecSeen.empty() || vecSeen.back() != textOf(pView, "TextFightCount"))
            vecSeen.push_back(textOf(pView, "TextFightCount"));
    }
    EXPECT_LE(vecSeen.size(), 3u) << "7 s hidden: at most three refreshes";
    // The lower bound shows that the hidden view is slowed down and not stopped.
    EXPECT_GE(vecSeen.size(), 2u);
    m_pScene->loadMainView("LayoutWorldBossView", true);
    setCounters(0, 1);
    // One second is enough now: the count of 6, from 5 + 1, would not be sure to appear this soon
    // at the hidden pace.
    advance(1000);
    EXPECT_EQ(textOf(pView, "TextFightCount"), "6") << "shown again: every second";
}

TEST_F(WorldBossTest, TheViewsButtonsOpenTheRankingThePurchaseTheGroupAndGoBack) {
    // The fight-group editor needs the leader card.
    MSG_POKER_INFO info{};
    info.idPoker = 11;
    info.sType = 99;
    info.sLev = 5;
    info.sStar = 1;
    info.cFightGroup[0] = 1;
    ASSERT_TRUE(PokerMgr::getInstance()->updatePokerData(info));
    LayerWorldBossView* pView = openView();
    ASSERT_NE(pView, nullptr);
    // Taken after the build, so that the ranking button's own query can be told from the one sent
    // by the view.
    const size_t nAsked = sent(5123, 4).size();
    EXPECT_EQ(nAsked, 1u) << "the view asks for the ranking once when built";
    // Each pop-up goes before the next button is tapped (an open one takes the touches).
    const auto opens = [this](engine::Node* pButton, const char* pszPopup) {
        tap(pButton);
        advance(600);  // the opening ends and touches come back
        engine::Node* pPopup = m_pScene->getChildByName(pszPopup);
        if (pPopup) pPopup->removeFromParentAndCleanup(true);
        return pPopup != nullptr;
    };
    EXPECT_TRUE(opens(seek(pView, "ImageViewDamageRank"), "LayerWorldBossDamage"));
    EXPECT_EQ(sent(5123, 4).size(), nAsked + 1);
    EXPECT_TRUE(opens(seek(pView, "ImageViewFightGroup"), "LayerPokerFightGroup"));
    // The buy button shows only with no fight left, so all five are used up and a tick passes
    // before it is tapped.
    setCounters(5, 0);
    advance(1000);
    EXPECT_TRUE(opens(seek(pView, "ImageViewAddFightCount"), "LayerWorldBossAddCount"));
    tap(seek(pView, "ImageViewReturn"));
    // Going back hides the view and does not destroy it, so the pointer can still be read here.
    EXPECT_FALSE(pView->isVisible());
    engine::Node* pHub = m_pScene->getChildByName("LayerChallengeView");
    ASSERT_NE(pHub, nullptr);
    EXPECT_TRUE(pHub->isVisible());
}

TEST_F(WorldBossTest, TheRankingShowsTheOwnLineOnTopMedalsForTheFirstThreeAndEachAnswerWhole) {
    // The own name and look (attribute 107) have to be in place before the layer is created, since
    // it shows them before the answer comes.
    LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserName, "Me");
    LogicDataMgr::getInstance()->SetMemoryDataAttr(107, 2001);
    m_pScene = openMain();
    LayerWorldBossDamage* pDamage = LayerWorldBossDamage::create();
    ASSERT_NE(pDamage, nullptr);
    m_pScene->addChild(pDamage);
    engine::Node* pSelf = seek(pDamage, "LayoutSelfInfo");
    // Before the answer: the player's own name and look, not ranked, no damage.
    EXPECT_EQ(textOf(pSelf, "TextName"), "Me");
    EXPECT_EQ(textOf(pSelf, "TextRank"), ReadConfigText(102));
    EXPECT_EQ(textOf(pSelf, "TextDamage"), "Damage 0");
    auto* pLook = dynamic_cast<WidgetGoods*>(seek(pSelf, "LayoutLookface")->getChildren().at(0));
    ASSERT_NE(pLook, nullptr);
    EXPECT_EQ(pLook->getGoodsType(), 2001);
    EXPECT_EQ(sent(5123, 4).size(), 1u);

    // The first record is always the player's own line and never a row. With user 0 the name is
    // left to the client's own data.
    EXPECT_TRUE(pDamage->updateDamageListInfo(ranking({{0, "", 5000, 0}})));
    EXPECT_TRUE(rows(pDamage).empty()) << "one record: only the own line";

    // Five records give the own line and four rows. The fourth is the first without a medal, so it
    // has to show its rank as a number.
    EXPECT_TRUE(pDamage->updateDamageListInfo(ranking(
        {{42, "Mine", 1234567, 12}, {1, "Ash", 900, 1}, {2, "Birch", 800, 2}, {3, "Cedar", 700, 3}, {4, "Dale", 600, 4}})));
    EXPECT_EQ(textOf(pSelf, "TextName"), "Mine") << "a record with a user shows its own name";
    EXPECT_EQ(textOf(pSelf, "TextRank"), "12");
    EXPECT_EQ(textOf(pSelf, "TextDamage"), "Damage 1,234,567");
    EXPECT_EQ(seek(pSelf, "LayoutLookface")->getChildrenCount(), 1u) << "one portrait, not one per answer";
    std::vector<engine::ui::Widget*> vecRow = rows(pDamage);
    ASSERT_EQ(vecRow.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_FALSE(shown(vecRow[i], "TextRank"));
        auto* pMedal = dynamic_cast<engine::ui::ImageView*>(seek(vecRow[i], "ImageViewRankBack"));
        ASSERT_NE(pMedal, nullptr);
        EXPECT_EQ(pMedal->getRenderFile(), "res/Common/Rank_" + std::to_string(i + 1) + ".png");
    }
    EXPECT_EQ(textOf(vecRow[0], "TextName"), "Ash");
    EXPECT_EQ(textOf(vecRow[0], "TextDamage"), "Damage 900");
    EXPECT_TRUE(shown(vecRow[3], "TextRank"));
    EXPECT_EQ(textOf(vecRow[3], "TextRank"), "4");

    // A second answer replaces the rows shown; an empty one is refused and changes nothing.
    EXPECT_TRUE(pDamage->updateDamageListInfo(ranking({{0, "", 1, 9}, {5, "Elm", 50, 5}})));
    // The rows are fetched anew, because the earlier pointers belong to the answer just replaced.
    vecRow = rows(pDamage);
    ASSERT_EQ(vecRow.size(), 1u);
    EXPECT_EQ(textOf(vecRow[0], "TextName"), "Elm");
    // The name goes back from "Mine" to the player's own because this answer's first record has
    // user 0 again.
    EXPECT_EQ(textOf(pSelf, "TextName"), "Me");
    // Even a ranking without rivals needs the own record, so an empty answer fails the check, and
    // it is logged.
    EXPECT_FALSE(pDamage->updateDamageListInfo({}));
    EXPECT_TRUE(logs().contains("CHECKF(vecInfo.size() > 0)"));
}

TEST_F(WorldBossTest, TheFightPriceFollowsTheBoughtCounterAndFallsBackToTheLastTier) {
    m_pScene = openMain();
    // Config 35 to 39: 10, 20, 40, 80, 160.
    const int64_t kPrice[] = {10, 20, 40, 80, 160, 160, 160};
    for (int64_t i64Bought = 0; i64Bought < 7; ++i64Bought) {
        SCOPED_TRACE(i64Bought);
        // Made is kept 5 ahead of bought, so no fight is left in any round, and the price follows
        // from the bought counter alone.
        setCounters(5 + i64Bought, i64Bought);
        EXPECT_EQ(WorldBossMgr::getInstance()->getBuyCost(), kPrice[i64Bought]);
        LayerWorldBossAddCount* pBuy = LayerWorldBossAddCount::create();
        ASSERT_NE(pBuy, nullptr);
        auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pBuy, "ListViewSpend"));
        ASSERT_NE(pList, nullptr);
        ASSERT_EQ(pList->getItems().size(), 1u);
        auto* pPrice = dynamic_cast<WidgetGoods*>(pList->getItems()[0]);
        ASSERT_NE(pPrice, nullptr);
        // The price is shown as goods of type 998, the premium money that the purchase test below
        // sets.
        EXPECT_EQ(pPrice->getGoodsType(), 998);
        EXPECT_EQ(pPrice->getGoodsNum(), kPrice[i64Bought]);
    }
}

TEST_F(WorldBossTest, BuyingSendsOnlyWithNoFightLeftAndEnoughPremiumAndStaysOpenOtherwise) {
    LayerWorldBossView* pView = openView();
    ASSERT_NE(pView, nullptr);
    const struct {
        const char* pszCase;
        int64_t i64Made, i64Bought, i64Premium;
        bool bSent, bHint;
    } kCases[] = {
        {"a fight still left", 4, 0, 1000, false, false},
        {"five already bought", 10, 5, 1000, false, false},
        {"too little premium", 6, 1, 19, false, true},
        {"bought", 7, 2, 40, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        setCounters(c.i64Made, c.i64Bought);
        setMoney(998, c.i64Premium);
        LayerWorldBossAddCount* pBuy = LayerWorldBossAddCount::create();
        ASSERT_NE(pBuy, nullptr);
        m_pScene->addChild(pBuy);
        advance(600);
        // Requests and hints are counted before the tap because both lists grow over the cases.
        const size_t nBefore = sent(5123, 2).size();
        const size_t nHints = hints().size();
        tap(seek(pBuy, "ImageViewOk"));
        EXPECT_EQ(hints().size(), nHints + (c.bHint ? 1 : 0));
        // After a purchase the pop-up needs this time to close before it can be found gone.
        advance(600);
        EXPECT_EQ(sent(5123, 2).size(), nBefore + (c.bSent ? 1 : 0));
        EXPECT_EQ(popup<LayerWorldBossAddCount>("LayerWorldBossAddCount") != nullptr, !c.bSent);
        // After a purchase the pop-up has already left the scene, so its pointer must not be used.
        // In the other cases it is still open and would stand in the next one's way.
        if (!c.bSent) pBuy->removeFromParentAndCleanup(true);
    }
    // The purchase answered: the new counters, then the count shown at once.
    setCounters(7, 3);
    msg_body::apply(5123, Body().i16(2).i16(0).zeros(192));
    // Seven made with three bought leaves 1, and with a fight left the buy button is hidden.
    EXPECT_EQ(textOf(pView, "TextFightCount"), "1");
    EXPECT_FALSE(shown(pView, "ImageViewAddFightCount"));
}

TEST_F(WorldBossTest, FromTheHubToAFoughtBossAgainstTheScriptedServer) {
    // The server's day is the client's, so the day's counters it sends have not run out.
    gameserver::DefaultPlayer player;
    // The time is copied once when the function is made, so the scripted server keeps one fixed
    // moment. It is set before the script is installed with this player.
    player.fnNow = [unNow = serverNow()] { return unNow; };
    gameserver::installDefaultScript(server(), player);
    openAllFeatures();
    m_pScene = openMain();
    // The role on the link is 0 before a login: the recorded battle's attacker.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(101, 0);
    // The console's all-open holds for a role; this one has none, so the server opens all.
    USERMMASKSTRUCT stMask{1, 10003, 0xFFFFFFFFu, 1};
    ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    // The main bar's challenge tab opens the hub.
    tap(seek(seek(seek(m_pScene, "LayoutCtrl"), "LayoutChallenge"), "ImageView"));
    auto* pHub = dynamic_cast<LayerChallengeView*>(m_pScene->getChildByName("LayerChallengeView"));
    ASSERT_NE(pHub, nullptr);
    ASSERT_TRUE(pHub->isVisible());
    // The hub's own boss query is the first answer: it only fills the hub.
    ASSERT_TRUE(applyUntil([pHub] { return textOf(pHub, "TextWorldBossName") == "Ember Wyrm"; }));
    // An answer to the hub's query must not open the boss view; that takes the tap that follows.
    EXPECT_EQ(m_pScene->getChildByName("LayerWorldBossView"), nullptr);

    tap(seek(pHub, "ImageViewWorldBoss"));
    LayerWorldBossView* pView = nullptr;
    ASSERT_TRUE(applyUntil([&] {
        pView = dynamic_cast<LayerWorldBossView*>(m_pScene->getChildByName("LayerWorldBossView"));
        return pView && pView->isVisible();
    }));
    EXPECT_EQ(textOf(pView, "TextBossName"), "Ember Wyrm");
    // The boss has 800,000 of 1,000,000 left, which gives the 80%.
    EXPECT_EQ(lifeText(pView), "800K(80.00%)");
    EXPECT_EQ(textOf(pView, "TextMyRank"), "7");
    EXPECT_NE(model(pView), nullptr);

    tap(seek(pView, "ImageViewDamageRank"));
    auto* pDamage = popup<LayerWorldBossDamage>("LayerWorldBossDamage");
    ASSERT_NE(pDamage, nullptr);
    // The view's own query may still be on its way: its answer then replaces the same rows.
    ASSERT_TRUE(applyUntil([&] { return rows(pDamage).size() >= 9u; }));
    stepFrames(5);
    EXPECT_EQ(rows(pDamage).size(), 9u) << "eight rivals and the player, once";
    EXPECT_EQ(textOf(seek(pDamage, "LayoutSelfInfo"), "TextRank"), "7");
    // Index 6 is the seventh row, which agrees with the rank 7 in the own line. The player
    // therefore stands both there and among the rows.
    EXPECT_EQ(textOf(rows(pDamage)[6], "TextName"), "Hero") << "the player among the rivals";
    // The open ranking would take the touch meant for the fight button.
    pDamage->removeFromParentAndCleanup(true);

    tap(seek(pView, "ImageViewFight"));
    ASSERT_TRUE(applyUntil([] { return Root::getInstance()->getSceneBattle() != nullptr; }));
    EXPECT_EQ(BattleDataMgr::getInstance()->getBattleType(), 7u);
    // One of the five fights is used.
    EXPECT_EQ(textOf(pView, "TextFightCount"), "4") << "accepted before the battle";
    // The boss lost what the fight dealt, and the player's damage grew by as much.
    const int64_t i64Left = WorldBossMgr::getInstance()->getBossInfo().i64Hp;
    EXPECT_LT(i64Left, 800000);
    // What the boss loses is what the player gains, so the two always add up. If 790,000 were
    // left, the label would read 133,456: the earlier 123,456 and the 10,000 dealt.
    EXPECT_EQ(textOf(pView, "TextDamageData"), "Damage " + MoneyMgr::getDivisionForamt(123456 + 800000 - i64Left));
}

}  // namespace
