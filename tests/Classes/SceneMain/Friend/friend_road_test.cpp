// The friends pop-up against the scripted server: opened by the main frame's friends button with
// the friends of the login, a gift taken and one sent with the friend points they earn, a friend's
// team opened in the details pop-up and a friendly fight asked for from it, and a friend removed
// in delete mode once the server confirms.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "Classes/Network/LoginWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/FriendMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Friend/MsgGameFriend.h"
#include "Root.h"
#include "SceneBattle/SceneBattle.h"
#include "SceneMain/Friend/LayerFriendList.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/LayerUserDetail.h"
#include "SceneMain/SceneMain.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace testing_support;

namespace {

// 2030-06-15 09:00:00 UTC.
constexpr uint32_t kServerNow = 1907744400u;
constexpr uint32_t kAnn = 200001, kBo = 200002, kCy = 200003;

class FriendRoadTest : public LoginWorld {
protected:
    void SetUp() override {
        LoginWorld::SetUp();
        gameserver::DefaultPlayer player;
        player.fnNow = [this] { return m_unServerNow.load(); };
        m_pMain = logInToMainScene("fay", player);
        ASSERT_NE(m_pMain, nullptr);
        advance(600);
        GuideMgr::getInstance()->closeGuide(0);
        stepFrames(1);
    }
    LayerFriendList* friends() const { return SceneMain::findOpenLayer<LayerFriendList>("LayerFriendList"); }
    LayerUserDetail* detail() const { return SceneMain::findOpenLayer<LayerUserDetail>("LayerUserDetail"); }
    std::vector<uint32_t> order() const {
        std::vector<uint32_t> vec;
        auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(friends(), "ListViewFriendList"));
        if (pList)
            for (engine::ui::Widget* pRow : pList->getItems()) vec.push_back(static_cast<uint32_t>(pRow->getTag()));
        return vec;
    }
    std::string textOf(engine::Node* pRoot, const std::string& strName) const {
        auto* p = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pRoot, strName));
        return p ? p->getString() : "<none>";
    }
    void tapIn(engine::Node* pRoot, const std::string& strName) {
        engine::Node* p = UIHelper::seekNodeByName(pRoot, strName);
        ASSERT_NE(p, nullptr) << strName;
        tap(p);
    }

    std::atomic<uint32_t> m_unServerNow{kServerNow};
    SceneMain* m_pMain = nullptr;
};

TEST_F(FriendRoadTest, GiftsTeamsAFriendlyFightAndDeleting) {
    tapIn(m_pMain->getLayerMain(), "ImageViewFriend");
    ASSERT_NE(friends(), nullptr);
    advance(300);
    // Ann's gift of today waits, and a gift can go to everyone: online first, then the latest login.
    EXPECT_EQ(order(), (std::vector<uint32_t>{kAnn, kBo, kCy}));
    EXPECT_EQ(textOf(friends(), "TextFriendCount"), "3");
    EXPECT_EQ(textOf(friends(), "TextCanAwardNum"), "400");
    const int64_t i64Points = MoneyMgr::getInstance()->getMoney(134);  // the role's friend points at login

    // Ann: a gift to send comes first, then the one to take.
    tapIn(friends()->getFriendRow(kAnn), "ImageViewGift");
    ASSERT_TRUE(runUntil([&] { return sent(5109, EMFA_SEND_GIFT).size() == 1; }));
    ASSERT_TRUE(runUntil([&] { return textOf(friends(), "TextCanAwardNum") == "390"; }));
    EXPECT_EQ(textOf(friends(), "TextFriendPoint"), std::to_string(i64Points + 10));
    tapIn(friends()->getFriendRow(kAnn), "ImageViewGift");
    ASSERT_TRUE(runUntil([&] { return textOf(friends(), "TextCanAwardNum") == "380"; }));
    ASSERT_EQ(sent(5109, EMFA_RECV_GIFT).size(), 1u);
    EXPECT_EQ(MoneyMgr::getInstance()->getMoney(134), i64Points + 20);
    EXPECT_EQ(order(), (std::vector<uint32_t>{kBo, kCy, kAnn})) << "nothing left with Ann today";
    // A third tap on Ann's grey gift sends nothing.
    tapIn(friends()->getFriendRow(kAnn), "ImageViewGift");
    stepFrames(3);
    EXPECT_EQ(sent(5109, EMFA_SEND_GIFT).size() + sent(5109, EMFA_RECV_GIFT).size(), 2u);

    // Bo's team, and a friendly fight against it.
    tapIn(friends()->getFriendRow(kBo), "ImageViewFight");
    ASSERT_TRUE(runUntil([&] { return detail() != nullptr; }));
    const std::vector<gameserver::ClientFrame> vecQuery = sent(5204);
    ASSERT_EQ(vecQuery.size(), 1u);
    EXPECT_EQ(fieldAt<uint32_t>(vecQuery[0].body, 4), kBo);
    EXPECT_EQ(textOf(detail(), "TextUserName"), "Bo");
    advance(300);
    tapIn(detail(), "ImageViewFight");
    ASSERT_TRUE(runUntil([] { return Root::getInstance()->getSceneBattle() != nullptr; }));
    const std::vector<gameserver::ClientFrame> vecFight = sent(5109, EMFA_FIGHT_FRIENDLY);
    ASSERT_EQ(vecFight.size(), 1u);
    EXPECT_EQ(fieldAt<uint32_t>(vecFight[0].body, 4), kBo);
}

TEST_F(FriendRoadTest, AFriendGoesWhenTheServerConfirms) {
    tapIn(m_pMain->getLayerMain(), "ImageViewFriend");
    ASSERT_NE(friends(), nullptr);
    advance(300);
    tapIn(friends(), "ImageViewDelOperation");
    ASSERT_TRUE(friends()->isDeleteOperation());
    tapIn(friends()->getFriendRow(kCy), "ImageViewDelete");
    ASSERT_TRUE(runUntil([&] { return !FriendMgr::getInstance()->IsFriend(kCy); }));
    advance(200);
    EXPECT_EQ(order(), (std::vector<uint32_t>{kAnn, kBo}));
    EXPECT_EQ(textOf(friends(), "TextFriendCount"), "2");
    EXPECT_TRUE(friends()->isDeleteOperation());
}

}  // namespace
