// The server-list pop-up: which servers each tab lists and in which order, choosing one, and the
// entries' set-up.
#include <string>
#include <vector>

#include "Global/ConfigText.h"
#include "Mgr/LogicDataMgr.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/LayerLogin.h"
#include "SceneLogin/LayerLoginSelectServer.h"
#include "SceneLogin/WidgetServerInfo.h"
#include "ServerRoleWorld.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/Text.h"

using namespace server_role;

namespace {

// A server of the table and where it should be listed at 2026-12-27 15:30 local time.
struct ServerCase {
    unsigned id;
    const char* what;
    // Written as YYMMDDhhmm in local time, so 2612271530 is 2026-12-27 15:30, and 0 stands for a
    // server that has not opened. The number can outgrow 32 bits: 4301010000 cut to 32 bits would
    // become 6042704, which compares as long past and would put server 7 on the list.
    const char* openTime;
    // Counts only for a server that is listed anyway: row 3 has the flag and stays out, row 6 has
    // it and is recommended although it opened long ago.
    int isNew;
    // Matched bit by bit with the channel's mask: 3 & 1 is 1, so row 6 is listed, while 2 & 1 is 0
    // and row 5 is not.
    const char* mask;  // the channel's mask is 1
    bool listed;       // in the all tab
    // True through the flag or through opening on the current calendar day, which is not the same
    // as the last 24 hours: row 10 opened at 23:59 yesterday, less than 16 hours ago, and does not
    // count.
    bool recommended;  // among the new servers of the recommended tab
};

// The literal lists in the tests below follow from this table: 10, 9, 6, 4, 1 for the all tab and
// 9, 6, 1 for the new servers. A listed row added here has to be added there too.
const ServerCase kCases[] = {
    {1, "opens this very minute", "2612271530", 0, "1", true, true},
    {2, "opens a minute from now", "2612271531", 1, "1", false, false},
    {3, "never opened, though flagged new", "0", 1, "1", false, false},
    {4, "open for a year", "2601010000", 0, "1", true, false},
    {5, "flagged new, mask shares no bit", "2601010000", 1, "2", false, false},
    {6, "flagged new, mask shares a bit", "2601010000", 1, "3", true, true},
    {7, "opens in 2043 (past 32 bits)", "4301010000", 0, "1", false, false},
    {8, "a negative opening time", "-1", 0, "1", false, false},
    {9, "opened this morning", "2612270900", 0, "1", true, true},
    {10, "opened yesterday", "2612262359", 0, "1", true, false},
};

class ServerListTest : public ServerRoleWorld {
protected:
    // The table and the clock are set before the scene runs, so whatever it reads about servers
    // already comes from kCases at the fixed time.
    void SetUp() override {
        ServerRoleWorld::SetUp();
        std::string strRows;
        for (const ServerCase& c : kCases) {
            // The second and third columns come back joined by a hyphen as the entry's name
            // ("S9-Server 9"), the last one as its detail ("About 9").
            strRows += std::to_string(c.id) + ",S" + std::to_string(c.id) + ",Server " + std::to_string(c.id) +
                       ",127.0.0.1,19001," + c.openTime + "," + std::to_string(c.isNew) + "," + c.mask +
                       ",About " + std::to_string(c.id) + "\n";
        }
        useServers(strRows);
        setLocalTime(2026, 12, 27, 15, 30);
        m_pScene = runLoginScene();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests use
        // m_pScene without checking it again.
        ASSERT_NE(m_pScene, nullptr);
    }

    LayerLoginSelectServer* open() {
        LayerLoginSelectServer* pLayer = LayerLoginSelectServer::create();
        if (pLayer) m_pScene->addChild(pLayer);
        advance(1000);  // the drop-in from above
        return pLayer;
    }

    // The list as shown: "#" + the text of a header, else the server id of an entry.
    static std::vector<std::string> shown(LayerLoginSelectServer* pLayer) {
        std::vector<std::string> vecShown;
        engine::ui::ListView* pList = listOf(pLayer, "ListViewServerList");
        // Without a list view the result is empty, so a comparison with an expected list fails
        // instead of crashing.
        if (!pList) return vecShown;
        for (engine::ui::Widget* pItem : pList->getItems()) {
            if (auto* pInfo = dynamic_cast<WidgetServerInfo*>(pItem)) {
                // The "#" put before header texts keeps them apart from ids, even if a header's
                // text were a bare number.
                vecShown.push_back(std::to_string(pInfo->getServerID()));
            } else {
                auto* pText = dynamic_cast<engine::ui::Text*>(findDeep(pItem, "Text"));
                vecShown.push_back("#" + (pText ? pText->getString() : std::string("?")));
            }
        }
        return vecShown;
    }

