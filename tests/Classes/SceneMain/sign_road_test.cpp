// Sign-in, blessing, achievements and rankings against the scripted server, the way a player
// reaches them: the main frame's sign-in button (its red dot on), a blessing and a sign-in, an
// achievement claimed from the achievement button, progress set from the GM console, and the
// rankings button down to a ranked player's details.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "Classes/Network/LoginWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/UIHelper.h"
#include "Mgr/AchivementMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameAchivement.h"
#include "Network/Common/MsgGameBless.h"
#include "Network/Common/MsgGameDebug.h"
#include "Network/Common/MsgGameSign.h"
#include "Network/Common/MsgGameToplist.h"
#include "SceneMain/Achivement/LayerAchivement.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/LayerUserDetail.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Sign/LayerSign.h"
#include "SceneMain/Toplist/LayerToplistView.h"
#include "SceneMain/WidgetGoods.h"
#include "Network/NetworkServe.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace testing_support;

namespace {

// 2030-06-15 09:00:00 UTC: the morning slot.
constexpr uint32_t kServerNow = 1907744400u;

// Logs a role in and plays one long session through taps, in which later steps build on earlier
// ones. The scripted server reads its time from m_unServerNow, so the day and the sign-in slot
// come from the test and not from the machine's clock. Answers arrive while frames run, which is
// why the checks that depend on the server wait in runUntil.
class SignRoadTest : public LoginWorld {
protected:
    void SetUp() override {
        LoginWorld::SetUp();
        gameserver::DefaultPlayer player;
        player.fnNow = [this] { return m_unServerNow.load(); };
        m_pMain = logInToMainScene("sig", player);
        // A fatal failure in SetUp keeps the test body from running, so the body can use m_pMain
        // unchecked.
        ASSERT_NE(m_pMain, nullptr);
        advance(600);
        GuideMgr::getInstance()->closeGuide(0);
        stepFrames(1);
    }
    static engine::Node* seek(engine::Node* pRoot, const std::string& strName) {
        return UIHelper::seekNodeByName(pRoot, strName);
    }
    static bool shown(engine::Node* pRoot, const std::string& strName) {
        // A missing node counts as not shown, and only the node's own flag is read, not those of
        // its parents. A false result therefore does not prove that the node exists.
        engine::Node* p = seek(pRoot, strName);
        return p && p->isVisible();
    }
    void tapIn(engine::Node* pRoot, const std::string& strName) {
        engine::Node* p = seek(pRoot, strName);
        // This leaves tapIn but not the test, so the steps after a missing node still run and may
        // fail in turn.
        ASSERT_NE(p, nullptr) << strName;
        tap(p);
    }
    void close(engine::Node* pLayer) {
        pLayer->removeFromParent();
        advance(600);
    }
    template <class T>
    static T* layer(const char* pszName) {
        // Null when no such layer is open, which the wait for the player details relies on.
        return SceneMain::findOpenLayer<T>(pszName);
    }

