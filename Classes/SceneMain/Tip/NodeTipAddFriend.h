#pragma once
// The bubble that offers to add the author of a flying message as a friend: the author's look
// and an add button (node "NodeTipAddFriend", layout "NodeTipAddFriend.csb"). It removes itself
// after the button or a tap on its backdrop.
#include <cstdint>

#include "base/Types.h"
#include "scene/Node.h"

class NodeTipAddFriend : public engine::Node {
public:
    // Null for target 0 or a layout without its parts.
    static NodeTipAddFriend* createWithBarrageView(uint32_t idTarget, int nLookGoodsType, const engine::Vec2& pos);

    virtual bool initWithBarrageView(uint32_t idTarget, int nLookGoodsType, const engine::Vec2& pos);
    uint32_t getTarget() const { return m_idTarget; }

protected:
    NodeTipAddFriend() = default;

private:
    void clickAddFriend();

    uint32_t m_idTarget = 0;
};
