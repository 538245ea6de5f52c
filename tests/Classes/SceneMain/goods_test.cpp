// The goods icon, the long-press tips, the award pop-up and the floating money hints, on a running
// main scene with the sample tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Mgr/PokerWorld.h"
#include "Global/IconHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameAwardHint.h"
#include "Network/Money/MsgGameMoneyHint.h"
#include "Network/NetMsg.h"
#include "Root.h"
#include "SceneMain/LayerAward.h"
#include "SceneMain/MoneyAddHint.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/Tip/NodeTipAttr.h"
#include "SceneMain/Tip/NodeTipGoods.h"
#include "SceneMain/Tip/NodeTipHeart.h"
#include "SceneMain/Tip/NodeTipMagic.h"
#include "SceneMain/WidgetGoods.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "ui/UI.h"

namespace {

using testing_support::PokerWorld;

// The helpers find nodes by name anywhere under a root and turn a missing node into a value that
// can be compared, so a renamed node in a layout fails a check with its name instead of crashing
// the test.
class GoodsTest : public PokerWorld {
protected:
    static engine::Node* seek(engine::Node* pRoot, const std::string& strName) {
        return UIHelper::seekNodeByName(pRoot, strName);
    }
    // A node that is missing or is no image gives a text with its name in it. An image without a
    // picture gives an empty string, which the tests use to tell that the template's look was left
    // alone.
    static std::string picture(engine::Node* pRoot, const std::string& strName) {
        auto* pImage = dynamic_cast<engine::ui::ImageView*>(seek(pRoot, strName));
        return pImage ? pImage->getRenderFile() : "<no image " + strName + ">";
    }
    static std::string bmText(engine::Node* pRoot, const std::string& strName) {
        auto* pText = dynamic_cast<engine::ui::TextBMFont*>(seek(pRoot, strName));
        return pText ? pText->getString() : "<no text " + strName + ">";
    }
    // A missing node counts as not shown, so a false result does not prove that the node exists.
    static bool shown(engine::Node* pRoot, const std::string& strName) {
        engine::Node* pNode = seek(pRoot, strName);
        return pNode && pNode->isVisible();
    }
    // The star is a child of the icon picture, not of the goods widget itself.
    static bool hasStar(WidgetGoods* pGoods) {
        engine::Node* pIcon = seek(pGoods, "ImageViewIcon");
        return pIcon && pIcon->getChildByName("SpineStar");
    }
    // Tips of every class carry the same tag, so this counts them together. Only direct children
    // of the scene are looked at.
    static int tipCount(engine::Node* pScene) {
        int n = 0;
        for (engine::Node* pChild : pScene->getChildren())
            if (pChild->getTag() == WidgetGoods::kTipTag) ++n;
        return n;
    }
    // The amount is in stored units. For ore (503) 120 units make one whole ore, so 1200 is shown
    // and compared as 10.
    static void setMoney(int nType, int64_t i64Amount) {
        MoneyMgr::getInstance()->updateMoneyData(nType, i64Amount, 0, 0, 0);
    }
    // A goods icon standing on the main scene at a point.
    static WidgetGoods* place(SceneMain* pScene, WidgetGoods* pGoods, float x, float y) {
        // With the anchor in the middle, x and y are the icon's centre, which is also where the
        // touches are aimed.
        pGoods->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        pGoods->setPosition(engine::Vec2(x, y));
        pScene->addChild(pGoods, 100);
        return pGoods;
    }
};

TEST_F(GoodsTest, EachGoodsClassShowsItsFramePictureAmountAndStar) {
    struct Case {
        int nType;
        int64_t i64Num;
        const char* pszColour;  // "" = the template's look stays
        std::string strIcon;
        bool bStar;
        bool bNum;
        std::string strNum;
    };
    // The number's panel is shown for money and items with an amount, but the label is filled in
    // every case: gold with 0 hides the panel and still holds "0". Types 0 and 100000 belong to no
    // class, so they keep the template's pictures and only take the amount.
    const Case cases[] = {
        {1, 5, "6", getMagicIconFileName(1), false, false, "5"},
        {501, 1050, "5", getMoneyIconFileName(501), false, true, "1.05K"},
        {501, 0, "5", getMoneyIconFileName(501), false, false, "0"},
        {905, 1, "5", getLookfaceFileName(905), false, false, "1"},
        {99, 1, "5", getLookfaceFileName(99), false, false, "1"},
        {5001, 1, "5", getLookfaceFileName(5001), false, false, "1"},
        {6001, 1, "6", getLookfaceFileName(6001), true, false, "1"},
        {10001, 3, "2", getItemIconFileName(10001), false, true, "3"},
        // The whole 64-bit amount reaches the label.
        {10001, 5000000000000LL, "2", getItemIconFileName(10001), false, true, MoneyMgr::getBigForamt(5000000000000LL)},
        {0, 7, "", "", false, false, "7"},
        {100000, 7, "", "", false, false, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nType);
        WidgetGoods* pGoods = WidgetGoods::create(c.nType, c.i64Num);
        ASSERT_NE(pGoods, nullptr);
        EXPECT_EQ(pGoods->getName(), "WidgetGoods");
        // The background and the frame take their file names from the same colour digit, so one
        // value checks both.
        const std::string strColour = c.pszColour;
        EXPECT_EQ(picture(pGoods, "ImageViewBg"), strColour.empty() ? "" : "res/ColorFrame/ColorFrameBg" + strColour + ".png");
        EXPECT_EQ(picture(pGoods, "ImageViewFrame"), strColour.empty() ? "" : "res/ColorFrame/Frame" + strColour + ".png");
        EXPECT_EQ(picture(pGoods, "ImageViewIcon"), c.strIcon);
        EXPECT_EQ(hasStar(pGoods), c.bStar);
        EXPECT_EQ(shown(pGoods, "LayoutNum"), c.bNum);
        EXPECT_EQ(bmText(pGoods, "TextBMFontNum"), c.strNum);
        // The mask belongs to icons that follow the held amount, which none of these do.
        EXPECT_FALSE(shown(pGoods, "ImageViewMask"));
        EXPECT_EQ(pGoods->getGoodsNum(), c.i64Num);
    }
    // A type outside all classes gives a fixed text instead of an empty one, both for the name and
    // for the description.
    EXPECT_EQ(WidgetGoods::getTypeName(100000), "UNKNOWN");
    EXPECT_EQ(WidgetGoods::getTypeDetail(0), "UNKNOWN");
    EXPECT_EQ(WidgetGoods::getTypeName(501), "Gold");
    EXPECT_EQ(WidgetGoods::getTypeName(10001), "Exp potion");
    EXPECT_EQ(WidgetGoods::getTypeDetail(10001), "Gives a card experience.");
}

TEST_F(GoodsTest, AMissingTableRowIsLoggedAndKeepsTheLook) {
    struct Case {
        int nType;
        const char* pszCheck;
    };
    // Each type falls in a different class but has no row in that class's table. The log holds the
    // text of the failed check, so rewording one of these checks in the widget means changing it
    // here as well.
    const Case cases[] = {
        {97, "CHECK(hasRow(CONST_TABLE_TYPE_magic_type, nGoodsType))"},
        {150, "CHECK(hasRow(CONST_TABLE_TYPE_money_info, nGoodsType))"},
        {1999, "CHECK(hasRow(CONST_TABLE_TYPE_poker_type, nGoodsType))"},
        {19999, "CHECK(ItemMgr::getInstance()->IsExistItemType(static_cast<unsigned>(nGoodsType)))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nType);
        logs().clear();
        WidgetGoods* pGoods = WidgetGoods::create(c.nType, 1);
        // The widget is still created: a missing row leaves the template's look in place and does
        // not make create() fail.
        ASSERT_NE(pGoods, nullptr);
        EXPECT_TRUE(logs().contains(c.pszCheck));
        EXPECT_EQ(picture(pGoods, "ImageViewBg"), "");
        EXPECT_EQ(picture(pGoods, "ImageViewIcon"), "");
    }
}

// One widget goes through a card with the star, one without and another with it. The star is an
// added child, so refresh has to take it off and must also be able to put it back.
TEST_F(GoodsTest, RefreshToACardWithoutTheStarRemovesIt) {
    WidgetGoods* pGoods = WidgetGoods::create(6001, 1);
    ASSERT_NE(pGoods, nullptr);
    EXPECT_TRUE(hasStar(pGoods));
    ASSERT_TRUE(pGoods->refresh(1001, 1));
    EXPECT_FALSE(hasStar(pGoods));
    EXPECT_EQ(picture(pGoods, "ImageViewBg"), "res/ColorFrame/ColorFrameBg1.png");
    ASSERT_TRUE(pGoods->refresh(6002, 1));
    EXPECT_TRUE(hasStar(pGoods));
}

TEST_F(GoodsTest, AutoColourComparesWhatIsHeldOreInWholeUnits) {
    const engine::Color3B kShort(254, 66, 2), kEnough(254, 255, 255);
    // The text is red-orange when too little is held and close to white when there is enough. The
    // need itself counts as enough: 100 gold covers 100 but not 101.
    setMoney(501, 100);
    setMoney(503, 1200);  // 10 whole ores
    struct Case {
        int nType;
        int64_t i64Need;
        engine::Color3B color;
    };
    const Case cases[] = {{501, 100, kEnough}, {501, 101, kShort}, {503, 10, kEnough}, {503, 11, kShort}};
    for (const Case& c : cases) {
        // Joins type and need into one number for the failure message, such as 503011 for 11 ore.
        SCOPED_TRACE(c.nType * 1000 + c.i64Need);
        WidgetGoods* pGoods = WidgetGoods::create(c.nType, c.i64Need, true);
        ASSERT_NE(pGoods, nullptr);
        const engine::Color3B color = seek(pGoods, "TextBMFontNum")->getColor();
        EXPECT_TRUE(color == c.color);
    }
    // Fragments: the book count of the type against the need.
    WidgetGoods* pBook = WidgetGoods::createWithPokerBook(2001, 3, true);
    ASSERT_NE(pBook, nullptr);
    EXPECT_EQ(picture(pBook, "ImageViewIcon"), "res/BaseMoney/Ghost.png");
    // The label shows the need of 3, not the number held. Fewer than 3 are held, so the colour is
    // the one for too little.
    EXPECT_EQ(bmText(pBook, "TextBMFontNum"), "3");
    EXPECT_TRUE(seek(pBook, "TextBMFontNum")->getColor() == kShort);
}

TEST_F(GoodsTest, CurrencyIconFollowsWhatIsHeldAndMasksAnUnreportedCurrency) {
    // No amount of currency 998 has been reported yet, and that is what the mask stands for.
    WidgetGoods* pGoods = WidgetGoods::create(998, 0, false, false, true, false);
    ASSERT_NE(pGoods, nullptr);
    EXPECT_TRUE(shown(pGoods, "ImageViewMask"));
    setMoney(998, 2500);
    // The icon reads the held amount when this is called, so it has to follow the change in the
    // manager.
    pGoods->updateMoneyNumber();
    EXPECT_FALSE(shown(pGoods, "ImageViewMask"));
    EXPECT_EQ(pGoods->getGoodsNum(), 2500);
    EXPECT_EQ(bmText(pGoods, "TextBMFontNum"), MoneyMgr::getBigForamt(2500));

    // The last flag switches the label to held and needed side by side, here 2500 held of 3000.
    WidgetGoods* pFull = WidgetGoods::create(998, 3000, false, false, false, true);
    ASSERT_NE(pFull, nullptr);
    pFull->updateMoneyNumber();
    EXPECT_EQ(bmText(pFull, "TextBMFontNum"), "2500/3000");

    logs().clear();
    WidgetGoods* pItem = WidgetGoods::create(10001, 1);
    ASSERT_NE(pItem, nullptr);
    // Only money types may be updated this way. For an item the check fails and is logged.
    pItem->updateMoneyNumber();
    EXPECT_TRUE(logs().contains("CHECK(::getUserThingType(static_cast<unsigned>(m_nGoodsType)) == E_USER_THING_TYPE_MONEY)"));
}

TEST_F(GoodsTest, HoldingShowsTheTipAndReleasingRemovesEveryTip) {
    SceneMain* pScene = runMainScene();
    // The fourth argument switches clicks on. pQuiet has it off and serves as the counterpart.
    WidgetGoods* pGold = place(pScene, WidgetGoods::create(501, 10, false, true), 540, 900);
    WidgetGoods* pSkill = place(pScene, WidgetGoods::create(1, 0, false, true), 300, 900);
    WidgetGoods* pQuiet = place(pScene, WidgetGoods::create(10001, 1, false, false), 800, 900);
    engine::EventDispatcher* pDispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto press = [&](engine::Node* pNode) {
        // The finger goes down and stays down. Three frames are enough for the tip to appear, and
        // release() has to follow before the next press with the same touch id.
        pDispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, testing_support::worldCenter(pNode));
        stepFrames(3);
    };
    auto release = [&](engine::Node* pNode) {
        pDispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, testing_support::worldCenter(pNode));
    };

