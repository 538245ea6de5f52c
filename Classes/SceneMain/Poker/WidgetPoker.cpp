/*
 * Draws a card tile in three forms: an owned card, an empty slot and a locked slot naming the
 * stage that opens it. Each form clones its own template, fills in the pictures and starts with
 * both marks off. The tile stores only the card's id and asks the manager for the card whenever it
 * needs it. Selection and choice have no flags of their own; the visibility of their nodes is the
 * state. The free functions at the top work on any node with the same child names.
 */
#include "SceneMain/Poker/WidgetPoker.h"

#include <new>

#include "Audio/Audio.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/TextFormat.h"
#include "Global/UIHelper.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Spine/SpineModel.h"
#include "actions/Actions.h"
#include "ui/UI.h"

using namespace engine;

namespace {
// Upper bound for the numbered frame pictures; it relies on gold being the last colour.
constexpr int POKER_COLOR_COUNT = POKER_COLOR_TYPE_gold;
// The price must be above this: 5999 gets no star, 6000 does.
constexpr int64_t kStarResolvePrice = 5999;
constexpr unsigned kStarSpineType = 11;
constexpr float kStarScale = 0.3f;
// Positions closer than this count as the same place, which absorbs float rounding.
constexpr float kSamePlace = 0.1f;
constexpr int kConfigTextLockBlock = 90;
// Lets selectPoker stop its own scaling without disturbing other actions on the tile.
constexpr int kSelectActionTag = 0x7121;

const char* const kEmptyIcon = "res/ColorFrame/ColorFrameLock.png";
const char* const kEmptyBg = "res/ColorFrame/ColorFrameBgEmpty.png";

ui::ImageView* findImage(Node* pRoot, const char* pszName) {
    return dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pRoot, pszName));
}

// A tile inside a moving container keeps its local position, so only world coordinates reveal that
// it was scrolled.
Vec2 worldPosition(const Node* pNode) {
    const Node* pParent = pNode->getParent();
    return pParent ? pParent->convertToWorldSpace(pNode->getPosition()) : pNode->getPosition();
}
}  // namespace

// A colour outside 1 to gold changes nothing, so no picture name is built for a number without
// art. Colour 3 loads ColorFrameBg3 and Frame3; a missing child is skipped.
void loadPokerColorFrame(Node* pRoot, int64_t nColor) {
    IF_OK(nColor > 0 && nColor <= POKER_COLOR_COUNT) {
        const int c = static_cast<int>(nColor);
        ui::ImageView* pBg = findImage(pRoot, "ImageViewBg");
        if (pBg) pBg->loadTexture(FormatTableText("res/ColorFrame/ColorFrameBg%d.png", c), ui::TextureResType::PLIST);
        ui::ImageView* pFrame = findImage(pRoot, "ImageViewFrame");
        if (pFrame) pFrame->loadTexture(FormatTableText("res/ColorFrame/Frame%d.png", c), ui::TextureResType::PLIST);
    }
}

// True also when no star is due; false means a null icon or a star that could not be made.
bool addPokerStarIfRare(Node* pImageViewIcon, uint32_t idPokerType) {
    CHECKF(pImageViewIcon);
    const int64_t i64Price = ConstTableMgr::getInstance()->GetDataSingle(
        CONST_TABLE_TYPE_poker_type, static_cast<int>(idPokerType), POKER_TYPE_DATA_resolve_price);
    if (i64Price <= kStarResolvePrice) return true;
    return addPokerStar(pImageViewIcon) != nullptr;
}

// Adds a new star on each call without looking for an earlier one, so call it once per icon.
SpineModel* addPokerStar(Node* pImageViewIcon) {
    CHECKF(pImageViewIcon);
    SpineModel* pSpineStar = SpineModel::createWithSpineType(kStarSpineType);
    CHECKF(pSpineStar);
    pSpineStar->setName("SpineStar");
    pSpineStar->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
    pSpineStar->setScale(kStarScale);
    const Size& size = pImageViewIcon->getContentSize();
    // Child positions count from the icon's lower left corner, so half its size is the centre:
    // (50, 50) for a 100 by 100 icon.
    pSpineStar->setPosition(Vec2(size.width / 2, size.height / 2));
    pImageViewIcon->addChild(pSpineStar);
    return pSpineStar;
}

