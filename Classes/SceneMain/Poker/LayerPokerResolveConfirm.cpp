/*
 * Shows the totals of a dismantling and, on OK, sends the card ids in one or more messages. The
 * caller has already summed the totals; they are only displayed here, while the ids are kept for
 * the click. The pop-up accepts one click and then closes, whether or not the sending worked.
 * After a failure it looks up the dismantling screen by name under its own parent, so the two have
 * to be siblings.
 */
#include "SceneMain/Poker/LayerPokerResolveConfirm.h"

#include <new>
#include <string>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Poker/MsgGamePokerOpt.h"
#include "SceneMain/Poker/LayerPokerResolve.h"

using namespace engine;

LayerPokerResolveConfirm* LayerPokerResolveConfirm::createWithResolveInfo(const std::vector<int64_t>& vecPokerID,
                                                                         int64_t i64ChipCount, int64_t i64ExpCount) {
    auto* pLayer = new (std::nothrow) LayerPokerResolveConfirm();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithResolveInfo(vecPokerID, i64ChipCount, i64ExpCount));
}

bool LayerPokerResolveConfirm::initWithResolveInfo(const std::vector<int64_t>& vecPokerID, int64_t chipCount,
                                                   int64_t i64ExpCount) {
    CHECKF(vecPokerID.size() > 0 && chipCount > 0);
    CHECKF(initPopupLayout("LayerPokerResolveConfirm", TOUCH_LAYER_POP_MODE_SCALE));
    // A copy, since the click comes long after the caller's list is gone.
    m_vecPokerID = vecPokerID;
    UIHelper::setStringText(m_pCsbWidget, "TextChipCount", MoneyMgr::getBigForamt(chipCount));
    UIHelper::setStringText(m_pCsbWidget, "TextPokerCount", std::to_string(vecPokerID.size()));
    UIHelper::setStringText(m_pCsbWidget, "TextExpCount", MoneyMgr::getDivisionForamt(i64ExpCount));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewOK", [this](Ref* p) { clickOK(p); }, true,
                                              PRESS_EFFECT_SHRINK));
    UIHelper::setImageViewEnable(m_pCsbWidget, "ImageViewOK", true);
    return true;
}

// The cards go out in messages of at most 119; the last one of the batch carries data 1. When a
// message cannot be built or sent, the rest is not sent: the cards already sent lose their mark
// on the screen and the others stay marked, so that a second try sends each card once.
void LayerPokerResolveConfirm::clickOK(Ref*) {
    if (m_bSent) return;
    // Set before anything is sent, because the pop-up stays up until the next frame and a second
    // tap could still arrive.
    m_bSent = true;
    NetworkServe* pNet = NetworkServe::getInstance();
    std::vector<int64_t> vecSent;
    std::vector<int64_t> vecInMsg;
    CMsgGamePokerOpt msg;
    bool bOk = msg.CreatePokerOpt(MSG_POKER_OPT_ACTION_delete, 0, 0);
    for (size_t i = 0; bOk && i < m_vecPokerID.size(); ++i) {
        const int64_t idPoker = m_vecPokerID[i];
        // A refused id means the message is full. With 250 cards the messages hold 119, 119 and 12
        // ids.
        if (msg.AddExData(idPoker)) {
            vecInMsg.push_back(idPoker);
            continue;
        }
        if (!pNet->sendMsg(msg)) {
            GAME_CHECK_LINE("CHECK", "pNet->sendMsg(msg)");
            bOk = false;
            break;
        }
        // Ids count as sent only after their message went out.
        vecSent.insert(vecSent.end(), vecInMsg.begin(), vecInMsg.end());
        vecInMsg.clear();
        // The refused id opens the next message; the loop moves on to the following one, so it
        // would otherwise be lost.
        bOk = msg.CreatePokerOpt(MSG_POKER_OPT_ACTION_delete, 0, 0) && msg.AddExData(idPoker);
        if (!bOk) {
            GAME_CHECK_LINE("CHECK", "msg.AddExData(idPoker)");
            break;
        }
        vecInMsg.push_back(idPoker);
    }
    if (bOk) {
        // The loop never ends on an empty message: exactly 119 cards go out here as a single
        // message with data 1.
        msg.SetData(1);
        if (pNet->sendMsg(msg)) {
            vecSent.insert(vecSent.end(), vecInMsg.begin(), vecInMsg.end());
        } else {
            GAME_CHECK_LINE("CHECK", "pNet->sendMsg(msg)");
            bOk = false;
        }
    }
    if (!bOk) {
        Node* pParent = getParent();
        if (auto* pResolve = dynamic_cast<LayerPokerResolve*>(pParent ? pParent->getChildByName("LayerPokerResolve") : nullptr))
            pResolve->unmarkPoker(vecSent);
    }
    // Closing waits for the next frame, so the pop-up is not removed while its own button handler
    // is still running.
    scheduleOnce([this](float) { removeFromParent(); }, 0, "close LayerPokerResolveConfirm");
}
