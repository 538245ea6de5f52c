/*
 * Runs the pop-up that raises a card's level or makes its weapon. changeTab picks one of three
 * layouts and calls updateUI, which may redirect to another tab before the matching updateTab
 * method repaints from the managers. The add and subtract buttons change m_nAddSucc and repaint;
 * the two OK buttons check costs again and send a request under the single hold m_holdStrengthen.
 * An outcome comes back through playStrengthenAction, finishMakeWeapon or refuseRequest, and each
 * path releases the hold before it repaints. The frame update keeps the discount countdown
 * current.
 */
#include "SceneMain/Strengthen/LayerPokerStrengthen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "Audio/Audio.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/NodeHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/ShopMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Poker/MsgGamePokerOpt.h"
#include "SceneMain/Poker/WidgetMagic.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "SceneMain/Strengthen/GrowthPopup.h"
#include "SceneMain/Tip/NodeTipAttr.h"
#include "SceneMain/Tip/TipLayout.h"
#include "SceneMain/WidgetGoods.h"
#include "Spine/SpineModel.h"
#include "base/Clock.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr ACTIVITY_TYPE kActivityStrengthenDiscount = 1023;
// Money type that pays for the added success chance.
constexpr int kMoneyVas = 998;
// Both ends are inclusive: the loops visit 101 to 118, and each number is a money type.
constexpr int kMaterialFirst = 101;
constexpr int kMaterialLast = 118;
// Turns a material's money type into its cost column in the card's strengthen data: 101 reads
// column 3, 118 reads column 20.
constexpr int kMaterialColumnOffset = 98;
// updateTabMakeEquip indexes these three by position when it lists the cost, while the checks loop
// over them, so a fourth entry would be checked but not shown.
constexpr int kWeaponSouls[] = {111, 113, 114};
constexpr int kSuccColumnPrice = 1;
// Boss cards read their effect from rows shifted by 100 in the same table: level 4 is row 104, and
// its next level is row 105.
constexpr int kLeaderRowOffset = 100;
constexpr int kStrengthenCapLeader = 10;
constexpr int kStrengthenCap = 50;
constexpr int kMaskLeaderWeapons = 1;
constexpr uint32_t kMaskLeaderWeaponsKey = 10001;
// Least time between two activity checks while the pop-up is hidden.
constexpr int64_t kHiddenCheckMs = 3000;
const Color3B kColorEnough(120, 80, 0);  // both read on the cream plates
const Color3B kColorShort(190, 0, 0);

const ConstTableMgr* tables() { return ConstTableMgr::getInstance(); }

bool discountRunning() { return ActivitiesMgr::getInstance()->isActivityRunning(kActivityStrengthenDiscount); }

// Division rounded up, for a of zero or more and b above zero: 14 by 10 gives 23 / 10 = 2, and 20
// by 10 gives 29 / 10 = 2.
int64_t ceilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

// Table effects are in hundredths of a percent, and the integer division drops the rest: 1250 is
// shown as 12%.
std::string percentText(int64_t i64Effect) {
    char szText[32];
    std::snprintf(szText, sizeof(szText), "%lld%%", static_cast<long long>(i64Effect / 100));
    return szText;
}

// Every named child of the layout the pop-up needs.
const char* const kNeeded[] = {"LayoutStrengthenBtn", "LayoutEquipBtn",  "LayoutStrengthen", "LayoutStrengthenCompleted",
                               "LayoutEquip",         "LayoutMask",      "ImageViewBtnInc",  "ImageViewBtnDec",
                               "ImageViewBtnIncFull", "ScrollViewSpend", "NodeEquip",        "LayoutSpineAnimation"};
}  // namespace

// finishCreate receives the result of the initialisation, so a layer whose setup failed goes
// through the same path as one that succeeded.
LayerPokerStrengthen* LayerPokerStrengthen::createWithPoker(int64_t idPoker, POKER_STRENGTHEN_TAB eTab) {
    LayerPokerStrengthen* pLayer = new (std::nothrow) LayerPokerStrengthen();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithPoker(idPoker, eTab));
}

// The card is looked up by id on each call and no pointer is kept, so callers must handle null
// when the manager no longer has it.
Poker* LayerPokerStrengthen::getPoker() const { return PokerMgr::getInstance()->getPoker(m_idPoker); }