// The caller's position doubles as memory, with a value near zero meaning that no place is
// recorded yet. The first press at (200, 300) stores that place and sounds; a call with the tile
// at (200, 340) is 40 away and stays silent.
void playPokerPressSound(Node* pTile, Vec2& posPressStart) {
    const Vec2 posNow = worldPosition(pTile);
    if (posPressStart.distance(Vec2::ZERO) <= kSamePlace) posPressStart = posNow;
    if (posNow.distance(posPressStart) <= kSamePlace) Audio::getInstance()->play(AUDIO_ID_PRESS, false);
}

// --- creation ---------------------------------------------------------------------------------

WidgetPoker* WidgetPoker::createWithPokerID(int64_t idPoker, POKER_SORT_TYPE eSort, POKER_FIGHT_SHOW_TYPE eFight) {
    return CreateAutoreleased<WidgetPoker>(idPoker, eSort, eFight);
}

WidgetPoker* WidgetPoker::createWithEmpty() {
    WidgetPoker* pWidget = new (std::nothrow) WidgetPoker();
    if (!pWidget) return nullptr;
    return finishCreate(pWidget, pWidget->initEmpty());
}

WidgetPoker* WidgetPoker::createWithLockBlock(int nChapter, int nStage) {
    WidgetPoker* pWidget = new (std::nothrow) WidgetPoker();
    if (!pWidget) return nullptr;
    return finishCreate(pWidget, pWidget->initLockBlock(nChapter, nStage));
}

// Checks the template for null itself, so the three set-ups pass the manager's node on untested.
// All forms get the same node name.
bool WidgetPoker::copyTemplate(Node* pCsbNode) {
    CHECKF(Widget::init());
    setCascadeOpacityEnabled(true);
    CHECKF(pCsbNode);
    auto* csbLayout = dynamic_cast<ui::Widget*>(pCsbNode->getChildByName("Layout"));
    CHECKF(csbLayout);
    copyProperties(csbLayout);
    copyClonedWidgetChildren(csbLayout);
    setName("WidgetPoker");
    setTouchEnabled(true);
    return true;
}

bool WidgetPoker::init(int64_t idPoker, POKER_SORT_TYPE eSort, POKER_FIGHT_SHOW_TYPE eFight) {
    // Both modes must be stored before loadByPokerID, which reads them for the caption and the
    // fight flag.
    m_eShowSortType = eSort;
    m_eFightShowType = eFight;
    Node* pCsbNode = PokerMgr::getInstance()->getPokerCsbNode();
    CHECKF(copyTemplate(pCsbNode));
    CHECKF(this->loadByPokerID(idPoker));
    selectPoker(false);
    Poker* pPokerData = getPoker();
    ui::ImageView* pImageViewIcon = findImage(this, "ImageViewIcon");
    // loadByPokerID tolerates a missing icon, but here it is required because the star is attached
    // to it.
    CHECKF(pPokerData && pImageViewIcon);
    const uint32_t idType = static_cast<uint32_t>(pPokerData->GetMemoryDataAttr(POKER_ATTR_type));
    // A due overlay that cannot be made logs its own check.
    if (!addPokerStarIfRare(pImageViewIcon, idType)) return false;
    setChooseMark(false);
    return true;
}

bool WidgetPoker::initEmpty() {
    Node* pCsbNode = PokerMgr::getInstance()->getPokerCsbNodeEmpty();
    CHECKF(copyTemplate(pCsbNode));
    // Sets the card id to 0, so getPoker() on an empty tile yields null.
    loadEmpty();
    selectPoker(false);
    setChooseMark(false);
    return true;
}

