#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/CommentMgr.h"

// The strategy-comment board of a dungeon or a card type (node "LayerStrategy", layout
// "LayerStrategy.csb"). The comment manager opens it when a comment list is complete and
// refreshes it; each refresh acts only on the board of its target.
class LayerStrategy : public LayerTouchPriorityBase {
public:
    LayerStrategy() = default;
    // Null when the layout cannot be set up.
    static LayerStrategy* create();
    bool init() override;

    void updateStrategy(uint32_t idTarget);
    void updateStrategyNew(uint32_t idTarget, const COMMENT_INFO& info);
    void updateStrategyGood(uint32_t idTarget, const COMMENT_INFO& info);
    void delStrategy(uint32_t idTarget, int64_t idComment);
};
