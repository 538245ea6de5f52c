// The ladder screens over the real layouts: the road from the challenge hub through a paid reveal
// against the scripted server, the fight checks, the revealed formation, the fight log's rows, the
// group ranking and the group-change notice.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/SceneMain/Challenge/ChallengeWorld.h"
#include "gameserver/DefaultScript.h"
#include "Mgr/PokerMgr.h"
#include "Network/Battle/MsgGameLadder.h"
#include "Network/Battle/MsgGameLadderHistory.h"
#include "SceneMain/Challenge/LayerLadderList.h"
#include "SceneMain/Ladder/LayerLadderDetail.h"
#include "SceneMain/Ladder/LayerLadderDetailBuy.h"
#include "SceneMain/Ladder/LayerLadderLog.h"
#include "SceneMain/Ladder/LayerLadderRank.h"
#include "SceneMain/Ladder/LayerLadderUpdateGroup.h"
#include "Spine/ShaderEffect.h"
#include "support/Harness.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using msg_body::Body;
using testing_support::tap;

// One opponent as applyLadder writes it into a 5302 body. A test sets here what it checks on the
// tiles or the detail; the other fields of the record are constants in applyLadder.
struct Fighter {
    uint32_t id;
    uint32_t lookface;
    int32_t nScore;
    // With 1 the opponent counts as revealed, so its score, name and formation are shown; with 0
    // the detail still offers the reveal at its price.
    int32_t nFlag;
    // Card types by slot, where index 0 is NodePos_1. A list shorter than 25 is filled up with 0,
    // which stands for an empty slot.
    std::vector<int16_t> vecFormation;
};

// One side of a log row: the user id, which is compared with the winner's, and the signed score
// change of that battle.
struct LogSide {
    uint32_t id;
    int16_t sScore;
};

class LadderTest : public testing_support::ChallengeWorld {
protected:
    // The base world has to be set up first. The clocks belong to the classes and not to a layer,
    // so they are reset here lest one test's timing carry over into the next.
    void SetUp() override {
        ChallengeWorld::SetUp();
        LayerLadderList::resetClocks();
        LayerLadderDetail::resetClocks();
    }
    // 5302 with the season head and the records.
    static void applyLadder(int16_t sAction, int nStatus, int nEndOffset, int nFightScore, int nUnlook,
                            const std::vector<Fighter>& vecFighter = {}) {
        Body body;
        // The season's bounds are taken relative to the server's time: it began a day (86400 s)
        // ago and ends nEndOffset seconds from now, so -10 gives a season that has already ended.
        // The player is put in group 2 with a score of 1100.
        const int32_t nNow = static_cast<int32_t>(serverNow());
        body.i16(sAction).i16(0).i32(nStatus).i32(nNow - 86400).i32(nNow + nEndOffset).i32(2).i32(1100);
        // This closes a head of 44 bytes. Requests use the same layout, which is why the tests
        // read the group at offset 16 and the target user at offset 32, the place of the u32(0)
        // here. The last number has to equal the count of records that follow.
        body.i32(nFightScore).i32(nUnlook).u32(0).zeros(4).i32(static_cast<int32_t>(vecFighter.size()));
        for (const Fighter& f : vecFighter) {
            body.u32(f.id).u32(f.lookface).i32(f.nScore).text("Foe" + std::to_string(f.id), 32).i32(2).i32(900);
            // The five values differ, 11 to 15, so that a label wired to the wrong one is noticed.
            body.i32(11).i32(12).i32(13).i32(14).i32(15).i32(f.nFlag).zeros(4).i32(0).i16(0);
            // All 25 slots are written whatever the list's length, which keeps each record at 136
            // bytes: 52 up to the 900, 34 up to the formation and 50 for the slots. A shorter
            // record would shift every one after it.
            for (int i = 0; i < 25; ++i) body.i16(i < static_cast<int>(f.vecFormation.size()) ? f.vecFormation[i] : 0);
        }
        msg_body::apply(5302, body);
    }
    // An action 2 answer carries the opponents, together with a running season that has 500 s
    // left. It also overwrites the season head, so a test that wants another head applies action 1
    // after it; the opponents stay.
    static void applyEnemies(const std::vector<Fighter>& vecFighter, int nFightScore = 5) {
        applyLadder(2, 1, 500, nFightScore, 0, vecFighter);
    }
    // Sets m_pScene, so it has to run before openDetail. The result is null when the ladder layer
    // is absent or of another type, which is why the callers assert on it.
    LayerLadderList* openLadder() {
        m_pScene = openMain();
        m_pScene->loadMainView("LayoutCrossFight", true);
        return dynamic_cast<LayerLadderList*>(m_pScene->getChildByName("LayerLadderList"));
    }
    // Gives null when the user is not among the opponents last applied. The layer joins the scene
    // so that its buttons can be tapped.
    LayerLadderDetail* openDetail(uint32_t idUser) {
        LayerLadderDetail* pDetail = LayerLadderDetail::createWithEnemyInfo(idUser);
        if (pDetail) m_pScene->addChild(pDetail);
        return pDetail;
    }
    // A missing node, or one that is no image, gives -1, so a wrong name shows up as a failed
    // comparison and not as a crash.
    static int effectOf(engine::Node* pRoot, const std::string& strName) {
        auto* pImage = dynamic_cast<engine::ui::ImageView*>(seek(pRoot, strName));
        return pImage ? pImage->getColorEffect() : -1;
    }
    static std::string pictureOf(engine::Node* pRoot, const std::string& strName) {
        auto* pImage = dynamic_cast<engine::ui::ImageView*>(seek(pRoot, strName));
        return pImage ? pImage->getRenderFile() : "<no image " + strName + ">";
    }
    // The odd fallback colour is one that no test expects, so a missing text cannot pass for a
    // match.
    static engine::Color4B colourOf(engine::Node* pRoot, const std::string& strName) {
        auto* pText = dynamic_cast<engine::ui::Text*>(seek(pRoot, strName));
        return pText ? pText->getTextColor() : engine::Color4B(1, 2, 3, 4);
    }
    // Filled by openLadder or by the test itself. The fixture does not own the scene, and
    // openDetail uses the pointer unchecked.
    SceneMain* m_pScene = nullptr;
};

