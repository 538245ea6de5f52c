#pragma once
#include "scene/Scene.h"

// The login background ("LayerLoginBg.csb"), behind the server-and-enter screen.
class LayerLoginBg : public engine::Layer {
public:
    static LayerLoginBg* create();
    bool init() override;
    // The login screen's enter animation, then its idle loop 1.33 s later.
    void playEnter();
    // The login screen's idle loop at once.
    void playIdle();
    virtual engine::Node* getCsbWidget() const { return m_pCsbWidget; }

private:
    engine::Node* m_pCsbWidget = nullptr;
};
