#include "SceneMain/Tip/TipLayout.h"

#include "Global/Check.h"
#include "Global/UIHelper.h"
#include "SceneMain/WidgetGoods.h"
#include "app/Director.h"
#include "layout/LayoutReader.h"
#include "scene/Node.h"

using namespace engine;

bool loadTipLayout(Node* pTip, const std::string& strName) {
    CHECKF(pTip);
    pTip->setName(strName);
    pTip->setTag(WidgetGoods::kTipTag);
    pTip->setCascadeOpacityEnabled(true);
    Node* pCsbWidget = CSLoader::createNode(strName + ".csb");
    CHECKF(pCsbWidget);
    pTip->addChild(pCsbWidget);
    return true;
}

Vec2 getTipPosInside(const Vec2& anchor, const Size& sizeBg) {
    const Director* pDirector = Director::getInstance();
    const Vec2 origin = pDirector->getVisibleOrigin();
    const Size visible = pDirector->getVisibleSize();
    const float fLeft = origin.x, fRight = origin.x + visible.width;
    const float fBottom = origin.y, fTop = origin.y + visible.height;
    const float w = sizeBg.width, h = sizeBg.height;
    Vec2 pos = anchor;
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
