/*
 * Draws a tile for a card type, not for an owned card, from the type table and the manager's book
 * records. Both ways of creating it copy the template first, then load picture, frame and count,
 * then the name, then the overlay of rare types. The full tile shows the book state through its
 * count, mask and name brightness, while the icon-only tile removes the count and mask afterwards.
 * setCount is the point where mask, number and "new" mark are switched together.
 */
#include "SceneMain/Poker/WidgetPokerType.h"

#include <new>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/TextFormat.h"
#include "Global/UIHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "actions/Actions.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr uint32_t kLeaderPokerType = 99;
// Marks the press animation, so that scaleTo can stop its own earlier run without touching other
// actions on the node.
constexpr int kPressActionTag = 0x7122;
constexpr float kPressSeconds = 0.05f;

// Name colours of the rarities 1..6.
const Color3B kNameColor[] = {
    {220, 220, 220}, {0, 254, 24}, {0, 169, 255}, {184, 58, 248}, {255, 129, 0}, {248, 194, 0},
};

int64_t typeData(uint32_t idPokerType, int nColumn) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_poker_type, static_cast<int>(idPokerType),
                                                       nColumn);
}

void scaleTo(Node* pNode, float fScale) {
    // A quick press and release would otherwise leave two scale actions running, each pulling the
    // tile to a different size.
    pNode->stopActionByTag(kPressActionTag);
    Action* pAction = ScaleTo::create(kPressSeconds, fScale);
    if (!pAction) return;
    pAction->setTag(kPressActionTag);
    pNode->runAction(pAction);
}
}  // namespace

WidgetPokerType* WidgetPokerType::createWithPokerType(uint32_t idPokerType) {
    return CreateAutoreleased<WidgetPokerType>(idPokerType);
}

WidgetPokerType* WidgetPokerType::createWithPokerTypeOnlyIcon(uint32_t idPokerType, bool bShowName) {
    // Built by hand because this variant must run initOnlyIcon in place of init. The nothrow form
    // gives null when memory runs out, which is tested before use.
    WidgetPokerType* pWidget = new (std::nothrow) WidgetPokerType();
    if (!pWidget) return nullptr;
    return finishCreate(pWidget, pWidget->initOnlyIcon(idPokerType, bShowName));
}

// Must run before anything searches for a node by name, since the picture, name and count nodes
// all come from this copy.
bool WidgetPokerType::copyTemplate() {
    CHECKF(Widget::init());
    setCascadeOpacityEnabled(true);
    Node* pCsbNode = PokerMgr::getInstance()->getPokerTypeCsbNode();
    CHECKF(pCsbNode);
    auto* csbLayout = dynamic_cast<ui::Widget*>(pCsbNode->getChildByName("Layout"));
    CHECKF(csbLayout);
    copyProperties(csbLayout);
    copyClonedWidgetChildren(csbLayout);
    // Name and touch are set after copyProperties, so the template's own values cannot overwrite
    // them.
    setName("WidgetPokerType");
    setTouchEnabled(true);
    return true;
}

bool WidgetPokerType::init(uint32_t idPokerType) {
    CHECKF(idPokerType);
    m_idPokerType = idPokerType;
    CHECKF(copyTemplate());
    CHECKF(this->loadByPokerType(idPokerType, true));
    loadName();
    Node* pImageViewIcon = UIHelper::seekNodeByName(this, "ImageViewIcon");
    CHECKF(pImageViewIcon);
    // A due overlay that cannot be made logs its own check.
    return addPokerStarIfRare(pImageViewIcon, idPokerType);
}

bool WidgetPokerType::initOnlyIcon(uint32_t idPokerType, bool bShowName) {
    CHECKF(idPokerType);
    m_idPokerType = idPokerType;
    CHECKF(copyTemplate());
    CHECKF(this->loadByPokerType(idPokerType, false));
    loadName();
    Node* pImageViewIcon = UIHelper::seekNodeByName(this, "ImageViewIcon");
    CHECKF(pImageViewIcon);
    if (!addPokerStarIfRare(pImageViewIcon, idPokerType)) return false;
    // The order matters: a count of -1 can switch the mask on, so the mask is hidden only after
    // this call.
    setCount(-1);
    UIHelper::setVisable(this, "ImageViewMask", false);
    UIHelper::setVisable(this, "TextName", bShowName);
    return true;
}