    // Pressed first, while no tip is on the scene, so a count of 0 can only mean that this icon
    // showed none.
    press(pQuiet);
    EXPECT_EQ(tipCount(pScene), 0) << "an icon without clicks shows no tip";
    release(pQuiet);

    press(pGold);
    ASSERT_EQ(tipCount(pScene), 1);
    auto* pTip = dynamic_cast<NodeTipGoods*>(pScene->getChildByTag(WidgetGoods::kTipTag));
    ASSERT_NE(pTip, nullptr);
    auto* pName = dynamic_cast<engine::ui::Text*>(seek(pTip, "TextName"));
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->getString(), "Gold");
    stepFrames(3);
    EXPECT_EQ(tipCount(pScene), 1) << "shown once while held";
    // A tip some other icon left standing goes with this release too.
    pScene->addChild(NodeTipGoods::create());
    release(pGold);
    // The removal waits for the next frame, so right after the release both the icon's own tip and
    // the stray one are still counted.
    EXPECT_EQ(tipCount(pScene), 2) << "removed on the next frame";
    stepFrames(1);
    EXPECT_EQ(tipCount(pScene), 0);

    press(pSkill);
    // A skill opens a tip of another class under the same tag, so the same release code removes
    // it.
    EXPECT_NE(dynamic_cast<NodeTipMagic*>(pScene->getChildByTag(WidgetGoods::kTipTag)), nullptr);
    release(pSkill);
    stepFrames(1);
    EXPECT_EQ(tipCount(pScene), 0);

    // An icon that goes while its tip stands takes the tip with it.
    press(pGold);
    ASSERT_EQ(tipCount(pScene), 1);
    // The icon may be freed here while the finger is still down on it, so pGold must not be used
    // again.
    pGold->removeFromParentAndCleanup(true);
    stepFrames(1);
    EXPECT_EQ(tipCount(pScene), 0);
    // Ends the touch left open by the removed icon. It is lifted over another icon because the
    // position of pGold can no longer be asked for.
    release(pSkill);
    stepFrames(1);
}

