// The card list base on a small list screen of its own: selection kept by card id across
// rebuilds, the detail panel of ordinary and leader cards, the explanations and their attribute
// lines, the combination-skill tip and the panel's pop-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Mgr/PokerWorld.h"
#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Poker/LayerMyPoker.h"
#include "SceneMain/Poker/LayerPokerBase.h"
#include "SceneMain/Poker/LayerPokerChange.h"
#include "SceneMain/Poker/LayerPopPokerUpLevSort.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/Poker/WidgetMagic.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "Root.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Tip/NodeTipTogetherDetail.h"
#include "SceneMain/WidgetGoods.h"
#include "layout/LayoutReader.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "ui/UI.h"

namespace {

using testing_support::PokerWorld;

// A list of every card in an order the test chooses, on the card list layout.
class ProbePokerList : public LayerPokerBase {
public:
    using engine::Layer::init;
    // Runs the plain Layer set-up and then builds the card list layout itself. The layout has to
    // be loaded before refreshPokerList, which finds the scroll view inside it, and m_vecOrder
    // must be filled before init is called, because the first tiles are made here.
    bool init() override {
        CHECKF(Layer::init());
        setName("ProbePokerList");
        setCascadeOpacityEnabled(true);
        m_idShowMagicType = 0;
        m_pCsbWidget = engine::CSLoader::createNode("LayerMyPoker.csb");
        CHECKF(m_pCsbWidget);
        addChild(m_pCsbWidget);
        CHECKF(this->setBaseListener());
        refreshPokerList();
        return true;
    }
    int getShowFightGroup() const override { return 1; }
    // Searches the layout anew on each call and gives the node that holds the tiles. The tests
    // cast it to a scroll view and walk its children to reach the cards.
    engine::Node* getPokerListLayout() const override {
        return UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewPoker");
    }
    void refreshPokerList() override {
        // Read before the grid is prepared, so that the selection survives the rebuild as a card
        // id and not as a pointer to an old tile.
        const int64_t idRemembered = getSelectPokerID();
        auto* pScroll = dynamic_cast<engine::ui::ScrollView*>(getPokerListLayout());
        prepareGrid(pScroll, m_vecOrder.size());
        // Each new tile is handed over together with the remembered id. With card 2 remembered and
        // the order {3, 2, 1}, the second tile is selected again; with {3, 1} no tile matches and
        // the selection ends at 0. With 0 remembered, the first tile is taken.
        for (int64_t idPoker : m_vecOrder)
            addPokerTile(WidgetPoker::createWithPokerID(idPoker, POKER_SORT_TYPE_level, 1), idRemembered);
    }
    // Card ids in the order their tiles are to stand. A test sets it before init, and changes it
    // before calling refreshPokerList to get another order.
    std::vector<int64_t> m_vecOrder;
};

class PokerBaseTest : public PokerWorld {
protected:
    ProbePokerList* open(const std::vector<int64_t>& vecOrder) {
        SceneMain* pScene = runMainScene();
        // Made with new and not through a create function, because the order must be set between
        // construction and init, which already builds the tiles.
        auto* pList = new ProbePokerList();
        pList->m_vecOrder = vecOrder;
        if (!pList->init()) {
            // The list has not been given to the autorelease pool at this point, so it is deleted
            // by hand. Once autorelease has been called, a delete would free it twice.
            delete pList;
            ADD_FAILURE() << "the list did not set up";
            return nullptr;
        }
        // From here the pool releases the reference that new gave, so the list has to be added to
        // the scene before frames are stepped; the scene then keeps it alive.
        pList->autorelease();
        pScene->addChild(pList);
        stepFrames(20);
        return pList;
    }
    static std::string text(engine::Node* pRoot, const std::string& strParent, const std::string& strName) {
        // The same node name may occur in several blocks of the layout, so the search can be
        // narrowed to one parent. An empty parent name searches from the root itself.
        engine::Node* pParent = strParent.empty() ? pRoot : UIHelper::seekNodeByName(pRoot, strParent);
        engine::Node* pNode = pParent ? UIHelper::seekNodeByName(pParent, strName) : nullptr;
        if (auto* pText = dynamic_cast<engine::ui::Text*>(pNode)) return pText->getString();
        if (auto* pBm = dynamic_cast<engine::ui::TextBMFont*>(pNode)) return pBm->getString();
        // Names the node that was not found, or that is no kind of text, so a failed comparison
        // tells what to look for.
        return "<no " + strName + ">";
    }
    // A missing node counts as not shown, so a false answer alone does not prove that the node
    // exists.
    static bool shown(engine::Node* pRoot, const std::string& strName) {
        engine::Node* pNode = UIHelper::seekNodeByName(pRoot, strName);
        return pNode && pNode->isVisible();
    }
    // Lists the kinds of the entries from first to last. Items that are no WidgetMagic are
    // skipped, and a missing list gives an empty vector just as an empty one does.
    static std::vector<int> entryKinds(engine::Node* pList) {
        std::vector<int> vecKind;
        auto* pMagic = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pList, "ListViewMagic"));
        if (!pMagic) return vecKind;
        for (engine::ui::Widget* pItem : pMagic->getItems())
            if (auto* pEntry = dynamic_cast<WidgetMagic*>(pItem)) vecKind.push_back(pEntry->getPokerMagicType());
        return vecKind;
    }
    // A row of a sample table as shipped.
    static std::string sampleRow(const std::string& strTable, const std::string& strKey) {
        std::ifstream in(std::string(CORVELLINE_RESOURCES_DIR) + "/config/" + strTable);
        std::string strLine;
        // The comma belongs to the compared text, so key "5" finds the row starting "5," but not
        // one starting "50,". Only the start of a line counts, never a match further in.
        while (std::getline(in, strLine))
            if (strLine.rfind(strKey + ",", 0) == 0) return strLine;
        ADD_FAILURE() << strTable << " has no row " << strKey;
        return strLine;
    }
    // The skill row with its five passive attributes (columns 8..12) replaced.
    static std::string withPassives(const std::string& strRow, const std::vector<int>& vecValue) {
        // The row is cut at each comma and joined again, which fits rows without quoted commas.
        // Cells beyond the replaced ones go back unchanged.
        std::vector<std::string> vecCell;
        std::stringstream ss(strRow);
        std::string strCell;
        while (std::getline(ss, strCell, ',')) vecCell.push_back(strCell);
        // Columns count from 0, so five values land in the ninth to thirteenth cells: {10, -20,
        // 30, 0, 0} puts 10 in cell 8 and -20 in cell 9. A row that is too short is filled as far
        // as it goes and not extended.
        for (size_t i = 0; i < vecValue.size() && 8 + i < vecCell.size(); ++i) vecCell[8 + i] = std::to_string(vecValue[i]);
        std::string strOut;
        for (size_t i = 0; i < vecCell.size(); ++i) strOut += (i ? "," : "") + vecCell[i];
        return strOut;
    }
    // Finds a card's tile among the direct children of the scroll view, or gives null. Ask again
    // after refreshPokerList, which makes new tiles, instead of keeping the pointer.
    static WidgetPoker* tile(ProbePokerList* pList, int64_t idPoker) {
        for (engine::Node* pChild : dynamic_cast<engine::ui::ScrollView*>(pList->getPokerListLayout())->getChildren())
            if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild); pTile && pTile->getPokerID() == idPoker) return pTile;
        return nullptr;
    }
};

