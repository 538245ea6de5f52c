#include "SceneMain/Tip/NodeTipHeart.h"

#include <cstdio>
#include <new>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "SceneMain/Tip/TipLayout.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kFloors = 3;
constexpr int kAttrTypes = 5;
constexpr int kHeartColumnAttrType = 19;   // bit k - 1: attribute type k
constexpr int kHeartColumnAttrValue = 20;  // a x 1000 + b
}  // namespace

NodeTipHeart* NodeTipHeart::createWithBook(uint32_t idPokerType) {
    NodeTipHeart* pTip = new (std::nothrow) NodeTipHeart();
    if (!pTip) return nullptr;
    return finishCreate(pTip, pTip->initWithBook(idPokerType));
}

bool NodeTipHeart::initWithBook(uint32_t idPokerType) {
    CHECKF(idPokerType);
    CHECKF(Node::init());
    CHECKF(loadTipLayout(this, "NodeTipHeart"));
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nType = static_cast<int>(idPokerType);
    for (int n = 1; n <= kFloors; ++n) {
        Node* pFloor = UIHelper::seekNodeByName(this, "LayoutFloorAttr_" + std::to_string(n));
        CHECKC(pFloor);
        const int64_t i64Mask = pTables->GetDataDouble(CONST_TABLE_TYPE_poker_heart, nType, n, kHeartColumnAttrType);
        std::vector<int> vecType;
        for (int k = 1; k <= kAttrTypes; ++k)
            if (i64Mask & (int64_t(1) << (k - 1))) vecType.push_back(k);

        auto* pIcon = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pFloor, "ImageViewAttrIcon"));
        CHECKC(pIcon);
        const Vec2 posIcon = pIcon->getPosition();
        const float fIconWidth = pIcon->getContentSize().width;
        for (size_t i = 0; i < vecType.size(); ++i) {
            if (i == 0) {
                pIcon->loadTexture(getAttrIconFileName(vecType[0]), ui::TextureResType::PLIST);
                continue;
            }
            Node* pImageViewAttrClone = ui::cloneNode(pIcon);
            CHECKC(pImageViewAttrClone);
            auto* pClone = dynamic_cast<ui::ImageView*>(pImageViewAttrClone);
            if (pClone) pClone->loadTexture(getAttrIconFileName(vecType[i]), ui::TextureResType::PLIST);
            pImageViewAttrClone->setPosition(
                Vec2(posIcon.x + (static_cast<float>(i) + 0.5f) * fIconWidth, posIcon.y));
            pFloor->addChild(pImageViewAttrClone);
        }

        const int64_t i64Value = pTables->GetDataDouble(CONST_TABLE_TYPE_poker_heart, nType, n, kHeartColumnAttrValue);
        const int64_t a = i64Value / 1000, b = i64Value % 1000;
        char szRange[64];
        std::snprintf(szRange, sizeof(szRange), "%lld - %lld", static_cast<long long>(a < b ? a : b),
                      static_cast<long long>(a < b ? b : a));
        UIHelper::setStringTextBMFont(pFloor, "TextBMFontAttr", szRange);
        if (Node* pText = UIHelper::seekNodeByName(pFloor, "TextBMFontAttr"))
            pText->setPositionX(posIcon.x + static_cast<float>(vecType.size()) * 1.5f * fIconWidth);
    }
    return true;
}

float NodeTipHeart::getBgHeight() { return getTipBgHeight(this); }
