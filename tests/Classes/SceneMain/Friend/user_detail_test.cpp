// The player details pop-up as the team answer builds it: the texts, one figure per card on its
// stand, the leader's weapon skeleton, a short answer, and the fight button hidden over an open
// leaderboard overview.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Classes/Mgr/EventsWorld.h"
#include "Classes/Network/MsgBody.h"
#include "Global/UIHelper.h"
#include "SceneMain/LayerUserDetail.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Toplist/LayerToplistView.h"
#include "Spine/SpineModel.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using msg_body::apply;
using msg_body::Body;
using testing_support::EventsWorld;

namespace {

// Applies hand-packed 5204 answers to a running main scene and reads back the pop-up they build.
// The scene has to run first, because the pop-up is looked up among its open layers. From there
// team() packs the bytes, apply() delivers them, and the lookups find figures, stand images and
// texts by node name. Each lookup starts from detail() afresh, so it reads whichever layer goes by
// the name "LayerUserDetail" at that moment.
class UserDetailTest : public EventsWorld {
protected:
    void SetUp() override {
        EventsWorld::SetUp();
        m_pScene = runMainScene();
    }
    // The team answer of player 77: its cards in places 1, 2, ... and the rest empty.
    static Body team(std::initializer_list<uint32_t> cards, uint32_t unVariant) {
        Body b;
        b.i32(1).u32(77);
        // The values all differ, so a field read from the wrong place shows up as a wrong text:
        // 1234567 is expected in TextScore, and 11 to 55 in TextAtk to TextLuck.
        b.u32(77).text("Bo", 32).u32(1001).i64(5000).i64(1234567).i32(11).i32(22).i32(33).i32(44).i32(55).u32(unVariant);
        size_t n = 0;
        for (uint32_t idCard : cards) b.u32(idCard), ++n;
        // Zeros fill the list up to 25 places, so the body keeps its length however many cards are
        // given: 12 cards are followed by 13 zeros.
        for (; n < 25; ++n) b.u32(0);
        return b;
    }
    LayerUserDetail* detail() const { return SceneMain::findOpenLayer<LayerUserDetail>("LayerUserDetail"); }
    // The figure standing on place i, or null.
    SpineModel* figure(int i) const {
        engine::Node* pPlace = UIHelper::seekNodeByName(detail(), "NodePos_" + std::to_string(i));
        if (!pPlace) return nullptr;
        // Only direct children are looked at, so a figure counts only when it hangs straight on
        // its place node.
        for (engine::Node* pChild : pPlace->getChildren())
            if (auto* p = dynamic_cast<SpineModel*>(pChild)) return p;
        return nullptr;
    }
    std::string table(int i) const {
        engine::Node* pPlace = UIHelper::seekNodeByName(detail(), "NodePos_" + std::to_string(i));
        // The image is sought inside its own place, since the same name is used under each place.
        auto* p = pPlace ? dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pPlace, "ImageViewTable")) : nullptr;
        return p ? p->getRenderFile() : "<none>";
    }
    std::string textOf(const std::string& strName) const {
        auto* p = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(detail(), strName));
        return p ? p->getString() : "<none>";
    }
    SceneMain* m_pScene = nullptr;
};