TEST_F(PokerBaseTest, SelectionFollowsTheCardAcrossRebuildsAndTheFirstTileWithoutOne) {
    for (const MSG_POKER_INFO& info : {card(1, 1001, 3, 1), card(2, 2001, 7, 2), card(3, 3001, 9, 3)}) add(info);
    ProbePokerList* pList = open({1, 2, 3});
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->getSelectPokerID(), 1) << "nothing selected before: the first tile";
    EXPECT_EQ(text(pList, "LayoutTitle", "TextName"), "Footman");

    // Calls the selection handler directly with the tile of card 2, so the panel has to change
    // from the Footman to the Ranger and its level 7.
    pList->selectPokerWidgetEvent(tile(pList, 2));
    EXPECT_EQ(text(pList, "LayoutTitle", "TextName"), "Ranger");
    EXPECT_EQ(text(pList, "ImageViewInfo", "TextBMFontUpLev"), "7");

    // Another order: the same card stays selected, wherever its tile now stands.
    pList->m_vecOrder = {3, 2, 1};
    pList->refreshPokerList();
    EXPECT_EQ(pList->getSelectPokerID(), 2);
    // The selected id alone would not show a second highlighted tile, so the tiles themselves are
    // counted as well.
    int nSelected = 0;
    for (engine::Node* pChild : dynamic_cast<engine::ui::ScrollView*>(pList->getPokerListLayout())->getChildren())
        if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild); pTile && pTile->isSelected()) ++nSelected;
    EXPECT_EQ(nSelected, 1);

    // The selected card gone: nothing selected, the panel as it was.
    pList->m_vecOrder = {3, 1};
    pList->refreshPokerList();
    EXPECT_EQ(pList->getSelectPokerID(), 0);
    // Losing the selected card changes the selection but not the panel: the Ranger's name stays
    // until clearPokerDetail is called.
    EXPECT_EQ(text(pList, "LayoutTitle", "TextName"), "Ranger");

    // An emptied panel shows placeholders and zero counters, not blank texts, and its list of
    // skill entries is empty.
    pList->clearPokerDetail();
    EXPECT_EQ(text(pList, "LayoutTitle", "TextName"), "???");
    EXPECT_EQ(text(pList, "ImageViewInfo", "TextBMFontUpStar"), "0/5");
    EXPECT_EQ(text(pList, "ImageViewInfo", "TextBMFontUpStrengthen"), "0/50");
    EXPECT_TRUE(entryKinds(pList).empty());
}