// Price of the added chance: nothing for zero or less, -1 when the table has no row for that
// amount. The painted price turns -1 into 0, while clickBtnStrengthen refuses to go on with it.
int64_t LayerPokerStrengthen::getSuccCharge(int nAddSucc) {
    if (nAddSucc <= 0) return 0;
    if (!tables()->IsExistSingle(CONST_TABLE_TYPE_strengthen_succ_type, nAddSucc)) return -1;
    const int64_t i64Price = tables()->GetDataSingle(CONST_TABLE_TYPE_strengthen_succ_type, nAddSucc, kSuccColumnPrice);
    // Nine tenths of the table price, rounded up: a price of 15 gives 135 / 10, so 14.
    int64_t i64Charge = ceilDiv(9 * i64Price, 10);
    if (discountRunning()) {
        const int64_t i64Param = ActivitiesMgr::getInstance()->GetActivityInfo(kActivityStrengthenDiscount).param1;
        // The activity rate is in ten-thousandths and applies to the already rounded charge, which
        // is rounded up again: 14 at 8000 gives 112000 / 10000, so 12. Merging the two steps could
        // change the result by one.
        i64Charge = ceilDiv(i64Charge * i64Param, 10000);
    }
    return i64Charge;
}

bool LayerPokerStrengthen::initWithPoker(int64_t idPoker, POKER_STRENGTHEN_TAB eTab) {
    CHECKF(idPoker);
    Poker* pPoker = PokerMgr::getInstance()->getPoker(idPoker);
    CHECKF(pPoker);
    // Set before anything is painted, because getPoker and all the update methods find the card
    // through this id.
    m_idPoker = idPoker;
    m_eTab = eTab;
    m_nAddSucc = 0;
    m_holdStrengthen.release();
    // No level equals -1, so the first paint of the strengthen tab builds the material list
    // instead of only recolouring it.
    m_nMaterialLevel = -1;
    m_unSound = 0;
    m_bActivityShown = false;
    CHECKF(initPopupLayout("LayerPokerStrengthen", TOUCH_LAYER_POP_MODE_LEFT));
    // A layout lacking one of these children stops the setup here, before handlers are attached.
    for (const char* pszName : kNeeded) CHECKF(UIHelper::seekNodeByName(m_pCsbWidget, pszName));

    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutStrengthenBtn", "ImageViewText",
                                              [this](Ref*) { cilckTabStrengthen(); }, true, PRESS_EFFECT_NONE));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutEquipBtn", "ImageViewText",
                                              [this](Ref*) { cilckTabMakeEquip(); }, true, PRESS_EFFECT_NONE));
    // A card without an equip icon gets no weapon tab button; updateUI also turns such a card away
    // from that tab if it is asked for directly.
    UIHelper::setVisable(m_pCsbWidget, "LayoutEquipBtn", pPoker->getTypeData(POKER_TYPE_DATA_equip_icon) != 0);

    // Each of the two layouts gets its own tile, which tileIn later finds by the layout's name.
    for (const char* pszLayout : {"LayoutStrengthen", "LayoutStrengthenCompleted"})
        CHECKF(addTabCardTile(UIHelper::seekNodeByName(m_pCsbWidget, pszLayout), idPoker, POKER_SORT_TYPE_score));
    Node* pLayoutStrengthen = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutStrengthen");
    CHECKF(UIHelper::setWidgetClickEventListener(m_pCsbWidget, "LayoutMask", [this](Ref*) { clickStrengthenLayerMask(); }));
    CHECKF(UIHelper::setImageViewButtonListen(pLayoutStrengthen, "ImageViewOK", [this](Ref*) { clickBtnStrengthen(); },
                                              true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewBtnInc", [this](Ref*) { clickBtnSuccInc(); }, true,
                                              PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewBtnDec", [this](Ref*) { clickBtnSuccDec(); }, true,
                                              PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewBtnIncFull",
                                              [this](Ref*) { clickBtnSuccIncFull(); }, true, PRESS_EFFECT_SHRINK));
    // A held button repeats through the long-press handlers, which get the time held so far and
    // use it to choose the step size.
    WidgetPress::setLongPressed(
        UIHelper::seekWidgetByName(m_pCsbWidget, "ImageViewBtnInc"),
        [this](ui::Widget* p, int nMs) { pressedLongBtnSuccInc(p, nMs); }, nullptr, 50);
    WidgetPress::setLongPressed(
        UIHelper::seekWidgetByName(m_pCsbWidget, "ImageViewBtnDec"),
        [this](ui::Widget* p, int nMs) { pressedLongBtnSuccDec(p, nMs); }, nullptr, 50);

    Node* pLayoutEquip = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutEquip");
    for (int i = 1; i <= 5; ++i) {
        Node* pAttr = UIHelper::seekNodeByName(pLayoutEquip, "LayoutAttr" + std::to_string(i));
        CHECKF(pAttr);
        auto* pIcon = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pAttr, "ImageViewAttrIcon"));
        CHECKF(pIcon);
        pIcon->loadTexture(getMagicDirectIconFileName(200 + static_cast<unsigned>(i)), ui::TextureResType::PLIST);
        // The tag packs the attribute number and its value: attribute 3 with value 25 gives 325.
        // pressingEquipDetailTip gets the number back by dividing by 100, which works while the
        // value stays between 0 and 99.
        pIcon->setTag(i * 100 + static_cast<int>(pPoker->getTypeData(static_cast<POKER_TYPE_DATA>(8 + i))));
        WidgetPress::setPressing(
            pIcon, [this](ui::Widget* p) { pressingEquipDetailTip(p); }, nullptr,
            [this](ui::Widget* p, Touch* t) { relaxTipLayer(p, t); }, 0);
    }
    WidgetMagic* pEquip = WidgetMagic::createWithEquip(idPoker);
    CHECKF(pEquip);
    UIHelper::seekNodeByName(pLayoutEquip, "NodeEquip")->addChild(pEquip);
    UIHelper::setStringText(pLayoutEquip, "TextEquipName", pPoker->getTypeStr(POKER_TYPE_DATA_equip_name));
    CHECKF(UIHelper::setImageViewButtonListen(pLayoutEquip, "ImageViewOK", [this](Ref*) { clickBtnMakeEquip(); }, true,
                                              PRESS_EFFECT_SHRINK));
    UIHelper::setImageViewTexturePlist(pLayoutEquip, "ImageViewOK", "res/NewUiFrame/btn1.png");

    // Any request other than the weapon tab starts on the strengthen tab; updateUI then moves a
    // card already at its cap to the completed one.
    changeTab(eTab == POKER_STRENGTHEN_TAB_make_weapon ? POKER_STRENGTHEN_TAB_make_weapon
                                                       : POKER_STRENGTHEN_TAB_strengthen);
    scheduleUpdate();
    return true;
}

