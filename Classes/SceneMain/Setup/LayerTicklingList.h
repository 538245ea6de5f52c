#pragma once
#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/CommentMgr.h"

// The feedback list (node "LayerTicklingList", layout "LayerTicklingList.csb"): the player's
// questions, or every player's for a game master. The feedback manager refreshes it.
class LayerTicklingList : public LayerTouchPriorityBase {
public:
    LayerTicklingList() = default;
    // Null when the layout cannot be set up.
    static LayerTicklingList* create();
    bool init() override;

    // A new question goes to the top.
    void newTicking(const TICKLING_INFO& info);
    // An answer arrived: a game master's row goes, a player's row shows it.
    void askTicking(const TICKLING_INFO& info);
    // A question was viewed.
    void viewTicking(const TICKLING_INFO& info);
};