TEST_F(PokerBaseTest, ACardUpdateRedrawsItsTileAndThePanelOfTheSelectedCard) {
    add(card(1, 1001, 3, 1));
    add(card(2, 2001, 4, 1));
    ProbePokerList* pList = open({1, 2});
    ASSERT_NE(pList, nullptr);
    // Adding a card with an id already in use stands for an update from the server: level 3
    // becomes 8. The screen is then told by refreshPokerData, with no rebuild of the list.
    add(card(1, 1001, 8, 1));
    pList->refreshPokerData(1);
    EXPECT_EQ(text(pList, "ImageViewInfo", "TextBMFontUpLev"), "8");
    add(card(2, 2001, 6, 1));
    pList->refreshPokerData(2);
    // The panel belongs to card 1, so an update of card 2 must leave its 8 alone. The new level 6
    // shows only in the caption of card 2's own tile.
    EXPECT_EQ(text(pList, "ImageViewInfo", "TextBMFontUpLev"), "8") << "not the selected card";
    auto* pCaption = dynamic_cast<engine::ui::TextBMFont*>(UIHelper::seekNodeByName(tile(pList, 2), "TextBMFontDetail"));
    ASSERT_NE(pCaption, nullptr);
    EXPECT_EQ(pCaption->getString(), "Lv 6");
}

TEST_F(PokerBaseTest, TheLeaderCardShowsTheNameItsWeaponAndNoSkillRow) {
    // The user name is set before the list opens, because the leader card shows this name instead
    // of one from its card type.
    LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserName, "Ann");
    MSG_POKER_INFO leader = card(9, 99, 10, 1);
    leader.sStrengthen = 3;
    add(leader);
    ProbePokerList* pList = open({9});
    ASSERT_NE(pList, nullptr);
    Poker* pLeader = PokerMgr::getInstance()->getPoker(9);
    ASSERT_NE(pLeader, nullptr);
    EXPECT_EQ(text(pList, "LayoutTitle", "TextName"), "Ann");
    EXPECT_EQ(text(pList, "ImageViewInfo", "TextBMFontUpStrengthen"), "3/10");
    // The leader swaps blocks with ordinary cards: the row of skill entries is hidden and the
    // weapon block takes its place.
    EXPECT_FALSE(shown(pList, "ListViewMagic"));
    EXPECT_TRUE(shown(pList, "LayoutBossEquip"));
    engine::Node* pNodeMagic = UIHelper::seekNodeByName(pList, "NodeMagic");
    auto* pIcon = dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pNodeMagic, "ImageViewIcon"));
    ASSERT_NE(pIcon, nullptr);
    EXPECT_TRUE(pIcon->isTouchEnabled());
    // The empty name and the empty frame picture are expected only when no weapon is worn, so they
    // are compared under that condition; the checks above hold either way.
    if (pLeader->getBossNowWeapon() == 0) {
        EXPECT_EQ(text(pList, "LayoutBossEquip", "TextBossWeaponName"), "");
        EXPECT_EQ(pIcon->getRenderFile(), "res/ColorFrame/MagicFrameBg.png");
    }
}

