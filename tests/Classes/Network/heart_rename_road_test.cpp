// The heart tower screens and the rename pop-up after a login against the default script: the
// floors' states, a floor fought and won over the link, and the rename refused for each rule and
// accepted end to end.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "LoginWorld.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameDebug.h"
#include "Network/NetworkServe.h"
#include "Mgr/PokerHeartMgr.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Poker/LayerAlterUserName.h"
#include "SceneMain/Poker/LayerMyPoker.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/Poker/LayerPokerHeartFight.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "SceneMain/Strengthen/LayerPokerStrengthen.h"
#include "SceneMain/SceneMain.h"
#include "Global/UIHelper.h"
#include "ui/EditBox.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

using namespace testing_support;

namespace {

// Drives the tower and rename layers by calling their click handlers directly on a logged-in main
// scene. Their effects are read from three places: the scene's nodes and hints, the client's
// managers, and the messages the server received. Some tests write card, tower or money data
// straight into the managers to set up a case, while others let the server's answers change it.
// Whatever depends on an answer is awaited with runUntil; where nothing should be sent, a few
// frames are stepped and the sent messages are counted.
constexpr uint32_t kServerNow = 1907744400u;
// The default player's last card, out of the fight groups: type 3001.
constexpr int64_t kCard = 100001LL * 100 + 4;

class HeartRenameRoadTest : public LoginWorld {
protected:
    // Leaves each test on the main scene. The scene pointer can only be fetched after the login,
    // which is what brings that scene up.
    void SetUp() override {
        LoginWorld::SetUp();
        gameserver::DefaultPlayer player;
        player.fnNow = [this] { return m_unServerNow.load(); };
        ASSERT_TRUE(logInToMainScene("tia", player));
        m_pScene = Root::getInstance()->getSceneMain();
        ASSERT_TRUE(m_pScene);
    }
    // Returns the texts of the hints on the scene and removes their layers, so the next call
    // reports only hints raised since. Call it before an action to drop old hints and after it to
    // read the new ones.
    std::vector<std::string> takeHints() {
        std::vector<std::string> vecText = hints(m_pScene);
        // Walks a copy of the child list, because removeFromParent changes the scene's own list
        // during the loop.
        for (engine::Node* pChild : std::vector<engine::Node*>(m_pScene->getChildren()))
            if (dynamic_cast<LayerHint*>(pChild)) pChild->removeFromParent();
        return vecText;
    }
    // Expected hints are looked up by id, so the tests follow the text table and not its wording.
    static std::string text(int nId) { return ConstTableMgr::getInstance()->GetConfigText(nId); }
    static std::string bmText(engine::Node* pRow, const char* pszName) {
        auto* p = dynamic_cast<engine::ui::TextBMFont*>(UIHelper::seekNodeByName(pRow, pszName));
        return p ? p->getString() : "<none>";
    }
    // A missing node counts as not visible.
    static bool visible(engine::Node* pRow, const char* pszName) {
        engine::Node* p = UIHelper::seekNodeByName(pRow, pszName);
        return p && p->isVisible();
    }
    // A line of the GM console, as the home view sends it.
    static void console(const std::string& strLine) {
        CMsgGameDebug msg;
        ASSERT_TRUE(msg.CreateString(strLine.c_str()));
        ASSERT_TRUE(NetworkServe::getInstance()->sendMsg(msg));
    }
    // In these tests 0 is the normal button and any other value a greyed one. A missing image
    // gives -1, which is also non-zero.
    static int fightEffect(engine::Node* pRow) {
        auto* p = dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pRow, "ImageViewFight"));
        return p ? p->getColorEffect() : -1;
    }
    // Sets the weapon in the client's card data only; no message goes to the server. It is enough
    // to pass the check the tower makes before it opens the cost pop-up.
    void giveWeapon() {
        MSG_POKER_INFO info{};
        info.idPoker = kCard;
        info.sType = 3001;
        info.sLev = 5;
        info.sStar = 1;
        info.nWeapon = 1;
        ASSERT_TRUE(PokerMgr::getInstance()->updatePokerData(info));
    }

    // Atomic because the server's clock callback reads it, possibly on another thread.
    std::atomic<uint32_t> m_unServerNow{kServerNow};
    SceneMain* m_pScene = nullptr;
};

