// The card screens walked by taps against the scripted game server: the card tab's hub, the
// catalogue, a type's page and its recall, which the server answers with a new card, one book
// less and the chips taken; and my cards, a card's page and its growth buttons.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Network/LoginWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Poker/MsgGamePokerOpt.h"
#include "Root.h"
#include "SceneMain/Poker/LayerMyPoker.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/Poker/LayerPokerBookList.h"
#include "SceneMain/Poker/LayerPokerRecall.h"
#include "SceneMain/Poker/WidgetPokerType.h"
#include "SceneMain/SceneMain.h"
#include "ui/UI.h"

namespace {

// These tests drive the card screens only through the main scene, so openHub has to succeed before
// the other helpers are of use. It stores the scene in m_pMain, find and layer look for nodes
// beneath it, and tapNamed taps what they return and then runs frames so the next screen can open.
// Answers from the scripted server arrive later than the tap, so the tests wait for them with
// runUntil and compare with values read before the request.
class PokerBookRoadTest : public testing_support::LoginWorld {
protected:
    // Logs in and taps the card tab of the main bar: the hub.
    engine::Node* openHub() {
        m_pMain = logInToMainScene("catalogue");
        EXPECT_NE(m_pMain, nullptr);
        if (!m_pMain) return nullptr;
        USERMMASKSTRUCT stMask{1, 10003, 0xFFFFFFFFu, 1};  // every feature open
        EXPECT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
        // A guide is closed before the frames run, again right before the tap and again after it,
        // so none is left over from any of these stages when the hub is looked up.
        GuideMgr::getInstance()->closeGuide(0);
        stepFrames(30);
        Root::getInstance()->setCanTouch(true);
        GuideMgr::getInstance()->closeGuide(0);
        stepFrames(1);
        // Names such as ImageView are too common to seek from the root, so the path narrows the
        // search to LayoutPoker first.
        tapNamed(find({"LayerMain", "LayoutCtrl", "LayoutPoker", "ImageView"}));
        GuideMgr::getInstance()->closeGuide(0);
        stepFrames(5);
        return UIHelper::seekNodeByName(m_pMain, "LayerPokerView");
    }
    // Each name is sought beneath the match of the one before. Once a step finds nothing the
    // result stays null to the end, and an empty path gives the main scene itself.
    engine::Node* find(std::initializer_list<const char*> path) const {
        engine::Node* pNode = m_pMain;
        for (const char* pszName : path) pNode = pNode ? UIHelper::seekNodeByName(pNode, pszName) : nullptr;
        return pNode;
    }
    // A missing node is recorded as a failure without stopping the test, so callers follow up with
    // an ASSERT on the screen they expected.
    void tapNamed(engine::Node* pNode) {
        EXPECT_NE(pNode, nullptr);
        if (pNode) testing_support::tap(pNode);
        stepFrames(20);
    }
    // Only direct children of the main scene are considered, and the result is null when the name
    // is absent or belongs to another class. A non-null result therefore also shows where the
    // screen was attached.
    template <class T>
    T* layer(const std::string& strName) const {
        return dynamic_cast<T*>(m_pMain->getChildByName(strName));
    }

