#pragma once
// What the long-press tips share: their layout, their tag and where they stand on the screen.
#include <cstdint>
#include <string>

#include "base/Types.h"

namespace engine {
class Node;
}

// The tip is named `strName`, tagged with the tip tag (whoever removes tips removes every child
// with that tag) and gets "<strName>.csb" as its only child. False (logged) when the layout
// cannot be loaded.
bool loadTipLayout(engine::Node* pTip, const std::string& strName);
// Where a tip whose background has the size `sizeBg` stands around `anchor` so that the
// background stays inside the visible screen (the anchor, moved in at each edge).
engine::Vec2 getTipPosInside(const engine::Vec2& anchor, const engine::Size& sizeBg);
// The size a node is drawn at (content size times scale).
engine::Size getScaledSize(const engine::Node* pNode);
// The height of "ImageViewBg" under the tip; 0 (logged) when it is missing.
float getTipBgHeight(engine::Node* pTip);
// The picture of an attribute type.
std::string getAttrIconFileName(int nAttrType);
// The attributes a heart-tower floor can grant, under `pParent`: one icon per attribute type of
// the floor's rand_attr_type (the first in "ImageViewAttrIcon", further ones clones of it, half
// an icon apart) and "TextBMFontAttr" with "min - max" of its rand_attr_value, after the icons.
// False (logged) without the icon.
bool showHeartFloorAttrs(engine::Node* pParent, uint32_t idPokerType, int nFloor);
