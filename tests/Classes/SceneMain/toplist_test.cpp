// The ranking overview and one ranking list: the tabs (the cross tab only when switched on), the
// rows with their medals and the not-ranked text, paging ten at a time, a face asking for the
// player's team, a value format that does not fit and an empty list.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/SceneMain/ScreenWorld.h"
#include "ConstTable/ConstTableDef.h"
#include "ConstTable/ConstTableMgr.h"
#include "Network/Common/MsgGameToplist.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Toplist/LayerToplistView.h"
#include "ui/ListView.h"

using testing_support::ScreenWorld;
using testing_support::tap;

namespace {

// Shared base of the ranking tests. They build server answers by hand with entry and page, pass
// them straight to the screens, and read what the screens asked for from the recorded client
// frames.
class ToplistScreenTest : public ScreenWorld {
protected:
    // The base class has to set up its world first, because openMain needs it; the scene is kept
    // so that open can attach layers to it.
    void SetUp() override {
        ScreenWorld::SetUp();
        m_pScene = openMain();
    }
    // The sample tables with the cross lists on (config 26) and list 3's value text "%d%s".
    void switchCrossOnWithABadFormat() {
        std::map<std::string, std::string> mapMember = packagedConfigMembers();
        std::string& strConfig = mapMember["config.csv"];
        // The leading newline ties the match to the start of a row, so a row such as "126,0," is
        // not taken for config 26.
        const size_t nAt = strConfig.find("\n26,0,");
        ASSERT_NE(nAt, std::string::npos);
        // Old and new text are both six characters long, so only the switch changes and the rest
        // of the row stays in place.
        strConfig.replace(nAt, 6, "\n26,1,");
        // Links list 3 to text 9599, and the next statement adds that text with two placeholders,
        // while a list entry has just one number to fill in.
        mapMember["type_transform.csv"] += "4,3,9599,test value text\n";
        mapMember["config_text.csv"] += "9599,%d%s\n";
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
        // The tables are read again from the rewritten archive. Screens must be created after this
        // call to see the switch.
        ASSERT_TRUE(ConstTableMgr::getInstance()->ReloadAll());
    }
    // Starts from a zeroed struct, so fields not set here are 0. Server 1 is what the cross list
    // later shows as "S1", and the name is cut to fit its buffer.
    static ST_TOPLIST_INFO entry(uint32_t idUser, int32_t nRank, int32_t nType, int64_t i64Value) {
        ST_TOPLIST_INFO info{};
        info.idUser = idUser;
        info.nLookface = 1001;
        info.nRank = nRank;
        info.nServer = 1;
        info.i64Value = i64Value;
        snprintf(info.szName, sizeof(info.szName), "P%u", idUser);
        info.nType = nType;
        return info;
    }
    // The own entry, then the ranks after nStart (nRows of them).
    static std::vector<ST_TOPLIST_INFO> page(int32_t nType, int32_t nOwnRank, int32_t nStart, int nRows) {
        // The player's own entry goes first, as the screens expect it, and has user id 1 so that
        // it differs from the rows.
        std::vector<ST_TOPLIST_INFO> vec{entry(1, nOwnRank, nType, 500)};
        // User ids follow the ranks: page(2, 7, 0, 3) gives the own entry with rank 7, then users
        // 101, 102 and 103 with ranks 1, 2 and 3. With nRows 0 only the own entry is left.
        for (int i = 1; i <= nRows; ++i) vec.push_back(entry(100 + nStart + i, nStart + i, nType, 1000 - i));
        return vec;
    }
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. Null is
    // handed back, so the tests assert on it themselves.
    template <class T>
    T* open(T* pLayer) {
        EXPECT_NE(pLayer, nullptr);
        if (pLayer) m_pScene->addChild(pLayer);
        advance(600);
        return pLayer;
    }
    static engine::ui::ListView* listOf(engine::Node* pLayer, const std::string& strName) {
        return dynamic_cast<engine::ui::ListView*>(seek(pLayer, strName));
    }
    // The start ranks of the page requests of a list sent so far.
    std::vector<int32_t> pagesAsked(int32_t nType) {
        std::vector<int32_t> vec;
        // Offset 8 of the body holds the list type and offset 12 the start rank; requests for
        // other lists are skipped, so each test sees just its own paging.
        for (const gameserver::ClientFrame& f : sent(5119, EMTOPLISTA_QUERY_LIST))
            if (fieldAt<int32_t>(f.body, 8) == nType) vec.push_back(fieldAt<int32_t>(f.body, 12));
        return vec;
    }

