// Every screen drawn off-screen as a player would see it: each row of the table opens one screen
// on a running main scene, lets its opening animation end, reads the frame back and fails on a
// blank frame or on the magenta of a picture that could not be found. A new screen adds its row.
// SCREEN_WALK_DIR=folder keeps each frame there as a PNG.
#include <gtest/gtest.h>

#include <tuple>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "support/Legibility.h"
#include "Global/CreateHelper.h"
#include "Global/LayerTouchPriorityBase.h"
#include "Global/UIHelper.h"
#include "Classes/Mgr/PokerWorld.h"
#include "Mgr/GiftMgr.h"
#include "Mgr/MailMgr.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/FriendMgr.h"
#include "Classes/Network/MsgBody.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/SignMgr.h"
#include "Mgr/ShopMgr.h"
#include "SaveData/SaveData.h"
#include "SceneMain/Achivement/LayerAchivement.h"
#include "SceneMain/Sign/LayerSign.h"
#include "SceneMain/Toplist/LayerToplistView.h"
#include "SceneMain/Challenge/LayerChallengeRule.h"
#include "SceneMain/Challenge/LayerWorldBossAddCount.h"
#include "SceneMain/Challenge/LayerWorldBossDamage.h"
#include "Mgr/WorldBossMgr.h"
#include "SceneMain/Challenge/LayerChallengeWorldAddCount.h"
#include "SceneMain/Challenge/LayerChallengeWorldLog.h"
#include "SceneMain/Challenge/LayerChallengeWorldRank.h"
#include "SceneMain/Ladder/LayerLadderDetail.h"
#include "SceneMain/Ladder/LayerLadderDetailBuy.h"
#include "SceneMain/Ladder/LayerLadderLog.h"
#include "SceneMain/Ladder/LayerLadderRank.h"
#include "SceneMain/Ladder/LayerLadderUpdateGroup.h"
#include "SceneMain/Activity/LayerActivityView.h"
#include "Classes/SceneMain/Activity/EventsScreen.h"
#include "SceneMain/Barrage/LayerBarrageDialog.h"
#include "SceneMain/Friend/LayerFriendList.h"
#include "SceneMain/LayerUserDetail.h"
#include "SceneMain/Item/LayerItemExpansion.h"
#include "SceneMain/Item/LayerItemList.h"
#include "SceneMain/LayerAward.h"
#include "SceneMain/LayerFightDialog.h"
#include "SceneMain/Poker/LayerAlterFightGroupName.h"
#include "SceneMain/Poker/LayerAlterUserName.h"
#include "SceneMain/Poker/LayerMyPoker.h"
#include "SceneMain/Poker/LayerPokerChange.h"
#include "SceneMain/Setup/LayerNotify.h"
#include "SceneMain/Smelt/LayerSmeltDoubleOre.h"
#include "SceneMain/Strengthen/LayerPokerStrengthen.h"
#include "SceneMain/Strengthen/LayerPokerUpStar.h"
#include "SceneMain/Poker/LayerPokerAward.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/Poker/LayerPokerBookList.h"
#include "SceneMain/Poker/LayerPokerRecall.h"
#include "SceneMain/Poker/LayerPoker4AttrInstruction.h"
#include "SceneMain/Instance/LayerInstanceDrop.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"
#include "SceneMain/Instance/LayerInstanceMap.h"
#include "SceneMain/Instance/LayerInstanceOpen.h"
#include "SceneMain/Instance/LayerInstanceSearchingBuy.h"
#include "SceneMain/Instance/LayerInstanceSearchingResult.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/Poker/LayerPokerLevUpList.h"
#include "SceneMain/LayerBossWeapon.h"
#include "SceneMain/Poker/LayerPokerDistractAbility.h"
#include "SceneMain/Poker/LayerPokerResolve.h"
#include "SceneMain/Poker/LayerPokerResolveConfirm.h"
#include "SceneMain/Poker/LayerPopPokerResolveColor.h"
#include "SceneMain/LayerVip.h"
#include "Mgr/CommentMgr.h"
#include "SceneMain/LayerDelOperation.h"
#include "SceneMain/LayerStrategy.h"
#include "SceneMain/LayerStrategySend.h"
#include "SceneMain/Mail/LayerMail.h"
#include "SceneMain/Mail/LayerMailComment.h"
#include "SceneMain/Poker/LayerPokerHeartFight.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Setup/LayerDeveloper.h"
#include "SceneMain/Setup/LayerPhoneBind.h"
#include "SceneMain/Setup/LayerSetup.h"
#include "SceneMain/Setup/LayerTicklingList.h"
#include "SceneMain/Setup/LayerTicklingQuestion.h"
#include "SceneMain/Setup/LayerTicklingSend.h"
#include "SceneMain/Shop/LayerBuyMore.h"
#include "SceneMain/Shop/LayerMonthCardDetail.h"
#include "SceneMain/Shop/LayerMonthCardTips.h"
#include "SceneMain/Shop/LayerShopBlack.h"
#include "SceneMain/Shop/LayerShopBlackRefresh.h"
#include "SceneMain/Shop/LayerShopPvp.h"
#include "SceneMain/Smelt/LayerSmeltReset.h"
#include "SceneMain/Smelt/LayerSmeltView.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/InstanceMgr.h"
#include "SceneMain/Lottery/LayerLotteryActivity.h"
#include "SceneMain/Lottery/LayerLotteryBless.h"
#include "SceneMain/Lottery/LayerLotteryFriend.h"
#include "SceneMain/Shop/LayerShopCall.h"
#include "SceneMain/Shop/LayerShopCallRefresh.h"
#include "SceneMain/Lottery/LayerLotteryMoney.h"
#include "SceneMain/Lottery/LayerLotteryVas.h"
#include "SceneMain/Shop/LayerShopRmb.h"
#include "SceneMain/Shop/LayerShopVas.h"
#include "app/Director.h"
#include "render/Renderer.h"
#include "render/SdlRenderer.h"
#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace {

using testing_support::PlayerStateWorld;

// A tenth of the design size: enough to see every widget, cheap to read back.
constexpr int kFrameWidth = 108;
// Both sides are cut by the same factor from the 1080 by 1920 design size given in SetUp(), so the
// picture keeps its shape. frame() expects exactly these two sizes back from the renderer, and
// lookAt() then works on 108 * 192 = 20736 pixels.
constexpr int kFrameHeight = 192;

// A card of type 3001 for the heart tower screens; its id.
int64_t addTowerCard() {
    // Id 77 differs from the cards 11 to 14 that the test adds and from 990001 of the
    // LayerPokerAward row. Two rows call this function, and both send the same record under the
    // same id.
    MSG_POKER_INFO info{};
    info.idPoker = 77;
    info.sType = 3001;
    info.sLev = 1;
    info.sStar = 1;
    PokerMgr::getInstance()->updatePokerData(info);
    // The callers hand this id straight to createWithPoker() or createWithPokerHeart(), which get
    // nothing but the id of the card, so the record has to be in PokerMgr before the return.
    return info.idPoker;
}

