// The leader's weapon chooser against the scripted game server (weapons 1 to 3 unlocked): the
// carousel's opening place, the centred weapon's texts and attribute lines, a locked weapon that
// sends nothing and a change the server confirms.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Network/LoginWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/LayerBossWeapon.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/UI.h"

namespace {

using testing_support::fieldAt;

// Each test opens the chooser inside the main scene, moves the carousel with centre() and reads
// the named nodes back.
class BossWeaponTest : public testing_support::LoginWorld {
protected:
    LayerBossWeapon* open() {
        m_pMain = logInToMainScene("weapon");
        // ASSERT needs a void function, so failures here are recorded with EXPECT and passed on as
        // null for the test to assert.
        EXPECT_NE(m_pMain, nullptr);
        if (!m_pMain) return nullptr;
        GuideMgr::getInstance()->closeGuide(0);
        LayerBossWeapon* pChooser = LayerBossWeapon::create();
        EXPECT_NE(pChooser, nullptr);
        if (!pChooser) return nullptr;
        m_pMain->addChild(pChooser);
        stepFrames(20);
        return pChooser;
    }
    static engine::ui::ScrollView* carousel(LayerBossWeapon* pChooser) {
        return dynamic_cast<engine::ui::ScrollView*>(UIHelper::seekNodeByName(pChooser, "ScrollViewWeapon"));
    }
    // Scrolls the carousel so that weapon u stands in the centre.
    static void centre(LayerBossWeapon* pChooser, int u) {
        // The jump comes first, since orderScrollView settles the chosen weapon and the drawing
        // order from where the carousel stands.
        carousel(pChooser)->jumpToPercentHorizontal(LayerBossWeapon::jumpPercentOf(u));
        pChooser->orderScrollView();
    }
    static engine::ui::ImageView* image(LayerBossWeapon* pChooser, const std::string& strName) {
        return dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pChooser, strName));
    }
    static std::string text(LayerBossWeapon* pChooser, const std::string& strName) {
        auto* pText = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pChooser, strName));
        // A missing text gives a marker that matches no expected string, so the check fails
        // instead of dereferencing null.
        return pText ? pText->getString() : "<none>";
    }
    static int clonedAttrLines(LayerBossWeapon* pChooser) {
        int n = 0;
        // Counts direct children with the tip tag; each comparison adds 0 or 1.
        for (engine::Node* pChild : pChooser->getChildren()) n += pChild->getTag() == WidgetGoods::kTipTag;
        return n;
    }

    SceneMain* m_pMain = nullptr;
};

TEST_F(BossWeaponTest, OpensOnTheCarriedWeaponOrTheFirstAndCentresEachWeaponInTurn) {
    EXPECT_FLOAT_EQ(LayerBossWeapon::jumpPercentOf(1), 0.f);
    // The last weapon needs more than 100 percent to reach the centre. Eleven steps from weapon 1
    // make 103.125, or 9.375 a step on average.
    EXPECT_FLOAT_EQ(LayerBossWeapon::jumpPercentOf(12), 103.125f);
    LayerBossWeapon* pChooser = open();
    ASSERT_NE(pChooser, nullptr);
    ASSERT_EQ(PokerMgr::getInstance()->getBossPoker()->getBossNowWeapon(), 0);
    EXPECT_EQ(pChooser->getChooseWeapon(), 1) << "nothing carried: weapon 1";
    // Twelve weapons share sixteen pictures. Weapon u sits at index u + 1, so weapon 1 is at 2 and
    // weapon 12 at 13, with two pictures over at either end.
    EXPECT_EQ(pChooser->getWeaponPictures().size(), 16u);
    // The text ids follow the weapon: 1000 + u for the detail and 1100 + u for the way to get it.
    EXPECT_EQ(text(pChooser, "TextWeaponConfigDetail"), ReadConfigText(1001));
    EXPECT_EQ(text(pChooser, "TextWeaponConfigGetWay"), ReadConfigText(1101));
    for (int u = 2; u <= 12; ++u) {
        centre(pChooser, u);
        EXPECT_EQ(pChooser->getChooseWeapon(), u);
        EXPECT_EQ(text(pChooser, "TextWeaponConfigDetail"), ReadConfigText(1000 + u)) << u;
        // The centred picture is the largest and stands in front of the dark layer.
        engine::ui::ImageView* pWeapon = pChooser->getWeaponPictures()[static_cast<size_t>(u + 1)];
        EXPECT_EQ(pWeapon->getTag(), u);
        EXPECT_GT(pWeapon->getLocalZOrder(), carousel(pChooser)->getChildByName("bgLayer")->getLocalZOrder());
        std::vector<ST_ATTR_INFO> vecAttr;
        PokerMgr::getInstance()->getMagicAttr(static_cast<uint32_t>(u), vecAttr);
        // One tagged line fewer than there are attributes: three attributes give two. The empty
        // case is split off so that it expects 0 and not -1.
        EXPECT_EQ(clonedAttrLines(pChooser), vecAttr.empty() ? 0 : static_cast<int>(vecAttr.size()) - 1) << u;
    }
}