TEST_F(PokerBaseTest, TopStarDecidesTheBreakthroughAndGrowFruitEntries) {
    // Two card types that differ in id and top star only, 4 and 5. Any difference between the two
    // panels must therefore come from the top star.
    installTables({{"poker_type.csv", typeRow(7004, 3, 4, 1000, 900, 0) + typeRow(7005, 3, 5, 1000, 900, 0)}});
    add(card(1, 7004, 3, 3));
    add(card(2, 7005, 3, 3));
    ProbePokerList* pList = open({1, 2});
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(entryKinds(pList).empty()) << "top star 4: neither entry";
    pList->selectPokerWidgetEvent(tile(pList, 2));
    EXPECT_EQ(entryKinds(pList), (std::vector<int>{E_POKER_MAGIC_Breakthough, E_POKER_MAGIC_GrowFruit}));
    // Having the entry is not enough to use it: card 2 has the right top star but stands at star
    // 3. The call must open nothing and leave the shown skill at 0.
    pList->showGrowFruit(2);
    EXPECT_FALSE(shown(pList, "ImageViewUpGrow")) << "a card of star 3 cannot eat yet";
    EXPECT_EQ(pList->getShowMagicType(), 0u);
}

TEST_F(PokerBaseTest, SkillExplanationsTheirPrefixesAndAttributeLines) {
    add(card(1, 1001, 3, 1));
    ProbePokerList* pList = open({1});
    ASSERT_NE(pList, nullptr);
    engine::Node* pDetail = UIHelper::seekNodeByName(pList, "LayoutMagicDetail");
    ASSERT_NE(pDetail, nullptr);
    // Footman: its skill 101 first, then the combination 201.
    EXPECT_EQ(entryKinds(pList), (std::vector<int>{E_POKER_MAGIC_Magic, E_POKER_MAGIC_Magic}));
    // The explanation starts with a prefix that depends on the kind of skill: text 93 for the
    // card's own skill, text 94 for a combination. The first entry is explained without a tap.
    EXPECT_EQ(text(pList, "LayoutMagicDetail", "TextMagicName"), configText(93) + "Footman strike");

    pList->showMagic(201);
    EXPECT_EQ(text(pList, "LayoutMagicDetail", "TextMagicName"), configText(94) + "Crossfire");
    EXPECT_TRUE(shown(pDetail, "TextTogetherDetail"));
    EXPECT_EQ(pList->getShowMagicType(), 201u);

    // A leader's weapon skill has no prefix; its attribute line stands under the text.
    pList->showMagic(3);
    EXPECT_EQ(text(pList, "LayoutMagicDetail", "TextMagicName"), "Weapon skill 3");
    EXPECT_FALSE(shown(pDetail, "TextTogetherDetail"));
    EXPECT_TRUE(shown(pList, "LayoutEquipAttr"));

    // Three lines side by side; the next explanation takes the copies away.
    installTables({}, {{"magic_type.csv", {{"5", withPassives(sampleRow("magic_type.csv", "5"), {10, -20, 30, 0, 0})}}}});
    // Skill 5 gets three attributes that are not zero, so three lines are due. The first uses the
    // template already in the layout and the other two are copies, which is why two tagged nodes
    // are counted.
    pList->showMagic(5);
    std::vector<engine::Node*> vecCopy;
    for (engine::Node* pChild : pDetail->getChildren())
        if (pChild->getTag() == WidgetGoods::kTipTag) vecCopy.push_back(pChild);
    ASSERT_EQ(vecCopy.size(), 2u);
    engine::Node* pTemplate = UIHelper::seekNodeByName(pList, "LayoutEquipAttr");
    const float w = pTemplate->getContentSize().width;
    // The copies stand one and two template widths to the right of the template, in the order of
    // the attribute values.
    EXPECT_FLOAT_EQ(vecCopy[0]->getPositionX(), pTemplate->getPositionX() + w);
    EXPECT_FLOAT_EQ(vecCopy[1]->getPositionX(), pTemplate->getPositionX() + 2 * w);
    // The first copy carries the second value, -20. Its sign and its amount are separate texts,
    // "-" and "20".
    EXPECT_EQ(text(vecCopy[0], "", "TextBMFontAttrLine"), "-");
    EXPECT_EQ(text(vecCopy[0], "", "TextBMFontAttr"), "20");
    // Skill 0 shows the general text 88. Every tagged copy must be gone afterwards, or the lines
    // of skill 5 would stay under another explanation.
    pList->showMagic(0);
    EXPECT_EQ(text(pList, "LayoutMagicDetail", "TextMagicName"), configText(88));
    for (engine::Node* pChild : pDetail->getChildren()) EXPECT_NE(pChild->getTag(), WidgetGoods::kTipTag);
}