// bFull affects nothing but the brightness of the name. The name text is not loaded here, so
// showing another type also needs loadName.
bool WidgetPokerType::loadByPokerType(uint32_t idPokerType, bool bFull) {
    CHECKF(idPokerType);
    m_idPokerType = idPokerType;
    auto* pIcon = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(this, "ImageViewIcon"));
    if (pIcon) pIcon->setVisible(true);

    const int64_t nColor = typeData(idPokerType, POKER_TYPE_DATA_color);
    loadPokerColorFrame(this, nColor);
    if (pIcon) pIcon->loadTexture(getLookfaceFileName(idPokerType), ui::TextureResType::PLIST);

    PokerMgr* pMgr = PokerMgr::getInstance();
    const bool bHaveBook = pMgr->isHaveBook(idPokerType);
    // -1 stands for a type not in the book and differs from 0: a held book with count 0 shows the
    // number without a mask.
    setCount(bHaveBook ? pMgr->getBookCount(idPokerType) : -1);

    const float fBright = (bFull && !bHaveBook) ? 0.75f : 1.0f;  // dimmed, still readable
    // Colours count from 1 and the array from 0, so the range is tested before indexing. At 0.75
    // the green of colour 2 goes from (0, 254, 24) to (0, 190, 18).
    if (nColor >= 1 && nColor <= POKER_COLOR_TYPE_gold) {
        const Color3B& color = kNameColor[nColor - 1];
        const Color4B colorName(static_cast<uint8_t>(color.r * fBright), static_cast<uint8_t>(color.g * fBright),
                                static_cast<uint8_t>(color.b * fBright), 255);
        UIHelper::setTextColor(this, "TextName", colorName);
    }
    return true;
}

void WidgetPokerType::loadName() {
    std::string strName;
    // The leader's type takes the player's name instead of the table's. The id is read from the
    // field, which must be set first.
    if (m_idPokerType == kLeaderPokerType) {
        strName = LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName);
    } else {
        strName = ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_poker_type,
                                                             static_cast<int>(m_idPokerType), POKER_TYPE_DATA_name);
    }
    UIHelper::setStringText(this, "TextName", strName);
}

// With bSeen true the type's "new" record is deleted and the mark disappears. With false the mark
// is only redrawn and the record stays.
void WidgetPokerType::look(bool bSeen) {
    PokerMgr* pMgr = PokerMgr::getInstance();
    bool bNew = pMgr->isNewBook(m_idPokerType);
    if (bSeen && bNew) {
        pMgr->deleteNewBook(m_idPokerType);
        bNew = false;
    }
    UIHelper::setVisable(this, "ImageViewNew", bNew);
}

void WidgetPokerType::setCount(int nCount) {
    // An equal count returns at once, so the "new" mark is not refreshed either. Call look for
    // that.
    if (nCount == m_nCount) return;
    auto* pImageViewBg = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(this, "ImageViewCountBg"));
    auto* pText = dynamic_cast<ui::TextBMFont*>(UIHelper::seekNodeByName(this, "TextBMFontCount"));
    CHECK(pImageViewBg && pText);
    // Stored only after both nodes are found, so a failed call does not make the next one with the
    // same count look already done.
    m_nCount = nCount;
    if (nCount < 0) {
        pImageViewBg->setVisible(false);
        pText->setVisible(false);
        UIHelper::setVisable(this, "ImageViewMask", true);
        UIHelper::setVisable(this, "ImageViewNew", false);
        return;
    }
    UIHelper::setVisable(this, "ImageViewMask", false);
    pImageViewBg->setVisible(true);
    pText->setVisible(true);
    const std::string strCount = std::to_string(nCount);
    pText->setString(strCount);
    const Size sizeBg = pImageViewBg->getContentSize();
    // The background grows with the number of digits: "7" gives 12 + 18 = 30 and "125" gives 36 +
    // 18 = 54.
    pImageViewBg->setContentSize(Size(12.0f * static_cast<float>(strCount.size()) + 18.0f, sizeBg.height));
    look(false);
}

// --- press feedback ---------------------------------------------------------------------------

void WidgetPokerType::onPressStateChangedToPressed() {
    scaleTo(this, 0.9f);
    playPokerPressSound(this, m_posPressStart);
}

// Both press scales are absolute, so the tile returns to 1.0 whatever scale it had before the
// press.
void WidgetPokerType::onPressStateChangedToNormal() { scaleTo(this, 1.0f); }
