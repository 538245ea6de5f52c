#pragma once
// The tip of a card type's heart floors: for each of the three floors the attributes it may give
// and their range. Layout "NodeTipHeart.csb".
#include <cstdint>

#include "scene/Node.h"

class NodeTipHeart : public engine::Node {
public:
    // Null for type 0.
    static NodeTipHeart* createWithBook(uint32_t idPokerType);

    virtual bool initWithBook(uint32_t idPokerType);
    float getBgHeight();

protected:
    NodeTipHeart() = default;
};