// --- tabs ---------------------------------------------------------------------------------------

void LayerPokerStrengthen::changeTab(int nTab) {
    // Tab numbers outside the known range are logged and leave the current tab as it is.
    if (nTab < POKER_STRENGTHEN_TAB_strengthen || nTab > POKER_STRENGTHEN_TAB_make_weapon) {
        LOG_MSG("LayerPokerStrengthen::changeTab error Tab[%d]", nTab);
        return;
    }
    m_eTab = static_cast<POKER_STRENGTHEN_TAB>(nTab);
    // The completed tab counts as strengthening too, so its tab button stays lit there.
    const bool bStrengthen = nTab != POKER_STRENGTHEN_TAB_make_weapon;
    UIHelper::setVisable(m_pCsbWidget, "LayoutStrengthenBtn", "ImageViewEnable", bStrengthen);
    UIHelper::setVisable(m_pCsbWidget, "LayoutStrengthenBtn", "ImageViewDisable", !bStrengthen);
    UIHelper::setVisable(m_pCsbWidget, "LayoutEquipBtn", "ImageViewEnable", !bStrengthen);
    UIHelper::setVisable(m_pCsbWidget, "LayoutEquipBtn", "ImageViewDisable", bStrengthen);
    UIHelper::setVisable(m_pCsbWidget, "LayoutStrengthen", nTab == POKER_STRENGTHEN_TAB_strengthen);
    UIHelper::setVisable(m_pCsbWidget, "LayoutStrengthenCompleted", nTab == POKER_STRENGTHEN_TAB_strengthen_complete);
    UIHelper::setVisable(m_pCsbWidget, "LayoutEquip", nTab == POKER_STRENGTHEN_TAB_make_weapon);
    // This may call changeTab again with another tab. The chain ends, since a weapon request can
    // fall back to strengthen and strengthen can move on to completed, but completed redirects
    // nowhere.
    updateUI();
}

void LayerPokerStrengthen::cilckTabStrengthen() {
    CHECK(getPoker());
    // Asks for the strengthen tab even at the cap and leaves the switch to the completed layout to
    // updateUI.
    changeTab(POKER_STRENGTHEN_TAB_strengthen);
}

void LayerPokerStrengthen::cilckTabMakeEquip() { changeTab(POKER_STRENGTHEN_TAB_make_weapon); }

