#pragma once
// A world for the draw screens: a running main scene linked to a bare scripted server (which
// answers nothing unless told), the draw locks free, money for every draw, ten cards with room
// for 250, and the helpers that tap a draw button, read the draws sent and apply their answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Mgr/PokerWorld.h"
#include "Classes/Network/MsgBody.h"
#include "Classes/SceneMain/ScreenWorld.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Lottery/LotteryDraw.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerShopCall.h"
#include "support/Harness.h"
#include "ui/Text.h"

namespace testing_support {

class LotteryWorld : public ScreenWorld {
protected:
    static constexpr int kMoneyFriend = 134;
    static constexpr int kMoneyPokerSlots = 131;  // extra card room above the base 50

    void SetUp() override {
        ScreenWorld::SetUp();
        // The draw buttons' stamps outlive every screen, and every test's clock starts at the
        // same instant: each test runs an hour after the last one's.
        static int s_nRun = 0;
        clock().setUtcMs(clock().utcMs() + 3600000LL * ++s_nRun);
        // The locks outlive the screens too: none is out when a test begins.
        for (int n = 0; n < lottery::DRAW_LOCK_COUNT; ++n) lottery::setLocked(static_cast<lottery::DRAW_LOCK>(n), false);
        LayerShopCall::onHolyAnswer();
        m_pScene = openMain();
        setMoney(501, 1000000);
        setMoney(998, 10000);
        setMoney(kMoneyFriend, 1000);
        setMoney(119, 5000);
        setCards(10, 250);
    }
    // So many cards held, and room for nMax.
    static void setCards(int nCount, int nMax) {
        PokerMgr* pPoker = PokerMgr::getInstance();
        pPoker->clearData();
        for (int i = 0; i < nCount; ++i) pPoker->updatePokerData(makePokerRecord(500000 + i, 1001, 1, 1));
        setMoney(kMoneyPokerSlots, nMax - 50);
    }
    template <class T>
    T* open() {
        T* pLayer = T::create();
        if (pLayer) m_pScene->addChild(pLayer);
        advance(300);
        return pLayer;
    }
    // Taps a button (by its parent panel, "" for none, and name) and lets the frame go out.
    void tapDraw(engine::Node* pLayer, const char* pszParent, const char* pszButton = "ImageViewOk") {
        engine::Node* pRoot = *pszParent ? seek(pLayer, pszParent) : pLayer;
        engine::Node* pButton = pRoot ? seek(pRoot, pszButton) : nullptr;
        ASSERT_NE(pButton, nullptr) << pszParent << "/" << pszButton;
        tap(pButton);
        stepFrames(1);
    }
    static engine::Color3B colourOf(engine::Node* pRoot, const std::string& strName) {
        auto* pText = dynamic_cast<engine::ui::Text*>(seek(pRoot, strName));
        return pText ? engine::Color3B(pText->getTextColor().r, pText->getTextColor().g, pText->getTextColor().b)
                     : engine::Color3B(1, 2, 3);
    }
    // The parameters of every 5003 request of that action the server has seen.
    std::vector<std::vector<int32_t>> draws(int nAction) {
        std::vector<std::vector<int32_t>> out;
        for (const gameserver::ClientFrame& f : sent(5003, nAction)) {
            std::vector<int32_t> vecParam;
            const int32_t nCount = fieldAt<int32_t>(f.body, 12);
            for (int32_t i = 0; i < nCount; ++i) vecParam.push_back(fieldAt<int32_t>(f.body, 16 + 4 * i));
            out.push_back(vecParam);
        }
        return out;
    }
    // The small-action answer to a draw, with its result and, when not negative, one parameter.
    static void answer(int nAction, int nResult = 0, int nParam = -1) {
        msg_body::Body body;
        body.i16(static_cast<int16_t>(nAction)).i16(static_cast<int16_t>(nResult)).i64(0);
        if (nParam < 0)
            body.i32(0);
        else
            body.i32(1).i32(nParam);
        msg_body::apply(5003, body);
    }

    SceneMain* m_pScene = nullptr;
    const engine::Color3B kYellow{120, 80, 0};
    const engine::Color3B kRed{190, 0, 0};
};

}  // namespace testing_support
