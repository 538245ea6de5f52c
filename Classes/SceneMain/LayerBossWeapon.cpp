/*
 * Turns a horizontal scroll view into a carousel and keeps the rest of the screen in step with its
 * middle picture. Scrolling leads to orderScrollView, which sizes and stacks the pictures and
 * finds the largest; when that is another weapon, chooseWeapon redraws the texts, attribute lines
 * and button. chooseWeapon ends in updateBossWeapon, which marks the carried weapon. The link
 * between them is m_idChooseWeapon, where 0 means that an empty place is in the middle. Pressing
 * the button only sends a request.
 */
#include "SceneMain/LayerBossWeapon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Poker/MsgGamePokerOpt.h"
#include "SceneMain/Poker/LayerPokerBase.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kMaskTypeUser = 1;
constexpr int kTextWeaponDetailBase = 1000;
constexpr int kTextWeaponGetWayBase = 1100;
constexpr int kMagicColumnDetail = 38;
// Two empty places at each end let the first and last weapon reach the middle of a five-column
// view: 12 + 4 = 16.
constexpr int kPictureCount = LayerBossWeapon::kWeaponCount + 4;
constexpr int kCarouselColumns = 5;
const char* const kCaptionChange = "res/TextBtn/Change.png";
const char* const kCaptionCarried = "res/TextBtn/Weapon.png";

std::string weaponPicture(int w) { return "res/BossWeapon/BossWeapon_" + std::to_string(w) + ".png"; }

// The effect text wraps at the width it had the first time, kept for the whole program.
float s_fEffectWidth = 0;
}  // namespace

LayerBossWeapon* LayerBossWeapon::create() { return CreateAutoreleased<LayerBossWeapon>(); }

LayerBossWeapon::~LayerBossWeapon() {
    // Gives back the reference that init took on each picture.
    for (ui::ImageView* pWeapon : m_vecWeapon) pWeapon->release();
}

bool LayerBossWeapon::isWeaponUnlocked(int idWeapon) {
    // Keeps the bit index within 0 to 11: weapon 1 reads bit 0 and weapon 12 reads bit 11. An
    // empty place, tagged 0, therefore counts as locked.
    if (idWeapon < 1 || idWeapon > kWeaponCount) return false;
    return MaskDataMgr::getInstance()->ChkUserMaskData(kMaskTypeUser, kMaskKeyWeapons, idWeapon - 1);
}

