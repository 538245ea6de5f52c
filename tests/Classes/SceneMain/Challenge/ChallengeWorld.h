#pragma once
// The challenge screens' world: the screen world with the hub's refresh clocks at 0 and daily
// lists packed as the server sends them.
#include <string>
#include <vector>

#include "Classes/Network/MsgBody.h"
#include "Classes/SceneMain/ScreenWorld.h"
#include "Mgr/BattleDataMgr.h"
#include "Root.h"
#include "SceneBattle/SceneBattle.h"
#include "support/Harness.h"
#include "Mgr/LogicDataMgr.h"
#include "SaveData/SaveData.h"
#include "SceneMain/Challenge/LayerChallengeList.h"
#include "SceneMain/Challenge/LayerChallengeView.h"

namespace testing_support {

struct Opponent {
    uint32_t id;
    uint32_t lookface;
    std::string strName;
    int64_t i64Score;
    int32_t nBeaten;
};

class ChallengeWorld : public ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        LayerChallengeView::resetClocks();
        LayerChallengeList::s_i64LastHiddenMs = 0;
    }
    // Every feature open, as for a staff account with the open-all switch.
    static void openAllFeatures() {
        LogicDataMgr* pLogic = LogicDataMgr::getInstance();
        pLogic->SetMemoryDataAttr(103, 1);
        // The switch holds for the role that set it.
        if (pLogic->GetMemoryDataAttr(101) == 0) pLogic->SetMemoryDataAttr(101, 1);
        SetSaveData(SAVE_DATA_all_open, static_cast<int>(pLogic->GetMemoryDataAttr(101)));
    }
    // A daily list (5113 action 1): drawn at `unDrawn`, fights left and wins.
    static void applyDailyList(uint32_t unDrawn, int nLeft, int nWins, const std::vector<Opponent>& vecOpponent) {
        msg_body::Body body;
        body.i16(1).i16(0).i32(0).i32(static_cast<int32_t>(unDrawn)).i32(nLeft).i32(nWins);
        body.i32(static_cast<int32_t>(vecOpponent.size()));
        for (const Opponent& o : vecOpponent)
            body.u32(o.id).u32(o.lookface).text(o.strName, 32).i64(o.i64Score).i32(0).i32(o.nBeaten);
        msg_body::apply(5113, body);
    }
    // Plays the battle the server sends to its end and taps the end screen: true once the battle
    // scene was left.
    bool playBattleAndLeave() {
        if (!applyUntil([] { return Root::getInstance()->getSceneBattle() != nullptr; })) return false;
        BattleDataMgr* pBattle = BattleDataMgr::getInstance();
        for (int i = 0; i < 3000 && pBattle->getPlayState() != E_PLAY_STATE_BATTELE_END; ++i) {
            net()->recvMsg();
            stepFrames(1);
        }
        if (pBattle->getPlayState() != E_PLAY_STATE_BATTELE_END) return false;
        advance(1500);
        SceneBattle* pScene = Root::getInstance()->getSceneBattle();
        engine::Node* pEnd = pScene ? UIHelper::seekNodeByName(pScene, "NodeBattleShowEnd") : nullptr;
        if (!pEnd) return false;
        tap(seek(pEnd, "Layout"));
        stepFrames(3);
        return Root::getInstance()->getSceneBattle() == nullptr;
    }
    static std::vector<Opponent> threeOpponents() {
        return {{7001, 1001, "Ash", 1050, 0}, {7002, 2001, "Birch", 23000, 1}, {7003, 3001, "Cedar", 999, 0}};
    }
};

}  // namespace testing_support