// A running ladder season in group 2 with two opponents, 41 hidden and 42 revealed with a
// formation of a common and a rare card.
void ladderSeason() {
    // Each ladder row that needs opponents calls this first and then opens its screen. The season
    // is set before the enemy list, and both opponents below carry the same group, 2.
    LadderMgr* pLadder = LadderMgr::getInstance();
    pLadder->queryInfo(LADDER_STATUS_OPEN, 0, 2000000000, 2, 1100, 30, 1);
    std::vector<ST_LADDER_FIGHTER_INFO> vecEnemy(2);
    // The index drives the differences: i = 0 gives id 41, face 1001, flag 0 and the name Foe1; i
    // = 1 gives id 42, face 2001, flag 1 and the name Foe2. LayerLadderDetail is opened once for
    // each of the two ids.
    for (size_t i = 0; i < vecEnemy.size(); ++i) {
        vecEnemy[i].nUserID = static_cast<uint32_t>(41 + i);
        vecEnemy[i].lookface = i == 0 ? 1001 : 2001;
        vecEnemy[i].nScore = 4100;
        vecEnemy[i].nLadderGroup = 2;
        vecEnemy[i].nFlag = static_cast<int32_t>(i);
        snprintf(vecEnemy[i].szName, sizeof(vecEnemy[i].szName), "Foe%zu", i + 1);
    }
    // Only the revealed opponent gets cards, in slots 0 and 6. The slots between stay unset, so
    // the screen also has to cope with gaps in a formation.
    vecEnemy[1].sFormation[0] = 1001;
    vecEnemy[1].sFormation[6] = 6001;
    pLadder->queryEnemyList(vecEnemy);
}

// The fight log with one won and one lost fight.
LayerTouchPriorityBase* ladderLog() {
    // A failed create() is passed on as a null pointer, which popup() returns in turn, so the walk
    // fails on its ASSERT_NE with the name of the screen.
    LayerLadderLog* pLog = LayerLadderLog::create();
    if (!pLog) return nullptr;
    std::vector<ST_LADDER_HISTORY_INFO> vecLog(2);
    for (size_t i = 0; i < vecLog.size(); ++i) {
        ST_LADDER_HISTORY_INFO& st = vecLog[i];
        st.nAtkerID = 1;
        st.nDeferID = 2;
        // The attacker has id 1 and the defender id 2, so the winner's id decides the outcome: row
        // 0 is won by the attacker with scores of +20 and -20, row 1 by the defender with -20 and
        // +20. Winner and score signs have to change together.
        st.nWinnerID = i == 0 ? 1 : 2;
        st.nAtkerLookface = 1001;
        st.nDeferLookface = 2001;
        snprintf(st.szAtkerName, sizeof(st.szAtkerName), "Hero");
        snprintf(st.szDeferName, sizeof(st.szDeferName), "Foe");
        st.sAtkerLadderGroup = st.sDeferLadderGroup = 2;
        st.sAtkerThisScore = i == 0 ? 20 : -20;
        // Negating a 16-bit value yields an int, so the cast back makes the narrowing explicit.
        // The values are 20 and -20, far inside the range.
        st.sDeferThisScore = static_cast<int16_t>(-st.sAtkerThisScore);
        st.sAtkerThisFightScore = -1;
    }
    // The rows go straight into the layer and not through a manager, so the layer must exist
    // before they are handed over.
    pLog->LoadLogInfo(vecLog);
    return pLog;
}

// The comment board of a dungeon with three rows, one liked, one long enough to wrap.
LayerTouchPriorityBase* strategyBoard() {
    CommentMgr* pMgr = CommentMgr::getInstance();
    // The id 10024 is used twice, here and in updateStrategy() below. The two must agree, and the
    // rows are added in between so that they are there when the board is filled.
    pMgr->resetData(10024);
    const char* kTexts[] = {"Put the healer in the last slot.",
                            "Grow one card fully before the others, then bring the rest up one by one.", "Easy."};
    for (int i = 0; i < 3; ++i) {
        COMMENT_INFO info{};
        // The ids start at 4294967297, just above the 32-bit range. Code that cut them to 32 bits
        // would end up with 1, 2 and 3 instead.
        info.idComment = 0x100000001LL + i;
        // The likes fall from 5 through 4 to 3, so the rows are added with the most liked one
        // first.
        info.nGoodCount = 5 - i;
        info.nGoodFlag = i == 0 ? 1 : 0;
        snprintf(info.szName, sizeof(info.szName), "Player%d", i + 1);
        // The text goes in through "%s", so a percent sign in a sample would be printed and not
        // read as a format. snprintf also cuts a text that is too long for the field and still
        // ends it with a zero.
        snprintf(info.szText, sizeof(info.szText), "%s", kTexts[i]);
        info.idServer = 1;
        pMgr->addData(info, false);
    }
    LayerStrategy* pBoard = LayerStrategy::create();
    if (pBoard) pBoard->updateStrategy(10024);
    return pBoard;
}

// The world boss at half life, the player ranked 7th.
engine::Node* worldBossView(SceneMain* pScene) {
    // The braces zero the whole record first, so the fields not set below, such as the card list,
    // are empty and not random.
    BATTLE_FIGHTER_INFO stBoss{};
    stBoss.idUser = 900001;
    snprintf(stBoss.szName, sizeof(stBoss.szName), "Ember Wyrm");
    stBoss.nLookface = 9901;
    stBoss.i64Score = 10000;
    stBoss.i64Hp = 500000;
    stBoss.nAttrAtk = 300;
    // The boss data goes in before the view is loaded, so the view finds it when it is built. The
    // first two arguments, 7 and 123456, are the same rank and damage that worldBossDamage() puts
    // in its own line.
    WorldBossMgr::getInstance()->queryBossInfo(7, 123456, stBoss);
    // A view that fails to load gives a null pointer, which fails the row. Otherwise the result is
    // the scene's child of that name, which is null as well if no such child exists.
    if (!pScene->loadMainView("LayoutWorldBossView", true)) return nullptr;
    return pScene->getChildByName("LayerWorldBossView");
}

// The damage ranking with the own line and four rows: three medals and a number.
LayerTouchPriorityBase* worldBossDamage() {
    LayerWorldBossDamage* pLayer = LayerWorldBossDamage::create();
    if (!pLayer) return nullptr;
    // Entry 0 is the player's own line, with id 0, an empty name and rank 7. Entries 1 to 4 are
    // the others, so the index doubles as their rank and as the index into kNames.
    std::vector<ST_WORLDBOSS_DAMAGE> vecInfo(5);
    const char* kNames[] = {"", "Ash", "Birch", "Cedar", "Dale"};
    for (size_t i = 0; i < vecInfo.size(); ++i) {
        ST_WORLDBOSS_DAMAGE& st = vecInfo[i];
        // Clearing by memset holds only while the struct is plain data. A member with a
        // constructor, such as a std::string, would be overwritten by it.
        memset(&st, 0, sizeof(st));
        st.idUser = i == 0 ? 0 : 200100 + static_cast<uint32_t>(i);
        // With five entries the remainder equals the index, so the faces are 1001, 2001, 3001,
        // 4001 and 5001. It would start to matter only for a longer list, where the faces would
        // repeat.
        st.lookface = 1001 + 1000 * static_cast<uint32_t>(i % 5);
        snprintf(st.szName, sizeof(st.szName), "%s", kNames[i]);
        // The damage has to fall as the rank number rises: ranks 1 to 4 get 900000, 800000, 700000
        // and 600000, and the own 123456 at rank 7 lies below them all.
        st.i64Damage = i == 0 ? 123456 : 1000000 - 100000 * static_cast<int64_t>(i);
        st.nRank = i == 0 ? 7 : static_cast<int32_t>(i);
    }
    pLayer->updateDamageListInfo(vecInfo);
    return pLayer;
}

