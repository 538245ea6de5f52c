// Every screen drawn off-screen as a player would see it: each row of the table opens one screen
// on a running main scene, lets its opening animation end, reads the frame back and fails on a
// blank frame or on the magenta of a picture that could not be found. A new screen adds its row.
// SCREEN_WALK_DIR=folder keeps each frame there as a PNG.
#include <gtest/gtest.h>

#include <tuple>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Global/CreateHelper.h"
#include "Global/LayerTouchPriorityBase.h"
#include "Global/UIHelper.h"
#include "Classes/Mgr/PokerWorld.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Achivement/LayerAchivement.h"
#include "SceneMain/Challenge/LayerChallengeRule.h"
#include "SceneMain/Ladder/LayerLadderDetail.h"
#include "SceneMain/Ladder/LayerLadderDetailBuy.h"
#include "SceneMain/Ladder/LayerLadderLog.h"
#include "SceneMain/Ladder/LayerLadderRank.h"
#include "SceneMain/Ladder/LayerLadderUpdateGroup.h"
#include "SceneMain/Activity/LayerActivityView.h"
#include "SceneMain/Friend/LayerFriendList.h"
#include "SceneMain/Item/LayerItemExpansion.h"
#include "SceneMain/Item/LayerItemList.h"
#include "SceneMain/LayerAward.h"
#include "SceneMain/LayerFightDialog.h"
#include "SceneMain/Poker/LayerAlterFightGroupName.h"
#include "SceneMain/Poker/LayerPokerAward.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/Poker/LayerPokerBookList.h"
#include "SceneMain/Poker/LayerPokerRecall.h"
#include "SceneMain/Poker/LayerPoker4AttrInstruction.h"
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
#include "SceneMain/Poker/LayerPokerHeartFight.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Setup/LayerSetup.h"
#include "SceneMain/Shop/LayerBuyMore.h"
#include "SceneMain/Shop/LayerMonthCardDetail.h"
#include "SceneMain/Shop/LayerMonthCardTips.h"
#include "SceneMain/Shop/LayerShopPvp.h"
#include "SceneMain/Smelt/LayerSmeltReset.h"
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
constexpr int kFrameHeight = 192;

// A card of type 3001 for the heart tower screens; its id.
int64_t addTowerCard() {
    MSG_POKER_INFO info{};
    info.idPoker = 77;
    info.sType = 3001;
    info.sLev = 1;
    info.sStar = 1;
    PokerMgr::getInstance()->updatePokerData(info);
    return info.idPoker;
}

// A running ladder season in group 2 with two opponents, 41 hidden and 42 revealed with a
// formation of a common and a rare card.
void ladderSeason() {
    LadderMgr* pLadder = LadderMgr::getInstance();
    pLadder->queryInfo(LADDER_STATUS_OPEN, 0, 2000000000, 2, 1100, 30, 1);
    std::vector<ST_LADDER_FIGHTER_INFO> vecEnemy(2);
    for (size_t i = 0; i < vecEnemy.size(); ++i) {
        vecEnemy[i].nUserID = static_cast<uint32_t>(41 + i);
        vecEnemy[i].lookface = i == 0 ? 1001 : 2001;
        vecEnemy[i].nScore = 4100;
        vecEnemy[i].nLadderGroup = 2;
        vecEnemy[i].nFlag = static_cast<int32_t>(i);
        snprintf(vecEnemy[i].szName, sizeof(vecEnemy[i].szName), "Foe%zu", i + 1);
    }
    vecEnemy[1].sFormation[0] = 1001;
    vecEnemy[1].sFormation[6] = 6001;
    pLadder->queryEnemyList(vecEnemy);
}

// The fight log with one won and one lost fight.
LayerTouchPriorityBase* ladderLog() {
    LayerLadderLog* pLog = LayerLadderLog::create();
    if (!pLog) return nullptr;
    std::vector<ST_LADDER_HISTORY_INFO> vecLog(2);
    for (size_t i = 0; i < vecLog.size(); ++i) {
        ST_LADDER_HISTORY_INFO& st = vecLog[i];
        st.nAtkerID = 1;
        st.nDeferID = 2;
        st.nWinnerID = i == 0 ? 1 : 2;
        st.nAtkerLookface = 1001;
        st.nDeferLookface = 2001;
        snprintf(st.szAtkerName, sizeof(st.szAtkerName), "Hero");
        snprintf(st.szDeferName, sizeof(st.szDeferName), "Foe");
        st.sAtkerLadderGroup = st.sDeferLadderGroup = 2;
        st.sAtkerThisScore = i == 0 ? 20 : -20;
        st.sDeferThisScore = static_cast<int16_t>(-st.sAtkerThisScore);
        st.sAtkerThisFightScore = -1;
    }
    pLog->LoadLogInfo(vecLog);
    return pLog;
}