TEST_F(LadderTest, FromTheHubARevealedOpponentShowsItsPowerOnItsTile) {
    openAllFeatures();
    SetSaveData(SAVE_DATA_debuginfo, 1);  // the ladder button stands on the hub
    gameserver::DefaultPlayer player;
    gameserver::installDefaultScript(server(), player);
    m_pScene = openMain();
    m_pScene->loadMainView("LayoutChallenge", true);
    engine::Node* pHub = m_pScene->getChildByName("LayerChallengeView");
    ASSERT_NE(pHub, nullptr);
    stepFrames(1);
    tap(seek(pHub, "ImageViewCrossFight"));
    // The tap on the hub must have sent the opponent query. When it has not, the last hint shown
    // is printed as the likely reason; the empty check keeps back() off an empty list.
    ASSERT_EQ(sent(5302, 2).size(), 1u) << (hints().empty() ? "" : hints().back());
    auto* pList = dynamic_cast<LayerLadderList*>(m_pScene->getChildByName("LayerLadderList"));
    // The layer is looked up again at each step because it may appear only once the answer is in.
    // Waiting for three opponents keeps the checks below from reading tiles that are not filled
    // yet.
    ASSERT_TRUE(applyUntil([&] {
        pList = dynamic_cast<LayerLadderList*>(m_pScene->getChildByName("LayerLadderList"));
        return pList && pList->isVisible() && pList->getShownEnemies().size() == 3;
    }));
    EXPECT_EQ(textOf(seek(pList, "LayoutMyInfo"), "TextLadderScore"), "1100");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(textOf(seek(pList, "LayoutEnemyInfo_" + std::to_string(i)), "TextUserScore"), "??????") << i;

    // Money type 998 is the gems that a reveal costs; 100 is more than the price of 50, so the
    // purchase goes through.
    setMoney(998, 100);
    engine::Node* pTile = seek(pList, "LayoutEnemyInfo_2");
    tap(seek(pTile, "ImageViewLookface"));
    auto* pDetail = SceneMain::findOpenLayer<LayerLadderDetail>("LayerLadderDetail");
    ASSERT_NE(pDetail, nullptr);
    EXPECT_FALSE(shown(pDetail, "TextFightTips"));
    // A pop-up takes no touches until its opening has ended, and 600 ms is enough for that. The
    // same wait stands before the other taps on pop-ups.
    advance(600);
    tap(seek(pDetail, "ImageViewLook"));
    auto* pBuy = SceneMain::findOpenLayer<LayerLadderDetailBuy>("LayerLadderDetailBuy");
    ASSERT_NE(pBuy, nullptr);
    advance(600);
    tap(seek(pBuy, "ImageViewOk"));
    // The name changes only when the server's answer has been applied, so it serves as the signal
    // that the reveal is complete.
    ASSERT_TRUE(applyUntil([&] { return textOf(pDetail, "TextName") == "Birch"; }));
    // Offset 32 holds the target: the request must name the second opponent, whose tile was
    // tapped.
    EXPECT_EQ(fieldAt<uint32_t>(sent(5302, 6).at(0).body, 32), 200102u);
    EXPECT_TRUE(shown(pDetail, "TextFightTips"));
    EXPECT_FALSE(shown(pDetail, "TextCost"));
    // Once revealed, the opponent cannot be paid for again: the price is gone and the look button
    // is grey.
    EXPECT_EQ(effectOf(pDetail, "ImageViewLook"), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    // The tile behind the pop-up takes over the revealed score within the next frame. Its
    // neighbour stays masked, since a reveal holds for one opponent only.
    stepFrames(1);
    EXPECT_EQ(textOf(pTile, "TextUserScore"), MoneyMgr::getBigForamt(360));
    EXPECT_EQ(textOf(seek(pList, "LayoutEnemyInfo_1"), "TextUserScore"), "??????");
}

TEST_F(LadderTest, ScriptedLossesDemoteThePlayerAndFillTheLog) {
    gameserver::DefaultPlayer player;
    gameserver::installDefaultScript(server(), player);
    ASSERT_NE(openLadder(), nullptr);
    // 1100 in group 2; each loss to the strongest sample player costs 50.
    for (int i = 0; i < 3; ++i) {
        CMsgGameLadder msg;
        // The fight is sent straight through the network, past the detail layer and its checks, so
        // only the handling of the answers is tested here.
        ASSERT_TRUE(msg.CreateMsg(MSG_LADDER_ACTION_Fight, 200103));
        ASSERT_TRUE(net()->sendMsg(msg));
        const int nScore = 1100 - 50 * (i + 1);
        // Each answer is awaited before the next fight is sent, which lets every step be checked:
        // 1050, then 1000, then 950.
        ASSERT_TRUE(applyUntil([&] { return LadderMgr::getInstance()->getLadderScore() == nScore; })) << i;
    }
    EXPECT_EQ(LadderMgr::getInstance()->getLadderGroup(), 1);
    EXPECT_EQ(LadderMgr::getInstance()->getFightScore(), 27);
    // Nothing in this test opens the notice. The applied answers do so when the group falls from 2
    // to 1.
    auto* pGroup = SceneMain::findOpenLayer<LayerLadderUpdateGroup>("LayerLadderUpdateGroup");
    ASSERT_NE(pGroup, nullptr);
    EXPECT_TRUE(shown(pGroup, "ImageViewTitleDown"));

    CMsgGameLadderHistory history;
    ASSERT_TRUE(history.CreateBaseMsg(MSG_LADDER_HISTORY_ACTION_Query));
    ASSERT_TRUE(net()->sendMsg(history));
    // Four rows are one more than the three fights sent above, so the log also holds an entry that
    // this test did not make.
    ASSERT_TRUE(applyUntil([&] {
        auto* pLog = SceneMain::findOpenLayer<LayerLadderLog>("LayerLadderLog");
        return pLog && pLog->getRows().size() == 4;
    }));
    const ST_LADDER_HISTORY_INFO& stNewest = SceneMain::findOpenLayer<LayerLadderLog>("LayerLadderLog")->getRows()[0];
    // The unary plus passes a plain value; without it the macro would bind a reference to a field
    // inside the message structure.
    EXPECT_EQ(+stNewest.sAtkerThisScore, -50);
    EXPECT_EQ(+stNewest.nWinnerID, 200103u);
}

TEST_F(LadderTest, AListOfTwoLeavesTheThirdTileAndTheLogMarkFollowsTheUnseenCount) {
    LayerLadderList* pList = openLadder();
    ASSERT_NE(pList, nullptr);
    // Only two records arrive for three tiles. The first is still masked and the second revealed,
    // so tile 2 can show its 600.
    applyEnemies({{41, 1001, 500, 0, {}}, {42, 2001, 600, 1, {}}});
    EXPECT_EQ(textOf(seek(pList, "LayoutEnemyInfo_2"), "TextUserScore"), MoneyMgr::getBigForamt(600));
    EXPECT_EQ(seek(seek(pList, "LayoutEnemyInfo_3"), "SpinePoker"), nullptr) << "as laid out";
    // The figure's tag is the opponent's user id, which ties the tile to its record.
    EXPECT_EQ(seek(seek(pList, "LayoutEnemyInfo_1"), "SpinePoker")->getTag(), 41);

    // The mark is refreshed by the layer's one-second tick, so a full second has to pass after
    // each change of the unseen count, here from 0 to 2.
    advance(1000);
    EXPECT_FALSE(shown(seek(pList, "ImageViewLog"), "ImageViewMark"));
    applyLadder(1, 1, 500, 5, 2);
    advance(1000);
    EXPECT_TRUE(shown(seek(pList, "ImageViewLog"), "ImageViewMark"));

    // Hidden behind another view, a rename still reaches the fight-group label.
    m_pScene->loadMainView("LayoutHome", true);
    // Setting the name and announcing it are two calls. The label is checked only after the
    // second, and by search, because it may hold more than the name.
    PokerMgr::getInstance()->setFightGroupName("Vanguard");
    PokerMgr::getInstance()->updateFightGroupName();
    EXPECT_NE(textOf(pList, "TextFightGroupName").find("Vanguard"), std::string::npos);
}

TEST_F(LadderTest, TheFightIsAskedForOnlyInARunningSeasonWithFightScoreLeft) {
    ASSERT_NE(openLadder(), nullptr);
    const struct {
        int nStatus;
        // Counted in seconds from now. The third case keeps status 1 with an end 10 s in the past:
        // the time alone is enough to refuse the fight.
        int nEndOffset;
        int nFightScore;
        const char* pszHint;  // null: the fight is asked for
    } kCases[] = {
        {1, 500, 0, "No ladder score yet."},
        {0, 500, 5, "The ladder season is not running."},
        {1, -10, 5, "The ladder season is not running."},
        {1, 500, 5, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nStatus << " " << c.nEndOffset << " " << c.nFightScore);
        // The order matters: applyEnemies brings a running season with a fight score of 5, and the
        // next call replaces that head with the case's own values.
        applyEnemies({{51, 1001, 500, 0, {}}});
        applyLadder(1, c.nStatus, c.nEndOffset, c.nFightScore, 0);
        // The sent frames pile up over the cases, so each case compares with the count taken
        // before its tap.
        const size_t nSent = sent(5302, 4).size();
        LayerLadderDetail* pDetail = openDetail(51);
        ASSERT_NE(pDetail, nullptr);
        advance(600);
        tap(seek(pDetail, "ImageViewFight"));
        if (c.pszHint) {
            EXPECT_TRUE(hasHint(c.pszHint));
            EXPECT_EQ(sent(5302, 4).size(), nSent);
            EXPECT_FALSE(pDetail->isClosing());
            // A refused fight leaves the detail open, so it is taken away here before the next
            // case opens its own.
            pDetail->removeFromParentAndCleanup(true);
        } else {
            ASSERT_EQ(sent(5302, 4).size(), nSent + 1);
            EXPECT_EQ(fieldAt<uint32_t>(sent(5302, 4).back().body, 32), 51u);
            EXPECT_TRUE(pDetail->isClosing());
        }
    }
}

TEST_F(LadderTest, TheFightButtonGreysWithinASecondOfTheSeasonsEnd) {
    ASSERT_NE(openLadder(), nullptr);
    applyEnemies({{51, 1001, 500, 0, {}}});
    LayerLadderDetail* pDetail = openDetail(51);
    ASSERT_NE(pDetail, nullptr);
    advance(1000);
    EXPECT_EQ(effectOf(pDetail, "ImageViewFight"), MY_SHADER_EFFECT_NONE);
    // The end time stays 500 s ahead and only the status drops to 0, so the grey button follows
    // from the status. It changes on the next one-second tick and not with the answer itself.
    applyLadder(1, 0, 500, 5, 0);
    advance(1000);
    EXPECT_EQ(effectOf(pDetail, "ImageViewFight"), MY_SHADER_EFFECT_BLACK_AND_WHITE);
}

TEST_F(LadderTest, TheRevealPriceAndItsCheck) {
    ASSERT_NE(openLadder(), nullptr);
    applyEnemies({{51, 1001, 500, 0, {}}});
    const struct {
        int64_t i64Gems;
        engine::Color4B colour;
        // True when the tap leads to the purchase pop-up. The two cases lie on either side of the
        // price of 50: 49 gems give the warning colour and a hint, exactly 50 are enough.
        bool bAsks;
    } kCases[] = {{49, engine::Color4B(254, 66, 2, 255), false}, {50, engine::Color4B(219, 203, 167, 255), true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.i64Gems);
        setMoney(998, c.i64Gems);
        LayerLadderDetail* pDetail = openDetail(51);
        ASSERT_NE(pDetail, nullptr);
        EXPECT_EQ(textOf(pDetail, "TextCost"), "50");
        EXPECT_TRUE(colourOf(pDetail, "TextCost") == c.colour);
        advance(600);
        const size_t nHints = hints().size();
        tap(seek(pDetail, "ImageViewLook"));
        auto* pBuy = SceneMain::findOpenLayer<LayerLadderDetailBuy>("LayerLadderDetailBuy");
        EXPECT_EQ(pBuy != nullptr, c.bAsks);
        // The tap has one of two results, the pop-up or a new hint, and never both.
        EXPECT_EQ(hints().size() > nHints, !c.bAsks);
        if (!c.bAsks) {
            EXPECT_EQ(hints().back(), "Not enough gems.");
        }
        // The purchase pop-up goes before the detail that opened it, so the next case starts with
        // neither on the scene.
        if (pBuy) pBuy->removeFromParentAndCleanup(true);
        pDetail->removeFromParentAndCleanup(true);
    }
    // An opponent no longer offered has no detail.
    EXPECT_EQ(LayerLadderDetail::createWithEnemyInfo(52), nullptr);
}

TEST_F(LadderTest, TheRevealedFormationStandsOnTablesByCardType) {
    ASSERT_NE(openLadder(), nullptr);
    // Types 1001, 6001 and 2001 fill slots 1, 2 and 4, and the 0 leaves slot 3 empty. 1001 and
    // 2001 stand on Table1, 6001 on Table2. Opponent 62 is offered as well, so that the refusal at
    // the end is not for want of its record.
    applyEnemies({{61, 1001, 500, 1, {1001, 6001, 0, 2001}}, {62, 2001, 700, 1, {}}});
    LayerLadderDetail* pDetail = openDetail(61);
    ASSERT_NE(pDetail, nullptr);
    EXPECT_EQ(textOf(pDetail, "TextName"), "Foe61");
    EXPECT_EQ(textOf(pDetail, "TextAtk"), "11");
    EXPECT_EQ(textOf(pDetail, "TextLuck"), "15");
    engine::Node* pGroup = seek(pDetail, "LayoutFightGroup");
    EXPECT_EQ(pictureOf(seek(pGroup, "NodePos_1"), "ImageViewTable"), "res/Common/Table1.png");
    EXPECT_EQ(pictureOf(seek(pGroup, "NodePos_2"), "ImageViewTable"), "res/Common/Table2.png");
    EXPECT_EQ(pictureOf(seek(pGroup, "NodePos_4"), "ImageViewTable"), "res/Common/Table1.png");
    engine::Node* pEmpty = seek(pGroup, "NodePos_3");
    EXPECT_FALSE(shown(pEmpty, "Question"));
    EXPECT_EQ(pEmpty->getChildrenCount(), 2u) << "an empty slot gets no figure";
    // A filled slot has one child more than the empty one: the figure.
    EXPECT_EQ(seek(pGroup, "NodePos_1")->getChildrenCount(), 3u);

    // A reveal of another opponent changes nothing here.
    EXPECT_FALSE(pDetail->queryEnemyDetailInfo(62));
    // The layer takes details only for the opponent it was opened with. The call for 62 returns
    // false, logs the failed check and leaves the labels alone.
    EXPECT_TRUE(logs().contains("CHECKF(m_stEnemyInfo.nUserID == idTarget)"));
    EXPECT_EQ(textOf(pDetail, "TextName"), "Foe61");
}

TEST_F(LadderTest, LogRowsShowSignedScoresTheWinnerAndAddUp) {
    LayerLadderList* pList = openLadder();
    ASSERT_NE(pList, nullptr);
    // Three unseen entries are set first, so that the cleared count and the missing mark further
    // down prove something.
    applyLadder(1, 1, 500, 5, 3);
    // Each row covers one sign of the attacker's change: 0 has no sign and the normal colour, -12
    // is red, +7 is green with a plus. The first row has a winner although no score changed, so
    // the result picture has to come from the winner's id.
    const struct {
        LogSide atker;
        LogSide defer;
        uint32_t idWinner;
        const char* pszScore;
        engine::Color4B colour;
    } kRows[] = {
        {{1, 0}, {2, 0}, 1, "0", engine::Color4B(219, 203, 167, 255)},
        {{1, -12}, {2, 12}, 2, "-12", engine::Color4B(255, 0, 0, 255)},
        {{1, 7}, {2, -7}, 1, "+7", engine::Color4B(0, 255, 0, 255)},
    };
    Body body;
    // A head of 8 bytes ending in the row count, which has to match the loop below.
    body.i16(1).i16(0).i8(0).i8(0).i16(3);
    for (const auto& r : kRows) {
        body.u32(r.idWinner).u32(serverNow()).i64(900 + r.atker.sScore).u32(r.atker.id).u32(1001).text("Hero", 32);
        // The -1 is the attacker's change in fight score and is expected as "-1" in every row.
        // Both sides are padded so that a row takes 168 bytes in all.
        body.i16(2).i16(r.atker.sScore).i16(-1).zeros(2).u32(r.defer.id).u32(2001).text("Foe", 32);
        body.i16(2).i16(r.defer.sScore).i16(0).zeros(2).zeros(56);
    }
    // Applying the answer opens the log by itself; no button is tapped for it.
    msg_body::apply(5303, body);
    auto* pLog = SceneMain::findOpenLayer<LayerLadderLog>("LayerLadderLog");
    ASSERT_NE(pLog, nullptr);
    auto* pListView = dynamic_cast<engine::ui::ListView*>(seek(pLog, "ListViewLog"));
    ASSERT_NE(pListView, nullptr);
    ASSERT_EQ(pListView->getItems().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::Node* pAtker = seek(pListView->getItem(static_cast<ssize_t>(i)), "LayoutAtkerInfo");
        engine::Node* pDefer = seek(pListView->getItem(static_cast<ssize_t>(i)), "LayoutDeferInfo");
        EXPECT_EQ(textOf(pAtker, "TextLadderScore"), kRows[i].pszScore);
        EXPECT_TRUE(colourOf(pAtker, "TextLadderScore") == kRows[i].colour);
        EXPECT_EQ(textOf(pAtker, "TextFightScore"), "-1");
        const bool bAtkerWon = kRows[i].idWinner == kRows[i].atker.id;
        EXPECT_EQ(pictureOf(pAtker, "ImageViewResult"), bAtkerWon ? "res/Challenge/Win.png" : "res/Challenge/Faild.png");
        EXPECT_EQ(pictureOf(pDefer, "ImageViewResult"), bAtkerWon ? "res/Challenge/Faild.png" : "res/Challenge/Win.png");
    }
    // Receiving the log marks its entries as seen, so the count falls from 3 to 0 and the mark on
    // the ladder goes out at the next tick.
    EXPECT_EQ(LadderMgr::getInstance()->getUnlookHistory(), 0);
    advance(1000);
    EXPECT_FALSE(shown(seek(pList, "ImageViewLog"), "ImageViewMark"));

    // The next part of the log goes after the rows shown; a replay asks for that battle.
    msg_body::apply(5303, body);
    EXPECT_EQ(pListView->getItems().size(), 6u);
    advance(600);
    tap(seek(pListView->getItem(1), "ImageViewReplay"));
    ASSERT_EQ(sent(5003, 7).size(), 1u);
}

TEST_F(LadderTest, TheRankingAsksForTheOwnGroupShowsMedalsAndSwitchesGroupsByTab) {
    ASSERT_NE(openLadder(), nullptr);
    applyLadder(1, 1, 500, 5, 0);  // group 2
    auto* pRank = LayerLadderRank::create();
    ASSERT_NE(pRank, nullptr);
    m_pScene->addChild(pRank);
    EXPECT_EQ(pRank->getGroupTabs().size(), 3u);
    EXPECT_EQ(pRank->getSelectGroup(), 2);
    ASSERT_EQ(sent(5302, 3).size(), 1u);
    // Offset 16 of the request is the group, filled from the player's own group without a tab
    // being tapped.
    EXPECT_EQ(fieldAt<int32_t>(sent(5302, 3).back().body, 16), 2);

    // The vector zeroes its records, so the fields not set below are 0. nParam1 carries the rank,
    // and four rows reach just past the three medals.
    std::vector<ST_LADDER_FIGHTER_INFO> vecRows(4);
    for (int i = 0; i < 4; ++i) {
        vecRows[i].nParam1 = i + 1;
        vecRows[i].lookface = 1001;
        vecRows[i].nLadderGroup = 2;
    }
    ASSERT_TRUE(pRank->updateLadderRankInfo(vecRows));
    auto* pListView = dynamic_cast<engine::ui::ListView*>(seek(pRank, "ListViewRank"));
    ASSERT_EQ(pListView->getItems().size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(shown(pListView->getItem(i), "TextRank"));
        EXPECT_EQ(pictureOf(pListView->getItem(i), "ImageViewRankBack"), "res/Common/Rank_" + std::to_string(i + 1) + ".png");
    }
    EXPECT_TRUE(shown(pListView->getItem(3), "TextRank"));
    EXPECT_EQ(textOf(pListView->getItem(3), "TextRank"), "4");
    EXPECT_FALSE(shown(pRank, "TextNoneTips"));
    // An empty ranking is a valid answer here: it is accepted and the "none" text appears in place
    // of rows.
    ASSERT_TRUE(pRank->updateLadderRankInfo({}));
    EXPECT_TRUE(shown(pRank, "TextNoneTips"));

    advance(600);
    // The tabs are keyed by group number and not by position: there are three of them, and at(3)
    // is still valid.
    tap(seek(pRank->getGroupTabs().at(2), "ImageViewIcon"));
    EXPECT_EQ(sent(5302, 3).size(), 1u) << "the chosen group again sends nothing";
    tap(seek(pRank->getGroupTabs().at(3), "ImageViewIcon"));
    ASSERT_EQ(sent(5302, 3).size(), 2u);
    EXPECT_EQ(fieldAt<int32_t>(sent(5302, 3).back().body, 16), 3);
    // Only the chosen tab keeps its colours, so the switch has to grey the old one as well as
    // restore the new one.
    EXPECT_EQ(effectOf(pRank->getGroupTabs().at(3), "ImageViewBg"), MY_SHADER_EFFECT_NONE);
    EXPECT_EQ(effectOf(pRank->getGroupTabs().at(2), "ImageViewBg"), MY_SHADER_EFFECT_BLACK_AND_WHITE);
}

TEST_F(LadderTest, TheGroupChangeIsTitledByItsDirection) {
    runMainScene();
    const struct {
        int nOld, nNew;
        bool bUp;
    } kCases[] = {{1, 2, true}, {3, 2, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nNew);
        LayerLadderUpdateGroup* pLayer = LayerLadderUpdateGroup::createWithLadderInfo(c.nOld, c.nNew);
        ASSERT_NE(pLayer, nullptr);
        EXPECT_EQ(shown(pLayer, "ImageViewTitleUp"), c.bUp);
        EXPECT_EQ(shown(pLayer, "TextUpDetail"), c.bUp);
        EXPECT_EQ(shown(pLayer, "ImageViewTitleDown"), !c.bUp);
        EXPECT_EQ(shown(pLayer, "TextDownDetail"), !c.bUp);
    }
    // Equal groups are no change: no layer is made and the failed check is logged.
    EXPECT_EQ(LayerLadderUpdateGroup::createWithLadderInfo(2, 2), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(nOldGroup != nNewGroup)"));
}

}  // namespace