// The two figures a frame is judged by. The walk wants nMagenta to be 0 and dCommonShare to be
// below 0.95; the pixels themselves are not kept.
struct FrameLook {
    size_t nMagenta = 0;      // pixels of the missing-picture checker
    double dCommonShare = 0;  // share of the frame taken by its most common colour
};

// Counts how often each colour occurs and takes the largest count. The input has four bytes for
// each pixel in the order red, green, blue, alpha; alpha is ignored, and a remainder of fewer than
// four bytes is dropped by the division.
FrameLook lookAt(const std::vector<uint8_t>& vecRgba) {
    FrameLook look;
    std::map<uint32_t, size_t> mapCount;
    const size_t nPixels = vecRgba.size() / 4;
    for (size_t i = 0; i < nPixels; ++i) {
        const uint8_t r = vecRgba[i * 4], g = vecRgba[i * 4 + 1], b = vecRgba[i * 4 + 2];
        // The limits leave some room around pure magenta, so a pixel altered a little by scaling
        // still counts: (201, 39, 201) does, (200, 0, 255) does not. Artwork inside this range
        // would be counted as a missing picture too.
        if (r > 200 && g < 40 && b > 200) ++look.nMagenta;
        // The three channels are packed into one key, so (255, 0, 16) becomes 0xFF0010. Two pixels
        // share a counter only if all three channels are equal, which makes even a faint gradient
        // count as many colours.
        ++mapCount[(uint32_t(r) << 16) | (uint32_t(g) << 8) | b];
    }
    size_t nMost = 0;
    for (const auto& kv : mapCount) nMost = std::max(nMost, kv.second);
    // Without pixels the share is 1.0, which avoids a division by zero and makes an empty
    // read-back fail as a blank frame. As an example, 15552 equal pixels out of 20736 give 0.75.
    look.dCommonShare = nPixels ? static_cast<double>(nMost) / static_cast<double>(nPixels) : 1.0;
    return look;
}

// Adds a renderer that can be read back to the world of the base class. The Director holds a bare
// pointer to it while the fixture owns it, so attaching and detaching frame the whole life of the
// test.
class ScreenWalkTest : public PlayerStateWorld {
protected:
    // The base class is set up first and the renderer is attached last. If the renderer cannot be
    // created, the assertion leaves this function before a null pointer reaches the Director.
    void SetUp() override {
        PlayerStateWorld::SetUp();
        m_pRenderer = engine::SdlRenderer::create(kFrameWidth, kFrameHeight, engine::Size(1080, 1920));
        ASSERT_NE(m_pRenderer, nullptr);
        engine::Director::getInstance()->setRenderer(m_pRenderer.get());
    }
    // The order matters. The Director lets go of the renderer first, the base class then takes its
    // world down while the renderer object still exists, and only after that is the renderer
    // destroyed. Releasing it earlier would leave the Director with a dangling pointer.
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        PlayerStateWorld::TearDown();
        m_pRenderer.reset();
    }
    // Steps one frame before reading, so the pixels show the scene as it is now and not as it was
    // at the last draw. The sizes are checked with EXPECT because the ASSERT macros return without
    // a value and cannot be used in a function that returns one.
    FrameLook frame() {
        stepFrames(1);
        int nWidth = 0, nHeight = 0;
        std::vector<uint8_t> vecRgba = m_pRenderer->readPixels(&nWidth, &nHeight);
        EXPECT_EQ(nWidth, kFrameWidth);
        EXPECT_EQ(nHeight, kFrameHeight);
        return lookAt(vecRgba);
    }

    // Sole owner of the renderer. The Director gets the plain pointer through get() and has no
    // part in its lifetime.
    std::unique_ptr<engine::SdlRenderer> m_pRenderer;
};

// A few world challenge opponents, ranked 1 to 4.
std::vector<CHALLENGER_INFO> sampleWorldChallengers() {
    // Used by two rows: sampleWorldList() feeds these entries to ChallengeMgr, while the
    // LayerChallengeWorldRank row hands them directly to its layer.
    std::vector<CHALLENGER_INFO> vecInfo;
    for (int32_t nRank = 1; nRank <= 4; ++nRank) {
        CHALLENGER_INFO info{};
        info.id = 8000 + static_cast<uint32_t>(nRank);
        info.lookface = 1001;
        snprintf(info.szName, sizeof(info.szName), "Rival %d", nRank);
        // Integer division gives 40000, 20000, 13333 and 10000, so the score falls with the rank
        // and the entries are already in order.
        info.i64Score = 40000 / nRank;
        info.nData1 = nRank;
        vecInfo.push_back(info);
    }
    return vecInfo;
}
// The sign-in calendar of four days and the three blessing kinds, none blessed today.
void sampleSignAndBless() {
    // Both LayerSign rows call this, so the calendar is cleared before it is filled again. Days
    // come between clearData() and endData(), and the blessing prizes are added before query().
    SignMgr* pSign = SignMgr::getInstance();
    pSign->clearData();
    // The first award grows with the day, 1000, 2000, 3000 and 4000, while the other two stay the
    // same. The days count from 0.
    for (int32_t nDay = 0; nDay < 4; ++nDay)
        pSign->addData(ST_SIGN_AWARD_INFO{nDay, {{501, 1000 * (nDay + 1)}, {998, 10}, {10001, 1}}});
    pSign->endData(LoginMgr::getInstance()->GetServerStartDays());
    BlessMgr* pBless = BlessMgr::getInstance();
    // The amounts scale with the kind: kind 2 gets 2000, 1000 and 10. The last value is 3 for all
    // of them.
    for (int32_t nType = 1; nType <= 3; ++nType)
        pBless->addPrizeInfo(ST_BLESS_PRIZE{nType, 1000 * nType, 500 * nType, 5 * nType, 3});
    pBless->query(5, 0, 0);
}
// Rows of a ranking: the player's own entry, then ranks 1 to 4 (of lists 1 and 2 by turns for
// the overview, of list nType otherwise).
std::vector<ST_TOPLIST_INFO> sampleToplist(int32_t nType) {
    // The result has five entries, with the player's own at the front. LayerToplistData gets it
    // whole; the overview row removes the first entry before it loads the list.
    std::vector<ST_TOPLIST_INFO> vecInfo;
    for (int32_t nRank = 0; nRank <= 4; ++nRank) {
        ST_TOPLIST_INFO info{};
        info.idUser = 8000 + static_cast<uint32_t>(nRank);
        info.nLookface = nRank == 0 ? 0 : 1001;
        // Index 0 is not a rank but marks the own entry, which is shown at rank 7. The others use
        // the index itself.
        info.nRank = nRank == 0 ? 7 : nRank;
        info.nServer = 1;
        info.i64Value = 90000 - 1000 * nRank;
        snprintf(info.szName, sizeof(info.szName), "Rival %d", nRank);
        // With nType 0 the ranks 1, 2, 3 and 4 go to lists 2, 1, 2 and 1, so each of the two lists
        // gets two entries. With nType 1 all five entries belong to list 1.
        info.nType = nType == 0 ? nRank % 2 + 1 : nType;
        vecInfo.push_back(info);
    }
    return vecInfo;
}
// The world list with those opponents and the player ranked fifth.
void sampleWorldList() {
    // Plays a complete answer in its order: reset, one call for each opponent, then the end with
    // the player's rank of 5, right behind the four opponents.
    ChallengeMgr* pMgr = ChallengeMgr::getInstance();
    pMgr->resetWorldData();
    // The vector returned by the call lives until the loop ends, so the reference to its entries
    // stays valid.
    for (const CHALLENGER_INFO& info : sampleWorldChallengers()) pMgr->addWorldData(info);
    pMgr->endWorldData(5, 0);
}
// Two logged fights, one won and one lost.
void sampleWorldLog() {
    ChallengeMgr* pMgr = ChallengeMgr::getInstance();
    // Id 1 is a fight the player started, which takes him from rank 15 to 12. Id 2 is one he
    // defended, which takes him from 15 to 16.
    for (int64_t i64Id = 1; i64Id <= 2; ++i64Id) {
        CHALLENGE_LOG_INFO info{};
        info.i64LogID = i64Id;
        info.nDefendFlag = i64Id == 2 ? 1 : 0;
        info.nUserLookface = 1001;
        snprintf(info.szUserName, sizeof(info.szUserName), "Me");
        info.i64UserScore = 4200;
        info.nChallengerLookface = 2001;
        snprintf(info.szChallengerName, sizeof(info.szChallengerName), "Rival");
        info.i64ChallengerScore = 5100;
        info.nOldRank = 15;
        info.nNewRank = i64Id == 1 ? 12 : 16;
        // The larger id is the older fight: 1699999400 for the first and 1699998800 for the
        // second, ten minutes apart.
        info.nTime = 1700000000u - static_cast<uint32_t>(i64Id) * 600;
        // The attacker wins both times. Together with nDefendFlag that makes the first fight a win
        // for the player and the second a loss, so this one value serves both cases.
        info.sAtkerWin = 1;
        info.i64ReplayID = 100 + i64Id;
        pMgr->updateChallengeLog(info);
    }
}

