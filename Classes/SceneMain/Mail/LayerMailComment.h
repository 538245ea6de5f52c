#pragma once
#include "scene/Scene.h"

// The letter screen for one row of the letter table, node "LayerMailComment". This first form is
// what the home view needs: it can be created for a letter and found by name.
class LayerMailComment : public engine::Layer {
public:
    // Null for letter 0.
    static LayerMailComment* createWithId(unsigned idMail);
    using engine::Layer::init;
    bool init(unsigned idMail);
    unsigned getMailId() const { return m_idMail; }

private:
    unsigned m_idMail = 0;
};