    SceneMain* m_pScene = nullptr;
};

TEST_F(ToplistScreenTest, TheOverviewShowsItsOwnServerListsOnly) {
    LayerToplistView* pView = open(LayerToplistView::create());
    ASSERT_NE(pView, nullptr);
    EXPECT_FALSE(shown(pView, "LayoutCrossBtn")) << "config 26 is 0";
    EXPECT_EQ(sent(5119, EMTOPLISTA_QUERY_ALL_SELF_LIST).size(), 2u);
    EXPECT_TRUE(sent(5119, EMTOPLISTA_QUERY_ALL_CROSS_LIST).empty());
    std::vector<ST_TOPLIST_INFO> vecInfo{entry(1, 7, 1, 1234567), entry(1, 0, 2, 30)};
    ASSERT_TRUE(pView->loadToplistList(vecInfo));
    const std::vector<engine::ui::Widget*>& rows = listOf(pView, "ListViewToplist")->getItems();
    ASSERT_EQ(rows.size(), 2u);
    // The row's tag carries the list type, which ties the row to the list it stands for.
    EXPECT_EQ(rows[0]->getTag(), 1);
    // Each list has its own value text: list 1 groups the digits in threes, and list 2 prints the
    // plain number.
    EXPECT_EQ(textOf(rows[0], "TextData"), "Power 1,234,567");
    EXPECT_EQ(textOf(rows[1], "TextData"), "Level 30");
    EXPECT_FALSE(shown(rows[0], "TextServerGroupName"));
    // A second answer rebuilds the rows.
    ASSERT_TRUE(pView->loadToplistList(vecInfo));
    // Still two rows and not four, so the old ones are cleared before the new ones are added.
    EXPECT_EQ(listOf(pView, "ListViewToplist")->getItems().size(), 2u);
}

TEST_F(ToplistScreenTest, TheCrossTabAsksForItsListsAndNamesTheServers) {
    switchCrossOnWithABadFormat();
    LayerToplistView* pView = open(LayerToplistView::create());
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(shown(pView, "LayoutCrossBtn"));
    // Both tab buttons have children with the same names, so the button is sought first and the
    // child inside it. A search from the whole view could find the other tab's image.
    tap(seek(seek(pView, "LayoutCrossBtn"), "ImageViewText"));
    EXPECT_EQ(pView->getToplistView(), 1);
    EXPECT_EQ(sent(5119, EMTOPLISTA_QUERY_ALL_CROSS_LIST).size(), 1u);
    EXPECT_TRUE(shown(seek(pView, "LayoutCrossBtn"), "ImageViewEnable"));
    EXPECT_FALSE(shown(seek(pView, "LayoutSelfBtn"), "ImageViewEnable"));
    // List 101 shows the server name for the own entry. List 3 carries the value 42, which must
    // not appear, because its text cannot be filled in.
    std::vector<ST_TOPLIST_INFO> vecInfo{entry(1, 18, 101, 150000), entry(1, 3, 3, 42)};
    ASSERT_TRUE(pView->loadToplistList(vecInfo));
    const std::vector<engine::ui::Widget*>& rows = listOf(pView, "ListViewToplist")->getItems();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(shown(rows[0], "TextServerGroupName"));
    EXPECT_EQ(textOf(rows[0], "TextServerGroupName"), "S1");
    // A value text whose placeholders do not fit is shown as it stands.
    EXPECT_EQ(textOf(rows[1], "TextData"), "%d%s");
}

// Walks the whole path: a tap on the look button opens the list of that row's type and requests
// its first page, and a tap on a face in that list requests the player's team.
TEST_F(ToplistScreenTest, ALookOpensTheListAndAFaceAsksForTheTeam) {
    LayerToplistView* pView = open(LayerToplistView::create());
    ASSERT_NE(pView, nullptr);
    std::vector<ST_TOPLIST_INFO> vecInfo{entry(1, 7, 2, 12)};
    ASSERT_TRUE(pView->loadToplistList(vecInfo));
    engine::ui::Widget* pRow = listOf(pView, "ListViewToplist")->getItem(0);
    tap(seek(pRow, "ImageViewLook"));
    auto* pData = SceneMain::findOpenLayer<LayerToplistData>("LayerToplistData");
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->getSelectType(), 2);
    // The first page is requested on this path through the overview. A list made directly with
    // createWithType sends no such request, as the paging test shows.
    EXPECT_EQ(pagesAsked(2), (std::vector<int32_t>{0}));
    advance(600);
    std::vector<ST_TOPLIST_INFO> vecPage = page(2, 7, 0, 3);
    ASSERT_TRUE(pData->loadToplistData(2, 0, vecPage));
    // The own entry is not part of this list view, so index 1 is rank 2, whose user id is 100 + 0
    // + 2 = 102.
    engine::ui::Widget* pRank = listOf(pData, "ListViewRank")->getItem(1);
    ASSERT_NE(pRank, nullptr);
    engine::Node* pHolder = seek(pRank, "LayoutLookface");
    ASSERT_FALSE(pHolder->getChildren().empty());
    tap(pHolder->getChildren().front());
    const std::vector<gameserver::ClientFrame> vecTeam = sent(5204);
    ASSERT_EQ(vecTeam.size(), 1u);
    EXPECT_EQ(fieldAt<uint32_t>(vecTeam[0].body, 4), 102u) << "the player of rank 2";
}