TEST_F(HeartRenameRoadTest, EachFloorShowsItsState) {
    // Floor 1 cleared with attribute type 2, value 150; floor 2 fought down to a quarter of its
    // boss's 5000; floor 3 never fought.
    ST_HEART_INFO stInfo{};
    stInfo.idPoker = kCard;
    // The first number is the boss's remaining life, the second the attribute as type * 1000 +
    // value: 2150 is type 2, value 150.
    stInfo.stFloor[0] = ST_HEART_FLOOR_INFO{0, 2150};
    // 1250 of 5000 life left gives the "25.00%" expected below. The attribute stays 0 because the
    // floor is not yet won.
    stInfo.stFloor[1] = ST_HEART_FLOOR_INFO{1250, 0};
    // Stored before the tower is created, so the rows have it to show from the start. Floor 3
    // keeps zeros in both fields yet must show full life; floor 1 also has life 0, but its
    // non-zero attribute marks it as cleared.
    PokerHeartMgr::getInstance()->AddHeartInfo(stInfo);
    LayerPokerHeartFight* pTower = LayerPokerHeartFight::createWithPoker(kCard);
    ASSERT_TRUE(pTower);
    m_pScene->addChild(pTower);
    const struct {
        int nFloor;
        bool bCleared;
        std::string strAttr, strLife;
        bool bGrey;
    } kCases[] = {{1, true, "150", "0.00%", false}, {2, false, "", "25.00%", false}, {3, false, "", "100.00%", true}};
    for (const auto& c : kCases) {
        // Floors are numbered from 1 here, while stFloor is indexed from 0.
        engine::Node* pRow = pTower->getFloorRow(c.nFloor);
        ASSERT_TRUE(pRow) << c.nFloor;
        EXPECT_EQ(visible(pRow, "TextNoneTip"), !c.bCleared) << c.nFloor;
        EXPECT_EQ(visible(pRow, "TextBMFontAttr"), c.bCleared) << c.nFloor;
        // The value is compared only on a cleared floor, as the label is hidden on the others.
        if (c.bCleared) {
            EXPECT_EQ(bmText(pRow, "TextBMFontAttr"), c.strAttr) << c.nFloor;
        }
        EXPECT_EQ(bmText(pRow, "TextBMFontBossLife"), c.strLife) << c.nFloor;
        // Floor 3 is grey because floor 2 still has life left; floor 2 is open because floor 1 is
        // cleared.
        EXPECT_EQ(fightEffect(pRow) != 0, c.bGrey) << c.nFloor;
    }
    // The detail page: floor 3 can grant "3 - 8".
    engine::Node* pDetail = UIHelper::seekNodeByName(pTower, "LayoutHeartDetail");
    ASSERT_TRUE(pDetail);
    pTower->updateHeartView("LayoutHeartDetail");
    EXPECT_TRUE(pDetail->isVisible());
    auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pDetail, "ListViewFloor"));
    ASSERT_TRUE(pList);
    ASSERT_EQ(pList->getItems().size(), 3u);
    EXPECT_EQ(bmText(pList->getItems()[2], "TextBMFontAttr"), "3 - 8");

    // Floor 3 does nothing; floor 2 wants the weapon first, then opens the cost pop-up.
    takeHints();
    pTower->clickFloorFight(3);
    // A greyed floor is silent: its click gives neither a hint nor a pop-up.
    EXPECT_TRUE(takeHints().empty());
    EXPECT_EQ(m_pScene->getChildByName("LayerPokerHeartCost"), nullptr);
    pTower->clickFloorFight(2);
    // Exactly one hint is expected, and a second one would fail the comparison too.
    EXPECT_EQ(takeHints(), std::vector<std::string>{text(179)});
    giveWeapon();
    pTower->clickFloorFight(2);
    EXPECT_TRUE(m_pScene->getChildByName("LayerPokerHeartCost"));
}