// The event lottery while its event runs (it closes itself otherwise).
LayerTouchPriorityBase* lotteryEvent() {
    // The end of the event lies 86400 seconds, one day, after the current heartbeat. It is worked
    // out from the heartbeat because a fixed time would stop being in the future at some point.
    // The event must be known before create() is called.
    ACTIVITY_INFO info{1008, 1008, 0, LoginMgr::getInstance()->getHeartbeat() + 86400, 120, 1000, 1};
    ActivitiesMgr::getInstance()->updateActivity(info, false);
    InstanceMgr::getInstance()->addInstanceInfo(ST_INSTANCE_LIST_INFO{10024, 0, 1});
    return LayerLotteryActivity::create();
}
// The summon shop with an offer open for buying.
LayerTouchPriorityBase* shopCall() {
    // Both times of the offer are taken from this one reading, so they cannot drift apart between
    // calls.
    const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
    // The arrays start without values, so the loop has to fill every slot. Both it and the arrays
    // use POKER_HOLY_COUNT and follow a change of that constant.
    uint32_t unTypes[POKER_HOLY_COUNT], unPrices[POKER_HOLY_COUNT];
    for (int i = 0; i < POKER_HOLY_COUNT; ++i) {
        // Even slots get card 3001 and odd slots card 2001, so neighbours differ. The prices go
        // 300, 600, 900 and so on, which makes a mixed-up slot visible.
        unTypes[i] = i % 2 ? 2001u : 3001u;
        unPrices[i] = 300u * static_cast<uint32_t>(i + 1);
    }
    // The two times lie an hour after and a minute before the heartbeat, so the present falls
    // between them. The data goes in before the layer is created.
    PokerMgr::getInstance()->updateHolyData(unNow + 3600, unNow - 60, unTypes, unPrices);
    return LayerShopCall::create();
}

// Opens a pop-up on the main scene.
std::function<engine::Node*(SceneMain*)> popup(std::function<LayerTouchPriorityBase*()> fnCreate) {
    // The function is captured by value because the returned opener is kept in the table and runs
    // long after popup() has returned. Nothing is created until then, so a row's sample data is
    // also set only when its turn comes.
    return [fnCreate](SceneMain* pScene) -> engine::Node* {
        LayerTouchPriorityBase* pLayer = fnCreate();
        if (pLayer) pScene->addChild(pLayer);
        return pLayer;
    };
}

// Shows a main view of the bar by its view key.
std::function<engine::Node*(SceneMain*)> mainView(const std::string& strKey) {
    // The key is copied into the opener for the same reason. A view that does not load and a view
    // that loads without a child of the expected name both give null, and the walk treats the two
    // alike.
    return [strKey](SceneMain* pScene) -> engine::Node* {
        if (!pScene->loadMainView(strKey, true)) return nullptr;
        return pScene->getChildByName(SceneMain::getLayerName(strKey));
    };
}

// The smelting view on one of its tabs, with a soldier and a boss by the furnace.
engine::Node* smeltTab(SceneMain* pScene, SMELT_SHOW_TYPE eTab) {
    // The times in the messages are counted from this heartbeat, so they end one and two hours
    // ahead of it whenever the test is run.
    const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
    // Two groups of the same six values follow the two leading numbers, and the second of those is
    // 2. The order and width of each value are the layout of the message, so a group must be added
    // or removed whole, together with that number.
    msg_body::apply(5009, msg_body::Body().i16(1).i16(2).i64(1).u32(200001).u32(unNow + 3600).u32(unNow).i32(0).i32(800)
                              .i64(2).u32(211001).u32(unNow + 7200).u32(unNow).i32(1).i32(2400));
    // The id 211001 is also the one in the second group of the message above, so the two have to
    // be changed together.
    msg_body::apply(5020, msg_body::Body().i16(1).i16(1).u32(211001).zeros(12).text("Rover", 48));
    // The messages have been applied by now, so the view is built on the filled data. mainView()
    // returns an opener, which is called on the spot.
    engine::Node* pNode = mainView("LayoutSmelt")(pScene);
    // A null pNode passes through the cast as null, so the tab is then left alone and the null
    // reaches the walk, which reports it.
    if (auto* pView = dynamic_cast<LayerSmeltView*>(pNode)) pView->setShowType(eTab);
    return pNode;
}

