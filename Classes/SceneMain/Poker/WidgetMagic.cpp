/*
 * Builds one icon tile in five kinds from a single shared template. Each creator allocates a
 * widget and runs its own set-up, which first clones the template and then records the kind and id
 * and loads the pictures. Owned cards are looked up by id for their state, while the variants that
 * take a card type have no card and draw a fixed, full-colour look. Heart tiles can be redrawn
 * later; the other kinds are drawn once, at creation.
 */
#include "SceneMain/Poker/WidgetMagic.h"

#include <new>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/TextFormat.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerHeartMgr.h"
#include "Mgr/PokerMgr.h"
#include "scene/ClippingNode.h"
#include "scene/SpriteFrame.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kConfigGrowFruitMax = 41;
// Stands in both when the config has no entry and when its value is zero or less.
constexpr int kDefaultGrowFruitMax = 20;
// The attribute must exceed this: 34 still draws grey, 35 is the first value in colour.
constexpr int64_t kBreakthroughShown = 34;
// The highest star count that still shows the fruit grey; the gauge starts at 5 stars.
constexpr int kGrowFruitStarMin = 4;
constexpr uint8_t kGaugeOpacity = 150;
constexpr float kGaugeAlphaThreshold = 0.5f;

const char* const kEquipBg = "res/ColorFrame/EquipFrameBg.png";

// Null when the node is missing or is not an image, so the helpers below skip a picture the
// template lacks instead of failing.
ui::ImageView* findImage(Node* pRoot, const char* pszName) {
    return dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pRoot, pszName));
}

void loadImage(Node* pRoot, const char* pszName, const std::string& strFile) {
    ui::ImageView* pImage = findImage(pRoot, pszName);
    if (pImage) pImage->loadTexture(strFile, ui::TextureResType::PLIST);
}

void setIconEffect(Node* pRoot, MY_SHADER_EFFECT eEffect) {
    ui::ImageView* pIcon = findImage(pRoot, "ImageViewIcon");
    if (pIcon) pIcon->setColorEffect(eEffect);
}

WidgetMagic* finish(WidgetMagic* pWidget, bool bOk) { return finishCreate(pWidget, bOk); }
}  // namespace

// The creators share one shape: allocate, run the set-up, autorelease or destroy.
#define WIDGET_MAGIC_CREATE(initCall)                              \
    WidgetMagic* pWidget = new (std::nothrow) WidgetMagic();       \
    if (!pWidget) return nullptr;                                  \
    return finish(pWidget, pWidget->initCall)

WidgetMagic* WidgetMagic::createWithMagicType(uint32_t idMagicType, int nFightGroup) {
    WIDGET_MAGIC_CREATE(initMagic(idMagicType, nFightGroup));
}
WidgetMagic* WidgetMagic::createWithEquip(int64_t idPoker) { WIDGET_MAGIC_CREATE(initEquip(idPoker)); }
// The argument's type alone picks the overload: 64 bits means an owned card, 32 bits a card type.
// Keep ids in their exact type, since a cast would switch the meaning and a plain int is
// ambiguous.
WidgetMagic* WidgetMagic::createWithEquip(uint32_t idPokerType) { WIDGET_MAGIC_CREATE(initEquipType(idPokerType)); }
WidgetMagic* WidgetMagic::createWithBreakthough(int64_t idPoker) { WIDGET_MAGIC_CREATE(initBreakthough(idPoker)); }
WidgetMagic* WidgetMagic::createWithGrowFruit(int64_t idPoker) { WIDGET_MAGIC_CREATE(initGrowFruit(idPoker)); }
WidgetMagic* WidgetMagic::createWithHeart(int64_t idPoker) { WIDGET_MAGIC_CREATE(initHeart(idPoker)); }
WidgetMagic* WidgetMagic::createWithHeart(uint32_t idPokerType) { WIDGET_MAGIC_CREATE(initHeartType(idPokerType)); }

#undef WIDGET_MAGIC_CREATE