TEST_F(HeartRenameRoadTest, AFloorFoughtAndWonRefreshesTheTower) {
    giveWeapon();
    LayerPokerHeartFight* pTower = LayerPokerHeartFight::createWithPoker(kCard);
    ASSERT_TRUE(pTower);
    m_pScene->addChild(pTower);
    EXPECT_NE(fightEffect(pTower->getFloorRow(2)), 0) << "floor 2 waits for floor 1";
    pTower->clickFloorFight(1);
    auto* pCost = dynamic_cast<LayerPokerHeartCost*>(m_pScene->getChildByName("LayerPokerHeartCost"));
    ASSERT_TRUE(pCost);
    pCost->clickFight(nullptr);
    // The wait is in two steps: first the manager must hold the won floor, then the row must show
    // it, since the view may be redrawn in a later frame.
    ASSERT_TRUE(runUntil([] { return PokerHeartMgr::getInstance()->getHeartMaxFloor(kCard) == 1; }));
    ASSERT_TRUE(runUntil([&] { return visible(pTower->getFloorRow(1), "TextBMFontAttr"); }));
    EXPECT_EQ(bmText(pTower->getFloorRow(1), "TextBMFontAttr"), "10");
    EXPECT_EQ(fightEffect(pTower->getFloorRow(2)), 0) << "floor 2 opens";

    // A cost the player cannot pay: floor 3 asks for 10 of the premium currency, and there is none.
    MoneyMgr::getInstance()->updateMoneyData(998, 0, LoginMgr::getInstance()->getHeartbeat(), 0, 0);
    // Created directly, because a click on floor 3 does nothing while floor 2 is not cleared.
    LayerPokerHeartCost* pShort = LayerPokerHeartCost::createWithPokerHeart(kCard, 3);
    ASSERT_TRUE(pShort);
    m_pScene->addChild(pShort);
    // The fight on floor 1 may have sent such messages already, so the count is compared with this
    // one and not with zero.
    const size_t nSent = sent(5205, 3).size();
    pShort->clickFight(nullptr);
    // A few frames give a wrongly sent message the time to arrive before the count is read again.
    stepFrames(3);
    EXPECT_EQ(sent(5205, 3).size(), nSent);
    EXPECT_EQ(pShort->getParent(), m_pScene) << "it stays open";
}