TEST_F(PokerBaseTest, HoldingTheDetailAreaShowsTheRequirementTipOnlyForACombination) {
    add(card(1, 1001, 3, 1));
    ProbePokerList* pList = open({1});
    ASSERT_NE(pList, nullptr);
    engine::Node* pArea = UIHelper::seekNodeByName(pList, "ImageViewBg1");
    ASSERT_NE(pArea, nullptr);
    // Counts only direct children of the list that carry the tip tag. The attribute line copies
    // use the same tag but sit deeper, in the detail block, so they do not disturb the count.
    auto countTips = [&] {
        int n = 0;
        for (engine::Node* pChild : pList->getChildren())
            if (pChild->getTag() == WidgetGoods::kTipTag) ++n;
        return n;
    };
    // Press and release are sent one by one, since the tip is to be seen while the finger is down;
    // a whole tap would be over before anything could be counted.
    engine::EventDispatcher* pDispatcher = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 at = testing_support::worldCenter(pArea);
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
    stepFrames(3);
    EXPECT_EQ(countTips(), 0) << "skill 101 is no combination";
    // The first touch is ended before the next one starts, so the second press with the same touch
    // id begins a new hold.
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at);

    pList->showMagic(201);
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
    stepFrames(3);
    ASSERT_EQ(countTips(), 1);
    auto* pTip = dynamic_cast<NodeTipTogetherDetail*>(pList->getChildByTag(WidgetGoods::kTipTag));
    ASSERT_NE(pTip, nullptr);
    EXPECT_FLOAT_EQ(pTip->getPositionX(), 540);
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at);
    // Letting go must take the tip away again, within a single frame.
    stepFrames(1);
    EXPECT_EQ(countTips(), 0);
}

TEST_F(PokerBaseTest, ThePanelOpensTheCardPageAndTheHeartTowerNeedsAWeapon) {
    add(card(1, 4001, 3, 1));
    ProbePokerList* pList = open({1});
    ASSERT_NE(pList, nullptr);
    SceneMain* pScene = Root::getInstance()->getSceneMain();
    // For this card type the heart entry stands last, behind its other entries.
    EXPECT_EQ(entryKinds(pList).back(), E_POKER_MAGIC_Heart);
    pList->clickPokerName(nullptr);
    // The card page opens in the scene, beside the list and not inside it, and shows the page of
    // the card's type, not of the single card's id.
    auto* pBook = dynamic_cast<LayerPokerBook*>(pScene->getChildByName("LayerPokerBook"));
    ASSERT_NE(pBook, nullptr);
    EXPECT_EQ(pBook->getPokerType(), 4001u);

    // Earlier hints are dropped, so the refusal must be the only one left. The missing layer below
    // then shows that the refusal also stopped the opening.
    takeHints();
    pList->clickEnterHeart(nullptr);
    EXPECT_EQ(takeHints(), std::vector<std::string>{configText(179)});
    EXPECT_EQ(pScene->getChildByName("LayerPokerHeartFight"), nullptr);
}

// --- the card list and its sort pop-up -----------------------------------------------------------

