// The challenge hub: its first requests, the status texts and red dots on the manual clock (every
// second while shown, every 3 s while hidden), the ladder poll, the rank and boss texts and the
// daily entry.
#include <gtest/gtest.h>

#include "Classes/SceneMain/Challenge/ChallengeWorld.h"
#include "Global/ConfigText.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/WorldBossMgr.h"
#include "support/Harness.h"

namespace {

using msg_body::Body;
using testing_support::tap;

class ChallengeHubTest : public testing_support::ChallengeWorld {
protected:
    LayerChallengeView* openHub() {
        m_pScene = openMain();
        m_pScene->loadMainView("LayoutChallenge", true);
        return dynamic_cast<LayerChallengeView*>(m_pScene->getChildByName("LayerChallengeView"));
    }
    std::vector<std::pair<int, int>> requests() {
        std::vector<std::pair<int, int>> out;
        sent(5113);  // waits for the queue
        for (const gameserver::ClientFrame& f : server().frames()) out.push_back({f.usType, f.action()});
        return out;
    }
    SceneMain* m_pScene = nullptr;
};

TEST_F(ChallengeHubTest, TheHubAsksForEveryModeOnceAndPollsTheLadderEveryMinute) {
    LayerChallengeView* pHub = openHub();
    ASSERT_NE(pHub, nullptr);
    stepFrames(1);
    // The daily list, the world list, the boss, the ladder; the first frame's poll follows at once.
    EXPECT_EQ(requests(), (std::vector<std::pair<int, int>>{{5113, 1}, {5113, 4}, {5123, 1}, {5302, 1}, {5302, 1}}));
    advance(59000);
    EXPECT_EQ(sent(5302, 1).size(), 2u);
    advance(2000);
    EXPECT_EQ(sent(5302, 1).size(), 3u);
    // Hidden behind another view it still polls, at most every 3 s.
    m_pScene->loadMainView("LayoutHome", true);
    advance(61000);
    EXPECT_EQ(sent(5302, 1).size(), 4u);
    EXPECT_EQ(sent(5113, 1).size(), 1u) << "the hub's first queries go once";
}

TEST_F(ChallengeHubTest, TheDailyCountdownRunsEverySecondWhileShownAndEveryThreeSecondsWhileHidden) {
    LayerChallengeView* pHub = openHub();
    ASSERT_NE(pHub, nullptr);
    applyDailyList(serverNow() - 3600, 5, 0, threeOpponents());
    advance(1000);
    EXPECT_EQ(textOf(pHub, "TextChallengeTime"), "00:59:59");
    advance(1000);
    EXPECT_EQ(textOf(pHub, "TextChallengeTime"), "00:59:58");
    EXPECT_TRUE(shown(seek(pHub, "LayoutChallenge"), "ImageViewMark")) << "fights left, fewer than six wins";

    m_pScene->loadMainView("LayoutHome", true);
    ASSERT_FALSE(pHub->isVisible());
    std::vector<std::string> vecSeen;
    for (int i = 0; i < 7; ++i) {
        advance(1000);
        if (vecSeen.empty() || vecSeen.back() != textOf(pHub, "TextChallengeTime"))
            vecSeen.push_back(textOf(pHub, "TextChallengeTime"));
    }
    EXPECT_LE(vecSeen.size(), 3u) << "7 s hidden: at most three refreshes";
    EXPECT_GE(vecSeen.size(), 2u);
    m_pScene->loadMainView("LayoutChallenge", true);
    advance(1000);
    const std::string strShown = textOf(pHub, "TextChallengeTime");
    advance(1000);
    EXPECT_NE(textOf(pHub, "TextChallengeTime"), strShown) << "back in view: every second again";
}

TEST_F(ChallengeHubTest, TheWorldRankAndTheBossNameHaveTheirTextsForNone) {
    LayerChallengeView* pHub = openHub();
    ASSERT_NE(pHub, nullptr);
    const struct {
        int nRank;
        std::string strShown;
    } kRanks[] = {{0, ReadConfigText(102)}, {1, "1"}, {2000, "2000"}, {2001, ReadConfigText(102)}};
    for (const auto& c : kRanks) {
        SCOPED_TRACE(c.nRank);
        msg_body::apply(5113, Body().i16(4).i16(0).i32(0).i32(c.nRank).i32(0).i32(0).i32(0));
        EXPECT_EQ(textOf(pHub, "TextWorldRank"), c.strShown);
    }
    // A boss record of id 0: not there yet.
    msg_body::apply(5123, Body().i16(1).i16(0).i32(0).i32(0).i32(0).zeros(180));
    EXPECT_EQ(textOf(pHub, "TextWorldBossName"), ReadConfigText(157));
    msg_body::apply(5123, Body().i16(1).i16(0).i32(3).i32(0).i32(0).u32(9001).text("Rover", 32).zeros(144));
    EXPECT_EQ(textOf(pHub, "TextWorldBossName"), "Rover");
}

TEST_F(ChallengeHubTest, TheDailyEntrySwitchesToACurrentListOrOnlyAsksForANewOne) {
    openAllFeatures();
    LayerChallengeView* pHub = openHub();
    ASSERT_NE(pHub, nullptr);
    stepFrames(1);
    const size_t nAsked = sent(5113, 1).size();
    // The list ran out (drawn more than two hours ago): only a query.
    applyDailyList(serverNow() - 7300, 5, 0, threeOpponents());
    tap(seek(pHub, "ImageViewChallenge"));
    stepFrames(1);
    EXPECT_EQ(sent(5113, 1).size(), nAsked + 1);
    EXPECT_TRUE(pHub->isVisible()) << "no switch by itself";
    // A current list: the view switches at once.
    applyDailyList(serverNow() - 60, 5, 0, threeOpponents());
    tap(seek(pHub, "ImageViewChallenge"));
    stepFrames(1);
    EXPECT_FALSE(pHub->isVisible());
    auto* pList = m_pScene->getChildByName("LayerChallengeList");
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(pList->isVisible());
    EXPECT_EQ(sent(5113, 1).size(), nAsked + 1);
}

}  // namespace