    // Atomic so that the server's callback may read it from another thread than the test's.
    std::atomic<uint32_t> m_unServerNow{kServerNow};
    SceneMain* m_pMain = nullptr;
};

TEST_F(SignRoadTest, BlessSignClaimAndLookUpARankedPlayer) {
    LayerMain* pMainLayer = m_pMain->getLayerMain();
    engine::Node* pSignButton = seek(pMainLayer, "ImageViewSign");
    ASSERT_NE(pSignButton, nullptr);
    // The mark is read after a little more than a second, here and again after the sign-in, to
    // give it time to follow the new state.
    advance(1100);
    EXPECT_TRUE(shown(pSignButton, "ImageViewMark")) << "a slot and the blessing wait";

    // Blessing: the free kind.
    tap(pSignButton);
    LayerSign* pSign = layer<LayerSign>("LayerSign");
    ASSERT_NE(pSign, nullptr);
    ASSERT_TRUE(runUntil([&] { return shown(pSign, "LayoutBless_1"); }));
    EXPECT_TRUE(shown(pSign, "LayoutBless"));
    // Noted before the blessing, so the prize is checked as a difference of 1000 and not as a
    // total.
    const int64_t i64Gold = MoneyMgr::getInstance()->getMoney(501);
    advance(600);
    tapIn(seek(pSign, "LayoutBless_1"), "ImageViewBg");
    tapIn(seek(pSign, "LayoutBless"), "ImageViewBless");
    // The blessing is used up once the server has answered. The gold gets a wait of its own below,
    // since it need not be there at the same moment.
    ASSERT_TRUE(runUntil([&] { return !BlessMgr::getInstance()->isCanBless(); }));
    EXPECT_EQ(sent(5019, EMBA_BLESS).size(), 1u);
    EXPECT_TRUE(runUntil([&] { return MoneyMgr::getInstance()->getMoney(501) == i64Gold + 1000; }));
    EXPECT_TRUE(shown(seek(pSign, "LayoutBless_1"), "ImageViewCheckBg"));

    // Sign-in: the morning slot, once.
    tapIn(seek(pSign, "LayoutSignBtn"), "ImageViewText");
    ASSERT_TRUE(shown(pSign, "LayoutSign"));
    ASSERT_EQ(pSign->getTodayGoods().size(), 3u);
    // The main frame's button has the name ImageViewSign as well, so the search has to start
    // inside the sign-in panel.
    tapIn(seek(pSign, "LayoutSign"), "ImageViewSign");
    // Tile 0 belongs to the morning slot; the afternoon's tile, 1, has to stay unmasked.
    ASSERT_TRUE(runUntil([&] { return pSign->getTodayGoods()[0]->getbChooseMask(); }));
    EXPECT_FALSE(pSign->getTodayGoods()[1]->getbChooseMask());
    tapIn(seek(pSign, "LayoutSign"), "ImageViewSign");
    // A few frames give a wrong second request time to reach the server before the count is taken.
    stepFrames(3);
    EXPECT_EQ(sent(5014, EMSA_SIGN).size(), 1u);
    close(pSign);
    advance(1100);
    EXPECT_FALSE(shown(pSignButton, "ImageViewMark")) << "nothing left until the afternoon";

    // An achievement: the first daily-challenge win pays 500 gold and its chain moves on.
    tapIn(pMainLayer, "ImageViewAchievement");
    LayerAchivement* pAchivement = layer<LayerAchivement>("LayerAchivement");
    ASSERT_NE(pAchivement, nullptr);
    advance(600);
    engine::Node* pRow = pAchivement->getRow(3);
    ASSERT_NE(pRow, nullptr);
    // The tag tells which achievement the row offers: 6 before the claim and 7 once the chain has
    // moved on.
    ASSERT_EQ(seek(pRow, "ImageViewAward")->getTag(), 6);
    const int64_t i64Before = MoneyMgr::getInstance()->getMoney(501);
    tapIn(pRow, "ImageViewAward");
    // The row is fetched anew at each try, so the wait does not hang on to a row that the answer
    // may have replaced.
    ASSERT_TRUE(runUntil([&] { return seek(pAchivement->getRow(3), "ImageViewAward")->getTag() == 7; }));
    EXPECT_TRUE(runUntil([&] { return MoneyMgr::getInstance()->getMoney(501) == i64Before + 500; }));
    EXPECT_EQ(sent(5117, MSG_ACHIVEMENT_ACTION_AWARD).size(), 1u);
    close(pAchivement);
    // The GM console moves the dungeon kind on: ten dungeons make its second step claimable.
    EXPECT_FALSE(AchivementMgr::getInstance()->checkAward(2));
    CMsgGameDebug msg;
    // The command names kind 1 and the count 10. The achievement was not claimable just before, so
    // the wait below ends through the server's answer.
    ASSERT_TRUE(msg.CreateString("progress 1 10"));
    ASSERT_TRUE(NetworkServe::getInstance()->sendMsg(msg));
    ASSERT_TRUE(runUntil([] { return AchivementMgr::getInstance()->checkAward(2); }));
    tapIn(pMainLayer, "ImageViewAchievement");
    // The earlier layer was closed and its pointer must not be used again, so the new one is
    // looked up.
    pAchivement = layer<LayerAchivement>("LayerAchivement");
    ASSERT_NE(pAchivement, nullptr);
    EXPECT_TRUE(shown(pAchivement->getRow(1), "ImageViewAward"));
    close(pAchivement);

    // The rankings: the power list, and the details of its first player.
    tapIn(pMainLayer, "ImageViewToplist");
    LayerToplistView* pView = layer<LayerToplistView>("LayerToplistView");
    ASSERT_NE(pView, nullptr);
    auto* pLists = dynamic_cast<engine::ui::ListView*>(seek(pView, "ListViewToplist"));
    ASSERT_NE(pLists, nullptr);
    ASSERT_TRUE(runUntil([&] { return pLists->getItems().size() == 2u; }));
    advance(600);
    tapIn(pLists->getItem(0), "ImageViewLook");
    LayerToplistData* pData = layer<LayerToplistData>("LayerToplistData");
    ASSERT_NE(pData, nullptr);
    auto* pRanks = dynamic_cast<engine::ui::ListView*>(seek(pData, "ListViewRank"));
    // The rows come with the server's answer, so the ranks are read only after ten of them are in
    // the list.
    ASSERT_TRUE(runUntil([&] { return pRanks->getItems().size() == 10u; }));
    // TextRank is searched under the player's own panel, to keep it apart from the ranks in the
    // list.
    auto* pSelfRank = dynamic_cast<engine::ui::Text*>(seek(seek(pData, "LayoutSelfRankInfo"), "TextRank"));
    ASSERT_NE(pSelfRank, nullptr);
    EXPECT_EQ(pSelfRank->getString(), "7");
    advance(600);
    engine::Node* pHolder = seek(pRanks->getItem(0), "LayoutLookface");
    // The tap goes to the holder's first child, so an empty holder has to stop the test before
    // front() is called.
    ASSERT_FALSE(pHolder->getChildren().empty());
    tap(pHolder->getChildren().front());
    ASSERT_TRUE(runUntil([&] { return layer<LayerUserDetail>("LayerUserDetail") != nullptr; }));
    const std::vector<gameserver::ClientFrame> vecTeam = sent(5204);
    ASSERT_EQ(vecTeam.size(), 1u);
    // Four bytes into the body stands the id of the player asked for, here the first in the
    // ranking.
    EXPECT_EQ(fieldAt<uint32_t>(vecTeam[0].body, 4), 200001u);
    EXPECT_FALSE(shown(layer<LayerUserDetail>("LayerUserDetail"), "ImageViewFight")) << "no fight from the rankings";
}

}  // namespace
