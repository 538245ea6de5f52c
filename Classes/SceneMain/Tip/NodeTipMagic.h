#pragma once
// The tip of a skill (name, explanation and the attributes it gives) or of a card's weapon (its
// name and attributes). Layout "NodeTipMagic.csb".
#include <cstdint>
#include <vector>

#include "base/Types.h"
#include "scene/Node.h"

struct ST_ATTR_INFO;

class NodeTipMagic : public engine::Node {
public:
    // Null for type 0, a skill the table lacks or a layout without its parts.
    static NodeTipMagic* createWithMagicType(uint32_t idMagicType);
    static NodeTipMagic* createWithEquip(uint32_t idPokerType);

    virtual bool initWithMagicType(uint32_t idMagicType);
    bool initWithEquip(uint32_t idPokerType);
    // Where to put the tip so that its background is wholly on screen around `anchor`.
    engine::Vec2 getRightPos(const engine::Vec2& anchor);
    float getBgHeight();

protected:
    NodeTipMagic() = default;

private:
    // Fills "LayoutEquipAttr" and copies of it side by side; hides it when there is none.
    // The number of rows shown.
    int fillAttrRows(const std::vector<ST_ATTR_INFO>& vecAttr, bool bBelowDetail);
};