void LayerPokerStrengthen::updateUI() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    // Boss cards stop at level 10, the others at 50.
    const int nCap = pPoker->isBossPoker() ? kStrengthenCapLeader : kStrengthenCap;
    if (m_eTab == POKER_STRENGTHEN_TAB_strengthen && pPoker->GetMemoryDataAttr(POKER_ATTR_strengthen) >= nCap) {
        changeTab(POKER_STRENGTHEN_TAB_strengthen_complete);
        // The nested changeTab has already painted the new tab, so going on would paint it twice.
        return;
    }
    if (m_eTab == POKER_STRENGTHEN_TAB_make_weapon && pPoker->getTypeData(POKER_TYPE_DATA_equip_icon) == 0) {
        changeTab(POKER_STRENGTHEN_TAB_strengthen);
        return;
    }
    switch (m_eTab) {
        case POKER_STRENGTHEN_TAB_strengthen: updateTabStrengthen(); break;
        case POKER_STRENGTHEN_TAB_strengthen_complete: updateTabStrengthenCompleted(); break;
        default: updateTabMakeEquip(); break;
    }
}

// --- strengthen ---------------------------------------------------------------------------------

WidgetPoker* LayerPokerStrengthen::tileIn(const char* pszLayout) const {
    return findTabCardTile(UIHelper::seekNodeByName(m_pCsbWidget, pszLayout));
}

// Success chance of the card before any is bought, in hundredths of a percent; 0 when the card is
// gone.
int64_t LayerPokerStrengthen::getBaseSucc() const {
    Poker* pPoker = getPoker();
    return pPoker ? pPoker->getStrengthenTypeData(POKER_STRENGTHEN_TYPE_DATA_percent) : 0;
}

// Keeps the added chance between 0 and what is missing to kSuccFull. With 300 missing, 500 becomes
// 300 and -100 becomes 0; a base already at or above kSuccFull leaves room for nothing.
void LayerPokerStrengthen::clampAddSucc() {
    const int64_t i64Top = std::max<int64_t>(0, kSuccFull - getBaseSucc());
    m_nAddSucc = static_cast<int>(std::min<int64_t>(std::max(m_nAddSucc, 0), i64Top));
}