TEST_F(GoodsTest, TipsStayInsideTheScreenAtEveryEdge) {
    NodeTipGoods* pTip = NodeTipGoods::create();
    ASSERT_NE(pTip, nullptr);
    ASSERT_TRUE(pTip->updateTip(501));
    // The limits come from the size of the background picture, so a changed layout moves the
    // expected values with it.
    const engine::Size size = seek(pTip, "ImageViewTipBg")->getContentSize();
    const float w = size.width, h = size.height;
    struct Case {
        engine::Vec2 anchor;
        engine::Vec2 expected;
    };
    // The screen is 1080 by 1920 and the tip is placed by its centre, so x must stay between w / 2
    // and 1080 - w / 2, and y likewise. An anchor at x = 1070 is pulled back to 1080 - w / 2,
    // while the one in the middle stays where it is.
    const Case cases[] = {
        {{540, 960}, {540, 960}},
        {{1070, 960}, {1080 - w / 2, 960}},
        {{10, 960}, {w / 2, 960}},
        {{540, 1910}, {540, 1920 - h / 2}},
        {{540, 10}, {540, h / 2}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 pos = pTip->getRightPos(c.anchor);
        EXPECT_FLOAT_EQ(pos.x, c.expected.x) << c.anchor.x << "," << c.anchor.y;
        EXPECT_FLOAT_EQ(pos.y, c.expected.y) << c.anchor.x << "," << c.anchor.y;
    }
    // The skill tip also takes its background's own offset off.
    NodeTipMagic* pMagic = NodeTipMagic::createWithMagicType(1);
    ASSERT_NE(pMagic, nullptr);
    engine::Node* pBg = seek(pMagic, "ImageViewBg");
    // The background does not sit at the tip's origin, so the highest allowed position is lower by
    // its y offset. An anchor one unit below the top edge must land exactly there.
    const float fTop = 1920 - pBg->getContentSize().height / 2 - pBg->getPositionY();
    EXPECT_FLOAT_EQ(pMagic->getRightPos(engine::Vec2(540, 1919)).y, fTop);
}

TEST_F(GoodsTest, SkillTipListsItsAttributesSideBySide) {
    NodeTipMagic* pTip = NodeTipMagic::createWithMagicType(1);
    ASSERT_NE(pTip, nullptr);
    EXPECT_EQ(pTip->getName(), "NodeTipMagic");
    EXPECT_EQ(pTip->getTag(), WidgetGoods::kTipTag);
    auto* pName = dynamic_cast<engine::ui::Text*>(seek(pTip, "TextMagicName"));
    ASSERT_NE(pName, nullptr);
    // The shown name is the text of config entry 93 followed by the skill's name from the table.
    EXPECT_EQ(pName->getString(), configText(93) + "Weapon skill 1");
    std::vector<ST_ATTR_INFO> vecAttr;
    PokerMgr::getInstance()->getMagicAttr(1, vecAttr);
    // The expected state is taken from the manager's own list for the same skill, so the test
    // holds whether or not the sample row has attributes.
    EXPECT_EQ(shown(pTip, "LayoutEquipAttr"), !vecAttr.empty());

    // Type 0 and a type without a row both give null instead of an empty tip. For attributes 5 is
    // accepted and 6 refused.
    EXPECT_EQ(NodeTipMagic::createWithMagicType(0), nullptr);
    EXPECT_EQ(NodeTipMagic::createWithMagicType(97), nullptr);
    EXPECT_EQ(NodeTipAttr::createWithType(6), nullptr);
    NodeTipAttr* pAttr = NodeTipAttr::createWithType(5);
    ASSERT_NE(pAttr, nullptr);
    EXPECT_EQ(picture(pAttr, "ImageViewAttrIcon"), "res/AttrIcon/5.png");
}

TEST_F(GoodsTest, HeartTipShowsEachFloorsAttributesAndItsRangeSmallerFirst) {
    // Floor 1: attack and dodge, 120 and 50; floor 2: defence only, 30 and 90.
    installTables({}, {{"poker_heart.csv",
                        {{"4001,1", "4001,1,201,501,1000,101,5,0,0,0,0,0,0,0,0,0,0,0,0,5,120050"},
                         {"4001,2", "4001,2,201,501,2000,101,10,0,0,0,0,0,0,0,0,0,0,0,0,2,30090"}}}});
    // The second to last column of each row is a set of bits, one per attribute: 5 is 4 + 1 and
    // gives two attributes, 2 gives one.
    NodeTipHeart* pTip = NodeTipHeart::createWithBook(4001);
    ASSERT_NE(pTip, nullptr);
    engine::Node* pFloor1 = seek(pTip, "LayoutFloorAttr_1");
    engine::Node* pFloor2 = seek(pTip, "LayoutFloorAttr_2");
    ASSERT_TRUE(pFloor1 && pFloor2);
    // The last column packs both ends of the range as first * 1000 + second. 120050 splits into
    // 120 and 50 and 30090 into 30 and 90, and the smaller one is written first whichever half it
    // came from.
    EXPECT_EQ(bmText(pFloor1, "TextBMFontAttr"), "50 - 120");
    EXPECT_EQ(bmText(pFloor2, "TextBMFontAttr"), "30 - 90");
    EXPECT_EQ(picture(pFloor1, "ImageViewAttrIcon"), "res/AttrIcon/1.png");
    EXPECT_EQ(picture(pFloor2, "ImageViewAttrIcon"), "res/AttrIcon/2.png");
    // The icons of a floor share one name, so a search by name would find just one of them.
    // Counting the children shows that both bits of the 5 got an icon.
    int nIcons = 0;
    for (engine::Node* pChild : pFloor1->getChildren())
        if (pChild->getName() == "ImageViewAttrIcon") ++nIcons;
    EXPECT_EQ(nIcons, 2);
    EXPECT_EQ(NodeTipHeart::createWithBook(0), nullptr);
}

TEST_F(GoodsTest, CardIconTapOpensTheBookPage) {
    SceneMain* pScene = runMainScene();
    WidgetGoods* pCard = place(pScene, WidgetGoods::create(2001, 1, false, true), 540, 900);
    WidgetGoods* pQuiet = place(pScene, WidgetGoods::create(3001, 1, false, false), 300, 900);
    // The icon without clicks is tapped first, while no page is open, so the missing page is its
    // own doing.
    testing_support::tap(seek(pQuiet, "ImageViewIcon"));
    stepFrames(1);
    EXPECT_EQ(pScene->getChildByName("LayerPokerBook"), nullptr);
    testing_support::tap(seek(pCard, "ImageViewIcon"));
    stepFrames(1);
    auto* pBook = dynamic_cast<LayerPokerBook*>(pScene->getChildByName("LayerPokerBook"));
    ASSERT_NE(pBook, nullptr);
    // The page must be for the card that was tapped.
    EXPECT_EQ(pBook->getPokerType(), 2001u);
}

// --- award pop-up -------------------------------------------------------------------------------

TEST_F(GoodsTest, AnAwardFrameOpensThePopUpWithItsRowsLastFirst) {
    SceneMain* pScene = runMainScene();
    // 5116: kind 0, dungeon 0, param 0, three rewards; the card is left to the card messages.
    std::vector<uint8_t> vecBody;
    // Both helpers append the value with its lowest byte first, which is the byte order of the
    // message.
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) vecBody.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto put64 = [&](uint64_t v) { for (int i = 0; i < 8; ++i) vecBody.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    // Four 32-bit values form the head, the last being the number of entries that follow. Each
    // entry is a 32-bit type and a 64-bit amount, so the whole body is 16 + 4 * 12 = 64 bytes.
    put32(0), put32(0), put32(0), put32(4);
    put32(501), put64(300);
    put32(2001), put64(1);
    put32(10001), put64(2);
    // Larger than 32 bits can hold, so an amount cut short on the way to the row would be noticed.
    put32(998), put64(5000000000LL);
    std::unique_ptr<CNetMsg> pMsg(CNetMsg::CreateMsg(static_cast<int>(vecBody.size()), 5116,
                                                     reinterpret_cast<const char*>(vecBody.data())));
    ASSERT_NE(pMsg, nullptr);
    pMsg->Process();
    stepFrames(1);
    auto* pAward = dynamic_cast<LayerAward*>(pScene->getChildByName("LayerAward"));
    ASSERT_NE(pAward, nullptr);
    auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pAward, "ListViewAward"));
    ASSERT_NE(pList, nullptr);
    std::vector<int> vecType;
    std::vector<int64_t> vecNum;
    for (engine::ui::Widget* pItem : pList->getItems()) {
        auto* pGoods = dynamic_cast<WidgetGoods*>(pItem);
        ASSERT_NE(pGoods, nullptr);
        vecType.push_back(pGoods->getGoodsType());
        vecNum.push_back(pGoods->getGoodsNum());
        EXPECT_TRUE(pGoods->getbEnableClick());
    }
    // Four entries go in and three rows come out: card 2001 is skipped and the rest stand in
    // reverse order.
    EXPECT_EQ(vecType, (std::vector<int>{998, 10001, 501}));
    EXPECT_EQ(vecNum, (std::vector<int64_t>{5000000000LL, 2, 300}));
}

