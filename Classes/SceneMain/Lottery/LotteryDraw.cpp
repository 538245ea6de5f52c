#include "SceneMain/Lottery/LotteryDraw.h"

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/PokerMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Network/NetworkServe.h"
#include "ui/UI.h"

namespace lottery {

namespace {
constexpr int kTextCardsFull = 70;
constexpr int64_t kTapGapMs = 500;
}  // namespace

bool bindDrawButtons(engine::Node* pCsbWidget, std::initializer_list<DRAW_BUTTON> buttons) {
    CHECKF(pCsbWidget);
    for (const DRAW_BUTTON& button : buttons) {
        engine::Node* pParent =
            *button.pszParent ? UIHelper::seekNodeByName(pCsbWidget, button.pszParent) : pCsbWidget;
        CHECKF(pParent);
        auto* pWidget = dynamic_cast<engine::ui::Widget*>(UIHelper::seekNodeByName(pParent, button.pszName));
        CHECKF(pWidget);
        CHECKF(UIHelper::setImageViewButtonListen(pParent, button.pszName, button.fnClick, true, PRESS_EFFECT_SHRINK));
        pWidget->setTouchEnabled(true);
        pWidget->setEnabled(true);
    }
    return true;
}

bool showPriceColour(engine::Node* pCsbWidget, const std::string& strName, bool bAffordable) {
    const engine::Color4B colour = bAffordable ? engine::Color4B(234, 208, 34, 255) : engine::Color4B(255, 0, 0, 255);
    return UIHelper::setTextColor(pCsbWidget, strName, colour);
}

bool hasCardRoom(int nDraws) {
    const PokerMgr* pPoker = PokerMgr::getInstance();
    if (pPoker->getPokerCount() + nDraws - 1 < pPoker->getPokerCountMax()) return true;
    AddConfigTextHint(kTextCardsFull);
    return false;
}

bool sendDraw(bool& bLock, int64_t& i64Stamp, int nAction, int nParam) {
    if (bLock) return false;
    const int64_t i64Now = GetUtcMillisecond();
    if (i64Now - i64Stamp <= kTapGapMs) return false;
    i64Stamp = i64Now;
    CMsgGameSmallAction msg;
    CHECKF(msg.createSmallAction(nAction, 0));
    if (nParam >= 0) CHECKF(msg.appendParam(nParam));
    CHECKF(NetworkServe::getInstance()->sendMsg(msg));
    bLock = true;
    return true;
}

}  // namespace lottery