TEST_F(PokerBaseTest, TheCardListSortsByThePopUpsChoiceAndKeepsTheSelectedCard) {
    // The levels 3, 9 and 6 are neither rising nor falling in the order added, so the order by
    // level seen later cannot come about by chance.
    for (const MSG_POKER_INFO& info : {card(1, 1001, 3, 1), card(2, 2001, 9, 1), card(3, 3001, 6, 1)}) add(info);
    SceneMain* pScene = runMainScene();
    LayerMyPoker* pList = LayerMyPoker::create();
    ASSERT_NE(pList, nullptr);
    pScene->addChild(pList);
    stepFrames(20);
    EXPECT_EQ(text(pList, "", "TextPokerNumber"),
              std::to_string(PokerMgr::getInstance()->getPokerCount()) + "/" +
                  std::to_string(PokerMgr::getInstance()->getPokerCountMax()));
    // Remembered before the order changes; the test does not assume which card comes first in the
    // starting order.
    const int64_t idFirst = pList->getSelectPokerID();
    EXPECT_NE(idFirst, 0);

    testing_support::tap(UIHelper::seekNodeByName(pList, "ImageViewSortBtn"));
    stepFrames(20);
    auto* pSort = dynamic_cast<LayerPopPokerSort*>(pScene->getChildByName("LayerPopPokerSort"));
    ASSERT_NE(pSort, nullptr);
    EXPECT_EQ(pSort->getUiType(), E_UI_TYPE_my_poker);
    auto* pColor = dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pSort, "ImageViewSortBtnColor"));
    ASSERT_NE(pColor, nullptr);
    // The button's picture tells which order is in force. The list starts sorted by colour, so
    // that button must carry the marked picture.
    EXPECT_EQ(pColor->getRenderFile(), "res/NewUiFrame/btn1.png") << "the current order is marked";
    testing_support::tap(UIHelper::seekNodeByName(pSort, "ImageViewSortBtnLevel"));
    stepFrames(1);
    EXPECT_EQ(pScene->getChildByName("LayerPopPokerSort"), nullptr) << "removed at once";
    EXPECT_EQ(pList->getSortType(), POKER_SORT_TYPE_level);
    EXPECT_EQ(pList->getSelectPokerID(), idFirst) << "the same card stays selected";
    std::vector<int64_t> vecLevel;
    for (engine::Node* pChild : dynamic_cast<engine::ui::ScrollView*>(pList->getPokerListLayout())->getChildren())
        if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild); pTile && pTile->getPoker())
            vecLevel.push_back(pTile->getPoker()->GetMemoryDataAttr(POKER_ATTR_level));
    // Read from the back, the levels must rise, which means they fall or stay equal from the top:
    // 9, 6, 3 read backwards is 3, 6, 9.
    EXPECT_TRUE(std::is_sorted(vecLevel.rbegin(), vecLevel.rend())) << "highest level first";

    // No marked button for an order the pop-up does not offer; no pop-up without its opener.
    LayerPopPokerSort* pOther = LayerPopPokerSort::createWithType(E_UI_TYPE_my_poker, POKER_SORT_TYPE_fight);
    ASSERT_NE(pOther, nullptr);
    EXPECT_NE(dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pOther, "ImageViewSortBtnColor"))->getRenderFile(),
              "res/NewUiFrame/btn1.png");
    EXPECT_EQ(LayerPopPokerSort::createWithType(E_UI_TYPE_none, POKER_SORT_TYPE_color), nullptr);
    stepFrames(20);
}

// --- the card chooser ----------------------------------------------------------------------------