    // Slot 1 is the most recent choice and 0 leaves a slot empty. An open list does not follow a
    // change here until its tab is built again.
    static void setRecent(int a, int b, int c) {
        SetSaveData(SAVE_DATA_choose_server_id1, a);
        SetSaveData(SAVE_DATA_choose_server_id2, b);
        SetSaveData(SAVE_DATA_choose_server_id3, c);
    }

    SceneLogin* m_pScene = nullptr;
};

TEST_F(ServerListTest, EachServerIsListedByItsOpeningTimeMaskAndNewness) {
    for (const ServerCase& c : kCases) {
        EXPECT_EQ(IsServerListable(c.id), c.listed) << c.what;
        // IsNewServer alone is not enough: row 3 is flagged new but not listed, so both conditions
        // together decide what the recommended tab shows.
        const bool bRecommended = c.listed && ConstTableMgr::getInstance()->IsNewServer(c.id);
        EXPECT_EQ(bRecommended, c.recommended) << c.what;
    }
    EXPECT_FALSE(IsServerListable(0));
    EXPECT_FALSE(IsServerListable(99)) << "not in the table";
}

TEST_F(ServerListTest, TabsListNewServersThenRecentOnesAndAllInDescendingOrder) {
    // Most recent first; 77 has left the table and 2 is not open yet: both left out silently.
    setRecent(4, 77, 2);
    // The slots are set before opening because the recommended tab is the one built at once.
    LayerLoginSelectServer* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    const std::string strNew = "#" + ReadConfigText(7), strRecent = "#" + ReadConfigText(8);
    // Server 4 is listed but not new, so it shows up only under the recent header.
    EXPECT_EQ(shown(pLayer), (std::vector<std::string>{strNew, "9", "6", "1", strRecent, "4"}));

    pLayer->clickAll(nullptr);
    // The ids are ordered as numbers: sorted as text in descending order, 10 would land between 4
    // and 1.
    EXPECT_EQ(shown(pLayer), (std::vector<std::string>{"#" + ReadConfigText(9), "10", "9", "6", "4", "1"}));

    // A server both new and recent is listed twice.
    setRecent(9, 0, 1);
    // This builds the list anew, and so picks up the changed slots, only because the all tab was
    // shown in between.
    pLayer->clickRecommond(nullptr);
    EXPECT_EQ(shown(pLayer), (std::vector<std::string>{strNew, "9", "6", "1", strRecent, "9", "1"}));
}

TEST_F(ServerListTest, RecentHeaderShowsOnlyWithARecentSlotSet) {
    setRecent(0, 0, 0);
    LayerLoginSelectServer* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(shown(pLayer), (std::vector<std::string>{"#" + ReadConfigText(7), "9", "6", "1"}));

    // A slot whose server is gone still brings the header.
    pLayer->clickAll(nullptr);
    // The header depends on a slot being non-zero, not on an entry coming out of it. The change is
    // made while the all tab is shown, so the next click has to rebuild.
    setRecent(0, 0, 77);
    pLayer->clickRecommond(nullptr);
    EXPECT_EQ(shown(pLayer), (std::vector<std::string>{"#" + ReadConfigText(7), "9", "6", "1", "#" + ReadConfigText(8)}));
}

TEST_F(ServerListTest, TheShownTabIsNotBuiltAgain) {
    LayerLoginSelectServer* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    engine::ui::ListView* pList = listOf(pLayer, "ListViewServerList");
    ASSERT_NE(pList, nullptr);
    // Kept as widget pointers, not ids: a rebuilt list would show the same ids but hold other
    // widgets.
    const std::vector<engine::ui::Widget*> vecBefore = pList->getItems();
    ASSERT_FALSE(vecBefore.empty());

    pLayer->clickRecommond(nullptr);
    EXPECT_EQ(pList->getItems(), vecBefore);

    // The tab looks follow the shown tab.
    auto visible = [&](const char* pszTab, const char* pszLook) {
        engine::Node* pTab = findDeep(pLayer, pszTab);
        // Both tabs use the same names for their looks, so the search starts at the tab. A missing
        // node reads as hidden, so only the EXPECT_TRUE checks show that a node exists.
        return pTab && findDeep(pTab, pszLook) && findDeep(pTab, pszLook)->isVisible();
    };
    EXPECT_TRUE(visible("LayoutTabRecommand", "ImageViewEnable"));
    EXPECT_FALSE(visible("LayoutTabRecommand", "ImageViewDisable"));
    EXPECT_TRUE(visible("LayoutTabAll", "ImageViewDisable"));
    EXPECT_FALSE(visible("LayoutTabAll", "ImageViewEnable"));

    // Tapped: the all tab.
    testing_support::tap(findDeep(pLayer, "ImageViewAllServer"));
    EXPECT_EQ(shown(pLayer).front(), "#" + ReadConfigText(9));
    EXPECT_TRUE(visible("LayoutTabAll", "ImageViewEnable"));
    EXPECT_TRUE(visible("LayoutTabRecommand", "ImageViewDisable"));
    const std::vector<engine::ui::Widget*> vecAll = pList->getItems();
    pLayer->clickAll(nullptr);
    EXPECT_EQ(pList->getItems(), vecAll);
}

TEST_F(ServerListTest, TappingAnEntryChoosesItAndClosesTheList) {
    // Attribute 0 holds the chosen server's id. It is set before the list is built so that the
    // entry of server 6, one of the recommended ones, gets the chosen box.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(0, 6);
    LayerLoginSelectServer* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    engine::ui::ListView* pList = listOf(pLayer, "ListViewServerList");
    ASSERT_NE(pList, nullptr);

    // The selected server's box differs from the others.
    for (engine::ui::Widget* pItem : pList->getItems()) {
        auto* pInfo = dynamic_cast<WidgetServerInfo*>(pItem);
        if (!pInfo) continue;
        auto* pBg = dynamic_cast<engine::ui::ImageView*>(findDeep(pInfo, "ImageBg"));
        ASSERT_NE(pBg, nullptr);
        EXPECT_EQ(pBg->getRenderFile(),
                  pInfo->getServerID() == 6 ? WidgetServerInfo::kBoxChoose : WidgetServerInfo::kBoxNormal);
    }

    // A header: nothing.
    testing_support::tap(pList->getItem(0));
    // A choice closes the list one frame after the tap, so two frames are enough for a wrong close
    // to show.
    stepFrames(2);
    EXPECT_EQ(LogicDataMgr::getInstance()->GetMemoryDataAttr(0), 6);
    EXPECT_FALSE(pLayer->isClosing());

    // The entry of server 9 (first under the header).
    auto* pInfo9 = dynamic_cast<WidgetServerInfo*>(pList->getItem(1));
    ASSERT_NE(pInfo9, nullptr);
    ASSERT_EQ(pInfo9->getServerID(), 9u);
    // Its name and detail, and the new mark.
    auto* pName = dynamic_cast<engine::ui::Text*>(findDeep(pInfo9, "TextServerName"));
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->getString(), "S9-Server 9");
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(findDeep(pInfo9, "TextServerDetail"))->getString(), "About 9");
    EXPECT_TRUE(findDeep(pInfo9, "ImageViewNew")->isVisible());

    testing_support::tap(pInfo9);
    // The choice is stored during the touch itself; only the closing waits for the next frame.
    EXPECT_EQ(LogicDataMgr::getInstance()->GetMemoryDataAttr(0), 9);
    EXPECT_FALSE(pLayer->isClosing()) << "closed on the next frame, not inside the touch";
    stepFrames(1);
    EXPECT_TRUE(pLayer->isClosing());
    // Closing takes time as well: the layer stays in the scene until its way out is over.
    advance(1000);
    EXPECT_EQ(m_pScene->getChildByName("LayerLoginSelectServer"), nullptr);
}