// Repaints levels, chance, price, materials and the OK button. It also corrects m_nAddSucc for
// cards that are not boss cards, so the buttons may change that field freely and then call this.
void LayerPokerStrengthen::updateTabStrengthen() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    if (WidgetPoker* pTile = tileIn("LayoutStrengthen")) pTile->loadByPokerID(m_idPoker);
    Node* pLayout = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutStrengthen");
    const int64_t s = pPoker->GetMemoryDataAttr(POKER_ATTR_strengthen);
    const bool bLeader = pPoker->isBossPoker();
    UIHelper::setDataText(pLayout, "TextOldLevel", s);
    UIHelper::setDataText(pLayout, "TextNewLevel", s + 1);
    // The effect row follows the level directly for ordinary cards. Reading row nRow + 1 below
    // relies on the level being under the cap, which updateUI ensures when it routes here.
    const int nRow = static_cast<int>(s) + (bLeader ? kLeaderRowOffset : 0);
    UIHelper::setStringText(pLayout, "TextOldEffect",
                            percentText(tables()->GetDataSingle(CONST_TABLE_TYPE_poker_strengthen_type, nRow, 1)));
    UIHelper::setStringText(pLayout, "TextNewEffect",
                            percentText(tables()->GetDataSingle(CONST_TABLE_TYPE_poker_strengthen_type, nRow + 1, 1)));
    // Start from the state without a discount; the branch below switches both on only while the
    // activity runs.
    UIHelper::setVisable(pLayout, "LayoutActivitySucAdd", false);
    UIHelper::setVisable(pLayout, "TextNoneTitle", true);

    MoneyMgr* pMoney = MoneyMgr::getInstance();
    // Stays 0 for a boss card, which buys no chance, so the money test at the end asks nothing of
    // it.
    int64_t i64Charge = 0;
    if (bLeader) {
        UIHelper::setVisable(pLayout, "ImageViewSucc", false);
        UIHelper::setVisable(pLayout, "ImageViewBossNeed", true);
        UIHelper::setDataText(pLayout, "TextWeaponHave", s + 1);
        const int nWeapons = MaskDataMgr::getInstance()->GetMaskDataBitCount(kMaskLeaderWeapons, kMaskLeaderWeaponsKey, 64);
        // The next level s + 1 needs that many weapons, which is the same as s being below the
        // count: at level 3, four weapons are enough and three are not.
        UIHelper::setColor(pLayout, "TextWeaponHave", s < nWeapons ? kColorEnough : kColorShort);
    } else {
        UIHelper::setVisable(pLayout, "ImageViewSucc", true);
        UIHelper::setVisable(pLayout, "ImageViewBossNeed", false);
        // Must come before the chance and the price are worked out, or both could show an amount
        // beyond the allowed range.
        clampAddSucc();
        char szSucc[32];
        // Base and added chance are summed before dividing, so their fractions count together:
        // 6550 and 500 give 70%.
        std::snprintf(szSucc, sizeof(szSucc), "%lld%%", static_cast<long long>((getBaseSucc() + m_nAddSucc) / 100));
        UIHelper::setStringTextBMFont(pLayout, "TextBMFontSuc", szSucc);
        // What is shown is what the request charges.
        i64Charge = std::max<int64_t>(0, getSuccCharge(m_nAddSucc));
        // Remembered so that updateActivityTime can tell when the activity has started or ended
        // since this paint.
        m_bActivityShown = discountRunning();
        if (m_bActivityShown) {
            const ACTIVITY_INFO& info = ActivitiesMgr::getInstance()->GetActivityInfo(kActivityStrengthenDiscount);
            UIHelper::setVisable(pLayout, "LayoutActivitySucAdd", true);
            UIHelper::setVisable(pLayout, "TextNoneTitle", false);
            char szPercent[32];
            // Turns the rate into tenths of the price, without decimals: 8000 is shown as 8.
            std::snprintf(szPercent, sizeof(szPercent), "%.0f", info.param1 / 1000.0);
            UIHelper::setStringText(pLayout, "TextSucAddPercent", szPercent);
            const int64_t i64Left = static_cast<int64_t>(info.nEndSecond) - LoginMgr::getInstance()->getHeartbeat();
            // Held at 0 before the cast, since a negative remainder would turn into a huge
            // unsigned number once the activity has ended.
            UIHelper::setStringText(pLayout, "TextSucAddTime",
                                    getLeftTimeString(static_cast<unsigned>(std::max<int64_t>(i64Left, 0)), 3));
        }
        UIHelper::setDataText(pLayout, "TextVas", i64Charge);
        UIHelper::setColor(pLayout, "TextVas", pMoney->getMoney(kMoneyVas) >= i64Charge ? kColorEnough : kColorShort);
    }

    auto* pScroll = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(pLayout, "ScrollViewSpend"));
    // One material short of its cost is enough to clear this; materials with a cost of 0 pass with
    // an empty balance.
    bool bMaterials = true;
    for (int nType = kMaterialFirst; nType <= kMaterialLast; ++nType)
        if (pMoney->getMoney(nType) < pPoker->getStrengthenTypeData(static_cast<POKER_STRENGTHEN_TYPE_DATA>(nType - kMaterialColumnOffset)))
            bMaterials = false;
    // The costs belong to the level, so while it is unchanged the tiles stay and only their number
    // colours follow the balances. This also keeps the list from being rebuilt on every repeat of
    // a held button.
    if (pScroll && s == m_nMaterialLevel) {
        for (Node* pChild : pScroll->getChildren())
            if (auto* pGoods = dynamic_cast<WidgetGoods*>(pChild)) pGoods->updateNumberColor();
    } else if (pScroll) {
        pScroll->setScrollBarEnabled(false);
        pScroll->removeAllChildren();
        const Size sizeGoods = ShopMgr::getInstance()->getGoodsSize();
        int k = 0;
        for (int nType = kMaterialFirst; nType <= kMaterialLast; ++nType) {
            const int64_t i64Count =
                pPoker->getStrengthenTypeData(static_cast<POKER_STRENGTHEN_TYPE_DATA>(nType - kMaterialColumnOffset));
            // Materials this level does not need get no tile, and k does not advance, so the row
            // has no gaps.
            if (i64Count <= 0) continue;
            WidgetGoods* pGoods = WidgetGoods::create(nType, i64Count, true, true, false, false);
            CHECKC(pGoods);
            pGoods->setAnchorPoint(Vec2(0.5f, 0.5f));
            // The anchor is the tile's middle, hence the half: with a width of 100, the tile at k
            // = 2 is centred at x 250.
            pGoods->setPosition(Vec2(sizeGoods.width * (static_cast<float>(k) + 0.5f), sizeGoods.height / 2));
            pScroll->addChild(pGoods);
            ++k;
        }
        const float fWidth = sizeGoods.width * static_cast<float>(k);
        // The visible width stays between 150 and 750 while the inner container keeps the full
        // width, so a longer row scrolls. Eight tiles of 120 make 960 inside a view of 750.
        pScroll->setContentSize(Size(std::min(std::max(fWidth, 150.0f), 750.0f), pScroll->getContentSize().height));
        pScroll->setInnerContainerSize(Size(fWidth, pScroll->getContentSize().height));
        // Stored only after the rebuild; from here on, repaints at this level take the short path
        // above.
        m_nMaterialLevel = static_cast<int>(s);
    }
    // The hold is part of the condition because any repaint during a request would otherwise light
    // the button again.
    const bool bCan = bMaterials && pMoney->getMoney(kMoneyVas) >= i64Charge && pPoker->isCanUpStrengthen(false) &&
                      !m_holdStrengthen.isHeld();
    UIHelper::setImageViewEnable(pLayout, "ImageViewOK", bCan);
}

