/*
 * Builds card tiles, card-type tiles and skill-row entries over a small card world and checks what
 * they draw. Tests about owned cards first put them into PokerMgr with add(), because the widgets
 * are made from an id and the factories return null when no such card exists. The fixture's
 * helpers then find child nodes by name and read their picture, visibility, caption or colour
 * effect. Refused input is recognised by a null or false result, often together with the failed
 * condition's text in the log. Tests that send touches or wait for scaling first place the tile in
 * a running scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "Audio/Audio.h"
#include "Classes/Mgr/PokerWorld.h"
#include "Global/IconHelper.h"
#include "Global/TextFormat.h"
#include "support/Harness.h"
#include "Global/UIHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Poker/WidgetMagic.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "SceneMain/Poker/WidgetPokerType.h"
#include "Spine/SpineModel.h"
#include "audio/AudioEngine.h"
#include "input/EventDispatcher.h"
#include "scene/ClippingNode.h"
#include "scene/Scene.h"
#include "ui/UI.h"

namespace {

using testing_support::PokerWorld;

// The readers shown(), picture(), caption() and iconEffect() record a failure when their node is
// missing and return a fallback, so a test goes on without dereferencing null.
class CardTilesTest : public PokerWorld {
protected:
    // Returns null without recording a failure, which lets tests check that a node is absent.
    static engine::Node* child(engine::Node* pRoot, const char* pszName) {
        return UIHelper::seekNodeByName(pRoot, pszName);
    }
    // Null also when the node exists but is not an ImageView.
    static engine::ui::ImageView* image(engine::Node* pRoot, const char* pszName) {
        return dynamic_cast<engine::ui::ImageView*>(child(pRoot, pszName));
    }
    static bool shown(engine::Node* pRoot, const char* pszName) {
        // A missing node fails the test here, so a plain false means hidden, not absent.
        engine::Node* pNode = child(pRoot, pszName);
        EXPECT_NE(pNode, nullptr) << pszName;
        return pNode && pNode->isVisible();
    }
    static std::string picture(engine::Node* pRoot, const char* pszName) {
        engine::ui::ImageView* pImage = image(pRoot, pszName);
        EXPECT_NE(pImage, nullptr) << pszName;
        return pImage ? pImage->getRenderFile() : std::string();
    }
    static std::string caption(engine::Node* pRoot) {
        auto* pText = dynamic_cast<engine::ui::TextBMFont*>(child(pRoot, "TextBMFontDetail"));
        EXPECT_NE(pText, nullptr);
        return pText ? pText->getString() : std::string();
    }
    // The fallback -1 is returned after the failure has been recorded.
    static int iconEffect(engine::Node* pRoot) {
        engine::ui::ImageView* pIcon = image(pRoot, "ImageViewIcon");
        EXPECT_NE(pIcon, nullptr);
        return pIcon ? pIcon->getColorEffect() : -1;
    }
    // Works on its own copy, so the caller's card stays as it was. The three values are cut to 16
    // bits and have to fit.
    static MSG_POKER_INFO grown(MSG_POKER_INFO info, int nBreakthrough, int nRandomAttr, int nGrowFruit) {
        info.sBreakthrough = static_cast<int16_t>(nBreakthrough);
        info.sRandomAttr = static_cast<int16_t>(nRandomAttr);
        info.sGrowFruit = static_cast<int16_t>(nGrowFruit);
        return info;
    }
};

// --- card tile ----------------------------------------------------------------------------------

TEST_F(CardTilesTest, CardTileDrawsFrameAndTheCaptionOfItsSortOrder) {
    // The arguments are card id, card type, level and star, so level 7 gives "Lv 7" and star 3
    // starts the star caption.
    Poker* pPoker = add(card(11, 2001, 7, 3));
    ASSERT_NE(pPoker, nullptr);
    // The star caption is the current star over the type's maximum; a maximum of 5 would read
    // "3/5".
    const std::string strStar = "3/" + std::to_string(pPoker->getTypeData(POKER_TYPE_DATA_max_star));
    const std::string strScore = std::to_string(pPoker->getScore());
    struct Case {
        POKER_SORT_TYPE eSort;
        bool bCaption;
        std::string strCaption;
    };
    // Colour, score and resolve orders share the score as caption. The order without sorting hides
    // both the caption and its background.
    const Case cases[] = {
        {POKER_SORT_TYPE_none, false, ""},      {POKER_SORT_TYPE_color, true, strScore},
        {POKER_SORT_TYPE_level, true, "Lv 7"},  {POKER_SORT_TYPE_upstar, true, strStar},
        {POKER_SORT_TYPE_score, true, strScore}, {POKER_SORT_TYPE_resolve, true, strScore},
        // Fight order has no caption of its own: the template's text stays.
        {POKER_SORT_TYPE_fight, true, ""},
    };
    for (const Case& c : cases) {
        // Names the sort order in a failure message, since all cases run through the same checks.
        SCOPED_TRACE(c.eSort);
        WidgetPoker* pTile = WidgetPoker::createWithPokerID(11, c.eSort, 0);
        ASSERT_NE(pTile, nullptr);
        EXPECT_EQ(pTile->getName(), "WidgetPoker");
        EXPECT_TRUE(pTile->isTouchEnabled());
        // The tile must hand back the manager's own card object, not a copy.
        EXPECT_EQ(pTile->getPoker(), pPoker);
        EXPECT_EQ(picture(pTile, "ImageViewBg"), "res/ColorFrame/ColorFrameBg2.png");
        EXPECT_EQ(picture(pTile, "ImageViewFrame"), "res/ColorFrame/Frame2.png");
        EXPECT_EQ(picture(pTile, "ImageViewIcon"), getLookfaceFileName(2001));
        EXPECT_TRUE(shown(pTile, "ImageViewIcon"));
        EXPECT_EQ(shown(pTile, "ImageViewDetailBg"), c.bCaption);
        EXPECT_EQ(shown(pTile, "TextBMFontDetail"), c.bCaption);
        EXPECT_EQ(caption(pTile), c.strCaption);
        EXPECT_FALSE(shown(pTile, "ImageViewMask"));
        EXPECT_FALSE(pTile->isSelected());
        EXPECT_FALSE(pTile->isChooseMark());
    }
}

TEST_F(CardTilesTest, ColourOutsideTheRangeKeepsTheTemplateFrame) {
    // The type row has to be in the table before the card is added. Its colour fails the logged
    // range condition, so no frame file is set.
    installTables({{"poker_type.csv", typeRow(7001, 7, 5, 1000, 900, 0)}});
    ASSERT_NE(add(card(12, 7001, 1, 1)), nullptr);
    WidgetPoker* pTile = WidgetPoker::createWithPokerID(12, POKER_SORT_TYPE_level, 0);
    ASSERT_NE(pTile, nullptr);
    EXPECT_TRUE(logs().contains("IF_OK(nColor > 0 && nColor <= POKER_COLOR_COUNT)"));
    EXPECT_EQ(picture(pTile, "ImageViewBg"), "");
    EXPECT_EQ(picture(pTile, "ImageViewFrame"), "");
    // The caption is still filled in, so a bad colour does not stop the rest of the tile from
    // loading.
    EXPECT_EQ(caption(pTile), "Lv 1");
}

TEST_F(CardTilesTest, FightMarkNeedsBothTheTileModeAndAFightGroup) {
    MSG_POKER_INFO fighting = card(21, 1001, 1, 1);
    // Card 21 is in a fight group and card 22 is not. The three cases below take away one
    // condition at a time: both met shows the mark, and lacking either the tile mode or the group
    // hides it.
    fighting.cFightGroup5 = 3;
    ASSERT_NE(add(fighting), nullptr);
    ASSERT_NE(add(card(22, 1001, 1, 1)), nullptr);
    struct Case {
        int64_t idPoker;
        POKER_FIGHT_SHOW_TYPE eFight;
        bool bMark;
    };
    for (const Case& c : {Case{21, 1, true}, Case{21, 0, false}, Case{22, 1, false}}) {
        // Joins card and mode into one number for the trace: card 21 in mode 1 reads 211.
        SCOPED_TRACE(c.idPoker * 10 + c.eFight);
        WidgetPoker* pTile = WidgetPoker::createWithPokerID(c.idPoker, POKER_SORT_TYPE_none, c.eFight);
        ASSERT_NE(pTile, nullptr);
        EXPECT_EQ(shown(pTile, "ImageViewFightFlag"), c.bMark);
    }
}

TEST_F(CardTilesTest, SelectAndChooseMarksAreIndependent) {
    ASSERT_NE(add(card(31, 1001, 1, 1)), nullptr);
    WidgetPoker* pTile = WidgetPoker::createWithPokerID(31, POKER_SORT_TYPE_none, 0);
    ASSERT_NE(pTile, nullptr);

    // changeChooseMark flips its mark at each call, while selectPoker sets the state it is given.
    // The steps change one and check that the other stays.
    pTile->changeChooseMark();
    EXPECT_TRUE(pTile->isChooseMark());
    EXPECT_FALSE(pTile->isSelected());
    pTile->selectPoker(true);
    EXPECT_TRUE(pTile->isSelected());
    EXPECT_TRUE(pTile->isChooseMark());
    pTile->changeChooseMark();
    EXPECT_FALSE(pTile->isChooseMark());
    EXPECT_TRUE(pTile->isSelected());
    pTile->selectPoker(false);
    EXPECT_FALSE(pTile->isSelected());

    // The select mark grows the tile, its removal shrinks it back.
    engine::Scene* pScene = engine::Scene::create();
    // The scaling takes time, so the tile must be in a running scene for its actions to advance.
    engine::Director::getInstance()->runWithScene(pScene);
    pScene->addChild(pTile);
    stepFrames(1);
    pTile->selectPoker(true);
    // Time is moved on far enough for the growth to finish before the scale is read; reading
    // straight after the call would catch the tile at its old size.
    advance(400);
    EXPECT_NEAR(pTile->getScale(), 1.4f, 1e-3);
    pTile->selectPoker(false);
    advance(300);
    EXPECT_NEAR(pTile->getScale(), 1.0f, 1e-3);
}

TEST_F(CardTilesTest, EmptyAndLockedSlotsHoldNoCard) {
    WidgetPoker* pEmpty = WidgetPoker::createWithEmpty();
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(pEmpty->getName(), "WidgetPoker");
    // shown() is used because the icon node is still there and merely hidden, while the lock text
    // below must not exist at all.
    EXPECT_FALSE(shown(pEmpty, "ImageViewIcon"));
    EXPECT_EQ(picture(pEmpty, "ImageViewBg"), "res/ColorFrame/ColorFrameBgEmpty.png");
    EXPECT_EQ(child(pEmpty, "TextConditionDetail"), nullptr);
    EXPECT_FALSE(pEmpty->isSelected());
    EXPECT_FALSE(pEmpty->isChooseMark());
    // With no card id the lookup is refused by the logged check and gives null.
    EXPECT_EQ(pEmpty->getPoker(), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(m_idPoker)"));

    // The two numbers are filled into the condition text, configuration text 90, in this order.
    WidgetPoker* pLock = WidgetPoker::createWithLockBlock(3, 4);
    ASSERT_NE(pLock, nullptr);
    EXPECT_TRUE(shown(pLock, "ImageViewIcon"));
    EXPECT_EQ(picture(pLock, "ImageViewIcon"), "res/ColorFrame/ColorFrameLock.png");
    EXPECT_EQ(picture(pLock, "ImageViewBg"), "res/ColorFrame/ColorFrameBgEmpty.png");
    auto* pText = dynamic_cast<engine::ui::Text*>(child(pLock, "TextConditionDetail"));
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->getString(), FormatTableText(configText(90), 3, 4));
    // A locked slot has no caption node, so child() is used here; shown() would fail on it.
    EXPECT_EQ(child(pLock, "TextBMFontDetail"), nullptr);
    EXPECT_EQ(pLock->getPoker(), nullptr);

    // An empty slot takes a card later and gives it up again.
    ASSERT_NE(add(card(41, 1001, 1, 1)), nullptr);
    // The same tile object is reused: loading a card shows the icon and sets the frame, and
    // loadEmpty hides the icon and resets the id to 0.
    ASSERT_TRUE(pEmpty->loadByPokerID(41));
    EXPECT_TRUE(shown(pEmpty, "ImageViewIcon"));
    EXPECT_EQ(picture(pEmpty, "ImageViewFrame"), "res/ColorFrame/Frame1.png");
    ASSERT_TRUE(pEmpty->loadEmpty());
    EXPECT_FALSE(shown(pEmpty, "ImageViewIcon"));
    EXPECT_EQ(pEmpty->getPokerID(), 0);
}

TEST_F(CardTilesTest, MissingOrDeletedCardsDrawNothing) {
    // Id 0 is refused before any lookup. Id 999 gets as far as the lookup, finds no card, and the
    // failed load then makes the factory return null as well.
    EXPECT_EQ(WidgetPoker::createWithPokerID(0, POKER_SORT_TYPE_none, 0), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(idPoker)"));
    EXPECT_EQ(WidgetPoker::createWithPokerID(999, POKER_SORT_TYPE_none, 0), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(pPoker)"));
    EXPECT_TRUE(logs().contains("CHECKF(this->loadByPokerID(idPoker))"));

    ASSERT_NE(add(card(51, 1001, 1, 1)), nullptr);
    WidgetPoker* pTile = WidgetPoker::createWithPokerID(51, POKER_SORT_TYPE_level, 0);
    ASSERT_NE(pTile, nullptr);
    // The tile outlives its card. It must then give null and refuse to load again, while the
    // caption drawn earlier stays as it was.
    PokerMgr::getInstance()->deletePoker(51);
    EXPECT_EQ(pTile->getPoker(), nullptr);
    EXPECT_FALSE(pTile->loadByPokerID(51));
    EXPECT_EQ(caption(pTile), "Lv 1");
}

TEST_F(CardTilesTest, RareCardsCarryTheStarOverlay) {
    ASSERT_NE(add(card(61, 6001, 1, 1)), nullptr);
    ASSERT_NE(add(card(62, 1001, 1, 1)), nullptr);
    // Looks for the overlay among the icon's direct children and returns null if the icon or the
    // overlay is missing.
    auto starOf = [](engine::Node* pTile) -> SpineModel* {
        engine::Node* pIcon = UIHelper::seekNodeByName(pTile, "ImageViewIcon");
        if (!pIcon) return nullptr;
        for (engine::Node* pChild : pIcon->getChildren())
            if (auto* pModel = dynamic_cast<SpineModel*>(pChild)) return pModel;
        return nullptr;
    };
    WidgetPoker* pRare = WidgetPoker::createWithPokerID(61, POKER_SORT_TYPE_none, 0);
    ASSERT_NE(pRare, nullptr);
    SpineModel* pStar = starOf(pRare);
    ASSERT_NE(pStar, nullptr);
    EXPECT_EQ(pStar->getSpineType(), 11u);
    EXPECT_FLOAT_EQ(pStar->getScale(), 0.3f);
    // A child's position counts in its parent's space, so half the icon's content size is its
    // middle.
    const engine::Size size = image(pRare, "ImageViewIcon")->getContentSize();
    EXPECT_FLOAT_EQ(pStar->getPositionX(), size.width / 2);
    EXPECT_FLOAT_EQ(pStar->getPositionY(), size.height / 2);

    WidgetPoker* pPlain = WidgetPoker::createWithPokerID(62, POKER_SORT_TYPE_none, 0);
    ASSERT_NE(pPlain, nullptr);
    // The plain card shows that the overlay depends on the card type and is not part of every
    // tile.
    EXPECT_EQ(starOf(pPlain), nullptr);

    // A tile made from the type alone gets the overlay too.
    WidgetPokerType* pType = WidgetPokerType::createWithPokerType(6001);
    ASSERT_NE(pType, nullptr);
    EXPECT_NE(starOf(pType), nullptr);
}

TEST_F(CardTilesTest, PressLightsTheIconButKeepsAGreyOne) {
    ASSERT_NE(add(card(71, 1001, 1, 1)), nullptr);
    engine::Scene* pScene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(pScene);
    WidgetPoker* pTile = WidgetPoker::createWithPokerID(71, POKER_SORT_TYPE_none, 0);
    ASSERT_NE(pTile, nullptr);
    pTile->setPosition(engine::Vec2(300, 300));
    pScene->addChild(pTile);
    // The tile is placed and a frame run before the touch point is worked out, so that the touch
    // lands on it.
    stepFrames(1);
    auto* pDispatcher = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 at = testing_support::worldCenter(pTile);

    // Began and ended carry the same touch id, which makes them one press.
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
    EXPECT_EQ(iconEffect(pTile), MY_SHADER_EFFECT_BRIGHTER);
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at);
    EXPECT_EQ(iconEffect(pTile), MY_SHADER_EFFECT_NONE);

    // Grey carries meaning on a tile, so a press must neither light it nor, on release, put back
    // the normal colours. A release that simply cleared the effect would fail the last check.
    image(pTile, "ImageViewIcon")->setColorEffect(MY_SHADER_EFFECT_BLACK_AND_WHITE);
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
    EXPECT_EQ(iconEffect(pTile), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at);
    EXPECT_EQ(iconEffect(pTile), MY_SHADER_EFFECT_BLACK_AND_WHITE);
}

TEST_F(CardTilesTest, PressSoundsOnlyWhereTheTileWasFirstPressed) {
    ASSERT_NE(add(card(72, 1001, 1, 1)), nullptr);
    Audio::getInstance()->preload();
    // The null backend plays nothing but records its calls, so sounds can be counted.
    engine::NullAudioBackend* pBackend = engine::AudioEngine::getInstance()->getNullBackend();
    ASSERT_NE(pBackend, nullptr);
    // Counts just the press effect, so other audio calls do not disturb the numbers.
    auto pressSounds = [pBackend] {
        int n = 0;
        for (const auto& call : pBackend->getCalls())
            if (call.op == engine::NullAudioBackend::Op::PlayEffect && call.file == "audio/press.ogg") ++n;
        return n;
    };
    engine::Scene* pScene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(pScene);
    auto* pDispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto press = [pDispatcher](engine::Node* pTile) {
        // The centre is worked out anew at each press, so the touch still hits the tile after it
        // has been moved.
        const engine::Vec2 at = testing_support::worldCenter(pTile);
        pDispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
        pDispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at);
    };
    WidgetPoker* pCard = WidgetPoker::createWithPokerID(72, POKER_SORT_TYPE_none, 0);
    WidgetPokerType* pType = WidgetPokerType::createWithPokerType(1001);
    ASSERT_NE(pCard, nullptr);
    ASSERT_NE(pType, nullptr);
    // The tiles stand 300 apart so that a press on one does not reach the other.
    pCard->setPosition(engine::Vec2(200, 300));
    pType->setPosition(engine::Vec2(500, 300));
    pScene->addChild(pCard);
    pScene->addChild(pType);
    stepFrames(1);

    // Both kinds of tile have to follow the same rule, so they share one loop.
    for (engine::Node* pTile : {static_cast<engine::Node*>(pCard), static_cast<engine::Node*>(pType)}) {
        // The record is emptied for each tile, so its count starts at zero.
        pBackend->clearCalls();
        press(pTile);
        press(pTile);
        EXPECT_EQ(pressSounds(), 2);
        // Scrolled elsewhere, the tile presses silently; back in place it sounds again.
        const engine::Vec2 home = pTile->getPosition();
        // The sound depends on the place of the first press. Two presses at home make 2, one press
        // 40 higher leaves it at 2, and one more back at home makes 3.
        pTile->setPosition(home + engine::Vec2(0, 40));
        press(pTile);
        EXPECT_EQ(pressSounds(), 2);
        pTile->setPosition(home);
        press(pTile);
        EXPECT_EQ(pressSounds(), 3);
        stepFrames(3);  // the press scale of the type tile settles
    }
}

// --- card-type tile -----------------------------------------------------------------------------

TEST_F(CardTilesTest, CatalogueTileDimsATypeOutsideTheBookUntilItIsCounted) {
    // Type 3001 is not in the book yet, so the tile starts masked and without a count.
    WidgetPokerType* pTile = WidgetPokerType::createWithPokerType(3001);
    ASSERT_NE(pTile, nullptr);
    EXPECT_EQ(pTile->getName(), "WidgetPokerType");
    EXPECT_EQ(picture(pTile, "ImageViewFrame"), "res/ColorFrame/Frame3.png");
    EXPECT_FALSE(shown(pTile, "ImageViewCountBg"));
    EXPECT_FALSE(shown(pTile, "TextBMFontCount"));
    EXPECT_TRUE(shown(pTile, "ImageViewMask"));
    auto* pName = dynamic_cast<engine::ui::Text*>(child(pTile, "TextName"));
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->getString(), ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_poker_type, 3001,
                                                                             POKER_TYPE_DATA_name));
    const engine::Color4B dimmed = pName->getTextColor();
    EXPECT_EQ(dimmed.r, 0);  // three quarters of the blue: dimmed, still readable on the dark tile
    // Three quarters of the full colour, with the fraction dropped: 169 gives 126.75 and so 126,
    // and 255 gives 191.25 and so 191.
    EXPECT_EQ(dimmed.g, 126);
    EXPECT_EQ(dimmed.b, 191);
    EXPECT_EQ(dimmed.a, 255);

    // The type enters the book before the count is set, so that the tile finds it there when it
    // drops the mask.
    ASSERT_TRUE(PokerMgr::getInstance()->updateBookData(3001, 42));
    pTile->setCount(42);
    EXPECT_FALSE(shown(pTile, "ImageViewMask"));
    EXPECT_TRUE(shown(pTile, "ImageViewCountBg"));
    auto* pCount = dynamic_cast<engine::ui::TextBMFont*>(child(pTile, "TextBMFontCount"));
    ASSERT_NE(pCount, nullptr);
    EXPECT_TRUE(pCount->isVisible());
    EXPECT_EQ(pCount->getString(), "42");
    EXPECT_FLOAT_EQ(image(pTile, "ImageViewCountBg")->getContentSize().width, 42.0f);
    EXPECT_FLOAT_EQ(image(pTile, "ImageViewCountBg")->getContentSize().height, 32.0f);

    // Drawn again with the type in the book, the name is at full brightness.
    ASSERT_TRUE(pTile->loadByPokerType(3001, true));
    // pName was fetched before the reload, so this check relies on the tile keeping its text node
    // and just recolouring it.
    EXPECT_EQ(pName->getTextColor().g, 169);
    EXPECT_EQ(pName->getTextColor().b, 255);
}

TEST_F(CardTilesTest, NewMarkIsClearedOnlyWhenSeen) {
    // The type is put into the book first and then marked as new, so the tile made afterwards
    // starts with the mark.
    ASSERT_TRUE(PokerMgr::getInstance()->updateBookData(2001, 1));
    PokerMgr::getInstance()->awardNewBook(2001);
    WidgetPokerType* pTile = WidgetPokerType::createWithPokerType(2001);
    ASSERT_NE(pTile, nullptr);
    EXPECT_TRUE(shown(pTile, "ImageViewNew"));
    // Passing false must change nothing. Passing true clears both the tile's mark and the
    // manager's flag, so a tile made later would not show it again.
    pTile->look(false);
    EXPECT_TRUE(shown(pTile, "ImageViewNew"));
    EXPECT_TRUE(PokerMgr::getInstance()->isNewBook(2001));
    pTile->look(true);
    EXPECT_FALSE(shown(pTile, "ImageViewNew"));
    EXPECT_FALSE(PokerMgr::getInstance()->isNewBook(2001));
}

TEST_F(CardTilesTest, IconTileShowsNoCountMaskOrNewMark) {
    // The type is given a book entry and a new mark on purpose: an ordinary tile could show them,
    // and the icon tile must not.
    ASSERT_TRUE(PokerMgr::getInstance()->updateBookData(2001, 5));
    PokerMgr::getInstance()->awardNewBook(2001);
    for (bool bShowName : {false, true}) {
        SCOPED_TRACE(bShowName);
        WidgetPokerType* pTile = WidgetPokerType::createWithPokerTypeOnlyIcon(2001, bShowName);
        ASSERT_NE(pTile, nullptr);
        // The count stays at -1 on an icon tile, although the type is in the book with 5.
        EXPECT_EQ(pTile->getCount(), -1);
        EXPECT_FALSE(shown(pTile, "ImageViewCountBg"));
        EXPECT_FALSE(shown(pTile, "TextBMFontCount"));
        EXPECT_FALSE(shown(pTile, "ImageViewMask"));
        EXPECT_FALSE(shown(pTile, "ImageViewNew"));
        EXPECT_EQ(shown(pTile, "TextName"), bShowName);
    }
    // The leader card's type shows the player's name.
    LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserName, "Aria");
    WidgetPokerType* pLeader = WidgetPokerType::createWithPokerTypeOnlyIcon(99, true);
    ASSERT_NE(pLeader, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(child(pLeader, "TextName"))->getString(), "Aria");

    // Type 0 is refused by the logged check, so the factory returns null.
    EXPECT_EQ(WidgetPokerType::createWithPokerTypeOnlyIcon(0, true), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(idPokerType)"));
}

// --- skill-row entries --------------------------------------------------------------------------

TEST_F(CardTilesTest, GrowFruitGaugeUncoversTheIconByTheShareEaten) {
    struct Case {
        int nStar;
        int nEaten;
        bool bGauge;
        float fRaisedShare;
    };
    // The share is the fruit eaten out of 20, so 10 gives 0.5 and 20 gives 1.0. At star 4 there is
    // no gauge even with 10 eaten, and the icon is grey.
    const Case cases[] = {{5, 10, true, 0.5f}, {5, 20, true, 1.0f}, {5, 0, true, 0.0f}, {4, 10, false, 0.0f}};
    // Raised before use, so the cases get cards 81 to 84 and no id is added twice.
    int64_t idPoker = 80;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStar * 100 + c.nEaten);
        ++idPoker;
        ASSERT_NE(add(grown(card(idPoker, 1001, 1, c.nStar), 0, 0, c.nEaten)), nullptr);
        WidgetMagic* pEntry = WidgetMagic::createWithGrowFruit(idPoker);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->getName(), "WidgetPokerMagic");
        EXPECT_EQ(pEntry->getPokerMagicType(), E_POKER_MAGIC_GrowFruit);
        EXPECT_EQ(pEntry->getPokerID(), idPoker);
        EXPECT_EQ(picture(pEntry, "ImageViewIcon"), "res/Common/GrowFruit.png");
        EXPECT_EQ(iconEffect(pEntry), c.bGauge ? MY_SHADER_EFFECT_NONE : MY_SHADER_EFFECT_BLACK_AND_WHITE);
        // The gauge is recognised by the clipping node among the entry's direct children.
        engine::ClippingNode* pClip = nullptr;
        for (engine::Node* pChild : pEntry->getChildren())
            if (auto* p = dynamic_cast<engine::ClippingNode*>(pChild)) pClip = p;
        if (!c.bGauge) {
            EXPECT_EQ(pClip, nullptr);
            // Without a gauge there is no cover to measure, so the remaining checks are skipped.
            continue;
        }
        ASSERT_NE(pClip, nullptr);
        engine::ui::ImageView* pIcon = image(pEntry, "ImageViewIcon");
        // The icon itself is the stencil, so the cover is drawn just where the icon's pixels pass
        // the alpha threshold and keeps the icon's outline.
        EXPECT_EQ(pClip->getStencil(), pIcon);
        EXPECT_FALSE(pClip->isInverted());
        EXPECT_FLOAT_EQ(pClip->getAlphaThreshold(), 0.5f);
        ASSERT_EQ(pClip->getChildren().size(), 1u);
        engine::Node* pCover = pClip->getChildren().front();
        const float fHeight = pIcon->getContentSize().height;
        EXPECT_FLOAT_EQ(pCover->getContentSize().height, fHeight);
        // The cover is as tall as the icon and moves up by the share eaten. With an icon 100 high,
        // 10 fruits lift it by 50, and 20 lift it clear of the icon.
        EXPECT_NEAR(pCover->getPositionY() - pIcon->getPositionY(), c.fRaisedShare * fHeight, 1e-3);
        EXPECT_FLOAT_EQ(pCover->getPositionX(), pIcon->getPositionX());
    }
}

TEST_F(CardTilesTest, BreakthroughEntryIsGreyBelowLevel35) {
    struct Case {
        int nBreak;
        int nEffect;
    };
    int64_t idPoker = 90;
    // 34 and 35 stand on either side of the limit, so an error of one level would show.
    for (const Case& c : {Case{0, MY_SHADER_EFFECT_BLACK_AND_WHITE}, Case{34, MY_SHADER_EFFECT_BLACK_AND_WHITE},
                          Case{35, MY_SHADER_EFFECT_NONE}}) {
        SCOPED_TRACE(c.nBreak);
        ++idPoker;
        ASSERT_NE(add(grown(card(idPoker, 1001, 1, 1), c.nBreak, 25, 0)), nullptr);
        // Makes sure the card's random attribute, stored as 25, is read as type 2 before the entry
        // is built from it.
        ASSERT_EQ(PokerMgr::getInstance()->getPoker(idPoker)->GetMemoryDataAttr(POKER_ATTR_randomAttrType), 2);
        WidgetMagic* pEntry = WidgetMagic::createWithBreakthough(idPoker);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->getPokerMagicType(), E_POKER_MAGIC_Breakthough);
        EXPECT_EQ(iconEffect(pEntry), c.nEffect);
        EXPECT_EQ(picture(pEntry, "ImageViewBg"), "res/ColorFrame/EquipFrameBg.png");
    }
    // No card has this id, so no entry is made.
    EXPECT_EQ(WidgetMagic::createWithBreakthough(12345), nullptr);
}

TEST_F(CardTilesTest, ComboSkillIsGreyOnlyForAGroupThatLacksItsCards) {
    // If 201 were not a combo skill, the grey checks below would prove nothing.
    ASSERT_TRUE(PokerMgr::getInstance()->IsComboMagic(201));
    MSG_POKER_INFO footman = card(101, 1001, 1, 1);
    // Fight group 1 is stored at index 0, and a non-zero value puts the card in it. The group now
    // holds a card of type 1001 alone.
    footman.cFightGroup[0] = 1;
    ASSERT_NE(add(footman), nullptr);

    // Group 0 means that no group is asked about, so the skill keeps its colours whatever cards
    // are owned.
    WidgetMagic* pNoGroup = WidgetMagic::createWithMagicType(201, 0);
    ASSERT_NE(pNoGroup, nullptr);
    EXPECT_EQ(pNoGroup->getMagicType(), 201u);
    EXPECT_TRUE(shown(pNoGroup, "ImageViewTogether"));
    EXPECT_EQ(iconEffect(pNoGroup), MY_SHADER_EFFECT_NONE);

    WidgetMagic* pLacking = WidgetMagic::createWithMagicType(201, 1);
    ASSERT_NE(pLacking, nullptr);
    EXPECT_EQ(iconEffect(pLacking), MY_SHADER_EFFECT_BLACK_AND_WHITE);

    // A card of type 2001 joins the group and completes the combo. A new entry is made afterwards,
    // because the earlier one was drawn for the incomplete group.
    MSG_POKER_INFO archer = card(102, 2001, 1, 1);
    archer.cFightGroup[0] = 2;
    ASSERT_NE(add(archer), nullptr);
    WidgetMagic* pMet = WidgetMagic::createWithMagicType(201, 1);
    ASSERT_NE(pMet, nullptr);
    EXPECT_EQ(iconEffect(pMet), MY_SHADER_EFFECT_NONE);

    // An ordinary skill needs no partner cards, so it stays in colour and shows no combo mark even
    // when a group is given.
    WidgetMagic* pPlain = WidgetMagic::createWithMagicType(1, 1);
    ASSERT_NE(pPlain, nullptr);
    EXPECT_FALSE(shown(pPlain, "ImageViewTogether"));
    EXPECT_EQ(iconEffect(pPlain), MY_SHADER_EFFECT_NONE);

    EXPECT_EQ(WidgetMagic::createWithMagicType(0, 0), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(idMagicType)"));
}

TEST_F(CardTilesTest, WeaponHeartAndSelectEntries) {
    MSG_POKER_INFO armed = card(111, 1001, 1, 1);
    armed.nWeapon = 1;
    ASSERT_NE(add(armed), nullptr);
    ASSERT_NE(add(card(112, 1001, 1, 1)), nullptr);

    // The argument's type picks the overload: int64_t takes a card id and uint32_t a card type. A
    // plain integer literal would fit both equally well and not compile.
    WidgetMagic* pMade = WidgetMagic::createWithEquip(int64_t{111});
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(pMade->getPokerMagicType(), E_POKER_MAGIC_Equip);
    EXPECT_EQ(picture(pMade, "ImageViewFrame"), "res/ColorFrame/FrameRed.png");
    EXPECT_EQ(iconEffect(pMade), MY_SHADER_EFFECT_NONE);
    WidgetMagic* pNotMade = WidgetMagic::createWithEquip(int64_t{112});
    // Card 112 has no weapon, so its entry falls back to the card's own frame and a grey icon.
    ASSERT_NE(pNotMade, nullptr);
    EXPECT_EQ(picture(pNotMade, "ImageViewFrame"), "res/ColorFrame/Frame1.png");
    EXPECT_EQ(picture(pNotMade, "ImageViewBg"), "res/ColorFrame/ColorFrameBg1.png");
    EXPECT_EQ(iconEffect(pNotMade), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    // A type has no owned card to look at, so its weapon is drawn as if made.
    WidgetMagic* pType = WidgetMagic::createWithEquip(uint32_t{1001});
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(pType->getPokerType(), 1001u);
    EXPECT_EQ(picture(pType, "ImageViewFrame"), "res/ColorFrame/FrameRed.png");

    WidgetMagic* pHeart = WidgetMagic::createWithHeart(int64_t{112});
    ASSERT_NE(pHeart, nullptr);
    EXPECT_EQ(picture(pHeart, "ImageViewIcon"), "res/PokerHeart/HeartFloor_0.png");
    // The update is accepted when the entry is a heart entry and the id is its own. The next two
    // calls each break one condition: another card's id, and the right id on a weapon entry.
    EXPECT_TRUE(pHeart->updateHeart(112));
    EXPECT_FALSE(pHeart->updateHeart(111));
    EXPECT_FALSE(pMade->updateHeart(111));
    EXPECT_TRUE(logs().contains("CHECKF(idPoker && m_idPoker == idPoker && E_POKER_MAGIC_Heart == m_ePokerMagicType)"));
    WidgetMagic* pHeartType = WidgetMagic::createWithHeart(uint32_t{1001});
    ASSERT_NE(pHeartType, nullptr);
    // Made from a type, the heart shows picture 3, while the card without heart progress above
    // shows picture 0.
    EXPECT_EQ(picture(pHeartType, "ImageViewIcon"), "res/PokerHeart/HeartFloor_3.png");
    EXPECT_EQ(WidgetMagic::createWithHeart(uint32_t{0}), nullptr);

    // A new entry starts unselected, and the flag changes through setSelect.
    EXPECT_FALSE(pHeart->isSelect());
    pHeart->setSelect(true);
    EXPECT_TRUE(pHeart->isSelect());
}

}  // namespace