// Every text the scene and its children show.
void collectTexts(engine::Node* pNode, std::vector<std::string>& vecOut) {
    // A hidden node ends the descent, so its children are left out even if they are marked visible
    // themselves. That keeps texts of closed panels out of the check.
    if (!pNode || !pNode->isVisible()) return;
    // The three type checks are independent and not alternatives, so a node that matches two of
    // them adds its text twice. The result is only searched, so a repeated entry does no more than
    // repeat a message.
    if (auto* pText = dynamic_cast<engine::ui::Text*>(pNode)) vecOut.push_back(pText->getString());
    if (auto* pFont = dynamic_cast<engine::ui::TextBMFont*>(pNode)) vecOut.push_back(pFont->getString());
    if (auto* pLabel = dynamic_cast<engine::Label*>(pNode)) vecOut.push_back(pLabel->getString());
    // Goes down depth first, so a parent's text stands before those of its children and they
    // follow in child order.
    for (engine::Node* pChild : pNode->getChildren()) collectTexts(pChild, vecOut);
}
// Starts the walk with an empty list, so texts from an earlier screen cannot get into the result.
std::vector<std::string> shownTexts(engine::Node* pRoot) {
    std::vector<std::string> vecOut;
    collectTexts(pRoot, vecOut);
    return vecOut;
}

// Faults of the legibility check known and left for now: screen, rule, a part of the node's path,
// and what is wrong. Each must still match a fault, so a mended screen drops its row.
struct LegibilityException {
    // Compared as a whole with the screen name in the table, so a row for "LayerSign" does not
    // cover "LayerSign sign-in". A row without a screen name is skipped by both the matching and
    // the final check.
    const char* pszScreen;
    // Must equal the rule of the fault exactly, unlike pszNode.
    const char* pszRule;
    // Found anywhere in the node's path. A longer part keeps the exception from covering other
    // faults of the same rule on that screen.
    const char* pszNode;
    const char* pszWhy;
};
// The walk remembers used rows by their address in this array, so it must not be copied between
// matching and the final check. Two rows with equal text still count as two.
const LegibilityException kLegibilityExceptions[] = {
    {"", "", "", ""},  // none today; this empty row only keeps the table non-empty
};