    // Null until openHub has logged in; layer reads it without a check.
    SceneMain* m_pMain = nullptr;
};

TEST_F(PokerBookRoadTest, FromTheHubThroughTheCatalogueToARecallTheServerAnswers) {
    engine::Node* pHub = openHub();
    ASSERT_NE(pHub, nullptr);
    tapNamed(UIHelper::seekNodeByName(pHub, "ImageViewBookBg"));
    auto* pList = layer<LayerPokerBookList>("LayerPokerBookList");
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(PokerMgr::getInstance()->getBookCount(1001), 2) << "the role's books came with the login";
    // The tab buttons each hold an ImageViewText, so the button is found first and the text within
    // it.
    tapNamed(UIHelper::seekNodeByName(UIHelper::seekNodeByName(pList, "LayoutColor1Btn"), "ImageViewText"));
    ASSERT_EQ(pList->getTab(), POKER_BOOK_TAB_white);
    WidgetPokerType* pTile = PokerMgr::getInstance()->getWidgetPokerType(1001);
    ASSERT_NE(pTile, nullptr);
    EXPECT_EQ(pTile->getCount(), 2);
    tapNamed(pTile);
    auto* pBook = layer<LayerPokerBook>("LayerPokerBook");
    ASSERT_NE(pBook, nullptr);
    EXPECT_EQ(pBook->getPokerType(), 1001u);

    tapNamed(UIHelper::seekNodeByName(pBook, "ImageViewRecallBg"));
    auto* pRecall = layer<LayerPokerRecall>("LayerPokerRecall");
    ASSERT_NE(pRecall, nullptr);
    // Taken before the first request; the later checks count from these two values, up to nCards +
    // 3.
    const int nCards = PokerMgr::getInstance()->getPokerCount();
    const int64_t i64Chips = MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_poker_chip);
    ASSERT_GE(i64Chips, LayerPokerRecall::getRecallPrice(1001)) << "the role can pay a recall";
    tapNamed(UIHelper::seekNodeByName(pRecall, "ImageViewOK"));
    // The new card is the sign that the answer has arrived. The books and chips are read straight
    // after it with no further wait, so they must have changed by then too.
    ASSERT_TRUE(runUntil([&] { return PokerMgr::getInstance()->getPokerCount() == nCards + 1; }));
    EXPECT_EQ(PokerMgr::getInstance()->getBookCount(1001), 1);
    EXPECT_EQ(MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_poker_chip), i64Chips - 1000);
    std::vector<int64_t> vecFootman;
    PokerMgr::getInstance()->queryPokerVectorByType(vecFootman, 1001);
    EXPECT_EQ(vecFootman.size(), 2u) << "the Footman the role had and the recalled one";
    EXPECT_EQ(layer<LayerPokerRecall>("LayerPokerRecall"), pRecall) << "the pop-up stays open";
    // The manager already has the new numbers, but the labels follow later, so the clock moves on
    // and frames run before they are read.
    advance(500);
    stepFrames(2);
    auto* pBookNum = dynamic_cast<engine::ui::TextBMFont*>(UIHelper::seekNodeByName(pRecall, "TextBMFontBookNum"));
    ASSERT_NE(pBookNum, nullptr);
    EXPECT_EQ(pBookNum->getString(), "1/1");
    // This label shows books despite its name: 2 held less the 1 spent gives "1".
    auto* pPageBooks = dynamic_cast<engine::ui::TextBMFont*>(UIHelper::seekNodeByName(pBook, "TextBMFontChipNum"));
    ASSERT_NE(pPageBooks, nullptr);
    EXPECT_EQ(pPageBooks->getString(), "1");

    // A newer type is made from chips alone.
    pRecall->removeFromParentAndCleanup(true);
    // Built directly instead of reached by taps, then added to the main scene so that it can be
    // tapped like the others.
    LayerPokerRecall* pCreate = LayerPokerRecall::createWithPokerType(5001);
    ASSERT_NE(pCreate, nullptr);
    m_pMain->addChild(pCreate);
    stepFrames(20);
    tapNamed(UIHelper::seekNodeByName(pCreate, "ImageViewCreate"));
    ASSERT_TRUE(runUntil([&] { return PokerMgr::getInstance()->getPokerCount() == nCards + 2; }));
    EXPECT_EQ(MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_poker_chip),
              i64Chips - 1000 - LayerPokerRecall::getCreatePrice(5001));

    // A recall naming a type past the card record's range is refused, not taken for the type its
    // low bits spell; the creation sent after it shows when it has been answered.
    CMsgGamePokerOpt msgBad;
    // The type is 4294968297, which cut to 32 bits is 1001. Taken for that, it would use up the
    // last book and add a Footman.
    ASSERT_TRUE(msgBad.CreatePokerOpt(MSG_POKER_OPT_ACTION_recall, 0, (int64_t{1} << 32) + 1001));
    // Both messages skip the screens, so no check made there can hold the bad one back. Their
    // order matters: the creation has to follow the recall to show that the recall was dealt with.
    NetworkServe::getInstance()->sendMsg(msgBad);
    CMsgGamePokerOpt msgCreate;
    ASSERT_TRUE(msgCreate.CreatePokerOpt(MSG_POKER_OPT_ACTION_create, 5001, 5001));
    NetworkServe::getInstance()->sendMsg(msgCreate);
    ASSERT_TRUE(runUntil([&] { return PokerMgr::getInstance()->getPokerCount() == nCards + 3; }));
    // If both requests had been granted, a fourth card would follow; these frames give it time to
    // show up before the count is checked again.
    stepFrames(5);
    EXPECT_EQ(PokerMgr::getInstance()->getPokerCount(), nCards + 3);
    EXPECT_EQ(PokerMgr::getInstance()->getBookCount(1001), 1);
    EXPECT_TRUE(server().errors().empty());
}

