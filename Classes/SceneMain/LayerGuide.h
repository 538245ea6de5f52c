#pragma once
#include "scene/Scene.h"

// The overlay of one tutorial step. This first form only carries the step: node name
// "LayerGuide" and the guide id as its tag, so the guide manager can find and replace it.
class LayerGuide : public engine::Layer {
public:
    static LayerGuide* create(unsigned int idGuide);

    virtual bool initWithGuide(unsigned int idGuide);
    unsigned int getGuideId() const { return m_idGuide; }

protected:
    LayerGuide() = default;

private:
    unsigned int m_idGuide = 0;
};