void LayerPokerStrengthen::clickBtnSuccInc() {
    // May overshoot the limit; the repaint clamps it before showing it.
    m_nAddSucc += kSuccStep;
    updateTabStrengthen();
}

void LayerPokerStrengthen::clickBtnSuccDec() {
    // May fall below 0, which the repaint corrects in the same way.
    m_nAddSucc -= kSuccStep;
    updateTabStrengthen();
}

void LayerPokerStrengthen::pressedLongBtnSuccInc(ui::Widget*, int nElapsedMs) {
    // Small steps up to and including kSuccBigStepAfterMs of holding, big ones after that.
    m_nAddSucc += nElapsedMs <= kSuccBigStepAfterMs ? kSuccStep : kSuccBigStep;
    updateTabStrengthen();
}

void LayerPokerStrengthen::pressedLongBtnSuccDec(ui::Widget*, int nElapsedMs) {
    m_nAddSucc -= nElapsedMs <= kSuccBigStepAfterMs ? kSuccStep : kSuccBigStep;
    updateTabStrengthen();
}

void LayerPokerStrengthen::clickBtnSuccIncFull() {
    // Asks for the whole chance and lets the clamp cut it down to the part still missing above the
    // card's base.
    m_nAddSucc = kSuccFull;
    updateTabStrengthen();
}

// Repeats the checks behind the button, since balances and the card may have changed since the
// last paint. Nothing is deducted here: the request carries the card and the added chance, not a
// price.
void LayerPokerStrengthen::clickBtnStrengthen() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    if (!pPoker->isCanUpStrengthen(true)) return;
    CHECK(m_nAddSucc >= 0);
    CHECK(!m_holdStrengthen.isHeld());
    // Clamped again because the card's base chance is read afresh, and both the price and the
    // message depend on the result.
    clampAddSucc();
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    if (m_nAddSucc > 0) {
        const int64_t i64Charge = getSuccCharge(m_nAddSucc);
        // An amount without a table price stops here, before the balance is compared with -1.
        CHECK(i64Charge >= 0);
        if (!pMoney->isEnough(kMoneyVas, i64Charge, true)) return;
    }
    for (int nType = kMaterialFirst; nType <= kMaterialLast; ++nType)
        if (!pMoney->isEnough(nType,
                              pPoker->getStrengthenTypeData(static_cast<POKER_STRENGTHEN_TYPE_DATA>(nType - kMaterialColumnOffset)),
                              true))
            return;
    CMsgGamePokerOpt msg;
    CHECK(msg.CreatePokerOpt(MSG_POKER_OPT_ACTION_strengthen, m_idPoker, m_nAddSucc));
    // When the send fails, the method leaves before the button is greyed.
    CHECK(m_holdStrengthen.send(msg));
    // Greyed at once, without waiting for the next repaint.
    UIHelper::setImageViewEnable(m_pCsbWidget, "LayoutStrengthen", "ImageViewOK", false);
}

// Plays the animation and sound for the outcome. The mask stays up until callbackStrengthen hides
// it, whether the animation ends or could not be made.
void LayerPokerStrengthen::playStrengthenAction(bool bSuccess) {
    Node* pSpineLayout = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSpineAnimation");
    CHECK(pSpineLayout);
    SpineModel* pModel = SpineModel::createWithAnimation(bSuccess ? MY_SPINE_ANIMATION_ATTACK1 : MY_SPINE_ANIMATION_ATTACK2,
                                                         false, [this](int, int) { callbackStrengthen(); });
    UIHelper::setVisable(m_pCsbWidget, "LayoutMask", true);
    // After a success the next level starts with no bought chance; after a failure the chosen
    // amount stays for another try.
    if (bSuccess) m_nAddSucc = 0;
    m_unSound = Audio::getInstance()->play(bSuccess ? AUDIO_ID_STRENGTHEN_OK : AUDIO_ID_STRENGTHEN_FAIL, false);
    if (!pModel) {
        // Nothing to watch: the result is shown at once.
        callbackStrengthen();
        return;
    }
    pSpineLayout->addChild(pModel);
}