bool WidgetPoker::initLockBlock(int nChapter, int nStage) {
    Node* pCsbNode = PokerMgr::getInstance()->getPokerCsbNodeLockBlock();
    CHECKF(copyTemplate(pCsbNode));
    m_idPoker = 0;
    ui::ImageView* pIcon = findImage(this, "ImageViewIcon");
    if (pIcon) {
        // Unlike an empty slot, which hides its icon, a locked one shows the lock picture.
        pIcon->setVisible(true);
        pIcon->loadTexture(kEmptyIcon, ui::TextureResType::PLIST);
    }
    ui::ImageView* pBg = findImage(this, "ImageViewBg");
    if (pBg) pBg->loadTexture(kEmptyBg, ui::TextureResType::PLIST);
    UIHelper::setStringText(this, "TextConditionDetail", FormatConfigText(kConfigTextLockBlock, nChapter, nStage));
    selectPoker(false);
    setChooseMark(false);
    return true;
}

// --- drawing ----------------------------------------------------------------------------------

bool WidgetPoker::loadByPokerID(int64_t idPoker) {
    CHECKF(idPoker);
    m_idPoker = idPoker;
    ui::ImageView* pIcon = findImage(this, "ImageViewIcon");
    // loadEmpty hides the icon, so a tile that was empty must show it again.
    if (pIcon) pIcon->setVisible(true);
    Poker* pPoker = PokerMgr::getInstance()->getPoker(idPoker);
    CHECKF(pPoker);

    loadPokerColorFrame(this, pPoker->getTypeData(POKER_TYPE_DATA_color));
    if (pIcon) {
        pIcon->loadTexture(getLookfaceFileName(static_cast<unsigned>(pPoker->getPokerLookface())),
                           ui::TextureResType::PLIST);
    }
    // The flag needs both a mode that asks for it and a card that is in the fight.
    UIHelper::setVisable(this, "ImageViewFightFlag", m_eFightShowType != 0 && pPoker->isFight());

    const bool bCaption = m_eShowSortType != POKER_SORT_TYPE_none;
    UIHelper::setVisable(this, "ImageViewDetailBg", bCaption);
    UIHelper::setVisable(this, "TextBMFontDetail", bCaption);
    // The caption shows the value the list is sorted by: "Lv 12" for level, "3/5" for 3 stars of
    // at most 5. The casts make the 64-bit values match %lld on every platform.
    switch (m_eShowSortType) {
        case POKER_SORT_TYPE_level:
            UIHelper::setStringTextBMFont(
                this, "TextBMFontDetail",
                FormatTableText("Lv %lld", static_cast<long long>(pPoker->GetMemoryDataAttr(POKER_ATTR_level))));
            break;
        case POKER_SORT_TYPE_upstar:
            UIHelper::setStringTextBMFont(
                this, "TextBMFontDetail",
                FormatTableText("%lld/%lld", static_cast<long long>(pPoker->GetMemoryDataAttr(POKER_ATTR_star)),
                                static_cast<long long>(pPoker->getTypeData(POKER_TYPE_DATA_max_star))));
            break;
        // Colour order has no number of its own to show, so it shares the score with the other
        // two.
        case POKER_SORT_TYPE_color:
        case POKER_SORT_TYPE_score:
        case POKER_SORT_TYPE_resolve:
            UIHelper::setStringTextBMFont(this, "TextBMFontDetail",
                                          FormatTableText("%lld", static_cast<long long>(pPoker->getScore())));
            break;
        default:
            break;
    }
    // Clears the effect and the mask left from earlier use, so setCannotDeleteLock must be called
    // after loading, not before.
    if (pIcon) pIcon->setColorEffect(MY_SHADER_EFFECT_NONE);
    UIHelper::setVisable(this, "ImageViewMask", false);
    return true;
}

