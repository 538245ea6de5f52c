#pragma once
#include "scene/Scene.h"

// The loading screen of the login sequence ("LayerLoginLoad.csb"): the progress of the load
// chain on "LoginLoadingBar" and a loading hint drawn from the hint table.
class LayerLoginLoad : public engine::Layer {
public:
    static LayerLoginLoad* create();
    bool init() override;
    // The bar shows the percent cut to a whole number, out of 100.
    void setPercent(float fPercent);
    // What the bar shows (-1 without the bar).
    int getPercent() const;
    virtual engine::Node* getCsbWidget() const { return m_pCsbWidget; }

private:
    engine::Node* m_pCsbWidget = nullptr;
};