// A tap on the mask hurries the animation instead of skipping it: each tap adds 1 to the time
// scale, so a model at 1 goes to 2, then 3. The end callback still has to come, as it hides the
// mask and releases the hold.
void LayerPokerStrengthen::clickStrengthenLayerMask() {
    Node* pSpineLayout = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSpineAnimation");
    if (pSpineLayout)
        for (Node* pChild : pSpineLayout->getChildren())
            if (auto* pModel = dynamic_cast<SpineModel*>(pChild)) pModel->setTimeScale(pModel->getTimeScale() + 1.0f);
    if (m_unSound) Audio::getInstance()->stopEffect(m_unSound);
    // Cleared so that a further tap does not stop the same sound id again.
    m_unSound = 0;
}

void LayerPokerStrengthen::callbackStrengthen() {
    // Put off with a delay of 0 because this is called from the model's own callback, and removing
    // the children there would take away the model while it is still running.
    scheduleOnce(
        [this](float) {
            if (Node* pSpineLayout = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSpineAnimation"))
                pSpineLayout->removeAllChildren();
            UIHelper::setVisable(m_pCsbWidget, "LayoutMask", false);
            // Released before the repaint, which reads the hold to decide whether the OK button is
            // lit.
            m_holdStrengthen.release();
            updateUI();
        },
        0, "callbackStrengthen remove spine");
}

void LayerPokerStrengthen::updateTabStrengthenCompleted() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    if (WidgetPoker* pTile = tileIn("LayoutStrengthenCompleted")) pTile->loadByPokerID(m_idPoker);
    const int nCap = pPoker->isBossPoker() ? kStrengthenCapLeader : kStrengthenCap;
    // Only shown at the cap, so both halves are the cap itself: 10/10 for a boss card, 50/50 for
    // the others.
    UIHelper::setStringText(m_pCsbWidget, "TextFullLevel", std::to_string(nCap) + "/" + std::to_string(nCap));
}

// --- weapon -------------------------------------------------------------------------------------

void LayerPokerStrengthen::updateTabMakeEquip() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    Node* pLayout = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutEquip");
    CHECK(pLayout);
    // A non-zero weapon attribute means the weapon exists; it lights the icons and replaces the
    // cost and button with the made text.
    const bool bMade = pPoker->GetMemoryDataAttr(POKER_ATTR_weapon) != 0;
    for (int i = 1; i <= 5; ++i) {
        Node* pAttr = UIHelper::seekNodeByName(pLayout, "LayoutAttr" + std::to_string(i));
        if (!pAttr) continue;
        UIHelper::setImageViewEnable(pAttr, "ImageViewAttrIcon", bMade);
        // Frame 0 stands for all five attributes until the weapon is made, then each has its own.
        UIHelper::setImageViewTexturePlist(pAttr, "ImageViewAttrFrame", getAttrFrameFileName(bMade ? i : 0));
        // Attributes 1 to 5 are read from type data columns 9 to 13, the same ones used for the
        // icon tags.
        UIHelper::setDataTextBMFont(pAttr, "TextBMFontAttrValue",
                                    pPoker->getTypeData(static_cast<POKER_TYPE_DATA>(8 + i)));
    }
    Node* pNodeEquip = UIHelper::seekNodeByName(pLayout, "NodeEquip");
    UIHelper::setImageViewEnable(pNodeEquip, "ImageViewIcon", bMade);
    UIHelper::setImageViewTexturePlist(pNodeEquip, "ImageViewFrame",
                                       bMade ? "res/ColorFrame/FrameRed.png" : "res/ColorFrame/Frame1.png");
    UIHelper::setImageViewTexturePlist(pNodeEquip, "ImageViewBg",
                                       bMade ? "res/ColorFrame/EquipFrameBg.png" : "res/ColorFrame/ColorFrameBg1.png");
    UIHelper::setVisable(pLayout, "ImageViewSpend", !bMade);
    UIHelper::setVisable(pLayout, "ImageViewOK", !bMade);
    UIHelper::setVisable(pLayout, "TextMade", bMade);

    auto* pScroll = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(pLayout, "ScrollViewSpend"));
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    bool bEnough = pMoney->getMoney(USER_MONEY_TYPE_AUTO_MONEY) >= kWeaponGold;
    // All three souls are needed as well as the gold; one shortage greys the button.
    for (int nSoul : kWeaponSouls) bEnough = bEnough && pMoney->getMoney(nSoul) >= kWeaponSoul;
    if (pScroll) {
        UIHelper::setWhiteScrollBar(pScroll, 1);
        // This list is rebuilt on each repaint, so its tiles are always made after the latest
        // balance change that led here.
        pScroll->removeAllChildren();
        const Size sizeGoods = ShopMgr::getInstance()->getGoodsSize();
        const std::pair<int, int64_t> kCost[] = {{USER_MONEY_TYPE_AUTO_MONEY, kWeaponGold},
                                                 {kWeaponSouls[0], kWeaponSoul},
                                                 {kWeaponSouls[1], kWeaponSoul},
                                                 {kWeaponSouls[2], kWeaponSoul}};
        for (size_t k = 0; k < 4; ++k) {
            WidgetGoods* pGoods = WidgetGoods::create(kCost[k].first, kCost[k].second, true, true, false, false);
            CHECKC(pGoods);
            pGoods->setAnchorPoint(Vec2(0.5f, 0.5f));
            pGoods->setPosition(Vec2(sizeGoods.width * (static_cast<float>(k) + 0.5f), sizeGoods.height / 2));
            pScroll->addChild(pGoods);
        }
        pScroll->setContentSize(Size(sizeGoods.width * 4, pScroll->getContentSize().height));
    }
    UIHelper::setImageViewEnable(pLayout, "ImageViewOK", bEnough && pPoker->isCanMakeWeapon(false));
}