bool WidgetPoker::loadEmpty() {
    m_idPoker = 0;
    ui::ImageView* pIcon = findImage(this, "ImageViewIcon");
    if (pIcon) {
        pIcon->setVisible(false);
        pIcon->loadTexture(kEmptyIcon, ui::TextureResType::PLIST);
    }
    ui::ImageView* pBg = findImage(this, "ImageViewBg");
    if (pBg) pBg->loadTexture(kEmptyBg, ui::TextureResType::PLIST);
    return true;
}

// Looked up anew on each call instead of keeping a pointer; the result can be null, so test it
// before use.
Poker* WidgetPoker::getPoker() const {
    CHECKF(m_idPoker);
    return PokerMgr::getInstance()->getPoker(m_idPoker);
}

// --- marks ------------------------------------------------------------------------------------

bool WidgetPoker::isSelected() {
    // The highlight's visibility is the only record of selection; without that node the tile
    // counts as not selected.
    ui::ImageView* pImageView = findImage(this, "ImageViewSelectBg");
    CHECKF(pImageView);
    return pImageView->isVisible();
}

void WidgetPoker::selectPoker(bool bSelect) {
    ui::ImageView* pImageView = findImage(this, "ImageViewSelectBg");
    IF_OK(pImageView) pImageView->setVisible(bSelect);
    // Ends a scaling still under way, so quick select and deselect calls do not run two against
    // each other.
    stopActionByTag(kSelectActionTag);
    // Selecting grows the tile to 1.4 with a slight overshoot; deselecting returns it to 1.0 in
    // half the time. ScaleTo aims at a fixed size, so an interrupted growth still ends at exactly
    // 1.0.
    Action* pAction = bSelect ? static_cast<Action*>(EaseBackInOut::create(ScaleTo::create(0.2f, 1.4f)))
                              : static_cast<Action*>(ScaleTo::create(0.1f, 1.0f));
    if (!pAction) return;
    // Tagged before it runs, so that the next call can find and stop it.
    pAction->setTag(kSelectActionTag);
    runAction(pAction);
}

bool WidgetPoker::isChooseMark() const {
    Node* pImageViewChoose = UIHelper::seekNodeByName(const_cast<WidgetPoker*>(this), "ImageViewChoose");
    CHECKF(pImageViewChoose);
    return pImageViewChoose->isVisible();
}

void WidgetPoker::changeChooseMark() {
    Node* pImageViewChoose = UIHelper::seekNodeByName(this, "ImageViewChoose");
    CHECK(pImageViewChoose);
    // Flips the choice mark alone; the selection highlight and the scale are independent of it.
    pImageViewChoose->setVisible(!pImageViewChoose->isVisible());
}

void WidgetPoker::setChooseMark(bool bShow) { UIHelper::setVisable(this, "ImageViewChoose", bShow); }

// Only turns the mask on; loadByPokerID is what takes it off again.
void WidgetPoker::setCannotDeleteLock() { UIHelper::setVisable(this, "ImageViewMask", true); }

// --- press feedback ---------------------------------------------------------------------------

void WidgetPoker::onPressStateChangedToPressed() {
    ui::ImageView* pIcon = findImage(this, "ImageViewIcon");
    // Brightens only an icon without an effect, so a grey one keeps its look while pressed.
    if (pIcon && pIcon->getColorEffect() == MY_SHADER_EFFECT_NONE) pIcon->setColorEffect(MY_SHADER_EFFECT_BRIGHTER);
    playPokerPressSound(this, m_posPressStart);
}

void WidgetPoker::onPressStateChangedToNormal() {
    ui::ImageView* pIcon = findImage(this, "ImageViewIcon");
    // Undoes only the brightening set by the press; another effect applied meanwhile survives the
    // release.
    if (pIcon && pIcon->getColorEffect() == MY_SHADER_EFFECT_BRIGHTER) pIcon->setColorEffect(MY_SHADER_EFFECT_NONE);
}