// The comment board of a dungeon with three rows, one liked, one long enough to wrap.
LayerTouchPriorityBase* strategyBoard() {
    CommentMgr* pMgr = CommentMgr::getInstance();
    pMgr->resetData(10024);
    const char* kTexts[] = {"Put the healer in the last slot.",
                            "Grow one card fully before the others, then bring the rest up one by one.", "Easy."};
    for (int i = 0; i < 3; ++i) {
        COMMENT_INFO info{};
        info.idComment = 0x100000001LL + i;
        info.nGoodCount = 5 - i;
        info.nGoodFlag = i == 0 ? 1 : 0;
        snprintf(info.szName, sizeof(info.szName), "Player%d", i + 1);
        snprintf(info.szText, sizeof(info.szText), "%s", kTexts[i]);
        info.idServer = 1;
        pMgr->addData(info, false);
    }
    LayerStrategy* pBoard = LayerStrategy::create();
    if (pBoard) pBoard->updateStrategy(10024);
    return pBoard;
}

struct FrameLook {
    size_t nMagenta = 0;      // pixels of the missing-picture checker
    double dCommonShare = 0;  // share of the frame taken by its most common colour
};

FrameLook lookAt(const std::vector<uint8_t>& vecRgba) {
    FrameLook look;
    std::map<uint32_t, size_t> mapCount;
    const size_t nPixels = vecRgba.size() / 4;
    for (size_t i = 0; i < nPixels; ++i) {
        const uint8_t r = vecRgba[i * 4], g = vecRgba[i * 4 + 1], b = vecRgba[i * 4 + 2];
        if (r > 200 && g < 40 && b > 200) ++look.nMagenta;
        ++mapCount[(uint32_t(r) << 16) | (uint32_t(g) << 8) | b];
    }
    size_t nMost = 0;
    for (const auto& kv : mapCount) nMost = std::max(nMost, kv.second);
    look.dCommonShare = nPixels ? static_cast<double>(nMost) / static_cast<double>(nPixels) : 1.0;
    return look;
}

class ScreenWalkTest : public PlayerStateWorld {
protected:
    void SetUp() override {
        PlayerStateWorld::SetUp();
        m_pRenderer = engine::SdlRenderer::create(kFrameWidth, kFrameHeight, engine::Size(1080, 1920));
        ASSERT_NE(m_pRenderer, nullptr);
        engine::Director::getInstance()->setRenderer(m_pRenderer.get());
    }
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        PlayerStateWorld::TearDown();
        m_pRenderer.reset();
    }
    FrameLook frame() {
        stepFrames(1);
        int nWidth = 0, nHeight = 0;
        std::vector<uint8_t> vecRgba = m_pRenderer->readPixels(&nWidth, &nHeight);
        EXPECT_EQ(nWidth, kFrameWidth);
        EXPECT_EQ(nHeight, kFrameHeight);
        return lookAt(vecRgba);
    }

    std::unique_ptr<engine::SdlRenderer> m_pRenderer;
};

// Opens a pop-up on the main scene.
std::function<engine::Node*(SceneMain*)> popup(std::function<LayerTouchPriorityBase*()> fnCreate) {
    return [fnCreate](SceneMain* pScene) -> engine::Node* {
        LayerTouchPriorityBase* pLayer = fnCreate();
        if (pLayer) pScene->addChild(pLayer);
        return pLayer;
    };
}

// Shows a main view of the bar by its view key.
std::function<engine::Node*(SceneMain*)> mainView(const std::string& strKey) {
    return [strKey](SceneMain* pScene) -> engine::Node* {
        if (!pScene->loadMainView(strKey, true)) return nullptr;
        return pScene->getChildByName(SceneMain::getLayerName(strKey));
    };
}

