/*
 * Shows the name and explanation of a goods type in a tip whose background stretches to fit the
 * text. Creation only loads the layout; updateTip then fills and resizes it, and getRightPos
 * measures the background, so it should be called after updateTip to place the tip by its final
 * size.
 */
#include "SceneMain/Tip/NodeTipGoods.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "SceneMain/Tip/TipLayout.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/UI.h"

using namespace engine;

NodeTipGoods* NodeTipGoods::create() { return CreateAutoreleased<NodeTipGoods>(); }

bool NodeTipGoods::init() {
    CHECKF(Node::init());
    CHECKF(loadTipLayout(this, "NodeTipGoods"));
    return true;
}

bool NodeTipGoods::updateTip(int nGoodsType) {
    Node* pTextName = UIHelper::seekNodeByName(this, "TextName");
    auto* pTextTip = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(this, "TextTip"));
    Node* pImageViewTipBg = UIHelper::seekNodeByName(this, "ImageViewTipBg");
    Node* pImageViewCutLine = UIHelper::seekNodeByName(this, "ImageViewCutLine");
    CHECKF(pTextName && pTextTip && pImageViewTipBg && pImageViewCutLine);
    CHECKF(UIHelper::setStringText(this, "TextName", WidgetGoods::getTypeName(nGoodsType)));
    const Size sizeLoaded = pTextTip->getContentSize();
    // Height 0 keeps the width fixed and lets the wrapped text set its own height, which the
    // measurement after setString depends on.
    pTextTip->setTextAreaSize(Size(sizeLoaded.width, 0));
    pTextTip->setString(WidgetGoods::getTypeDetail(nGoodsType));
    const float d = pTextTip->getContentSize().height - sizeLoaded.height;
    // Text that grew from 40 to 100 gives d = 60: the background gains 60 and the text, name and
    // line all move up 60, keeping their spacing. Text that is no taller moves nothing.
    if (d > 0) {
        // It grows upwards.
        const Size sizeBg = pImageViewTipBg->getContentSize();
        pImageViewTipBg->setContentSize(Size(sizeBg.width, sizeBg.height + d));
        pTextTip->setPositionY(pTextTip->getPositionY() + d);
        pTextName->setPositionY(pTextName->getPositionY() + d);
        pImageViewCutLine->setPositionY(pImageViewCutLine->getPositionY() + d);
    }
    return true;
}

Vec2 NodeTipGoods::getRightPos(const Vec2& anchor) {
    Node* pImageViewTipBg = UIHelper::seekNodeByName(this, "ImageViewTipBg");
    if (!pImageViewTipBg) return anchor;
    return getTipPosInside(anchor, getScaledSize(pImageViewTipBg));
}
