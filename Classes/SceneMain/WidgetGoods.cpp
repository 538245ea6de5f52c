/*
 * Draws one goods cell for a skill, a money type, a card or an item; the class of the type number
 * decides the look, the label and the touch behaviour. A new cell copies the shared template, then
 * takes over its fields and finally sets up its touch handling, in that order because each step
 * uses the one before. Refreshing repeats the middle step alone. Cards open the card book on a
 * tap, while the other classes show a tip in the main scene during a press. The card-book variant
 * has its own set-up, and static lookups give the name, detail and held amount.
 */
#include "SceneMain/WidgetGoods.h"

#include <cinttypes>
#include <cstdio>

#include "Audio/Audio.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/NodeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/ShopMgr.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Tip/NodeTipGoods.h"
#include "SceneMain/Tip/NodeTipMagic.h"
#include "SceneMain/Tip/TipLayout.h"
#include "Spine/SpineModel.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kMagicColumnName = 1;
constexpr int kMagicColumnDetail = 38;
constexpr int kMoneyColumnColor = 1;
constexpr int kMoneyColumnName = 2;
constexpr int kMoneyColumnDetail = 3;
constexpr int kMoneyOre = 503;
// The held amount of this money is divided by 120 before it is compared with a needed count.
constexpr int64_t kOreUnits = 120;
constexpr int kSpecialCardColor = 5;
constexpr int kMagicColor = 6;
constexpr int kBookColor = 6;
// A card needs a resolve price above this value to get a star; 5999 itself does not qualify.
constexpr int64_t kStarResolvePrice = 5999;
const char* const kUnknown = "UNKNOWN";
const char* const kBookIcon = "res/BaseMoney/Ghost.png";

const Color3B kColorShort(254, 66, 2);
const Color3B kColorEnough(254, 255, 255);

std::string format64(const char* pszFormat, int64_t i64Value) {
    char szText[96];
    // The text is cut to 95 characters at most. The cast matches the %lld that the callers'
    // formats use.
    std::snprintf(szText, sizeof(szText), pszFormat, static_cast<long long>(i64Value));
    return szText;
}

ui::ImageView* findImage(Node* pRoot, const char* pszName) {
    // Null if the name is not found and also if the node found is no image view.
    return dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pRoot, pszName));
}

// Both ends count. These numbers get a fixed frame colour and are drawn without a poker_type row.
bool isSpecialCard(int nType) { return nType >= 901 && nType <= 919; }

const ConstTableMgr* tables() { return ConstTableMgr::getInstance(); }

bool hasRow(CONST_TABLE_TYPE eTable, int nType) { return tables()->IsExistSingle(eTable, nType); }
}  // namespace

// A tip cannot outlive the icon that showed it; without a main scene there is no tip to remove.
WidgetGoods::~WidgetGoods() {
    // The scene is tested here because removeTipsNextFrame treats a missing one as a failed check.
    if (SceneMain::getRegistered()) removeTipsNextFrame("WidgetGoods remove tip");
}

WidgetGoods* WidgetGoods::addPortrait(Node* pHolder, uint32_t unLookface) {
    if (!pHolder) {
        GAME_CHECK_LINE("CHECKF", "pHolder");
        return nullptr;
    }
    // Amount 0 and all switches off give a plain picture: the number is hidden and the built-in
    // tap does nothing. A caller that wants a tap sets its own listener afterwards.
    WidgetGoods* pIcon = create(static_cast<int>(unLookface), 0, false, false, false, false);
    if (!pIcon) {
        GAME_CHECK_LINE("CHECKF", "pIcon");
        return nullptr;
    }
    // Centred on the holder's middle (the goods cell itself anchors at its corner).
    if (!NodeHelper::addChildCentred(pHolder, pIcon)) return nullptr;
    return pIcon;
}

WidgetGoods* WidgetGoods::create(int nGoodsType, int64_t i64Num, bool bAutoColor, bool bEnableClick, bool bNeedMask,
                                 bool bShowFullMoney) {
    return CreateAutoreleased<WidgetGoods>(nGoodsType, i64Num, bAutoColor, bEnableClick, bNeedMask, bShowFullMoney);
}

