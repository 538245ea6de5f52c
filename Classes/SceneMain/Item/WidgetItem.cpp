#include "SceneMain/Item/WidgetItem.h"

#include <cstdio>

#include "Audio/Audio.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/ItemMgr.h"
#include "actions/Actions.h"
#include "ui/UI.h"

using namespace engine;

namespace {
const char* const kEmptyBg = "res/ColorFrame/ColorFrameBgEmpty.png";
const char* const kLockIcon = "res/ColorFrame/ColorFrameLock.png";
const char* const kPlainFrame = "res/ColorFrame/Frame.png";

bool setPicture(Node* pRoot, const char* pszName, const std::string& strFile) {
    auto* pImage = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pRoot, pszName));
    if (!pImage) return false;
    pImage->loadTexture(strFile, ui::TextureResType::PLIST);
    return true;
}

std::string colourFile(const char* pszFormat, int64_t c) {
    char szFile[96];
    std::snprintf(szFile, sizeof(szFile), pszFormat, static_cast<long long>(c));
    return szFile;
}
}  // namespace

WidgetItem* WidgetItem::create(Node* pCsbNode, WIDGET_ITEM_TYPE eType, int64_t idItem) {
    return CreateAutoreleased<WidgetItem>(pCsbNode, eType, idItem);
}

bool WidgetItem::init(Node* pCsbNode, WIDGET_ITEM_TYPE eType, int64_t idItem) {
    CHECKF(pCsbNode);
    CHECKF(Widget::init());
    auto* pLayout = dynamic_cast<ui::Widget*>(pCsbNode->getChildByName("Layout"));
    CHECKF(pLayout);
    copyProperties(pLayout);
    copyClonedWidgetChildren(pLayout);
    setName("WidgetItem");
    setCascadeOpacityEnabled(true);
    setTouchEnabled(true);
    setSwallowTouches(false);
    CHECKF(this->updateItemData(eType, idItem));
    setSelected(false);
    return true;
}

bool WidgetItem::updateItemData(WIDGET_ITEM_TYPE eType, int64_t idItem, int64_t i64ViewNum) {
    m_eType = eType;
    m_idItem = idItem;
    switch (eType) {
        case WIDGET_ITEM_TYPE_LOCK:
            CHECKF(setPicture(this, "ImageViewBg", kEmptyBg));
            CHECKF(setPicture(this, "ImageViewIcon", kLockIcon));
            CHECKF(setPicture(this, "ImageViewFrame", kPlainFrame));
            break;
        case WIDGET_ITEM_TYPE_EMPTY:
            CHECKF(setPicture(this, "ImageViewBg", kEmptyBg));
            CHECKF(setPicture(this, "ImageViewIcon", kEmptyBg));
            CHECKF(setPicture(this, "ImageViewFrame", kPlainFrame));
            break;
        case WIDGET_ITEM_TYPE_ITEM: {
            ItemMgr* pItemMgr = ItemMgr::getInstance();
            const ItemInfo* pItemInfo = pItemMgr->getItem(idItem);
            CHECKF(pItemInfo);
            const unsigned idType = static_cast<unsigned>(pItemInfo->getData(ITEM_DATA_TYPE));
            const int64_t c = pItemMgr->getDataByType(idType, ITEM_TYPE_DATA_COLOR);
            CHECKF(setPicture(this, "ImageViewBg", colourFile("res/ColorFrame/ColorFrameBg%lld.png", c)));
            CHECKF(setPicture(this, "ImageViewIcon", getItemIconFileName(idType)));
            CHECKF(setPicture(this, "ImageViewFrame", colourFile("res/ColorFrame/Frame%lld.png", c)));
            break;
        }
        default:
            break;
    }
    CHECKF(UIHelper::setDataTextBMFont(this, "TextBMFontNum", i64ViewNum));
    CHECKF(UIHelper::setVisable(this, "LayoutNum", i64ViewNum > 0));
    return true;
}

void WidgetItem::setSelected(bool bSelected) {
    const bool bWasSelected = m_bSelected;
    m_bSelected = bSelected;
    CHECKB(UIHelper::setVisable(this, "ImageViewSelectBg", bSelected));
    if (bSelected == bWasSelected) return;
    stopActionByTag(kSelectActionTag);
    Action* pAction = nullptr;
    if (bSelected) {
        pAction = EaseBackInOut::create(ScaleTo::create(0.2f, 1.2f));
        Audio::getInstance()->play(AUDIO_ID_SELECT, false);
    } else {
        pAction = ScaleTo::create(0.1f, 1.0f);
    }
    if (!pAction) return;
    pAction->setTag(kSelectActionTag);
    runAction(pAction);
}
