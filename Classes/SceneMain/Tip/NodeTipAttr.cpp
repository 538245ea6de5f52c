/*
 * Builds a small tip for one attribute type: the type picks both the explanation text and the icon
 * put into the loaded layout.
 */
#include "SceneMain/Tip/NodeTipAttr.h"

#include <new>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "SceneMain/Tip/TipLayout.h"
#include "ui/UI.h"

using namespace engine;

namespace {
// Explanations of the attribute types 1..5.
const int kTextAttrDetail[] = {125, 126, 127, 128, 234};
}  // namespace

NodeTipAttr* NodeTipAttr::createWithType(int nAttrType) {
    NodeTipAttr* pTip = new (std::nothrow) NodeTipAttr();
    if (!pTip) return nullptr;
    return finishCreate(pTip, pTip->initWithType(nAttrType));
}

bool NodeTipAttr::initWithType(int nAttrType) {
    // This range also guards the table index below: type 1 reads entry 0 (text 125) and type 5
    // reads entry 4 (text 234).
    CHECKF(nAttrType >= 1 && nAttrType <= 5);
    CHECKF(Node::init());
    CHECKF(loadTipLayout(this, "NodeTipAttr"));
    UIHelper::setStringText(this, "TextAttrDetail",
                            ConstTableMgr::getInstance()->GetConfigText(kTextAttrDetail[nAttrType - 1]));
    auto* pIcon = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(this, "ImageViewAttrIcon"));
    // The icon is optional: without an image view of that name the tip is still created, with its
    // text alone.
    if (pIcon) pIcon->loadTexture(getAttrIconFileName(nAttrType), ui::TextureResType::PLIST);
    return true;
}