// Builds the table, adds the cards and then takes the rows one by one through the same steps:
// start a main scene, open the screen, let time pass, judge pixels, texts and legibility, and
// close the scene. Failed checks are collected with EXPECT so the walk goes on; a screen that
// cannot be opened at all ends it through ASSERT.
TEST_F(ScreenWalkTest, EveryScreenDrawsSomethingAndFindsEveryPicture) {
    const struct {
        // Serves as the trace in failure messages, as the key of the exceptions and as the file
        // name of the saved picture. It should therefore be unique and free of slashes; a second
        // state of a screen gets a word after a space.
        const char* pszScreen;
        // Opens the screen on the given scene and returns its node, or null if that failed. It
        // runs inside the loop, after the cards have been added.
        std::function<engine::Node*(SceneMain*)> fnOpen;
    } kScreens[] = {
        {"LayerHomeView", mainView("LayoutHome")},
        {"LayerPokerView", mainView("LayoutPoker")},
        {"LayerInstanceView", mainView("LayoutInstance")},
        {"LayerChallengeView", mainView("LayoutChallenge")},
        {"LayerChallengeList", mainView("LayoutChallengeList")},
        {"LayerWorldBossView", [](SceneMain* pScene) { return worldBossView(pScene); }},
        {"LayerWorldBossDamage", popup([] { return worldBossDamage(); })},
        {"LayerWorldBossAddCount", popup([] { return LayerWorldBossAddCount::create(); })},
        {"LayerLadderList", [](SceneMain* pScene) {
             // The season has to be there before the view is loaded, which is why this row needs
             // its own function instead of a bare mainView().
             ladderSeason();
             return mainView("LayoutCrossFight")(pScene);
         }},
        {"LayerLadderDetail", popup([] {
             // Opponent 41 has flag 0 and no cards, so this shows the hidden state.
             ladderSeason();
             return LayerLadderDetail::createWithEnemyInfo(41);
         })},
        {"LayerLadderDetail revealed", popup([] {
             // Opponent 42 has flag 1 and the two cards in the formation, so the same layer takes
             // its other path.
             ladderSeason();
             return LayerLadderDetail::createWithEnemyInfo(42);
         })},
        {"LayerLadderDetailBuy", popup([] { return LayerLadderDetailBuy::createWithTarget(41); })},
        {"LayerLadderLog", popup([] { return ladderLog(); })},
        {"LayerLadderRank", popup([] {
             ladderSeason();
             return LayerLadderRank::create();
         })},
        {"LayerLadderUpdateGroup", popup([] { return LayerLadderUpdateGroup::createWithLadderInfo(1, 2); })},
        {"LayerSmeltView", mainView("LayoutSmelt")},
        {"LayerSmeltReset", popup([] { return LayerSmeltReset::create(); })},
        {"LayerSmeltView monsters", [](SceneMain* pScene) { return smeltTab(pScene, SMELT_SHOW_TYPE_monsters); }},
        {"LayerSmeltView stock", [](SceneMain* pScene) { return smeltTab(pScene, SMELT_SHOW_TYPE_resources); }},
        {"LayerSmeltView items", [](SceneMain* pScene) { return smeltTab(pScene, SMELT_SHOW_TYPE_items); }},
        {"LayerActivityView", popup([] { return LayerActivityView::create(); })},
        {"LayerActivityView codes", popup([] { return testing_support::eventsShowing(1); })},
        {"LayerActivityView first pay", popup([] { return testing_support::eventsShowing(2); })},
        {"LayerActivityView progress", popup([] { return testing_support::eventsShowing(3); })},
        {"LayerActivityView goods exchange", popup([] { return testing_support::eventsShowing(4); })},
        {"LayerActivityView plain", popup([] { return testing_support::eventsShowing(4901); })},
        {"LayerActivityView dungeons", popup([] { return testing_support::eventsShowing(4902); })},
        {"LayerActivityView point exchange", popup([] { return testing_support::eventsShowing(4903); })},
        {"LayerActivityView sale note", popup([] { return testing_support::eventsShowing(4904); })},
        {"LayerActivityView transfer note", popup([] { return testing_support::eventsShowing(4905); })},
        {"LayerActivityView permanent note", popup([] { return testing_support::eventsShowing(4906); })},
        {"LayerMonthCardDetail", popup([] { return CreateAutoreleased<LayerMonthCardDetail>(); })},
        {"LayerShopRmb", popup([] { return LayerShopRmb::create(); })},
        {"LayerLotteryMoney", popup([] { return LayerLotteryMoney::create(); })},
        {"LayerLotteryFriend", popup([] { return LayerLotteryFriend::create(); })},
        {"LayerLotteryVas", popup([] { return LayerLotteryVas::create(); })},
        {"LayerLotteryActivity", popup([] { return lotteryEvent(); })},
        {"LayerLotteryBless", popup([] { return LayerLotteryBless::create(); })},
        {"LayerShopCall", popup([] { return shopCall(); })},
        {"LayerShopCallRefresh", popup([] { return LayerShopCallRefresh::create(); })},
        {"LayerShopVas", popup([] { return CreateAutoreleased<LayerShopVas>(); })},
        {"LayerVip", popup([] { return LayerVip::create(); })},
        {"LayerVip daily", popup([] {
             // The layer is switched to its other page after creation, and the null check leaves a
             // failed create() to the walk.
             LayerVip* pVip = LayerVip::create();
             if (pVip) pVip->updateView("LayoutQd");
             return pVip;
         })},
        {"LayerShopBlack", [](SceneMain* pScene) -> engine::Node* {
             // The server's offer opens the page.
             ShopMgr::getInstance()->endBlackQuery(1, LoginMgr::getInstance()->getHeartbeat());
             // The page is not created here: the call above makes it appear on the running scene,
             // so it is looked up by name. popup() would not fit, as it adds the layer itself.
             return pScene->getChildByName("LayerShopBlack");
         }},
        {"LayerShopBlackRefresh", popup([] { return LayerShopBlackRefresh::create(); })},
        {"LayerBossWeapon", popup([] { return CreateAutoreleased<LayerBossWeapon>(); })},
        {"LayerAchivement", popup([] { return LayerAchivement::create(); })},
        {"LayerSign", popup([] {
             sampleSignAndBless();
             return LayerSign::create();
         })},
        {"LayerSign sign-in", popup([] {
             sampleSignAndBless();
             LayerSign* pLayer = LayerSign::create();
             // Same data as the row before; only the page that is shown differs.
             if (pLayer) pLayer->updateView("LayoutSign");
             return pLayer;
         })},
        {"LayerToplistView", popup([] {
             LayerToplistView* pLayer = LayerToplistView::create();
             std::vector<ST_TOPLIST_INFO> vecInfo = sampleToplist(0);
             // The overview gets no own entry, so the first one is taken off. sampleToplist()
             // returns five entries, so there is one to erase and ranks 1 to 4 remain.
             vecInfo.erase(vecInfo.begin());
             if (pLayer) pLayer->loadToplistList(vecInfo);
             return pLayer;
         })},
        {"LayerToplistData", popup([] {
             LayerToplistData* pLayer = LayerToplistData::createWithType(1);
             // Here the own entry stays at the front. The type 1 appears in the creation, the
             // sample and the load call, and the three have to match.
             std::vector<ST_TOPLIST_INFO> vecInfo = sampleToplist(1);
             if (pLayer) pLayer->loadToplistData(1, 0, vecInfo);
             return pLayer;
         })},
        {"LayerMail", popup([] {
             GIFT_INFO stGift{};
             stGift.idGift = 1;
             // Copies at most one byte less than the field holds. The last byte is still zero from
             // the braces above, so the title is ended even when it is cut.
             strncpy(stGift.szTitle, "Welcome", sizeof(stGift.szTitle) - 1);
             stGift.nGiftType = 501;
             stGift.i64Count = 5000;
             stGift.unDeleteTime = LoginMgr::getInstance()->getHeartbeat() + 86400;
             GiftMgr::getInstance()->addInfo(stGift);
             // The same record is used again, so the second gift differs only in its id and the
             // flag: one gift is still waiting and one has been taken.
             stGift.idGift = 2;
             stGift.nGetFlag = 1;
             GiftMgr::getInstance()->addInfo(stGift);
             // The saved value is written before initMail() runs, and the old mails are cleared in
             // between, so the list is built from this state alone.
             SetSaveData(SAVE_DATA_mail_id01, 30);
             MailMgr::getInstance()->clear();
             MailMgr::getInstance()->initMail();
             return LayerMail::create();
         })},
        {"LayerMailComment", popup([] { return LayerMailComment::createWithId(3); })},
        {"LayerFriendList", popup([] {
             // An online friend with a gift to send and one who was here an hour ago.
             for (uint32_t idFriend : {7u, 8u}) {
                 ST_FRIEDN_INFO stFriend{};
                 stFriend.idTarget = idFriend;
                 stFriend.nLookFace = idFriend == 7 ? 1001 : 2001;
                 // Friend 7 gets 0, the value for being online, and friend 8 a time 3600 seconds
                 // back, so both forms of the status line are drawn.
                 stFriend.unLastLogin = idFriend == 7 ? 0 : LoginMgr::getInstance()->getHeartbeat() - 3600;
                 snprintf(stFriend.szName, sizeof(stFriend.szName), "Friend %u", idFriend);
                 FriendMgr::getInstance()->addFriendInfo(stFriend);
             }
             return LayerFriendList::create();
         })},
        {"LayerFriendList add friend", popup([] {
             LayerFriendList* pLayer = LayerFriendList::create();
             // Returns pLayer and not nullptr because all returns of a lambda without a stated
             // result type must have the same type.
             if (!pLayer) return pLayer;
             // Declared outside the loop on purpose: after the last pass it still holds player 22,
             // who is then shown as the search result as well.
             ST_FRIEDN_RECOMMEND_INFO stInfo{};
             for (uint32_t idUser : {21u, 22u}) {
                 stInfo.idTarget = idUser;
                 stInfo.nLookFace = idUser == 21 ? 3001 : 1001;
                 stInfo.unLastLogin = idUser == 21 ? 0 : LoginMgr::getInstance()->getHeartbeat() - 7200;
                 snprintf(stInfo.szName, sizeof(stInfo.szName), "Player %u", idUser);
                 FriendMgr::getInstance()->addRecommendInfo(stInfo);
             }
             // The layer already exists when the recommendations are added, so it has to be told
             // to load them.
             pLayer->loadRecommendList();
             pLayer->updateSearchInfo(stInfo);
             return pLayer;
         })},
        {"LayerFriendList invitations", popup([] {
             FriendMgr::getInstance()->updateInviteCount(2);
             LayerFriendList* pLayer = LayerFriendList::create();
             // Calls the handler of the tab directly, with no sender, which opens the page as a
             // tap would. The count of 2 was set before the layer was created.
             if (pLayer) pLayer->clickTabRequestFriend(nullptr);
             return pLayer;
         })},
        {"LayerSJView", [](SceneMain* pScene) -> engine::Node* {
             // Another player's text and face, and the player's own text.
             const struct {
                 // A 0 stands for the player and is replaced by the own id when the message is
                 // built.
                 uint32_t idUser;
                 const char* pszText;
             } kRows[] = {{7, "Good luck everyone!"}, {7, "QUARN_FACE_HEAD_000007"}, {0, "My first message"}};
             // Gives the player the id 42, so the own message carries an id that differs from 7
             // and can be told apart from the other player's.
             LogicDataMgr::getInstance()->SetMemoryDataAttr(101, 42);
             for (const auto& row : kRows) {
                 ST_BARRAGE_INFO stInfo{};
                 // The rows give the ids 7, 7 and 42. The cast brings both branches of the choice
                 // to the same type.
                 stInfo.idUser = row.idUser ? row.idUser
                                            : static_cast<uint32_t>(LogicDataMgr::getInstance()->GetMemoryDataAttr(101));
                 stInfo.nLookface = 2001;
                 stInfo.nServer = 1;
                 stInfo.nColor = 145;
                 snprintf(stInfo.szName, sizeof(stInfo.szName), "Bo");
                 snprintf(stInfo.szText, sizeof(stInfo.szText), "%s", row.pszText);
                 BarrageMgr::getInstance()->pushBarrage(stInfo, false);
             }
             // The three messages are pushed before the view is opened, so it has them from the
             // start.
             return mainView("LayoutSJ")(pScene);
         }},
        {"LayerBarrageDialog", popup([] { return LayerBarrageDialog::create(); })},
        {"LayerBarrageDialog faces", popup([] {
             LayerBarrageDialog* pDialog = LayerBarrageDialog::create();
             // Opens the face page through the button's handler, since no touch is simulated here.
             if (pDialog) pDialog->clickToFace(nullptr);
             return pDialog;
         })},
        {"LayerUserDetail", popup([] {
             BATTLE_FIGHTER_INFO stInfo{};
             stInfo.idUser = 7;
             snprintf(stInfo.szName, sizeof(stInfo.szName), "Bo");
             stInfo.i64Score = 123456;
             const uint32_t kCards[] = {99, 1001, 2001, 3001, 4001, 6001};
             // The six cards go into slots 0 to 5, starting with 99, the leader. The count comes
             // from the array, so adding a card needs no other change as long as idPokerType has
             // room.
             for (size_t i = 0; i < sizeof(kCards) / sizeof(kCards[0]); ++i) stInfo.idPokerType[i] = kCards[i];
             return LayerUserDetail::createWithInfo(stInfo);
         })},
        {"LayerSetup", popup([] { return LayerSetup::create(); })},
        {"LayerPhoneBind", popup([] { return LayerPhoneBind::createWithStatus(0); })},
        {"LayerDeveloper", popup([] { return LayerDeveloper::create(); })},
        {"LayerTicklingList", popup([] { return LayerTicklingList::create(); })},
        {"LayerTicklingQuestion", popup([] {
             // An answered question a player reads.
             TICKLING_INFO stInfo{};
             stInfo.idTickling = 4;
             snprintf(stInfo.szQuestion, sizeof(stInfo.szQuestion), "How do I grow a card?");
             snprintf(stInfo.szAsk, sizeof(stInfo.szAsk), "Feed it experience potions.");
             stInfo.i64AskerID = 9;
             stInfo.nAskTime = LoginMgr::getInstance()->getHeartbeat();
             stInfo.nViewFlag = 1;
             TicklingMgr::getInstance()->addData(stInfo, false);
             LayerTicklingQuestion* pLayer = LayerTicklingQuestion::create();
             // A question that cannot be loaded counts as a failed open. Otherwise the walk would
             // judge a layer without its text. The id 4 has to be the one stored above.
             return pLayer && pLayer->loadTickling(4) ? pLayer : nullptr;
         })},
        {"LayerTicklingSend", popup([] { return LayerTicklingSend::create(); })},
        {"LayerItemList", popup([] { return LayerItemList::create(); })},
        {"LayerItemExpansion", popup([] { return LayerItemExpansion::create(); })},
        {"LayerAward", popup([] { return LayerAward::createWithAwardInfo({{501, 10}, {10001, 2}}, 0, 0); })},
        {"LayerPokerLevUpList", popup([] { return LayerPokerLevUpList::create(); })},
        {"LayerPokerFightGroup", popup([] { return LayerPokerFightGroup::create(); })},
        {"LayerAlterFightGroupName", popup([] { return LayerAlterFightGroupName::create(); })},
        {"LayerPokerAward", popup([] {
             // The card is stored first because the layer is given only its id, which is the same
             // number in both lines.
             PokerMgr::getInstance()->updatePokerData(testing_support::makePokerRecord(990001, 1001, 1, 1));
             return LayerPokerAward::createWithVecPokerID({990001});
         })},
        {"LayerPoker4AttrInstruction", popup([] { return LayerPoker4AttrInstruction::create(); })},
        {"LayerFightDialog", popup([] { return LayerFightDialog::createWithMonsterType(111, 20, 10, 600, [] {}); })},
        {"LayerPokerHeartFight", popup([] { return LayerPokerHeartFight::createWithPoker(addTowerCard()); })},
        {"LayerPokerResolve", popup([] { return LayerPokerResolve::create(); })},
        {"LayerPokerDistractAbility", popup([] {
             LayerPokerDistractAbility* pLayer = LayerPokerDistractAbility::create();
             if (pLayer) {
                 // Cards 13 and 14 are the two free ones added below the table. They exist by the
                 // time this runs, because the openers are called only in the loop.
                 pLayer->callbackChooseSrc({13});
                 pLayer->callbackChooseTarget({14});
             }
             return pLayer;
         })},
        {"LayerPokerResolveConfirm", popup([] { return LayerPokerResolveConfirm::createWithResolveInfo({11, 12}, 1500, 4200); })},
        {"LayerPopPokerResolveColor", popup([] { return LayerPopPokerResolveColor::createWithType(E_UI_TYPE_resolve, {POKER_COLOR_TYPE_blue}); })},
        {"LayerChallengeRule", popup([] { return LayerChallengeRule::create(); })},
        {"LayerChallengeWorldList", [](SceneMain* pScene) -> engine::Node* {
             // The view comes before the data here, the reverse of the other rows, so the list is
             // filled while it is already open.
             engine::Node* pList = mainView("LayoutChallengeWorldList")(pScene);
             sampleWorldList();  // the rows come with the list's answer
             return pList;
         }},
        {"LayerChallengeWorldAddCount", popup([] { return LayerChallengeWorldAddCount::create(); })},
        {"LayerChallengeWorldLog", popup([] {
             sampleWorldLog();
             return LayerChallengeWorldLog::create();
         })},
        {"LayerChallengeWorldRank", popup([] {
             LayerChallengeWorldRank* pRank = LayerChallengeWorldRank::create();
             // The ranking is handed to the layer itself, so this row does not depend on what
             // ChallengeMgr holds.
             if (pRank) pRank->updateWorldRankInfo(sampleWorldChallengers());
             return pRank;
         })},
        {"LayerMonthCardTips", popup([] { return LayerMonthCardTips::create(); })},
        {"LayerBuyMore", popup([] { return LayerBuyMore::createWithGoodId(4001); })},
        {"LayerShopPvp", popup([] { return LayerShopPvp::create(); })},
        {"LayerStrategy", popup([] { return strategyBoard(); })},
        {"LayerStrategySend", popup([] { return LayerStrategySend::createWithCommentType(10024); })},
        {"LayerDelOperation", popup([] { return LayerDelOperation::createWithType(E_DEL_OPERATION_TYPE_comment, 10024, 5); })},
        {"LayerPokerBook", popup([] { return LayerPokerBook::createWithPokerType(3001, true); })},
        {"LayerPokerBook leader", popup([] { return LayerPokerBook::createWithPokerType(99, true); })},
        {"LayerPokerBookList", popup([] { return LayerPokerBookList::create(); })},
        {"LayerPokerRecall", popup([] { return LayerPokerRecall::createWithPokerType(5001); })},
        {"LayerInstanceDrop", popup([] { return LayerInstanceDrop::createWithDropInfo(10011); })},
        {"LayerInstanceSearchingResult", popup([] {
             LayerInstanceSearchingResult* pResult = LayerInstanceSearchingResult::create();
             // Three awards of different kinds, with 1001 being a card type used elsewhere in the
             // table, so the list has to draw more than one sort of icon.
             if (pResult) pResult->loadAwardList({{501, 60}, {1001, 1}, {10001, 2}});
             return pResult;
         })},
        {"LayerInstanceSearchingBuy", popup([] { return LayerInstanceSearchingBuy::create(); })},
        {"LayerInstanceMap", popup([] { return LayerInstanceMap::create(); })},
        {"LayerInstanceOpen", popup([] { return LayerInstanceOpen::createWithOpenId(10021); })},
        {"LayerAlterUserName", popup([] { return LayerAlterUserName::create(); })},
        {"LayerMyPoker", popup([] { return LayerMyPoker::create(); })},
        {"LayerPokerChange", popup([] { return LayerPokerChange::createWithChoosePoker([](const std::vector<int64_t>&) {}, 11); })},
        {"LayerPokerStrengthen", popup([] { return LayerPokerStrengthen::createWithPoker(12, POKER_STRENGTHEN_TAB_strengthen); })},
        {"LayerPokerUpStar", popup([] { return LayerPokerUpStar::createWithPoker(12, POKER_UP_STAR_TAB_up_star); })},
        {"LayerPokerHeartCost", popup([] { return LayerPokerHeartCost::createWithPokerHeart(addTowerCard(), 1); })},
        {"LayerNotify", popup([] { return LayerNotify::create(); })},
        {"LayerSmeltDoubleOre", popup([] { return LayerSmeltDoubleOre::createWithOreCount(3, 120); })},
    };
    // A few cards: the leader (the weapon chooser needs it), one in a fight group, two free.
    for (const auto& c : {std::make_tuple(11, 99, 1), std::make_tuple(12, 2001, 1), std::make_tuple(13, 3001, 0),
                          std::make_tuple(14, 6001, 0)}) {
        // The ids 11 to 14 are used by number in the table, for instance 12 for strengthening and
        // 13 and 14 for LayerPokerDistractAbility. Changing one here means changing those rows
        // too.
        MSG_POKER_INFO info{};
        info.idPoker = std::get<0>(c);
        info.sType = static_cast<int16_t>(std::get<1>(c));
        info.sLev = 5;
        info.sStar = 1;
        // A 1 puts the card into the first fight group and a 0 leaves it out. Cards 11 and 12 are
        // in, 13 and 14 are not.
        info.cFightGroup[0] = static_cast<int8_t>(std::get<2>(c));
        // Stops at once if a card is refused, as the screens that need it would otherwise fail
        // with messages that do not point to the cause.
        ASSERT_TRUE(PokerMgr::getInstance()->updatePokerData(info));
    }
    // Filled over the whole walk and read after it, so it has to live outside the loop.
    std::set<const LegibilityException*> setUsed;
    for (const auto& screen : kScreens) {
        // Adds the name of the screen to every failure up to the end of this pass, including those
        // raised inside frame().
        SCOPED_TRACE(screen.pszScreen);
        // Each row gets a main scene of its own, so nodes opened by one row are not in the picture
        // of the next.
        SceneMain* pScene = runMainScene();
        ASSERT_NE(pScene, nullptr);
        engine::Node* pScreen = screen.fnOpen(pScene);
        // Everything below reads through this pointer, so a null ends the test here and the
        // remaining rows are not walked.
        ASSERT_NE(pScreen, nullptr);
        advance(600);  // opening slides and timelines end
        // A screen that hid itself in the meantime would leave only the scene behind it in the
        // frame, and the checks below would then judge the wrong picture.
        ASSERT_TRUE(pScreen->isVisible());
        const FrameLook look = frame();
        // Without the variable nothing is written. With it set to "out", the sign-in page lands in
        // "out/LayerSign sign-in.png". The picture is saved before the checks, so a failing frame
        // can be looked at too.
        if (const char* pszDir = std::getenv("SCREEN_WALK_DIR"))  // to look at them by eye
            m_pRenderer->saveFrame(std::string(pszDir) + "/" + screen.pszScreen + ".png");
        // Gathers the log lines about pictures only to name them in the message below. Such a line
        // does not fail the row by itself; the magenta pixels do.
        std::string strMissing;
        for (const std::string& strLine : logs().lines())
            if (strLine.find("CHECKF(picture)") != std::string::npos) strMissing += "\n" + strLine;
        // A single magenta pixel is enough to fail. At a tenth of the size a small missing picture
        // may cover no more than a few.
        EXPECT_EQ(look.nMagenta, 0u) << "a picture of the screen is missing:" << strMissing;
        // Searches the whole scene and not just the opened screen, so texts around a pop-up are
        // checked as well.
        for (const std::string& strText : shownTexts(pScene))
            EXPECT_EQ(strText.find("NotConfig"), std::string::npos) << "a text row is missing: " << strText;
        // Of the 20736 pixels, 95% is 19699.2, so at least 1037 pixels must differ from the most
        // common colour.
        EXPECT_LT(look.dCommonShare, 0.95) << "the frame is all but one colour";
        // Legibility: every fault the screen shows, bar the listed exceptions.
        testing_support::LegibilityInput input;
        input.pScene = pScene;
        input.pScreen = pScreen;
        // The parent is tested before its name is read, as a node may have none. Views held by
        // "LayoutChildView" are main views; a pop-up sits directly on the scene and gives false.
        input.bMainView = pScreen->getParent() && pScreen->getParent()->getName() == "LayoutChildView";
        // Handed over as a function so the check can ask for a new picture itself. It uses this
        // fixture and its renderer and must not outlive the pass.
        input.fnFrame = testing_support::redrawAndRead(m_pRenderer.get(), [this] { stepFrames(1); });
        std::string strFaults;
        for (const testing_support::LegibilityFault& fault : testing_support::legibilityFaults(input)) {
            bool bExcepted = false;
            // The loop does not stop at the first match. If two exceptions fit the same fault,
            // both are marked as used and neither is reported as outdated.
            for (const LegibilityException& ex : kLegibilityExceptions)
                if (*ex.pszScreen && std::string(screen.pszScreen) == ex.pszScreen && fault.strRule == ex.pszRule &&
                    fault.strNode.find(ex.pszNode) != std::string::npos) {
                    bExcepted = true;
                    setUsed.insert(&ex);
                }
            // Faults are joined into one text, so a screen with several of them gives one failure
            // that lists them all.
            if (!bExcepted) strFaults += "\n  " + fault.describe();
        }
        EXPECT_TRUE(strFaults.empty()) << screen.pszScreen << " does not read at a glance:" << strFaults;
        // Closes the scene started at the top of this pass and steps one frame before the next one
        // begins. pScene and pScreen must not be used after this.
        engine::Director::getInstance()->popScene();
        stepFrames(1);
    }
    // Runs only when the walk got through all rows, since an ASSERT leaves the test before it. An
    // exception is therefore not called outdated just because its screen was never reached.
    for (const LegibilityException& ex : kLegibilityExceptions)
        EXPECT_TRUE(!*ex.pszScreen || setUsed.count(&ex))
            << "the exception for " << ex.pszScreen << " (" << ex.pszRule << ", " << ex.pszNode
            << ") matches no fault any more: drop it";
}

}  // namespace