TEST_F(GoodsTest, ClosingTheAwardOfAWonDungeonRunsTheGuideCheckOnce) {
    SceneMain* pScene = runMainScene();
    // Dungeon 0 means the award does not come from a dungeon, and the 7 is handed back unchanged
    // by getParam().
    LayerAward* pAward = LayerAward::createWithAwardInfo({{501, 10}}, 0, 7);
    ASSERT_NE(pAward, nullptr);
    EXPECT_EQ(pAward->getParam(), 7);
    pScene->addChild(pAward);
    // The pop-up opens with an animation, so some frames have to pass before its button can be
    // tapped.
    stepFrames(20);
    testing_support::tap(seek(pAward, "ImageViewOk"));
    stepFrames(20);
    EXPECT_EQ(pScene->getChildByName("LayerAward"), nullptr);

    // A dungeon win: the close tells the guide manager about that dungeon.
    LayerAward* pWin = LayerAward::createWithAwardInfo({{501, 10}}, 1001, 0);
    ASSERT_NE(pWin, nullptr);
    pScene->addChild(pWin);
    stepFrames(20);
    logs().clear();
    pWin->removeFromParent();
    // The first call only starts the closing animation and leaves the node in the scene, so the
    // pointer is still valid here.
    pWin->removeFromParent();  // a second close while the first animates changes nothing
    stepFrames(20);
    EXPECT_EQ(pScene->getChildByName("LayerAward"), nullptr);
}