bool LayerBossWeapon::init() {
    CHECKF(initPopupLayout("LayerBossWeapon", TOUCH_LAYER_POP_MODE_LEFT));

    Poker* pPokerData = PokerMgr::getInstance()->getBossPoker();
    CHECKF(pPokerData);
    // The id is kept instead of the pointer; later calls look the card up again and stop if it is
    // gone.
    m_idPoker = pPokerData->GetMemoryDataAttr(POKER_ATTR_id);

    Node* pLayoutBossWeapon = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutBossWeapon");
    CHECKF(pLayoutBossWeapon);
    auto* pImageViewWeapon = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pLayoutBossWeapon, "ImageViewWeapon"));
    CHECKF(pImageViewWeapon);
    auto* scrollViewWeapon = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(pLayoutBossWeapon, "ScrollViewWeapon"));
    CHECKF(scrollViewWeapon);
    scrollViewWeapon->addEventListener([this](Ref* pSender, ui::ScrollView::EventType eType) { callbackScrollView(pSender, eType); });

    // The step of the carousel is the picture's drawn width, so its scale counts too: 200 wide at
    // scale 0.5 gives a step of 100 and an inner width of 1600.
    const float e = pImageViewWeapon->getContentSize().width * pImageViewWeapon->getScaleX();
    const float h = scrollViewWeapon->getInnerContainerSize().height;
    scrollViewWeapon->setInnerContainerSize(Size(e * kPictureCount, h));
    // A half-transparent black sheet over the whole inner width. It is a sibling of the pictures,
    // so orderScrollView can slide it between them by z-order.
    LayerColor* bgLayer = LayerColor::create(Color4B(0, 0, 0, 128), e * kPictureCount, h);
    CHECKF(bgLayer);
    bgLayer->setName("bgLayer");
    bgLayer->setPosition(Vec2(0, 0));
    scrollViewWeapon->addChild(bgLayer);

    for (int i = -2; i <= kWeaponCount + 1; ++i) {
        auto* pWeapon = dynamic_cast<ui::ImageView*>(pImageViewWeapon->clone());
        CHECKC(pWeapon);
        auto* pImageViewLock = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pWeapon, "ImageViewLock"));
        CHECKC(pImageViewLock);
        pWeapon->setVisible(true);
        if (i < 0 || i >= kWeaponCount) {
            // An empty place stays in m_vecWeapon and is scaled like the others, but is fully
            // transparent, and its tag 0 says that it holds no weapon.
            pWeapon->setOpacity(0);
            pImageViewLock->setOpacity(0);
            pWeapon->setTag(0);
        } else {
            const int w = i + 1;
            pWeapon->setTag(w);
            pWeapon->loadTexture(weaponPicture(w), ui::TextureResType::PLIST);
            const bool bUnlocked = isWeaponUnlocked(w);
            pImageViewLock->setVisible(!bUnlocked);
            pWeapon->setColorEffect(bUnlocked ? MY_SHADER_EFFECT_NONE : MY_SHADER_EFFECT_BLACK_AND_WHITE);
        }
        // Centres each picture in its step: i = -2 lands at 0.5e, weapon 1 (i = 0) at 2.5e and the
        // last empty place (i = 13) at 15.5e.
        pWeapon->setPosition(Vec2(e * (static_cast<float>(i) + 2.5f), h / 2));
        scrollViewWeapon->addChild(pWeapon);
        // m_vecWeapon holds raw pointers, so each needs its own reference, released in the
        // destructor.
        pWeapon->retain();
        m_vecWeapon.push_back(pWeapon);
    }

    // A carried weapon outside 1 to 12 still needs a picture to start on: 0 opens on weapon 1. The
    // button compares with the unclamped value, so that weapon is not marked as carried.
    const int u = std::clamp(pPokerData->getBossNowWeapon(), 1, kWeaponCount);
    m_idChooseWeapon = u;
    scrollViewWeapon->jumpToPercentHorizontal(jumpPercentOf(u));
    // Called directly because orderScrollView redraws the details only when the middle weapon
    // differs from m_idChooseWeapon, which already holds u.
    chooseWeapon();
    orderScrollView();

    CHECKF(UIHelper::setImageViewButtonListen(pLayoutBossWeapon, "ImageViewOK", [this](Ref* p) { clickBtnChangeWeapon(p); },
                                              true, PRESS_EFFECT_SHRINK));
    return true;
}

void LayerBossWeapon::callbackScrollView(Ref*, ui::ScrollView::EventType eType) {
    if (eType == ui::ScrollView::EventType::SCROLLING || eType == ui::ScrollView::EventType::CONTAINER_MOVED)
        orderScrollView();
}

void LayerBossWeapon::orderScrollView() {
    Node* pLayoutBossWeapon = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutBossWeapon");
    CHECK(pLayoutBossWeapon);
    auto* scrollViewWeapon = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(pLayoutBossWeapon, "ScrollViewWeapon"));
    CHECK(scrollViewWeapon);
    Node* pImageViewWeapon = UIHelper::seekNodeByName(pLayoutBossWeapon, "ImageViewWeapon");
    CHECK(pImageViewWeapon);

    // The hidden-or-shown template's scale is the size of a picture at the outer columns; the
    // middle one grows to 1.
    const float s0 = pImageViewWeapon->getScaleX();
    const float w = scrollViewWeapon->getContentSize().width / kCarouselColumns;
    const float x0 = scrollViewWeapon->getInnerContainerPosition().x;
    int nBestZ = -1;
    int idBest = 0;
    for (ui::ImageView* pWeapon : m_vecWeapon) {
        // The picture's place as seen in the view: its place in the inner container plus the
        // container's scroll offset.
        const float p = pWeapon->getPositionX() + x0;
        // Two straight slopes meet at the middle, 2.5w, where the scale is 1, and fall to s0 at
        // 0.5w and 4.5w. With s0 = 0.6, a picture at 1.5w or 3.5w gets 0.8. Farther out the value
        // keeps falling, so the clamp below stops it at 0.1 before it can reach zero or turn
        // negative.
        float fScale = p <= 2.5f * w ? s0 + (1 - s0) / (2 * w) * (p - 0.5f * w) : 1 - (1 - s0) / (2 * w) * (p - 2.5f * w);
        fScale = std::clamp(fScale, 0.1f, 1.0f);
        pWeapon->setScale(fScale);
        const int nZ = static_cast<int>(std::floor(fScale * 100));
        pWeapon->setLocalZOrder(nZ);
        // The z-order is the scale in whole hundredths, so 0.8 and 0.805 tie; the strict
        // comparison then keeps the earlier picture.
        if (nZ > nBestZ) {
            nBestZ = nZ;
            idBest = pWeapon->getTag();
        }
    }
    Node* bgLayer = scrollViewWeapon->getChildByName("bgLayer");
    CHECK(bgLayer);
    // Just below the largest picture, so that one stays bright while smaller pictures with a lower
    // z-order are dimmed behind the sheet.
    bgLayer->setLocalZOrder(nBestZ - 1);
    // Scroll events come in a stream; the texts and attribute lines are rebuilt only when the
    // middle weapon really changes.
    if (idBest != m_idChooseWeapon) {
        m_idChooseWeapon = idBest;
        chooseWeapon();
    }
}