TEST_F(ScreenWalkTest, EveryScreenDrawsSomethingAndFindsEveryPicture) {
    const struct {
        const char* pszScreen;
        std::function<engine::Node*(SceneMain*)> fnOpen;
    } kScreens[] = {
        {"LayerHomeView", mainView("LayoutHome")},
        {"LayerPokerView", mainView("LayoutPoker")},
        {"LayerInstanceView", mainView("LayoutInstance")},
        {"LayerChallengeView", mainView("LayoutChallenge")},
        {"LayerChallengeList", mainView("LayoutChallengeList")},
        {"LayerLadderList", [](SceneMain* pScene) {
             ladderSeason();
             return mainView("LayoutCrossFight")(pScene);
         }},
        {"LayerLadderDetail", popup([] {
             ladderSeason();
             return LayerLadderDetail::createWithEnemyInfo(41);
         })},
        {"LayerLadderDetail revealed", popup([] {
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
        {"LayerActivityView", popup([] { return LayerActivityView::create(); })},
        {"LayerMonthCardDetail", popup([] { return CreateAutoreleased<LayerMonthCardDetail>(); })},
        {"LayerShopRmb", popup([] { return LayerShopRmb::create(); })},
        {"LayerShopVas", popup([] { return CreateAutoreleased<LayerShopVas>(); })},
        {"LayerVip", popup([] { return LayerVip::create(); })},
        {"LayerBossWeapon", popup([] { return CreateAutoreleased<LayerBossWeapon>(); })},
        {"LayerAchivement", popup([] { return LayerAchivement::create(); })},
        {"LayerMail", popup([] { return LayerMail::create(); })},
        {"LayerFriendList", popup([] { return LayerFriendList::create(); })},
        {"LayerSetup", popup([] { return CreateAutoreleased<LayerSetup>(); })},
        {"LayerItemList", popup([] { return LayerItemList::create(); })},
        {"LayerItemExpansion", popup([] { return LayerItemExpansion::create(); })},
        {"LayerAward", popup([] { return LayerAward::createWithAwardInfo({{501, 10}, {10001, 2}}, 0, 0); })},
        {"LayerPokerLevUpList", popup([] { return LayerPokerLevUpList::create(); })},
        {"LayerPokerFightGroup", popup([] { return LayerPokerFightGroup::create(); })},
        {"LayerAlterFightGroupName", popup([] { return LayerAlterFightGroupName::create(); })},
        {"LayerPokerAward", popup([] {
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
                 pLayer->callbackChooseSrc({13});
                 pLayer->callbackChooseTarget({14});
             }
             return pLayer;
         })},
        {"LayerPokerResolveConfirm", popup([] { return LayerPokerResolveConfirm::createWithResolveInfo({11, 12}, 1500, 4200); })},
        {"LayerPopPokerResolveColor", popup([] { return LayerPopPokerResolveColor::createWithType(E_UI_TYPE_resolve, {POKER_COLOR_TYPE_blue}); })},
        {"LayerChallengeRule", popup([] { return LayerChallengeRule::create(); })},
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
    };
    // A few cards: the leader (the weapon chooser needs it), one in a fight group, two free.
    for (const auto& c : {std::make_tuple(11, 99, 1), std::make_tuple(12, 2001, 1), std::make_tuple(13, 3001, 0),
                          std::make_tuple(14, 6001, 0)}) {
        MSG_POKER_INFO info{};
        info.idPoker = std::get<0>(c);
        info.sType = static_cast<int16_t>(std::get<1>(c));
        info.sLev = 5;
        info.sStar = 1;
        info.cFightGroup[0] = static_cast<int8_t>(std::get<2>(c));
        ASSERT_TRUE(PokerMgr::getInstance()->updatePokerData(info));
    }
    for (const auto& screen : kScreens) {
        SCOPED_TRACE(screen.pszScreen);
        SceneMain* pScene = runMainScene();
        ASSERT_NE(pScene, nullptr);
        engine::Node* pScreen = screen.fnOpen(pScene);
        ASSERT_NE(pScreen, nullptr);
        advance(600);  // opening slides and timelines end
        ASSERT_TRUE(pScreen->isVisible());
        const FrameLook look = frame();
        if (const char* pszDir = std::getenv("SCREEN_WALK_DIR"))  // to look at them by eye
            m_pRenderer->saveFrame(std::string(pszDir) + "/" + screen.pszScreen + ".png");
        std::string strMissing;
        for (const std::string& strLine : logs().lines())
            if (strLine.find("CHECKF(picture)") != std::string::npos) strMissing += "\n" + strLine;
        EXPECT_EQ(look.nMagenta, 0u) << "a picture of the screen is missing:" << strMissing;
        EXPECT_LT(look.dCommonShare, 0.95) << "the frame is all but one colour";
        engine::Director::getInstance()->popScene();
        stepFrames(1);
    }
}

}  // namespace