WidgetGoods* WidgetGoods::createWithPokerBook(uint32_t idPokerType, int64_t i64NeedCount, bool bAutoColor) {
    // The type number is a card's, so the normal init would draw the card itself; this path draws
    // the book and sets up no touch handling.
    WidgetGoods* pWidget = new (std::nothrow) WidgetGoods();
    if (!pWidget) return nullptr;
    return finishCreate(pWidget, pWidget->initWithPokerBook(idPokerType, i64NeedCount, bAutoColor));
}

void WidgetGoods::removeTipsNextFrame(const std::string& strKey) {
    SceneMain* sceneMain = SceneMain::getRegistered();
    CHECK(sceneMain);
    // The step holds nothing of whoever asked: the asking icon may be gone by then.
    sceneMain->scheduleOnce(
        [](float) {
            // The scene is looked up again when the step runs, since the one that scheduled it may
            // have been replaced.
            removeTips(SceneMain::getRegistered());
        },
        0, strKey);
}

bool WidgetGoods::copyTemplate() {
    CHECKF(Widget::init());
    // The template node is shared by all cells. Its properties and cloned children are copied into
    // this widget, and the template itself is left in place.
    Node* pItemCsbNode = ShopMgr::getInstance()->getGoodsCsbNode();
    CHECKF(pItemCsbNode);
    auto* pLayout = dynamic_cast<ui::Widget*>(pItemCsbNode->getChildByName("Layout"));
    CHECKF(pLayout);
    copyProperties(pLayout);
    copyClonedWidgetChildren(pLayout);
    // Name and opacity are set after the copy, so they hold whatever the template carries. The
    // name also becomes part of the key for removing tips.
    setName("WidgetGoods");
    setCascadeOpacityEnabled(true);
    return true;
}

bool WidgetGoods::init(int nGoodsType, int64_t i64Num, bool bAutoColor, bool bEnableClick, bool bNeedMask,
                       bool bShowFullMoney) {
    // The template comes first because the fields are written into its children, which are found
    // by name. initTouch comes last because it reads the type stored by applyFields.
    CHECKF(copyTemplate());
    CHECKF(applyFields(nGoodsType, i64Num, bAutoColor, bEnableClick, bNeedMask, bShowFullMoney));
    return initTouch();
}

bool WidgetGoods::refresh(int nGoodsType, int64_t i64Num, bool bAutoColor, bool bEnableClick, bool bNeedMask,
                          bool bShowFullMoney) {
    // The existing children are reused and the touch handling is not set up again, so the cell
    // keeps the gesture chosen for its first type. The new click switch still applies, because the
    // handlers read it when they run.
    CHECKF(applyFields(nGoodsType, i64Num, bAutoColor, bEnableClick, bNeedMask, bShowFullMoney));
    return true;
}

bool WidgetGoods::applyFields(int nGoodsType, int64_t i64Num, bool bAutoColor, bool bEnableClick, bool bNeedMask,
                              bool bShowFullMoney) {
    m_nGoodsType = nGoodsType;
    m_i64GoodsNum = i64Num;
    m_bAutoColor = bAutoColor;
    m_bEnableClick = bEnableClick;
    m_bNeedMask = bNeedMask;
    m_bShowFullMoney = bShowFullMoney;
    // Without a mask it is hidden here for every class. With one, only the money case below
    // decides whether it shows.
    if (!bNeedMask) UIHelper::setVisable(this, "ImageViewMask", false);

    // A type with no table row ends this call early and leaves the old picture; the number and
    // mask are still updated.
    updateLookView(nGoodsType);

    // The whole 64-bit amount goes to the label.
    CHECKF(UIHelper::setStringTextBMFont(this, "TextBMFontNum", MoneyMgr::getBigForamt(i64Num)));

    switch (getUserThingType(static_cast<unsigned>(nGoodsType))) {
        case E_USER_THING_TYPE_MONEY:
            updateNumberColor();
            // Amounts of 0 or less are hidden instead of being shown as "0".
            UIHelper::setVisable(this, "LayoutNum", i64Num > 0);
            if (bNeedMask)
                UIHelper::setVisable(this, "ImageViewMask", !MoneyMgr::getInstance()->isGotMoney(nGoodsType));
            break;
        case E_USER_THING_TYPE_ITEM:
            UIHelper::setVisable(this, "LayoutNum", i64Num > 0);
            break;
        default:
            // Skills, cards and unknown types show no amount, whatever was passed.
            UIHelper::setVisable(this, "LayoutNum", false);
            break;
    }
    return true;
}

