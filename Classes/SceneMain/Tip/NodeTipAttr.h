#pragma once
// The tip of one card attribute (1 attack .. 5 luck): its explanation and icon. Layout
// "NodeTipAttr.csb".
#include "scene/Node.h"

class NodeTipAttr : public engine::Node {
public:
    // Null for a type outside 1..5.
    static NodeTipAttr* createWithType(int nAttrType);

    virtual bool initWithType(int nAttrType);

protected:
    NodeTipAttr() = default;
};
