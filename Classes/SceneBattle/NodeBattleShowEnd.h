#pragma once
#include "scene/Node.h"

// The overlay that frames a playback: the opening banner (no round plays while it shows), the
// skip button, and the end screen with the win or lose figure, the replay button and the hint
// that a tap leaves the battle. Node "NodeBattleShowEnd", tag 843579, above the battle layer.
class NodeBattleShowEnd : public engine::Node {
public:
    static NodeBattleShowEnd* create();
    bool init() override;

    // The opening banner: play state 4 for 2 s, then 1.
    bool showBegin();
    void viewSkip(bool bVisible);
    // Takes the opening away and every floating number of the battle layer.
    void clearTips();
    // The end screen.
    bool showEnd();

    static constexpr int kTag = 843579;

private:
    engine::Node* m_pCsbWidget = nullptr;
};
