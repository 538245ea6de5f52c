/*
 * Shows a target's look at a given position with an add button under it. The id stored while the
 * layout is set up is read back on the click, which sends either a friend request or, for a player
 * whose GM value is exactly 2, a kick command. Both the button and the backdrop remove the node,
 * so one tip serves one choice.
 */
#include "SceneMain/Tip/NodeTipAddFriend.h"

#include <cstdio>
#include <new>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/FriendMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Network/Common/MsgGameDebug.h"
#include "Network/NetworkServe.h"
#include "SceneMain/WidgetGoods.h"
#include "layout/LayoutReader.h"

using namespace engine;

namespace {
constexpr LOGIC_DATA kLogicGmLevel = 103;
constexpr int64_t kGmKickLevel = 2;
}  // namespace

NodeTipAddFriend* NodeTipAddFriend::createWithBarrageView(uint32_t idTarget, int nLookGoodsType, const Vec2& pos) {
    NodeTipAddFriend* pTip = new (std::nothrow) NodeTipAddFriend();
    if (!pTip) return nullptr;
    return finishCreate(pTip, pTip->initWithBarrageView(idTarget, nLookGoodsType, pos));
}

bool NodeTipAddFriend::initWithBarrageView(uint32_t idTarget, int nLookGoodsType, const Vec2& pos) {
    CHECKF(idTarget);
    CHECKF(Node::init());
    m_idTarget = idTarget;
    setName("NodeTipAddFriend");
    // Lets a fade applied to this node reach the layout and the icon below it; otherwise they
    // would keep their own opacity.
    setCascadeOpacityEnabled(true);
    Node* pCsbWidget = CSLoader::createNode("NodeTipAddFriend.csb");
    CHECKF(pCsbWidget);
    addChild(pCsbWidget);

    CHECKF(UIHelper::setImageViewButtonListen(pCsbWidget, "ImageViewAddFriend", [this](Ref*) { clickAddFriend(); },
                                              true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setWidgetClickEventListener(pCsbWidget, "Layout",
                                                 [this](Ref*) { removeFromParentAndCleanup(true); }));

    Node* pLayoutFriendView = UIHelper::seekNodeByName(pCsbWidget, "LayoutFriendView");
    CHECKF(pLayoutFriendView);
    WidgetGoods* pGoodsInfo = WidgetGoods::create(nLookGoodsType, 0);
    CHECKF(pGoodsInfo);
    const Size sizeView = pLayoutFriendView->getContentSize();
    pGoodsInfo->setAnchorPoint(Vec2(0.5f, 0.5f));
    pGoodsInfo->setPosition(Vec2(sizeView.width / 2, sizeView.height / 2));
    pLayoutFriendView->addChild(pGoodsInfo);
    pLayoutFriendView->setPosition(pos);

    Node* pImageViewAddFriend = UIHelper::seekNodeByName(pCsbWidget, "ImageViewAddFriend");
    CHECKF(pImageViewAddFriend);
    // The button sits one view height below the look: with pos (300, 400) and a view 80 high it
    // goes to (300, 320).
    pImageViewAddFriend->setPosition(Vec2(pos.x, pos.y - sizeView.height));
    return true;
}

void NodeTipAddFriend::clickAddFriend() {
    // The test is for equality, so any other level, higher ones included, sends the ordinary
    // friend request.
    if (LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicGmLevel) == kGmKickLevel) {
        char szLine[32];
        // The longest line is 6 characters plus 10 digits and the terminator, 17 bytes, so it
        // fits.
        std::snprintf(szLine, sizeof(szLine), "KICKF %u", m_idTarget);
        CMsgGameDebug msg;
        if (msg.CreateString(szLine)) NetworkServe::getInstance()->sendMsg(msg);
    } else {
        FriendMgr::getInstance()->requestAddFriend(m_idTarget);
    }
    // Must stay last: removal can free this node, and m_idTarget is read above.
    removeFromParentAndCleanup(true);
}