TEST_F(BossWeaponTest, ALockedWeaponSendsNothingAndAnUnlockedOneIsCarriedOnceTheServerSaysSo) {
    LayerBossWeapon* pChooser = open();
    ASSERT_NE(pChooser, nullptr);
    // Weapon 5 lies outside the unlocked 1 to 3, and its picture is at index 6.
    centre(pChooser, 5);
    ASSERT_EQ(pChooser->getChooseWeapon(), 5);
    EXPECT_TRUE(UIHelper::seekNodeByName(pChooser->getWeaponPictures()[6], "ImageViewLock")->isVisible());
    EXPECT_EQ(pChooser->getWeaponPictures()[6]->getColorEffect(), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    EXPECT_EQ(image(pChooser, "ImageViewOK")->getColorEffect(), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    pChooser->clickBtnChangeWeapon(nullptr);
    // Frames run before the check so that a message sent by mistake would have time to reach the
    // server.
    stepFrames(10);
    EXPECT_TRUE(sent(5201, 6).empty());

    centre(pChooser, 2);
    ASSERT_EQ(pChooser->getChooseWeapon(), 2);
    EXPECT_FALSE(UIHelper::seekNodeByName(pChooser->getWeaponPictures()[3], "ImageViewLock")->isVisible());
    // Weapon 2 is unlocked but not yet carried, so the button is in colour and offers a change.
    // Once carried, the same button turns grey and shows the other picture.
    EXPECT_EQ(image(pChooser, "ImageViewOK")->getColorEffect(), MY_SHADER_EFFECT_NONE);
    EXPECT_EQ(image(pChooser, "ImageViewTextOK")->getRenderFile(), "res/TextBtn/Change.png");
    pChooser->clickBtnChangeWeapon(nullptr);
    // The click alone must not be taken as success; the carried weapon is read from the leader's
    // card after the server's answer.
    ASSERT_TRUE(runUntil([] { return PokerMgr::getInstance()->getBossPoker()->getBossNowWeapon() == 2; }));
    // The operation's answer follows the card.
    ASSERT_TRUE(runUntil([&] { return image(pChooser, "ImageViewTextOK")->getRenderFile() == "res/TextBtn/Weapon.png"; }));
    const std::vector<gameserver::ClientFrame> vecSent = sent(5201, 6);
    // Asserted, because the next lines index the first frame.
    ASSERT_EQ(vecSent.size(), 1u);
    // The body holds two 64-bit values in a row: the leader card's id at offset 4 and the weapon
    // at 12.
    EXPECT_EQ(fieldAt<int64_t>(vecSent[0].body, 4), PokerMgr::getInstance()->getBossPokerID());
    EXPECT_EQ(fieldAt<int64_t>(vecSent[0].body, 12), 2);
    EXPECT_EQ(image(pChooser, "ImageViewTextOK")->getRenderFile(), "res/TextBtn/Weapon.png");
    EXPECT_EQ(image(pChooser, "ImageViewOK")->getColorEffect(), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    // The carried weapon's button sends nothing.
    pChooser->clickBtnChangeWeapon(nullptr);
    // The count has to stay at the one frame from the first change.
    stepFrames(10);
    EXPECT_EQ(sent(5201, 6).size(), 1u);
}

}  // namespace