namespace {
void loadColorFrame(Node* pRoot, int64_t c) {
    ui::ImageView* pBg = findImage(pRoot, "ImageViewBg");
    ui::ImageView* pFrame = findImage(pRoot, "ImageViewFrame");
    // The colour number picks a matching pair: 3 loads ColorFrameBg3.png and Frame3.png. Each
    // picture is handled alone, so one missing part does not keep the other from loading.
    IF_OK(pBg) pBg->loadTexture(format64("res/ColorFrame/ColorFrameBg%lld.png", c), ui::TextureResType::PLIST);
    IF_OK(pFrame) pFrame->loadTexture(format64("res/ColorFrame/Frame%lld.png", c), ui::TextureResType::PLIST);
}
}  // namespace

void WidgetGoods::updateLookView(int nGoodsType) {
    // Colour, icon and star are worked out first and the nodes are touched afterwards; a missing
    // table row or an unknown class therefore leaves the cell's look unchanged.
    int64_t c = 0;
    std::string strIcon;
    bool bStar = false;
    switch (getUserThingType(static_cast<unsigned>(nGoodsType))) {
        case E_USER_THING_TYPE_MAGIC:
            CHECK(hasRow(CONST_TABLE_TYPE_magic_type, nGoodsType));
            c = kMagicColor;
            strIcon = getMagicIconFileName(static_cast<unsigned>(nGoodsType));
            break;
        case E_USER_THING_TYPE_MONEY:
            CHECK(hasRow(CONST_TABLE_TYPE_money_info, nGoodsType));
            c = tables()->GetDataSingle(CONST_TABLE_TYPE_money_info, nGoodsType, kMoneyColumnColor);
            strIcon = getMoneyIconFileName(static_cast<unsigned>(nGoodsType));
            break;
        case E_USER_THING_TYPE_POKER:
            // Special cards skip the table check and never have a star.
            if (isSpecialCard(nGoodsType)) {
                c = kSpecialCardColor;
            } else {
                CHECK(hasRow(CONST_TABLE_TYPE_poker_type, nGoodsType));
                c = tables()->GetDataSingle(CONST_TABLE_TYPE_poker_type, nGoodsType, POKER_TYPE_DATA_color);
                bStar = tables()->GetDataSingle(CONST_TABLE_TYPE_poker_type, nGoodsType,
                                                POKER_TYPE_DATA_resolve_price) > kStarResolvePrice;
            }
            strIcon = getLookfaceFileName(static_cast<unsigned>(nGoodsType));
            break;
        case E_USER_THING_TYPE_ITEM:
            CHECK(ItemMgr::getInstance()->IsExistItemType(static_cast<unsigned>(nGoodsType)));
            c = ItemMgr::getInstance()->getDataByType(static_cast<unsigned>(nGoodsType), ITEM_TYPE_DATA_COLOR);
            strIcon = getItemIconFileName(static_cast<unsigned>(nGoodsType));
            break;
        default:
            return;
    }
    ui::ImageView* pImageViewIcon = findImage(this, "ImageViewIcon");
    CHECK(pImageViewIcon);
    loadColorFrame(this, c);
    pImageViewIcon->loadTexture(strIcon, ui::TextureResType::PLIST);

    // A star from an earlier call is found by its name. It is removed if the new type has none and
    // kept if it has, so refreshing neither leaves a wrong star nor stacks a second one.
    Node* pSpineStar = pImageViewIcon->getChildByName("SpineStar");
    if (!bStar) {
        if (pSpineStar) pSpineStar->removeFromParentAndCleanup(true);
        return;
    }
    if (pSpineStar) return;
    pSpineStar = addPokerStar(pImageViewIcon);
    CHECK(pSpineStar);
}