TEST_F(PokerBaseTest, TheChooserMarksUpToItsCountAndHandsTheMarkedCardsInListOrder) {
    for (const MSG_POKER_INFO& info : {card(1, 1001, 3, 1), card(2, 2001, 9, 1), card(3, 3001, 6, 1), card(4, 1002, 2, 1),
                                       card(5, 2002, 5, 1)})
        add(info);
    SceneMain* pScene = runMainScene();
    // Starts with an id no card has, so a chooser that never called back can be told from one that
    // handed over an empty list.
    std::vector<int64_t> vecGot{-1};
    // Group 1, up to three marks and no excluded card. The callback writes into vecGot by
    // reference, so vecGot has to outlive the chooser's use of it.
    LayerPokerChange* pChooser = LayerPokerChange::createWithFightGroup(
        1, 3, [&](const std::vector<int64_t>& vecId) { vecGot = vecId; }, 0);
    ASSERT_NE(pChooser, nullptr);
    pScene->addChild(pChooser);
    stepFrames(20);
    auto tiles = [&] {
        std::vector<WidgetPoker*> vec;
        for (engine::Node* pChild : dynamic_cast<engine::ui::ScrollView*>(pChooser->getPokerListLayout())->getChildren())
            if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild)) vec.push_back(pTile);
        return vec;
    };
    std::vector<WidgetPoker*> vecTile = tiles();
    ASSERT_EQ(vecTile.size(), 5u) << "no card sits in group 1";
    for (WidgetPoker* pTile : vecTile) EXPECT_FALSE(pTile->isChooseMark()) << "building marks nothing";
    // All five tiles are tapped with room for three marks. The extra taps are no error: they move
    // the selection to the last tile but leave the marks on the first three.
    for (WidgetPoker* pTile : vecTile) pChooser->selectPokerWidgetEvent(pTile);
    int nMarked = 0;
    for (WidgetPoker* pTile : vecTile) nMarked += pTile->isChooseMark() ? 1 : 0;
    EXPECT_EQ(nMarked, 3) << "the fourth and fifth taps only select";
    EXPECT_EQ(pChooser->getSelectPokerID(), vecTile[4]->getPokerID());
    pChooser->selectPokerWidgetEvent(vecTile[1]);
    EXPECT_FALSE(vecTile[1]->isChooseMark()) << "a marked tile is unmarked";
    pChooser->clickOK(nullptr);
    // Tiles 0, 1 and 2 were marked and tile 1 was unmarked again, so 0 and 2 remain, handed over
    // in the order of the list.
    EXPECT_EQ(vecGot, (std::vector<int64_t>{vecTile[0]->getPokerID(), vecTile[2]->getPokerID()}));
}

TEST_F(PokerBaseTest, TheSingleChooserMovesItsMarkAndLeavesOutTheLeaderAndTheExcludedCard) {
    for (const MSG_POKER_INFO& info : {card(9, 99, 10, 1), card(1, 1001, 3, 1), card(2, 2001, 9, 1), card(3, 3001, 6, 1)})
        add(info);
    SceneMain* pScene = runMainScene();
    std::vector<int64_t> vecGot{-1};
    // This mode has no fight group and no count; the second argument is the card to leave out,
    // here card 2. Card 9 is the leader and is left out without being named.
    LayerPokerChange* pChooser =
        LayerPokerChange::createWithChoosePoker([&](const std::vector<int64_t>& vecId) { vecGot = vecId; }, 2);
    ASSERT_NE(pChooser, nullptr);
    pScene->addChild(pChooser);
    stepFrames(20);
    std::vector<WidgetPoker*> vecTile;
    for (engine::Node* pChild : dynamic_cast<engine::ui::ScrollView*>(pChooser->getPokerListLayout())->getChildren())
        if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild)) vecTile.push_back(pTile);
    std::vector<int64_t> vecId;
    for (WidgetPoker* pTile : vecTile) vecId.push_back(pTile->getPokerID());
    // Sorted because only the set of offered cards matters here, not the order in which the
    // chooser lists them.
    std::sort(vecId.begin(), vecId.end());
    EXPECT_EQ(vecId, (std::vector<int64_t>{1, 3}));
    pChooser->selectPokerWidgetEvent(vecTile[0]);
    // With one mark allowed, a tap on another tile moves the mark, unlike the chooser with several
    // marks, where a tap beyond the limit leaves the marks alone. Tapping the marked tile again
    // clears it.
    pChooser->selectPokerWidgetEvent(vecTile[1]);
    EXPECT_FALSE(vecTile[0]->isChooseMark());
    EXPECT_TRUE(vecTile[1]->isChooseMark());
    pChooser->selectPokerWidgetEvent(vecTile[1]);
    pChooser->clickOK(nullptr);
    EXPECT_TRUE(vecGot.empty()) << "no card marked: an empty list";
}