TEST_F(ToplistScreenTest, MedalsForTheFirstThreeAndNotRankedOutsideTheList) {
    LayerToplistData* pData = open(LayerToplistData::createWithType(1));
    ASSERT_NE(pData, nullptr);
    // Rank 0 for the player and four rows, one more than there are medals, so both kinds of row
    // are seen.
    std::vector<ST_TOPLIST_INFO> vecPage = page(1, 0, 0, 4);
    ASSERT_TRUE(pData->loadToplistData(1, 0, vecPage));
    const std::vector<engine::ui::Widget*>& rows = listOf(pData, "ListViewRank")->getItems();
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(shown(rows[i], "ImageViewRankBack")) << i;
        EXPECT_FALSE(shown(rows[i], "TextRank")) << i;
    }
    EXPECT_FALSE(shown(rows[3], "ImageViewRankBack"));
    EXPECT_EQ(textOf(rows[3], "TextRank"), "4");
    const std::string strNotRanked = ConstTableMgr::getInstance()->GetConfigText(102);
    EXPECT_EQ(textOf(seek(pData, "LayoutSelfRankInfo"), "TextRank"), strNotRanked) << "rank 0";
    // The ranked range is 1 to 100. The cases take both ends, the first value above it and a
    // negative one; each is loaded as a new first page holding only the own entry.
    const struct {
        int32_t nRank;
        bool bRanked;
    } kCases[] = {{101, false}, {100, true}, {-3, false}, {1, true}};
    for (const auto& c : kCases) {
        std::vector<ST_TOPLIST_INFO> vecOwn{entry(1, c.nRank, 1, 5)};
        ASSERT_TRUE(pData->loadToplistData(1, 0, vecOwn));
        EXPECT_EQ(textOf(seek(pData, "LayoutSelfRankInfo"), "TextRank"),
                  c.bRanked ? std::to_string(c.nRank) : strNotRanked)
            << c.nRank;
    }
}