TEST_F(PokerBookRoadTest, FromMyCardsToACardsPagesAndItsGrowthButtons) {
    engine::Node* pHub = openHub();
    ASSERT_NE(pHub, nullptr);
    tapNamed(UIHelper::seekNodeByName(pHub, "ImageViewMyPokerBg"));
    auto* pMine = layer<LayerMyPoker>("LayerMyPoker");
    ASSERT_NE(pMine, nullptr);
    // Nothing has been tapped in the list yet, so the screen must have selected a card by itself
    // on opening.
    const int64_t idPoker = pMine->getSelectPokerID();
    ASSERT_NE(idPoker, 0);
    tapNamed(UIHelper::seekNodeByName(UIHelper::seekNodeByName(pMine, "LayoutTitle"), "ImageViewBook"));
    auto* pBook = layer<LayerPokerBook>("LayerPokerBook");
    ASSERT_NE(pBook, nullptr);
    EXPECT_EQ(static_cast<int64_t>(pBook->getPokerType()),
              PokerMgr::getInstance()->getPoker(idPoker)->GetMemoryDataAttr(POKER_ATTR_type));
    // The page is taken away so that the next taps reach the card list.
    pBook->removeFromParentAndCleanup(true);

    struct Case {
        const char* button;
        const char* opens;
    };
    const Case kCases[] = {{"ImageViewBtnStrengthen", "LayerPokerStrengthen"}, {"ImageViewBtnUpStar", "LayerPokerUpStar"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        // Each round starts by opening the card's page afresh, as the round before has removed it.
        tapNamed(UIHelper::seekNodeByName(UIHelper::seekNodeByName(pMine, "LayoutDetail"), "ImageViewInfo"));
        engine::Node* pInfo = m_pMain->getChildByName("LayerPokerHeadInfo");
        ASSERT_NE(pInfo, nullptr);
        tapNamed(UIHelper::seekNodeByName(pInfo, c.button));
        engine::Node* pOpened = m_pMain->getChildByName(c.opens);
        ASSERT_NE(pOpened, nullptr);
        pOpened->removeFromParentAndCleanup(true);
        // The check covers both outcomes: the button may have closed the card's page or left it
        // open beneath the new one.
        if (engine::Node* pStill = m_pMain->getChildByName("LayerPokerHeadInfo")) pStill->removeFromParentAndCleanup(true);
        stepFrames(2);
    }
    // A level-up goes to the server from the card's page.
    tapNamed(UIHelper::seekNodeByName(UIHelper::seekNodeByName(pMine, "LayoutDetail"), "ImageViewInfo"));
    engine::Node* pInfo = m_pMain->getChildByName("LayerPokerHeadInfo");
    ASSERT_NE(pInfo, nullptr);
    const int64_t i64Level = PokerMgr::getInstance()->getPoker(idPoker)->GetMemoryDataAttr(POKER_ATTR_level);
    tapNamed(UIHelper::seekNodeByName(pInfo, "ImageViewBtnLevUp"));
    // The card is looked up by id on each poll, so no pointer is held while the server's answer is
    // applied.
    EXPECT_TRUE(runUntil([&] {
        return PokerMgr::getInstance()->getPoker(idPoker)->GetMemoryDataAttr(POKER_ATTR_level) == i64Level + 1;
    }));
}

}  // namespace
