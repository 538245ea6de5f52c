#pragma once
// The tip of a combination skill: the cards it needs, how many of each are held and stand in the
// current fight group. Layout "NodeTipTogetherDetail.csb".
#include <cstdint>

#include "scene/Node.h"

class NodeTipTogetherDetail : public engine::Node {
public:
    // Null for type 0, a skill the table lacks, a skill that is no combination or a layout
    // without its parts.
    static NodeTipTogetherDetail* createWithMagicType(uint32_t idMagicType);

    virtual bool initWithMagicType(uint32_t idMagicType);
    float getBgHeight();

protected:
    NodeTipTogetherDetail() = default;

private:
    // Fills requirement row nIndex (1..6) with nCount cards of a type.
    bool fillRow(engine::Node* pRow, int nIndex, uint32_t idPokerType, int nCount, float fBaseHeight);
};
