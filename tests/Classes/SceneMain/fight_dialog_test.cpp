// The pre-fight dialog: the price against the gold held, the countdown on the manual clock that
// brings the price back to its base, and the fight button that only runs the opener's callback
// once the gold is there; and the dungeon boss price that doubles with each fight of the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/MoneyMgr.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/LayerFightDialog.h"
#include "SceneMain/SceneMain.h"
#include "ui/Text.h"

using testing_support::PlayerStateWorld;

namespace {

// Runs the dialog on a real main scene. The fight callback only raises m_nFights, so a test can
// tell a click that was refused from one that went through.
class FightDialogTest : public PlayerStateWorld {
protected:
    void SetUp() override {
        PlayerStateWorld::SetUp();
        m_pScene = runMainScene();
    }
    // The callback captures the fixture, so the dialog must not run it after the test ends. A
    // refused creation comes back as null, which the tests assert on before reading any label.
    LayerFightDialog* open(int64_t i64Need, int64_t i64Base, int nLeft) {
        LayerFightDialog* p = LayerFightDialog::createWithMonsterType(114, i64Need, i64Base, nLeft, [this] { ++m_nFights; });
        if (p) m_pScene->addChild(p);
        stepFrames(1);
        return p;
    }
    static void setGold(int64_t i64Gold) { MoneyMgr::getInstance()->updateMoneyData(501, i64Gold, serverNow(), 0, 0); }
    static engine::ui::Text* text(LayerFightDialog* p, const char* pszName) {
        return dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(p, pszName));
    }
    // The name must belong to a text label of the dialog, because the result of text() is used
    // without a null check.
    static std::string str(LayerFightDialog* p, const char* pszName) { return text(p, pszName)->getString(); }
    // Looks at the green channel alone: red text has none, while white text would have it at full.
    static bool isRed(LayerFightDialog* p) { return text(p, "TextCost")->getTextColor().g == 0; }

    SceneMain* m_pScene = nullptr;
    int m_nFights = 0;
};

TEST_F(FightDialogTest, TheRaisedPriceFallsBackWhenTheCountdownEnds) {
    // 300 lies between the raised price of 400 and the base of 100, so the cost colour has to flip
    // when the price falls although the gold never changes.
    setGold(300);
    LayerFightDialog* p = open(400, 100, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(str(p, "TextMonsterName"), "Troll chief");
    EXPECT_EQ(str(p, "TextCost"), "400");
    EXPECT_EQ(str(p, "TextMaxCost"), "300");
    EXPECT_TRUE(isRed(p));
    EXPECT_TRUE(text(p, "TextResetTime")->isVisible());
    EXPECT_FALSE(text(p, "TextNullTips")->isVisible());
    EXPECT_EQ(str(p, "TextResetTime"), "00:00:02");

    // The first second takes the countdown from 2 to 1 and leaves the price at 400. The next one
    // reaches zero, and only then does the price drop to 100.
    advance(1000);
    EXPECT_EQ(str(p, "TextResetTime"), "00:00:01");
    EXPECT_EQ(p->getNeedSpend(), 400);
    advance(1000);
    EXPECT_EQ(str(p, "TextResetTime"), "00:00:00");
    EXPECT_EQ(p->getNeedSpend(), 100);
    EXPECT_EQ(str(p, "TextCost"), "100");
    EXPECT_FALSE(isRed(p));
    // Time that runs on past zero must not touch the price again.
    advance(3000);
    EXPECT_EQ(p->getNeedSpend(), 100);
}

TEST_F(FightDialogTest, WithoutACountdownThePriceStays) {
    setGold(50);
    LayerFightDialog* p = open(100, 100, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(text(p, "TextNullTips")->isVisible());
    EXPECT_FALSE(text(p, "TextResetTime")->isVisible());
    advance(2000);
    EXPECT_EQ(p->getNeedSpend(), 100);
    // A monster type of 0 is refused with null, and the failed check is logged by the text of its
    // expression.
    EXPECT_EQ(LayerFightDialog::createWithMonsterType(0, 1, 1, 0, nullptr), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(idMonsterType)"));
}

TEST_F(FightDialogTest, TheFightRunsOnlyWithThePriceInHand) {
    // One short of the price, so the click must neither run the callback nor close the dialog.
    setGold(99);
    LayerFightDialog* p = open(100, 100, 0);
    ASSERT_NE(p, nullptr);
    p->clickFight(nullptr);
    EXPECT_EQ(m_nFights, 0);
    EXPECT_EQ(p->getParent(), m_pScene);  // it stays open

    setGold(100);  // exactly the price
    // A second dialog is opened just to read the colour at the boundary, where holding exactly 100
    // counts as enough.
    EXPECT_FALSE(isRed(open(100, 100, 0)));
    p->clickFight(nullptr);
    EXPECT_EQ(m_nFights, 1);
    advance(500);
    // The dialog opened for the colour check may still be found under this name, so the test asks
    // only that the result is not p.
    EXPECT_EQ(SceneMain::findOpenLayer<LayerFightDialog>("LayerFightDialog") != p, true);
}

// The price is the base doubled once per fight: 5 after 3 fights is 5 * 8 = 40. The doublings stop
// at 40, so 100 fights cost the same as 40. A result beyond 64 bits, such as 2^30 shifted by 40,
// becomes the largest int64_t. A negative count acts as 0, and a base of 0 stays 0.
TEST_F(FightDialogTest, TheBossPriceDoublesPerFightAndSaturates) {
    struct Case {
        int64_t i64Base;
        int nCount;
        int64_t i64Price;
    };
    const int64_t kMax = std::numeric_limits<int64_t>::max();
    const Case kCases[] = {{5, 0, 5},           {5, 3, 40},          {5, 40, 5LL << 40}, {5, 100, 5LL << 40},
                           {1LL << 30, 40, kMax}, {kMax, 1, kMax},    {5, -2, 5},         {0, 12, 0}};
    for (const Case& c : kCases)
        EXPECT_EQ(LayerInstanceView::getFightPrice(c.i64Base, c.nCount), c.i64Price) << c.i64Base << " x" << c.nCount;
}

}  // namespace