void LayerBossWeapon::chooseWeapon() {
    const int idMagicType = m_idChooseWeapon;
    CHECK(idMagicType);
    Node* pLayout = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutBossWeapon");
    CHECK(pLayout);
    UIHelper::setStringText(pLayout, "TextWeaponConfigDetail", ReadConfigText(kTextWeaponDetailBase + idMagicType));
    UIHelper::setStringText(pLayout, "TextWeaponConfigGetWay", ReadConfigText(kTextWeaponGetWayBase + idMagicType));

    auto* textMagicDetail = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pLayout, "TextWeaponEffect"));
    CHECK(textMagicDetail);
    // Must be read before the first setString, which can change the content size. A height of 0 in
    // the area below lets the text grow downwards as it wraps.
    if (s_fEffectWidth <= 0) s_fEffectWidth = textMagicDetail->getContentSize().width;
    textMagicDetail->setTextAreaSize(Size(s_fEffectWidth, 0));
    textMagicDetail->setString(ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_magic_type, idMagicType, kMagicColumnDetail));

    Node* layoutEquipAttr = UIHelper::seekNodeByName(pLayout, "LayoutEquipAttr");
    CHECK(layoutEquipAttr);
    layoutEquipAttr->setVisible(false);
    // The previous weapon's lines have to go before new ones are drawn, or both sets would show.
    clearWeaponAttr();
    std::vector<ST_ATTR_INFO> vecAttr;
    PokerMgr::getInstance()->getMagicAttr(static_cast<uint32_t>(idMagicType), vecAttr);
    LayerPokerBase::drawAttrLines(vecAttr, layoutEquipAttr, textMagicDetail, this);

    const bool bUnlocked = isWeaponUnlocked(idMagicType);
    // Sets the button afresh for every weapon. updateBossWeapon only ever switches it to the
    // carried look, so without this reset that look would stay on the next weapon.
    UIHelper::setImageViewShaderEffect(pLayout, "ImageViewOK", bUnlocked ? MY_SHADER_EFFECT_NONE : MY_SHADER_EFFECT_BLACK_AND_WHITE);
    UIHelper::setImageViewTexturePlist(pLayout, "ImageViewTextOK", kCaptionChange);
    updateBossWeapon();
}

void LayerBossWeapon::clearWeaponAttr() {
    while (Node* pLine = getChildByTag(WidgetGoods::kTipTag)) pLine->removeFromParentAndCleanup(true);
}

void LayerBossWeapon::updateBossWeapon() {
    const int idMagicType = m_idChooseWeapon;
    CHECK(idMagicType);
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(m_idPoker);
    CHECK(pPokerData);
    Node* pLayout = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutBossWeapon");
    CHECK(pLayout);
    if (idMagicType != pPokerData->getBossNowWeapon()) return;
    UIHelper::setImageViewTexturePlist(pLayout, "ImageViewTextOK", kCaptionCarried);
    UIHelper::setImageViewShaderEffect(pLayout, "ImageViewOK", MY_SHADER_EFFECT_BLACK_AND_WHITE);
}

void LayerBossWeapon::clickBtnChangeWeapon(Ref*) {
    const int idMagicType = m_idChooseWeapon;
    CHECK(idMagicType);
    // A grey button still receives presses, so locked and already carried weapons are turned away
    // here.
    if (!isWeaponUnlocked(idMagicType)) return;
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(m_idPoker);
    CHECK(pPokerData);
    if (idMagicType == pPokerData->getBossNowWeapon()) return;
    CMsgGamePokerOpt msg;
    CHECK(msg.CreatePokerOpt(MSG_POKER_OPT_ACTION_changeweapon, m_idPoker, idMagicType));
    // Nothing is changed locally: the carried weapon and the button stay as they are until the
    // server answers.
    NetworkServe::getInstance()->sendMsg(msg);
}