TEST_F(HeartRenameRoadTest, TheConsoleMoneyLinePaysForTheWeaponThatOpensTheTower) {
    // A weapon needs a card strengthened past 19, 100M gold and 8 of three souls.
    ASSERT_TRUE(PokerMgr::getInstance()->getPoker(kCard));
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    // Shows that the gold is short at first, so the wait after the money line cannot succeed on
    // the starting balance.
    EXPECT_LT(pMoney->getMoney(501), 100000000);
    console("strengthen 20");
    // The card is looked up again on each pass, so no pointer is held while the server's answer
    // updates the card data.
    ASSERT_TRUE(runUntil([&] { return PokerMgr::getInstance()->getPoker(kCard)->GetMemoryDataAttr(POKER_ATTR_strengthen) == 20; }));
    console("money");
    // Gold and the soul 114 are awaited; 111 and 113 are read right after and must have arrived by
    // then.
    ASSERT_TRUE(runUntil([&] { return pMoney->getMoney(501) >= 100000000 && pMoney->getMoney(114) >= 8; }));
    EXPECT_GE(pMoney->getMoney(111), 8);
    EXPECT_GE(pMoney->getMoney(113), 8);

    LayerPokerStrengthen* pForge = LayerPokerStrengthen::createWithPoker(kCard, POKER_STRENGTHEN_TAB_make_weapon);
    ASSERT_TRUE(pForge);
    m_pScene->addChild(pForge);
    pForge->clickBtnMakeEquip();
    ASSERT_TRUE(runUntil([&] { return PokerMgr::getInstance()->getPoker(kCard)->GetMemoryDataAttr(POKER_ATTR_weapon) != 0; }));
    // The money line leaves exactly the price: 100000000 minus 100000000 is 0. The balance is read
    // without a further wait, so it must be updated no later than the weapon.
    EXPECT_EQ(pMoney->getMoney(501), 0);
    // The tower's first floor now opens its cost pop-up.
    LayerPokerHeartFight* pTower = LayerPokerHeartFight::createWithPoker(kCard);
    ASSERT_TRUE(pTower);
    m_pScene->addChild(pTower);
    takeHints();
    pTower->clickFloorFight(1);
    EXPECT_TRUE(m_pScene->getChildByName("LayerPokerHeartCost"));
    // No hint means the weapon check passed, this time with a weapon the server granted.
    EXPECT_EQ(takeHints(), std::vector<std::string>{});

    // A set amount of one money, and lines the server refuses.
    console("money 998 4321");
    ASSERT_TRUE(runUntil([&] { return pMoney->getMoney(998) == 4321; }));
    // In turn: no amount, an id that is not a number, a negative amount, and one argument too
    // many.
    for (const char* pszLine : {"money 998", "money x 5", "money 998 -1", "money 998 5 6"})
        console(pszLine);
    // A valid line after the refused ones shows that the console still answers. The link keeps
    // order, so once 7 appears the four lines before it have been handled.
    console("money 998 7");
    ASSERT_TRUE(runUntil([&] { return pMoney->getMoney(998) == 7; }));
}