bool WidgetGoods::initWithPokerBook(uint32_t idPokerType, int64_t i64NeedCount, bool bAutoColor) {
    CHECKF(copyTemplate());
    m_nGoodsType = static_cast<int>(idPokerType);
    m_i64GoodsNum = i64NeedCount;
    m_bAutoColor = bAutoColor;
    ui::ImageView* pBg = findImage(this, "ImageViewBg");
    ui::ImageView* pFrame = findImage(this, "ImageViewFrame");
    ui::ImageView* pIcon = findImage(this, "ImageViewIcon");
    CHECKF(pBg && pFrame && pIcon);
    pBg->loadTexture(format64("res/ColorFrame/ColorFrameBg%lld.png", kBookColor), ui::TextureResType::PLIST);
    pFrame->loadTexture(format64("res/ColorFrame/Frame%lld.png", kBookColor), ui::TextureResType::PLIST);
    pIcon->loadTexture(kBookIcon, ui::TextureResType::PLIST);
    CHECKF(UIHelper::setVisable(this, "ImageViewMask", false));
    CHECKF(UIHelper::setVisable(this, "LayoutNum", true));
    // The needed count is written out in full, not in the shortened form applyFields uses.
    CHECKF(UIHelper::setStringTextBMFont(this, "TextBMFontNum", format64("%lld", i64NeedCount)));
    if (bAutoColor) {
        // Held books are compared with the need: 3 of 5 gives the short colour, exactly 5 of 5 the
        // other one. Without automatic colour the label keeps the template's.
        const bool bShort = PokerMgr::getInstance()->getBookCount(idPokerType) < i64NeedCount;
        CHECKF(UIHelper::setColor(this, "TextBMFontNum", bShort ? kColorShort : kColorEnough));
    }
    return true;
}

bool WidgetGoods::initTouch() {
    switch (getUserThingType(static_cast<unsigned>(m_nGoodsType))) {
        // For cards the listener sits on the icon image inside the cell; for the other classes the
        // press is handled by the cell itself.
        case E_USER_THING_TYPE_POKER: {
            auto onClick = [this](Ref*) {
                // Switch and type are read at the moment of the tap, so a later refresh takes
                // effect without a new listener.
                if (!m_bEnableClick) return;
                SceneMain* sceneMain = SceneMain::getRegistered();
                CHECK(sceneMain);
                LayerPokerBook* pBook = LayerPokerBook::createWithPokerType(static_cast<uint32_t>(m_nGoodsType), true);
                CHECK(pBook);
                sceneMain->addChild(pBook);
                Audio::getInstance()->play(AUDIO_ID_PRESS, false);
            };
            CHECKF(UIHelper::setImageViewButtonListen(this, "ImageViewIcon", onClick, true, PRESS_EFFECT_NONE));
            return true;
        }
        case E_USER_THING_TYPE_MAGIC:
        case E_USER_THING_TYPE_MONEY:
        case E_USER_THING_TYPE_ITEM: {
            auto onHold = [this](ui::Widget* pSender) { showTip(pSender); };
            auto onEnded = [this](ui::Widget*, Touch*) {
                // Cleared before the switch is tested, so a cell that was disabled during a press
                // can show its tip again once it is enabled.
                m_bTipShown = false;
                if (!m_bEnableClick) return;
                // The tip is taken away by a scheduled step, not inside the touch callback. With
                // the default name this key equals the one the destructor uses.
                removeTipsNextFrame(getName() + " remove tip");
            };
            CHECKF(WidgetPress::setPressing(this, onHold, nullptr, onEnded, 0));
            return true;
        }
        default:
            return true;
    }
}