// Must run before a set-up touches any picture, because the icon, frame and background exist under
// this widget only after the cloning. The manager's template is only read, so it can serve every
// tile.
bool WidgetMagic::copyTemplate() {
    CHECKF(Widget::init());
    setCascadeOpacityEnabled(true);
    Node* pCsbNode = PokerMgr::getInstance()->getPokerMagicCsbNode();
    CHECKF(pCsbNode);
    auto* csbLayout = dynamic_cast<ui::Widget*>(pCsbNode->getChildByName("Layout"));
    CHECKF(csbLayout);
    copyProperties(csbLayout);
    copyClonedWidgetChildren(csbLayout);
    setName("WidgetPokerMagic");
    setTouchEnabled(true);
    // Every entry's icon is a button with the press highlight and no press effect.
    ui::ImageView* pIcon = findImage(this, "ImageViewIcon");
    if (pIcon) {
        pIcon->setTouchEnabled(true);
        pIcon->setEnabled(true);
    }
    UIHelper::setImageViewAttr(this, "ImageViewIcon", true, true, true, PRESS_EFFECT_NONE);
    // Hidden for all kinds; initMagic alone shows it again, for combination skills.
    UIHelper::setVisable(this, "ImageViewTogether", false);
    return true;
}

bool WidgetMagic::initMagic(uint32_t idMagicType, int nFightGroup) {
    CHECKF(idMagicType);
    CHECKF(copyTemplate());
    m_ePokerMagicType = E_POKER_MAGIC_Magic;
    m_idMagicType = idMagicType;
    loadImage(this, "ImageViewIcon", getMagicIconFileName(idMagicType));
    PokerMgr* pMgr = PokerMgr::getInstance();
    const bool bCombo = pMgr->IsComboMagic(idMagicType);
    UIHelper::setVisable(this, "ImageViewTogether", bCombo);
    // Grey needs all three: a combination skill, a real fight group and a rule that group does not
    // meet. With group 0 nothing is tested and the icon keeps its colours.
    const bool bGrey = bCombo && nFightGroup != 0 && !pMgr->isComboMagicVaild(idMagicType, nFightGroup);
    setIconEffect(this, bGrey ? MY_SHADER_EFFECT_BLACK_AND_WHITE : MY_SHADER_EFFECT_NONE);
    return true;
}

// Only the card id is recorded; getPokerType() stays 0 on tiles made from a card.
bool WidgetMagic::initEquip(int64_t idPoker) {
    CHECKF(idPoker);
    CHECKF(copyTemplate());
    m_ePokerMagicType = E_POKER_MAGIC_Equip;
    m_idPoker = idPoker;
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(idPoker);
    CHECKF(pPokerData);
    loadImage(this, "ImageViewIcon",
              getEquipMagicIconFileName(static_cast<unsigned>(pPokerData->getTypeData(POKER_TYPE_DATA_equip_icon))));
    // A non-zero weapon attribute counts as made and gives the coloured icon, red frame and
    // equipment background; zero gives a grey icon with the plain frame and background.
    const bool bMade = pPokerData->GetMemoryDataAttr(POKER_ATTR_weapon) != 0;
    setIconEffect(this, bMade ? MY_SHADER_EFFECT_NONE : MY_SHADER_EFFECT_BLACK_AND_WHITE);
    loadImage(this, "ImageViewFrame", bMade ? "res/ColorFrame/FrameRed.png" : "res/ColorFrame/Frame1.png");
    loadImage(this, "ImageViewBg", bMade ? kEquipBg : "res/ColorFrame/ColorFrameBg1.png");
    return true;
}