// Every mode the openers use, as a table: what the chooser offers. The roster: the leader in
// group 1, card 2 in group 1, card 3 in group 2, cards 4 and 5 in no group.
TEST_F(PokerBaseTest, EachChooserModeOffersItsCardsAndLeavesOutTheRest) {
    MSG_POKER_INFO leader = card(1, 99, 10, 1);
    // The array counts from 0: element 0 is group 1 and element 1 is group 2. A value other than 0
    // puts the card in that group, so the leader and card 2 are in group 1 and card 3 is in group
    // 2.
    leader.cFightGroup[0] = 1;
    MSG_POKER_INFO grouped = card(2, 1001, 3, 1);
    grouped.cFightGroup[0] = 2;
    MSG_POKER_INFO other = card(3, 2001, 4, 1);
    other.cFightGroup[1] = 1;
    for (const MSG_POKER_INFO& info : {leader, grouped, other, card(4, 3001, 5, 1), card(5, 1002, 6, 1)}) add(info);
    SceneMain* pScene = runMainScene();
    // Kept in a variable because the creators below capture it by reference and run later in the
    // loop. It does nothing, as no mode here is confirmed.
    const LayerPokerChange::Callback none = [](const std::vector<int64_t>&) {};
    // Each row holds a function that makes its chooser, not the chooser itself, so every chooser
    // is created in its own turn. Naming card 2 in group 1 changes nothing, because the group
    // already keeps it out: both rows offer {3, 4, 5}.
    const struct {
        const char* pszMode;
        std::function<LayerPokerChange*()> fnCreate;
        std::vector<int64_t> vecOffered;
    } kModes[] = {
        // the fight-group editor: the cards outside the shown group, the leader too when it is outside
        {"group 1, empty slots", [&] { return LayerPokerChange::createWithFightGroup(1, 3, none, 0); }, {3, 4, 5}},
        {"group 1, exchanging card 2", [&] { return LayerPokerChange::createWithFightGroup(1, 1, none, 2); }, {3, 4, 5}},
        {"group 2", [&] { return LayerPokerChange::createWithFightGroup(2, 1, none, 0); }, {1, 2, 4, 5}},
        // the growth transfer: every card but the leader and the other side's card
        {"choose, nothing excluded", [&] { return LayerPokerChange::createWithChoosePoker(none, 0); }, {2, 3, 4, 5}},
        {"choose, card 4 excluded", [&] { return LayerPokerChange::createWithChoosePoker(none, 4); }, {2, 3, 5}},
        {"choose, grouped card 3 excluded", [&] { return LayerPokerChange::createWithChoosePoker(none, 3); }, {2, 4, 5}},
    };
    for (const auto& mode : kModes) {
        // Adds the mode's name to any failure inside the loop body, as the same checks run for
        // every row.
        SCOPED_TRACE(mode.pszMode);
        LayerPokerChange* pChooser = mode.fnCreate();
        ASSERT_NE(pChooser, nullptr);
        pScene->addChild(pChooser);
        std::vector<int64_t> vecId;
        for (engine::Node* pChild : dynamic_cast<engine::ui::ScrollView*>(pChooser->getPokerListLayout())->getChildren())
            if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild)) vecId.push_back(pTile->getPokerID());
        std::sort(vecId.begin(), vecId.end());
        EXPECT_EQ(vecId, mode.vecOffered);
        // Taken out of the scene before the next mode starts, so the choosers never stand there
        // side by side.
        pChooser->removeFromParentAndCleanup(true);
    }

    // Every card in the group: nothing to offer and no card in the panel.
    for (int64_t id : {3, 4, 5}) PokerMgr::getInstance()->deletePoker(id);
    LayerPokerChange* pChooser = LayerPokerChange::createWithFightGroup(1, 1, none, 0);
    ASSERT_NE(pChooser, nullptr);
    pScene->addChild(pChooser);
    EXPECT_TRUE(dynamic_cast<engine::ui::ScrollView*>(pChooser->getPokerListLayout())->getChildren().empty());
    // With no tile there is no first one to select, so the selection stays at 0 instead of naming
    // a card that is not offered.
    EXPECT_EQ(pChooser->getSelectPokerID(), 0);
}

}  // namespace