void WidgetGoods::showTip(ui::Widget* pSender) {
    // The flag keeps one press from adding a second tip; it is cleared when the press ends.
    if (!m_bEnableClick || m_bTipShown) return;
    CHECK(pSender);
    Node* pSenderNode = pSender;
    CHECK(pSenderNode);
    SceneMain* sceneMain = SceneMain::getRegistered();
    CHECK(sceneMain);
    const Vec2 posSender = NodeHelper::getNodeWorldPosition(pSenderNode);
    const int nClass = getUserThingType(static_cast<unsigned>(m_nGoodsType));
    if (nClass == E_USER_THING_TYPE_MAGIC) {
        NodeTipMagic* tip = NodeTipMagic::createWithMagicType(static_cast<uint32_t>(m_nGoodsType));
        CHECK(tip);
        // The anchor for a skill's tip is raised by half the cell's height; the goods tip below
        // uses the cell's position unchanged.
        const Vec2 anchor(posSender.x, posSender.y + getContentSize().height / 2);
        NodeHelper::addChildWithWorldPosition(sceneMain, tip, tip->getRightPos(anchor));
    } else if (nClass == E_USER_THING_TYPE_MONEY || nClass == E_USER_THING_TYPE_ITEM) {
        NodeTipGoods* tip = NodeTipGoods::create();
        CHECK(tip);
        // The tip gets its content before it is asked for its position.
        CHECK(tip->updateTip(m_nGoodsType));
        NodeHelper::addChildWithWorldPosition(sceneMain, tip, tip->getRightPos(posSender));
    } else {
        return;
    }
    // Set only after a tip was added. If a check above fails, the flag stays false and a later
    // hold can try again.
    m_bTipShown = true;
}

void WidgetGoods::updateMoneyNumber() {
    // Made for money cells: with any other class the check ends the call and the label stays as it
    // is.
    CHECK(::getUserThingType(static_cast<unsigned>(m_nGoodsType)) == E_USER_THING_TYPE_MONEY);
    MoneyMgr* pMoneyMgr = MoneyMgr::getInstance();
    // In this mode m_i64GoodsNum stays the needed amount and is shown after the held one: 250 held
    // with 100 needed reads "250/100".
    if (m_bShowFullMoney) {
        char szText[64];
        std::snprintf(szText, sizeof(szText), "%lld/%lld", static_cast<long long>(pMoneyMgr->getMoney(m_nGoodsType)),
                      static_cast<long long>(m_i64GoodsNum));
        UIHelper::setStringTextBMFont(this, "TextBMFontNum", szText);
    } else {
        // Here the stored amount is replaced by the held one, so viewGoodsNum afterwards decides
        // by what the player has.
        m_i64GoodsNum = pMoneyMgr->getMoney(m_nGoodsType);
        UIHelper::setStringTextBMFont(this, "TextBMFontNum", pMoneyMgr->getMoneyBigFormat(m_nGoodsType));
    }
    if (m_bNeedMask) UIHelper::setVisable(this, "ImageViewMask", !pMoneyMgr->isGotMoney(m_nGoodsType));
}

void WidgetGoods::updateNumberColor() {
    if (!m_bAutoColor) return;
    int64_t i64Held = MoneyMgr::getInstance()->getMoney(m_nGoodsType);
    // The division rounds down: 1199 / 120 is 9, which is short of a need of 10, while 1200 is
    // enough.
    if (m_nGoodsType == kMoneyOre) i64Held /= kOreUnits;
    UIHelper::setColor(this, "TextBMFontNum", i64Held < m_i64GoodsNum ? kColorShort : kColorEnough);
}

void WidgetGoods::viewGoodsNum(bool bShow, bool bForce) {
    // bForce shows the number even with bShow false or an amount of 0; without it both conditions
    // have to hold.
    UIHelper::setVisable(this, "LayoutNum", bForce || (bShow && m_i64GoodsNum > 0));
}