bool WidgetMagic::initEquipType(uint32_t idPokerType) {
    CHECKF(idPokerType);
    CHECKF(copyTemplate());
    m_ePokerMagicType = E_POKER_MAGIC_Equip;
    m_idPokerType = idPokerType;
    loadImage(this, "ImageViewBg", kEquipBg);
    loadImage(this, "ImageViewFrame", "res/ColorFrame/FrameRed.png");
    // There is no card to ask, so the icon number is read straight from the type's table row.
    const int64_t i64Icon = ConstTableMgr::getInstance()->GetDataSingle(
        CONST_TABLE_TYPE_poker_type, static_cast<int>(idPokerType), POKER_TYPE_DATA_equip_icon);
    loadImage(this, "ImageViewIcon", getEquipMagicIconFileName(static_cast<unsigned>(i64Icon)));
    setIconEffect(this, MY_SHADER_EFFECT_NONE);
    return true;
}

bool WidgetMagic::initBreakthough(int64_t idPoker) {
    CHECKF(copyTemplate());
    m_ePokerMagicType = E_POKER_MAGIC_Breakthough;
    m_idPoker = idPoker;
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(idPoker);
    CHECKF(pPokerData);
    const int64_t t = pPokerData->GetMemoryDataAttr(POKER_ATTR_randomAttrType);
    // Outside 1 to 5 the template's own icon and effect stay untouched.
    if (t >= 1 && t <= 5) {
        const std::string strMagic = FormatTableText("magic/%u.png", static_cast<unsigned>(200 + t));
        // Prefers the skill picture if its frame is already cached, otherwise falls back to the
        // attribute icon. For t = 3 that is "magic/203.png", else "res/AttrIcon/3.png".
        const bool bCached = SpriteFrameCache::getInstance()->getSpriteFrameByName(strMagic) != nullptr;
        loadImage(this, "ImageViewIcon",
                  bCached ? strMagic : FormatTableText("res/AttrIcon/%d.png", static_cast<int>(t)));
        const bool bOn = pPokerData->GetMemoryDataAttr(POKER_ATTR_breakthrough) > kBreakthroughShown;
        setIconEffect(this, bOn ? MY_SHADER_EFFECT_NONE : MY_SHADER_EFFECT_BLACK_AND_WHITE);
    }
    loadImage(this, "ImageViewBg", kEquipBg);
    return true;
}

bool WidgetMagic::initGrowFruit(int64_t idPoker) {
    CHECKF(copyTemplate());
    m_ePokerMagicType = E_POKER_MAGIC_GrowFruit;
    m_idPoker = idPoker;
    loadImage(this, "ImageViewIcon", "res/Common/GrowFruit.png");
    loadImage(this, "ImageViewBg", kEquipBg);
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(idPoker);
    CHECKF(pPokerData);
    // Returns before the gauge is built, so a card with 4 stars or fewer shows only the grey
    // fruit.
    if (pPokerData->GetMemoryDataAttr(POKER_ATTR_star) <= kGrowFruitStarMin) {
        setIconEffect(this, MY_SHADER_EFFECT_BLACK_AND_WHITE);
        return true;
    }
    setIconEffect(this, MY_SHADER_EFFECT_NONE);
    return addGrowFruitGauge(pPokerData->GetMemoryDataAttr(POKER_ATTR_growFruit));
}