// The cursor is the start of the last page that brought rows. Reaching the bottom asks for the
// cursor plus ten, unless that page was asked for before or lies past the ranking.
TEST_F(ToplistScreenTest, EachNextPageIsAskedForOnceAndNeverBeyondTheList) {
    LayerToplistData* pData = open(LayerToplistData::createWithType(1));
    ASSERT_NE(pData, nullptr);
    const int kBottom = static_cast<int>(engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM);
    std::vector<ST_TOPLIST_INFO> vecPage = page(1, 7, 0, 10);
    ASSERT_TRUE(pData->loadToplistData(1, 0, vecPage));
    // Two arrivals at the bottom before an answer give one request, and a plain scrolling event
    // gives none.
    pData->callbackScrollView(nullptr, kBottom);
    pData->callbackScrollView(nullptr, kBottom);
    pData->callbackScrollView(nullptr, static_cast<int>(engine::ui::ScrollView::EventType::SCROLLING));
    EXPECT_EQ(pagesAsked(1), (std::vector<int32_t>{10}));
    // A page with only the player's own entry leaves the cursor: the same page is not asked again.
    std::vector<ST_TOPLIST_INFO> vecOwn = page(1, 7, 10, 0);
    // The answer is accepted, yet the cursor stays at 0. The next page would again be 10, which
    // has been requested already, so reaching the bottom stays silent.
    ASSERT_TRUE(pData->loadToplistData(1, 10, vecOwn));
    EXPECT_EQ(pData->getCursor(), 0);
    pData->callbackScrollView(nullptr, kBottom);
    EXPECT_EQ(pagesAsked(1), (std::vector<int32_t>{10}));
    // Pages up to 90 of the 100 ranks; never 100.
    for (int32_t nStart = 10; nStart <= 90; nStart += 10) {
        vecPage = page(1, 7, nStart, 10);
        ASSERT_TRUE(pData->loadToplistData(1, nStart, vecPage));
        pData->callbackScrollView(nullptr, kBottom);
    }
    EXPECT_EQ(pagesAsked(1), (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
    // Ten rows from the first page and ninety from the loop; the own entries sent with each page
    // add none.
    EXPECT_EQ(listOf(pData, "ListViewRank")->getItems().size(), 100u);
    // A page of another list changes nothing.
    vecPage = page(2, 7, 0, 3);
    EXPECT_FALSE(pData->loadToplistData(2, 0, vecPage));
    EXPECT_EQ(listOf(pData, "ListViewRank")->getItems().size(), 100u);
}

// Pages the screen never asked for stop at the ranking's length (100 ranks).
TEST_F(ToplistScreenTest, PagesPastTheRankingsLengthAreRefused) {
    LayerToplistData* pData = open(LayerToplistData::createWithType(1));
    ASSERT_NE(pData, nullptr);
    // Offers thirty full pages. The ten that start at 0 to 90 are accepted, and the twenty from
    // 100 on are refused and add no rows.
    for (int32_t nStart = 0; nStart < 300; nStart += 10) {
        std::vector<ST_TOPLIST_INFO> vecPage = page(1, 7, nStart, 10);
        EXPECT_EQ(pData->loadToplistData(1, nStart, vecPage), nStart < 100) << nStart;
    }
    // The own entry arrives with each page but is held once, hence 101 and not 110.
    EXPECT_EQ(pData->getRows().size(), 101u) << "the player's own row and the 100 ranks";
    EXPECT_EQ(listOf(pData, "ListViewRank")->getItems().size(), 100u);
}

TEST_F(ToplistScreenTest, AnEmptyListShowsItsEmptyState) {
    LayerToplistData* pData = open(LayerToplistData::createWithType(1));
    ASSERT_NE(pData, nullptr);
    std::vector<ST_TOPLIST_INFO> vecOwn = page(1, 0, 0, 0);
    // A cursor above the first page with no row to show must not divide by zero.
    ASSERT_TRUE(pData->loadToplistData(1, 0, vecOwn));
    // An answer with just the own entry is valid but has no rows to show, so the hint takes the
    // place of the list.
    EXPECT_TRUE(shown(pData, "TextNullHint"));
    EXPECT_TRUE(listOf(pData, "ListViewRank")->getItems().empty());
    std::vector<ST_TOPLIST_INFO> vecNone;
    // One list refuses an answer without even the own entry, while the overview below accepts the
    // same empty vector and shows its hint.
    EXPECT_FALSE(pData->loadToplistData(1, 0, vecNone));

    LayerToplistView* pView = open(LayerToplistView::create());
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(pView->loadToplistList(vecNone));
    EXPECT_TRUE(shown(pView, "TextNullHint"));
}

}  // namespace
