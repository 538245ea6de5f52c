/*
 * Holds the steps the tips have in common: attaching a layout, keeping the background on the
 * screen, measuring it, and listing the attributes of a heart floor. The functions keep no state
 * of their own and work on the node they are given, finding its parts by name. A tip therefore has
 * to load its layout before its background can be measured or placed.
 */
#include "SceneMain/Tip/TipLayout.h"

#include <cstdio>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/UIHelper.h"
#include "SceneMain/WidgetGoods.h"
#include "app/Director.h"
#include "layout/LayoutReader.h"
#include "scene/Node.h"
#include "ui/UI.h"

using namespace engine;

bool loadTipLayout(Node* pTip, const std::string& strName) {
    CHECKF(pTip);
    // Name and tag are set before the layout is loaded, so a tip whose layout fails carries both
    // but has no child.
    pTip->setName(strName);
    pTip->setTag(WidgetGoods::kTipTag);
    // Lets a fade of the tip reach the layout below it.
    pTip->setCascadeOpacityEnabled(true);
    Node* pCsbWidget = CSLoader::createNode(strName + ".csb");
    CHECKF(pCsbWidget);
    pTip->addChild(pCsbWidget);
    return true;
}

// The result is the centre of the background, since half its size is kept free on each side. With
// a screen from 0 to 1280 and a width of 300, an anchor at x 1200 would reach 1350, so x becomes
// 1280 - 150 = 1130.
Vec2 getTipPosInside(const Vec2& anchor, const Size& sizeBg) {
    const Director* pDirector = Director::getInstance();
    const Vec2 origin = pDirector->getVisibleOrigin();
    const Size visible = pDirector->getVisibleSize();
    const float fLeft = origin.x, fRight = origin.x + visible.width;
    const float fBottom = origin.y, fTop = origin.y + visible.height;
    const float w = sizeBg.width, h = sizeBg.height;
    Vec2 pos = anchor;
    // The right and the top edge are tested first. A background larger than the screen is
    // therefore aligned to the right or top edge when it crosses that one, and runs over at the
    // opposite side.
    if (anchor.x + w / 2 > fRight)
        pos.x = fRight - w / 2;
    else if (anchor.x - w / 2 < fLeft)
        pos.x = fLeft + w / 2;
    if (anchor.y + h / 2 > fTop)
        pos.y = fTop - h / 2;
    else if (anchor.y - h / 2 < fBottom)
        pos.y = fBottom + h / 2;
    return pos;
}

Size getScaledSize(const Node* pNode) {
    // A null node counts as size zero. For others the node's own scale is applied, not that of its
    // parents.
    if (!pNode) return Size();
    const Size& size = pNode->getContentSize();
    return Size(size.width * pNode->getScaleX(), size.height * pNode->getScaleY());
}

float getTipBgHeight(Node* pTip) {
    Node* pImageViewBg = UIHelper::seekNodeByName(pTip, "ImageViewBg");
    CHECKF(pImageViewBg);
    return getScaledSize(pImageViewBg).height;
}

std::string getAttrIconFileName(int nAttrType) { return "res/AttrIcon/" + std::to_string(nAttrType) + ".png"; }

bool showHeartFloorAttrs(Node* pParent, uint32_t idPokerType, int nFloor) {
    constexpr int kAttrTypes = 5;
    constexpr int kHeartColumnAttrType = 19;   // bit k - 1: attribute type k
    constexpr int kHeartColumnAttrValue = 20;  // a x 1000 + b
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nType = static_cast<int>(idPokerType);
    const int64_t i64Mask = pTables->GetDataDouble(CONST_TABLE_TYPE_poker_heart, nType, nFloor, kHeartColumnAttrType);
    std::vector<int> vecType;
    // Bit 0 stands for type 1, so the shift is k - 1: a mask of 5 (binary 101) yields types 1 and
    // 3, in rising order. Bits above the fifth are ignored.
    for (int k = 1; k <= kAttrTypes; ++k)
        if (i64Mask & (int64_t(1) << (k - 1))) vecType.push_back(k);

    auto* pImageViewAttrIcon = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pParent, "ImageViewAttrIcon"));
    CHECKF(pImageViewAttrIcon);
    // Position and width are taken from the layout's icon once; the clones and the text are placed
    // relative to them.
    const Vec2 posIcon = pImageViewAttrIcon->getPosition();
    const float fIconWidth = pImageViewAttrIcon->getContentSize().width;
    for (size_t i = 0; i < vecType.size(); ++i) {
        // The layout's icon is reused for the first type. With an empty mask the loop does
        // nothing: the icon keeps its picture and the text is put at the icon's own x.
        if (i == 0) {
            pImageViewAttrIcon->loadTexture(getAttrIconFileName(vecType[0]), ui::TextureResType::PLIST);
            continue;
        }
        Node* pImageViewAttrClone = ui::cloneNode(pImageViewAttrIcon);
        CHECKC(pImageViewAttrClone);
        auto* pClone = dynamic_cast<ui::ImageView*>(pImageViewAttrClone);
        if (pClone) pClone->loadTexture(getAttrIconFileName(vecType[i]), ui::TextureResType::PLIST);
        // With the icon at x 100 and a width of 40, the second icon stands at 100 + 1.5 x 40 =
        // 160.
        pImageViewAttrClone->setPosition(Vec2(posIcon.x + (static_cast<float>(i) + 0.5f) * fIconWidth, posIcon.y));
        pParent->addChild(pImageViewAttrClone);
    }

    const int64_t i64Value = pTables->GetDataDouble(CONST_TABLE_TYPE_poker_heart, nType, nFloor, kHeartColumnAttrValue);
    // Both bounds are packed into one number and may come in either order: 3005 and 5003 both give
    // "3 - 5".
    const int64_t a = i64Value / 1000, b = i64Value % 1000;
    char szRange[64];
    std::snprintf(szRange, sizeof(szRange), "%lld - %lld", static_cast<long long>(a < b ? a : b),
                  static_cast<long long>(a < b ? b : a));
    UIHelper::setStringTextBMFont(pParent, "TextBMFontAttr", szRange);
    // The text moves right by one and a half icon widths per type, so its place follows the number
    // of icons shown.
    if (Node* pText = UIHelper::seekNodeByName(pParent, "TextBMFontAttr"))
        pText->setPositionX(posIcon.x + static_cast<float>(vecType.size()) * 1.5f * fIconWidth);
    return true;
}