// Shows progress as a dark veil cut to the icon's shape. The veil starts exactly over the icon and
// is moved up by the share eaten, so the icon brightens from the bottom.
bool WidgetMagic::addGrowFruitGauge(int64_t i64Eaten) {
    ClippingNode* clippingNode = ClippingNode::create();
    CHECKF(clippingNode);
    clippingNode->setAlphaThreshold(kGaugeAlphaThreshold);
    clippingNode->setInverted(false);
    addChild(clippingNode);
    ui::ImageView* pImageViewIcon = findImage(this, "ImageViewIcon");
    CHECKF(pImageViewIcon);
    // The icon is the stencil: the veil is drawn only where the icon's alpha passes the threshold,
    // so its transparent corners stay clear.
    clippingNode->setStencil(pImageViewIcon);

    ui::Layout* layerMark = ui::Layout::create();
    CHECKF(layerMark);
    // Size, anchor and position all come from the icon, so that zero fruits cover it completely.
    layerMark->setContentSize(pImageViewIcon->getContentSize());
    layerMark->setAnchorPoint(pImageViewIcon->getAnchorPoint());
    layerMark->setPosition(pImageViewIcon->getPosition());
    layerMark->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    layerMark->setBackGroundColor(Color3B(0, 0, 0));
    layerMark->setBackGroundColorOpacity(kGaugeOpacity);
    layerMark->setTouchEnabled(false);
    clippingNode->addChild(layerMark, pImageViewIcon->getLocalZOrder() + 1);

    int nMax = ConstTableMgr::getInstance()->GetConfigData(kConfigGrowFruitMax, kDefaultGrowFruitMax);
    // Guards the division below: zero would divide by zero and a negative limit would push the
    // veil down.
    if (nMax <= 0) nMax = kDefaultGrowFruitMax;
    const double dHeight = layerMark->getContentSize().height;
    // Worked in double so that small shares are not truncated. With 5 of 20 eaten and a height of
    // 80: 5 * 100 / 20 = 25 percent, 25 * 80 / 100 = 20 up, leaving the bottom quarter bright. At
    // the limit the veil has moved a full height and clears the icon.
    const double dRaise = static_cast<double>(i64Eaten) * 100.0 / nMax * dHeight / 100.0;
    layerMark->setPositionY(static_cast<float>(layerMark->getPositionY() + dRaise));
    return true;
}

bool WidgetMagic::initHeart(int64_t idPoker) {
    CHECKF(copyTemplate());
    m_ePokerMagicType = E_POKER_MAGIC_Heart;
    // Must be set before drawHeart, which takes the card from this field.
    m_idPoker = idPoker;
    return drawHeart();
}

bool WidgetMagic::initHeartType(uint32_t idPokerType) {
    CHECKF(idPokerType);
    CHECKF(copyTemplate());
    m_ePokerMagicType = E_POKER_MAGIC_Heart;
    m_idPokerType = idPokerType;
    // With no card there is no floor to read, so the picture of floor 3, the highest drawHeart
    // uses, is shown.
    loadImage(this, "ImageViewIcon", "res/PokerHeart/HeartFloor_3.png");
    loadImage(this, "ImageViewBg", kEquipBg);
    setIconEffect(this, MY_SHADER_EFFECT_NONE);
    return true;
}

// Shared by creation and updateHeart, so a redraw gives the same look as a new tile. Fails when
// the manager has no such card.
bool WidgetMagic::drawHeart() {
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(m_idPoker);
    CHECKF(pPokerData);
    int nFloor = PokerHeartMgr::getInstance()->getHeartMaxFloor(m_idPoker);
    // Keeps the number within the pictures 0 to 3: a floor of -1 draws HeartFloor_0 and a floor of
    // 7 draws HeartFloor_3.
    if (nFloor < 0) nFloor = 0;
    if (nFloor > 3) nFloor = 3;
    loadImage(this, "ImageViewIcon", FormatTableText("res/PokerHeart/HeartFloor_%d.png", nFloor));
    loadImage(this, "ImageViewBg", kEquipBg);
    UIHelper::setImageViewAttr(this, "ImageViewIcon", true, true, true, PRESS_EFFECT_NONE);
    setIconEffect(this, MY_SHADER_EFFECT_NONE);
    return true;
}

bool WidgetMagic::updateHeart(int64_t idPoker) {
    // The zero test matters because heart tiles made from a type hold card id 0, and an id of 0
    // would otherwise match them.
    CHECKF(idPoker && m_idPoker == idPoker && E_POKER_MAGIC_Heart == m_ePokerMagicType);
    return drawHeart();
}

void WidgetMagic::setSelect(bool bSelect) { UIHelper::setVisable(this, "ImageViewSelectBg", bSelect); }

bool WidgetMagic::isSelect() const {
    // The cast only satisfies the search helper's non-const parameter; nothing is changed. A
    // missing highlight node counts as not selected.
    Node* pSelect = UIHelper::seekNodeByName(const_cast<WidgetMagic*>(this), "ImageViewSelectBg");
    CHECKF(pSelect);
    return pSelect->isVisible();
}