// Shares the hold with strengthening, so a pending request of either kind blocks this one. Gold
// and souls are checked in turn, and the first shortage ends the attempt with nothing sent.
void LayerPokerStrengthen::clickBtnMakeEquip() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    // One paid request at a time.
    if (m_holdStrengthen.isHeld()) return;
    if (!pPoker->isCanMakeWeapon(true)) return;
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    if (!pMoney->isEnough(USER_MONEY_TYPE_AUTO_MONEY, kWeaponGold, true)) return;
    for (int nSoul : kWeaponSouls)
        if (!pMoney->isEnough(nSoul, kWeaponSoul, true)) return;
    CMsgGamePokerOpt msg;
    CHECK(msg.CreatePokerOpt(MSG_POKER_OPT_ACTION_makeweapon, m_idPoker, 0));
    m_holdStrengthen.send(msg);
}

void LayerPokerStrengthen::finishMakeWeapon() {
    // Release comes first, as the repaint may land on the strengthen tab, whose button depends on
    // the hold.
    m_holdStrengthen.release();
    updateUI();
}

void LayerPokerStrengthen::refuseRequest() {
    // A refusal ends the request without an animation and leaves the added chance as chosen.
    m_holdStrengthen.release();
    updateUI();
}

// --- tips and the activity ----------------------------------------------------------------------

void LayerPokerStrengthen::pressingEquipDetailTip(ui::Widget* pSender) {
    CHECK(pSender);
    // The hundreds of the tag are the attribute number: 325 gives 3.
    showAttrTipOver(this, pSender, pSender->getTag() / 100);
}

void LayerPokerStrengthen::relaxTipLayer(ui::Widget*, Touch*) {
    removeTips(this);
}

void LayerPokerStrengthen::update(float) {
    // A hidden pop-up goes on at most once every 3000 ms; a visible one goes on every frame and is
    // limited by updateActivityTime.
    if (!isVisible()) {
        const int64_t i64Now = Clock::get()->monotonicMs();
        if (i64Now - m_i64LastHiddenCheckMs < kHiddenCheckMs) return;
        m_i64LastHiddenCheckMs = i64Now;
    }
    updateActivityTime();
}

void LayerPokerStrengthen::updateActivityTime() {
    const int64_t i64Now = TimeGet(1);
    // The frame update calls this far more often than the clock value changes, so repeats of the
    // same value are dropped.
    if (i64Now == m_i64LastActivityCheck) return;
    m_i64LastActivityCheck = i64Now;
    if (m_eTab != POKER_STRENGTHEN_TAB_strengthen) return;
    // The activity started or ended since the last paint. The price changes with it, so the whole
    // tab is repainted and not just the countdown.
    if (discountRunning() != m_bActivityShown) {
        updateTabStrengthen();
        return;
    }
    if (!m_bActivityShown) return;
    const ACTIVITY_INFO& info = ActivitiesMgr::getInstance()->GetActivityInfo(kActivityStrengthenDiscount);
    // Between those changes only the remaining time moves, so just its text is rewritten, again
    // held at 0.
    const int64_t i64Left = static_cast<int64_t>(info.nEndSecond) - LoginMgr::getInstance()->getHeartbeat();
    UIHelper::setStringText(m_pCsbWidget, "LayoutStrengthen", "TextSucAddTime",
                            getLeftTimeString(static_cast<unsigned>(std::max<int64_t>(i64Left, 0)), 3));
}
