#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/CommentMgr.h"

// One feedback question (node "LayerTicklingQuestion", layout "LayerTicklingQuestion.csb"),
// opened from the feedback list. A player reads the staff's answer (and so marks it read); a
// game master reads who asked and types the answer into "TextFieldGmAsk". It drops in from the
// top over a dark backdrop and closes with a tap outside "LayoutTouch".
class LayerTicklingQuestion : public LayerTouchPriorityBase {
public:
    LayerTicklingQuestion() = default;
    // Null when the layout cannot be set up.
    static LayerTicklingQuestion* create();
    bool init() override;
    // Shows the feedback manager's question of that id; false (logged) when it holds none.
    bool loadTickling(long long idTickling);

    const TICKLING_INFO& getTicklingInfo() const { return m_stTicklingInfo; }

private:
    // A game master's answer: the typed text, cut to the record's 255 bytes, goes to the server.
    void clickSendAnswer();
    void close();

    TICKLING_INFO m_stTicklingInfo{};
};