TEST_F(ServerListTest, EntriesRefuseUnusableTemplatesAndUnlistableServers) {
    engine::Node* pEmpty = engine::Node::create();
    engine::Node* pNoLayout = engine::Node::create();
    pNoLayout->addChild(engine::ui::Text::create());
    struct {
        engine::Node* pTemplate;
        unsigned id;
        const char* logged;  // "" : refused without a log line
    } cases[] = {
        {nullptr, 1, "CHECKF(pCsbNode && idServer"},
        {pEmpty, 0, "CHECKF(pCsbNode && idServer"},
        {pEmpty, 99, "CHECKF(pCsbNode && idServer"},
        {pNoLayout, 1, "CHECKF(csbLayout)"},
    };
    for (const auto& c : cases) {
        // The first three cases log the same text, so without clearing, the line of an earlier
        // case would satisfy a later one.
        logs().clear();
        EXPECT_EQ(WidgetServerInfo::create(c.pTemplate, c.id), nullptr) << c.logged;
        EXPECT_TRUE(logs().contains(c.logged)) << c.logged;
    }
    EXPECT_EQ(WidgetServerSeparator::create(nullptr, "x"), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(pCsbNode)"));
    EXPECT_EQ(WidgetServerSeparator::create(pNoLayout, "x"), nullptr);

    // A template with its panel, but a server not open yet: refused silently.
    engine::Node* pTemplate = engine::Node::create();
    auto* pLayout = engine::ui::Layout::create();
    // The panel is looked up under this name. With it the template passes the earlier checks, so
    // server 2 is refused for its opening time alone.
    pLayout->setName("Layout");
    pTemplate->addChild(pLayout);
    logs().clear();
    EXPECT_EQ(WidgetServerInfo::create(pTemplate, 2), nullptr);
    EXPECT_TRUE(logs().lines().empty());
    // Open, but without the box picture to set.
    EXPECT_EQ(WidgetServerInfo::create(pTemplate, 1), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(UIHelper::setImageViewTexturePlist"));
}

}  // namespace