void WidgetGoods::setChooseMask(bool bChoose) {
    CHECKB(UIHelper::setVisable(this, "ImageViewChooseMask", bChoose));
    m_bChooseMask = bChoose;
}

void WidgetGoods::setClickEventListener(const ccWidgetClickCallback& callback) {
    // The tap goes to the icon image, the same child that carries the built-in tap of a card cell.
    CHECK(UIHelper::setImageViewButtonListen(this, "ImageViewIcon", callback, true, PRESS_EFFECT_NONE));
}

void WidgetGoods::setSwallowTouches(bool bSwallow) {
    Widget::setSwallowTouches(bSwallow);
    if (getUserThingType(static_cast<unsigned>(m_nGoodsType)) != E_USER_THING_TYPE_POKER) return;
    // A card's icon receives touches itself, so the cell's setting alone would not reach it; the
    // other classes need nothing more.
    if (ui::Widget* pIcon = UIHelper::seekWidgetByName(this, "ImageViewIcon")) pIcon->setSwallowTouches(bSwallow);
}

// --- lookups ------------------------------------------------------------------------------------

std::string WidgetGoods::getTypeName(int nGoodsType) {
    // The class decides which table and column hold the name. The row is not checked here, and a
    // number of no known class gives "UNKNOWN".
    switch (getUserThingType(static_cast<unsigned>(nGoodsType))) {
        case E_USER_THING_TYPE_MAGIC:
            return tables()->GetStrSingle(CONST_TABLE_TYPE_magic_type, nGoodsType, kMagicColumnName);
        case E_USER_THING_TYPE_MONEY:
            return tables()->GetStrSingle(CONST_TABLE_TYPE_money_info, nGoodsType, kMoneyColumnName);
        case E_USER_THING_TYPE_POKER:
            return tables()->GetStrSingle(CONST_TABLE_TYPE_poker_type, nGoodsType, POKER_TYPE_DATA_name);
        case E_USER_THING_TYPE_ITEM:
            return tables()->GetStrSingle(CONST_TABLE_TYPE_item_type, nGoodsType, ITEM_TYPE_DATA_NAME);
        default:
            return kUnknown;
    }
}

std::string WidgetGoods::getTypeDetail(int nGoodsType) {
    switch (getUserThingType(static_cast<unsigned>(nGoodsType))) {
        case E_USER_THING_TYPE_MAGIC:
            return tables()->GetStrSingle(CONST_TABLE_TYPE_magic_type, nGoodsType, kMagicColumnDetail);
        case E_USER_THING_TYPE_MONEY:
            return tables()->GetStrSingle(CONST_TABLE_TYPE_money_info, nGoodsType, kMoneyColumnDetail);
        case E_USER_THING_TYPE_POKER:
            // For a card the slogan serves as the detail text.
            return tables()->GetStrSingle(CONST_TABLE_TYPE_poker_type, nGoodsType, POKER_TYPE_DATA_slogan);
        case E_USER_THING_TYPE_ITEM:
            return tables()->GetStrSingle(CONST_TABLE_TYPE_item_type, nGoodsType, ITEM_TYPE_DATA_DETAIL);
        default:
            return kUnknown;
    }
}

int64_t WidgetGoods::getCurTypeNum(int nGoodsType) {
    switch (getUserThingType(static_cast<unsigned>(nGoodsType))) {
        case E_USER_THING_TYPE_MONEY:
            // The raw amount is returned, without the division by 120 that updateNumberColor
            // applies to one money type.
            return MoneyMgr::getInstance()->getMoney(nGoodsType);
        case E_USER_THING_TYPE_POKER:
            return PokerMgr::getInstance()->getPokerTypeHaveCount(static_cast<uint32_t>(nGoodsType));
        case E_USER_THING_TYPE_ITEM:
            return ItemMgr::getInstance()->getItemAmountByType(static_cast<unsigned>(nGoodsType));
        default:
            // Skills are not counted and give 0, like unknown types.
            return 0;
    }
}