TEST_F(HeartRenameRoadTest, ARenameIsRefusedByEachRuleAndAcceptedEndToEnd) {
    MoneyMgr::getInstance()->updateMoneyData(998, 5000, LoginMgr::getInstance()->getHeartbeat(), 0, 0);
    LayerAlterUserName* pRename = LayerAlterUserName::create();
    ASSERT_TRUE(pRename);
    m_pScene->addChild(pRename);
    auto* pEdit = dynamic_cast<engine::ui::EditBox*>(UIHelper::seekNodeByName(pRename, "editBoxName"));
    ASSERT_TRUE(pEdit);
    std::string strWide;  // eleven 3-byte characters: 33 bytes, within the field's 32 characters
    for (int i = 0; i < 11; ++i) strWide += "\xE5\x90\x8D";
    // nText is the id of the hint expected, and 0 stands for a hint whose text is not compared.
    // strAfter is what the field holds afterwards: only the filter rewrites it, so "xbadwordx"
    // keeps both x and gets seven stars for the seven letters between.
    const struct {
        const char* what;
        std::string strName;
        int64_t i64Gems;
        int nText;
        std::string strAfter;
    } kCases[] = {
        {"empty", "", 5000, 176, ""},
        {"the current name", "Hero", 5000, 77, "Hero"},
        {"32 bytes", std::string(32, 'a'), 5000, 76, std::string(32, 'a')},
        {"wide characters past 31 bytes", strWide, 5000, 76, strWide},
        {"a filtered word", "xbadwordx", 5000, 76, "x*******x"},
        {"too little currency", "Newname", 100, 0, "Newname"},
    };
    for (const auto& c : kCases) {
        // The balance is set anew for each case, so that money is the reason for refusal only in
        // the last one, with 100.
        MoneyMgr::getInstance()->updateMoneyData(998, c.i64Gems, LoginMgr::getInstance()->getHeartbeat(), 0, 0);
        takeHints();
        pEdit->setText(c.strName);
        pRename->clickOk(nullptr);
        const std::vector<std::string> vecHint = takeHints();
        if (c.nText)
            EXPECT_EQ(vecHint, std::vector<std::string>{text(c.nText)}) << c.what;
        else
            EXPECT_EQ(vecHint.size(), 1u) << c.what << ": the currency's own hint";
        EXPECT_EQ(pEdit->getText(), c.strAfter) << c.what;
        // A refused name must not leave the layer waiting, or the next case's click would be
        // ignored.
        EXPECT_FALSE(pRename->isWaiting()) << c.what;
    }
    // Checked once for the whole table: after some frames, none of the refused names has reached
    // the server.
    stepFrames(3);
    EXPECT_TRUE(sent(5122).empty());

    // The leader's page and the card list, with the leader selected, show the new name once it is taken.
    LayerPokerBook* pBook = LayerPokerBook::createWithPokerType(99, false);
    ASSERT_TRUE(pBook);
    m_pScene->addChild(pBook);
    LayerMyPoker* pList = LayerMyPoker::create();
    ASSERT_TRUE(pList);
    m_pScene->addChild(pList);
    Poker* pLeader = PokerMgr::getInstance()->getBossPoker();
    ASSERT_TRUE(pLeader);
    // The tiles are matched by this id, not by the card's address.
    const int64_t idLeader = pLeader->GetMemoryDataAttr(POKER_ATTR_id);
    // Searches depth first and returns the first tile with the leader's id, or null if there is
    // none. It is a std::function because a lambda held in an auto variable cannot call itself by
    // name.
    std::function<WidgetPoker*(engine::Node*)> tileOf = [&](engine::Node* pNode) -> WidgetPoker* {
        if (auto* pTile = dynamic_cast<WidgetPoker*>(pNode))
            if (pTile->getPokerID() == idLeader) return pTile;
        for (engine::Node* pChild : pNode->getChildren())
            if (WidgetPoker* pFound = tileOf(pChild)) return pFound;
        return nullptr;
    };
    WidgetPoker* pLeaderTile = tileOf(pList);
    ASSERT_TRUE(pLeaderTile);
    // The list's title shows the selected card, so the leader has to be selected for its new name
    // to be seen there.
    pList->selectPokerWidgetEvent(pLeaderTile);
    // The parent is looked up first, so a label of the same name elsewhere in the layer is not
    // read by mistake.
    auto textOf = [](engine::Node* pRoot, const char* pszParent, const char* pszName) {
        auto* pText = dynamic_cast<engine::ui::Text*>(
            UIHelper::seekNodeByName(UIHelper::seekNodeByName(pRoot, pszParent), pszName));
        return pText ? pText->getString() : std::string("<none>");
    };

    // 31 bytes are sent once, however often OK is pressed while the answer is awaited.
    MoneyMgr::getInstance()->updateMoneyData(998, 5000, LoginMgr::getInstance()->getHeartbeat(), 0, 0);
    // The longest name allowed: 31 bytes pass where the 32 in the table were refused.
    const std::string strName(31, 'n');
    pEdit->setText(strName);
    pRename->clickOk(nullptr);
    // Pressed again before any frame has run, so the first request is still unanswered.
    pRename->clickOk(nullptr);
    // Any change from "Hero" ends the wait; the exact name is compared afterwards.
    ASSERT_TRUE(runUntil([] { return LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName) != "Hero"; }));
    ASSERT_EQ(sent(5122).size(), 1u);
    // The name starts at byte 4 of the body in a field of 32 bytes, which holds 31 bytes and a
    // terminating zero.
    EXPECT_EQ(textAt(sent(5122)[0].body, 4, 32), strName);
    EXPECT_EQ(LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName), strName);
    EXPECT_EQ(takeHints(), std::vector<std::string>{text(194)});
    // Gives the layer time to close and the other two to redraw. pRename and pEdit must not be
    // used after this, since their layer has left the scene.
    stepFrames(30);
    EXPECT_EQ(m_pScene->getChildByName("LayerAlterUserName"), nullptr) << "the answer closes it";
    // Both layers were built while the old name was in use, so they must have been refreshed, not
    // created with the new one.
    EXPECT_EQ(textOf(pBook, "LayoutDetail", "TextTitleName"), strName);
    EXPECT_EQ(textOf(pList, "LayoutTitle", "TextName"), strName);
}

}  // namespace