TEST_F(UserDetailTest, TheTeamStandsOnItsPlaces) {
    apply(5204, team({99, 1001, 1002, 2001, 2002, 3001, 3002, 4001, 4002, 5001, 5002, 6001}, 0));
    ASSERT_NE(detail(), nullptr);
    // Twelve cards are given, so place 13 is the first empty one; its image is compared below with
    // the same place.
    const std::string strLayoutTable = table(13);
    int nFigures = 0;
    // Walking all 25 places also proves that the empty ones got no figure: a stray one would make
    // the sum 13.
    for (int i = 1; i <= 25; ++i) nFigures += figure(i) != nullptr;
    EXPECT_EQ(nFigures, 12);
    EXPECT_EQ(figure(1)->getSpineType(), 99u) << "the leader without a weapon";
    EXPECT_EQ(figure(2)->getSpineType(), 1001u);
    EXPECT_FLOAT_EQ(figure(2)->getPositionY(), LayerUserDetail::kFigureLift);
    EXPECT_EQ(table(2), "res/Common/Table1.png");
    EXPECT_EQ(table(12), "res/Common/Table2.png") << "card type 6001";
    EXPECT_EQ(table(13), strLayoutTable) << "an empty place keeps its layout look";
    EXPECT_EQ(textOf("TextUserName"), "Bo");
    EXPECT_EQ(textOf("TextScore"), MoneyMgr::getBigForamt(1234567));
    const struct {
        const char* pszName;
        const char* pszValue;
    } kTexts[] = {{"TextAtk", "11"}, {"TextDef", "22"}, {"TextDodge", "33"}, {"TextKing", "44"}, {"TextLuck", "55"}};
    for (const auto& t : kTexts) EXPECT_EQ(textOf(t.pszName), t.pszValue) << t.pszName;
    engine::Node* pFight = UIHelper::seekNodeByName(detail(), "ImageViewFight");
    ASSERT_NE(pFight, nullptr);
    EXPECT_TRUE(pFight->isVisible());
}

TEST_F(UserDetailTest, TheLeaderWithAWeaponShowsItsSkeleton) {
    apply(5204, team({99, 6002}, 3));
    ASSERT_NE(detail(), nullptr);
    // Card 99 with variant 3 gives skeleton 903, where variant 0 left it at 99. The variant
    // touches the leader only, as 6002 shows.
    EXPECT_EQ(figure(1)->getSpineType(), 903u);
    EXPECT_EQ(figure(2)->getSpineType(), 6002u) << "other cards keep their own type";
}

TEST_F(UserDetailTest, AShortAnswerShowsNothing) {
    Body b = team({1001}, 0);
    // The cut body no longer holds what it announces, so the message is dropped before a pop-up is
    // made and the failed check is logged.
    apply(5204, b.cut(4));
    EXPECT_EQ(detail(), nullptr);
    EXPECT_TRUE(logs().contains("CHECK(GetFitCount("));
}

TEST_F(UserDetailTest, OverTheLeaderboardsTheFightButtonGoes) {
    auto* pToplist = new LayerToplistView();
    pToplist->autorelease();
    // The overview must be open under this name before the answer arrives, since the pop-up
    // settles its layout while it is built.
    m_pScene->addChild(pToplist, 0, "LayerToplistView");
    apply(5204, team({1001}, 0));
    ASSERT_NE(detail(), nullptr);
    engine::Node* pFight = UIHelper::seekNodeByName(detail(), "ImageViewFight");
    ASSERT_NE(pFight, nullptr);
    EXPECT_FALSE(pFight->isVisible());

    // The same panel without the leaderboards, to compare with.
    LayerUserDetail* pShort = detail();
    // Renamed so that the lookup by name finds the second pop-up, while this one stays reachable
    // through pShort.
    pShort->setName("LayerUserDetailShort");
    pToplist->removeFromParentAndCleanup(true);
    apply(5204, team({1001}, 0));
    LayerUserDetail* pFull = detail();
    ASSERT_NE(pFull, nullptr);
    // The layout shrinks by exactly the button's height. With a button 80 high, a panel of 600
    // becomes 520, and a name at y 550 moves to 470, as y is measured from the bottom.
    const float fHeight = UIHelper::seekNodeByName(pFull, "ImageViewFight")->getContentSize().height;
    for (const char* pszName : {"ImageViewBack", "ImageViewBack_2", "LayoutTouch"})
        EXPECT_FLOAT_EQ(UIHelper::seekNodeByName(pShort, pszName)->getContentSize().height,
                        UIHelper::seekNodeByName(pFull, pszName)->getContentSize().height - fHeight)
            << pszName;
    EXPECT_FLOAT_EQ(UIHelper::seekNodeByName(pShort, "TextUserName")->getPositionY(),
                    UIHelper::seekNodeByName(pFull, "TextUserName")->getPositionY() - fHeight);
}

}  // namespace