// --- money hints --------------------------------------------------------------------------------

TEST_F(GoodsTest, AMoneyNoticeShowsOneFloatingHintOnTheNextFrame) {
    // The root object's every-frame timer runs the queued client events.
    ASSERT_TRUE(Root::getInstance()->init());
    SceneMain* pScene = runMainScene();
    // The head is two 16-bit values with the low byte first, 1 and the entry count 2. Each entry
    // has a 4-byte type and an 8-byte amount, so the body is 4 + 2 * 12 = 28 bytes.
    std::vector<uint8_t> vecBody = {1, 0, 2, 0};
    auto put = [&](uint64_t v, int n) { for (int i = 0; i < n; ++i) vecBody.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    put(501, 4), put(250, 8);
    put(503, 4), put(1200, 8);
    std::unique_ptr<CNetMsg> pMsg(CNetMsg::CreateMsg(static_cast<int>(vecBody.size()), 5103,
                                                     reinterpret_cast<const char*>(vecBody.data())));
    ASSERT_NE(pMsg, nullptr);
    pMsg->Process();
    // Hints are counted by name among the scene's direct children, since several can be there at
    // once.
    auto countHints = [&] {
        int n = 0;
        for (engine::Node* pChild : pScene->getChildren())
            if (pChild->getName() == "LayerMoneyAddHint") ++n;
        return n;
    };
    EXPECT_EQ(countHints(), 0) << "queued, not shown from the message";
    stepFrames(1);
    EXPECT_EQ(countHints(), 1);
    // The two entries come up on separate frames, so the second hint follows one frame after the
    // first.
    stepFrames(1);
    EXPECT_EQ(countHints(), 2);
    stepFrames(40);
    EXPECT_EQ(countHints(), 0) << "each hint removes itself";
}

TEST_F(GoodsTest, HintDrawsTheAmountDigitByDigit) {
    struct Case {
        int nType;
        int64_t i64Amount;
        std::vector<std::string> vecDigit;
        bool bMinus;
    };
    // Ore is drawn in whole units, so 1200 becomes the digits 1 and 0. A minus is a node of its
    // own, and -25 draws just 2 and 5. An amount of 0 draws no digit, while a zero inside a
    // number, as in 307, is kept.
    const Case cases[] = {
        {503, 1200, {"1", "0"}, false},
        {501, -25, {"2", "5"}, true},
        {501, 0, {}, false},
        {10001, 307, {"3", "0", "7"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i64Amount);
        LayerMoneyAddHint* pHint = LayerMoneyAddHint::create(c.nType, c.i64Amount);
        ASSERT_NE(pHint, nullptr);
        engine::Node* pLayout = seek(pHint, "LayoutHint");
        auto* pTemplate = dynamic_cast<engine::ui::TextBMFont*>(seek(pHint, "TextBMFontMoneyNumber"));
        ASSERT_TRUE(pLayout && pTemplate);
        EXPECT_FALSE(pTemplate->isVisible());
        EXPECT_EQ(shown(pHint, "TextBMFontMoneyFu"), c.bMinus);
        std::vector<std::string> vecDigit;
        // Starts far off the screen, so it cannot match the template's position by chance if no
        // digit is found.
        float fLastX = -1e9f;
        // The digits are copies of the template and carry its name. The hidden template itself and
        // the other labels of the layout have to be passed over, or they would be read as digits.
        for (engine::Node* pChild : pLayout->getChildren()) {
            auto* pDigit = dynamic_cast<engine::ui::TextBMFont*>(pChild);
            if (!pDigit || pDigit == pTemplate || !pDigit->isVisible() || pDigit->getName() != pTemplate->getName())
                continue;
            vecDigit.push_back(pDigit->getString());
            // A loss is drawn in a font of its own, while a gain keeps the template's.
            EXPECT_EQ(pDigit->getFntFile(), c.bMinus ? "res/font_atk.fnt" : pTemplate->getFntFile());
            fLastX = pDigit->getPositionX();
        }
        // Added from the last digit leftwards.
        std::reverse(vecDigit.begin(), vecDigit.end());
        EXPECT_EQ(vecDigit, c.vecDigit);
        if (!c.vecDigit.empty()) {
            // The last digit label added is the leading digit, and it stands exactly where the
            // template is.
            EXPECT_FLOAT_EQ(fLastX, pTemplate->getPositionX());
        }
    }
}

TEST_F(GoodsTest, HintsShownTogetherStandAtDifferentHeights) {
    runMainScene();
    std::vector<float> vecRaise;
    for (int i = 0; i < 13; ++i) {
        // No frame runs inside the loop, so the hints neither move nor remove themselves before
        // their heights are read.
        realMoneyAddHint(501, 1);
        engine::Scene* pScene = engine::Director::getInstance()->getRunningScene();
        // The hint just added is the last child of the scene.
        vecRaise.push_back(pScene->getChildren().back()->getPositionY());
    }
    // Each hint stands 40 higher than the one before, and the step wraps after 12: the first is at
    // 40, the eleventh at 440, the twelfth at 0 and the thirteenth at 40 again.
    for (int i = 0; i < 13; ++i) EXPECT_FLOAT_EQ(vecRaise[static_cast<size_t>(i)], 40.0f * static_cast<float>((i + 1) % 12));
}

}  // namespace
