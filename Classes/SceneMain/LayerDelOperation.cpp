/*
 * Asks for confirmation of a delete and carries it out as a network message. The factory stores
 * the kind and its two ids before the layout is set up, and they wait there until a button is
 * pressed. Cancel just closes, while OK goes through clickDel, which sends the message for the
 * stored kind and then closes.
 */
#include "SceneMain/LayerDelOperation.h"

#include <new>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Network/Comment/MsgCommentOpt.h"
#include "Network/NetworkServe.h"

using namespace engine;

LayerDelOperation* LayerDelOperation::createWithType(E_DEL_OPERATION_TYPE eType, unsigned idParam1,
                                                     unsigned idParam2) {
    auto* p = new (std::nothrow) LayerDelOperation();
    if (!p) return nullptr;
    return finishCreate(p, p->initWithType(eType, idParam1, idParam2));
}

bool LayerDelOperation::initWithType(E_DEL_OPERATION_TYPE eType, unsigned idParam1, unsigned idParam2) {
    m_eType = eType;
    m_idParam1 = idParam1;
    m_idParam2 = idParam2;
    CHECKF(loadNamedLayout("LayerDelOperation"));
    CHECKF(getTouchNode());
    initTouchPriority("LayerDelOperation", this);
    setCloseOutsideListener();
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewCancel", [this](Ref*) { removeFromParent(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewOk", [this](Ref* pSender) { clickDel(pSender); }, true, PRESS_EFFECT_SHRINK));
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_SCALE);
    AddBlurScreen(this, true);
    return true;
}

void LayerDelOperation::clickDel(Ref*) {
    if (m_eType == E_DEL_OPERATION_TYPE_comment) {
        CMsgCommentOpt msg;
        // The unsigned id is widened with zeros, so 4000000000 stays positive. If the message
        // cannot be built, nothing is sent.
        if (msg.CreateCommentOpt(MSG_COMMENT_OPT_ACTION_del, m_idParam1, static_cast<int64_t>(m_idParam2)))
            NetworkServe::getInstance()->sendMsg(msg);
    }
    // Closes in every case, whether or not a message went out; a kind without a branch above only
    // closes.
    removeFromParent();
}
