/*
 * Lets the player pick a source and a target card, shows what each would become with the other's
 * growth, and sends the transfer request. Choices arrive from LayerPokerChange through chooseCard,
 * which stores the id and then redraws the values with refreshPokerData and the price with
 * refreshButton. The two ids are the shared state, and 0 means that a side is still empty. clickOK
 * swaps the spend row for a confirm button and sends the message, and clickConfirm clears both ids
 * for the next pair. Meanwhile update watches the activity that makes transfers free.
 */
#include "SceneMain/Poker/LayerPokerDistractAbility.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Poker/MsgGamePokerOpt.h"
#include "SceneMain/Poker/LayerPokerChange.h"
#include "SceneMain/Poker/WidgetPokerType.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr ACTIVITY_TYPE kActivityFreeTransfer = ACTIVITY_TYPE_Table_1022;
constexpr int64_t POKER_COLOR_COUNT = 6;
// Indexed by colour. Colours 1 to 6 have a price, and slot 0 fills the place of a colour that does
// not exist.
const int64_t kCostByColor[POKER_COLOR_COUNT + 1] = {0, 20, 50, 200, 500, 1000, 1000};
// Indexed by star count: 1 to 4 stars allow level 25, and the fifth raises the cap to 99.
const int kLevelCapByStar[MAX_POKER_STAR + 1] = {0, 25, 25, 25, 25, 99};
// Shown as the second number of the strengthen rows. calcPreview passes the strengthen value on
// without comparing it with this.
constexpr int kStrengthenMax = 50;
constexpr int kBreakthroughMinStar = 4;  // a type must allow more stars than this
constexpr int kTextWeapon = 142;
constexpr int kTextNoWeapon = 143;
using Colors = LayerPokerDistractAbility;
const char* const kArrowUp = "res/Common/Arrow3.png";
const char* const kArrowNotUp = "res/Common/Arrow4.png";
// The rows of a side: present text "TextOld<row>", preview "TextNew<row>", arrow "ImageViewArrow<row>".
const char* const kRows[] = {"Score", "Lev", "Strengthen", "UpStar", "Equip", "Breakthough"};

// The row tells whether there is a weapon, not which one: any value above 0 gives the same text.
std::string weaponText(int64_t i64Weapon) { return ReadConfigText(i64Weapon > 0 ? kTextWeapon : kTextNoWeapon); }

// The parameters are long long to match %lld in the formats. Two such numbers and a slash need at
// most 42 bytes with the end mark.
std::string format2(const char* pszFormat, long long a, long long b) {
    char sz[64];
    std::snprintf(sz, sizeof(sz), pszFormat, a, b);
    return sz;
}

// The preview text coloured by how it compares with the present value, its arrow up when it grows.
void drawPreviewRow(Node* pLayout, const std::string& strRow, const std::string& strText, int64_t i64Now,
                    int64_t i64New) {
    // The text may carry separators, a slash or a percent sign, so the comparison uses the raw
    // numbers passed beside it.
    const std::string strName = "TextNew" + strRow;
    UIHelper::setStringText(pLayout, strName, strText);
    UIHelper::setTextColor(pLayout, strName, Color4B(i64New > i64Now ? Colors::kColorBetter : i64New == i64Now ? Colors::kColorSame : Colors::kColorWorse, 255));
    // An equal value gets the neutral colour but still the arrow that is not up. A row without an
    // arrow image is accepted.
    if (auto* pArrow = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pLayout, "ImageViewArrow" + strRow)))
        pArrow->loadTexture(i64Now < i64New ? kArrowUp : kArrowNotUp);
}
}  // namespace

LayerPokerDistractAbility* LayerPokerDistractAbility::create() { return CreateAutoreleased<LayerPokerDistractAbility>(); }

int64_t LayerPokerDistractAbility::getColorCost(int64_t i64Color) {
    // The range test protects the table. A colour outside it costs 0 here, so getCost rejects such
    // colours before it asks for a price.
    return i64Color >= 0 && i64Color <= POKER_COLOR_COUNT ? kCostByColor[i64Color] : 0;
}

int64_t LayerPokerDistractAbility::getTransferCost(int64_t i64SrcColor, int64_t i64TargetColor) {
    // The dearer card sets the price and the two are not added: colours 2 and 4 cost max(50, 500)
    // = 500, whichever is the source.
    return std::max(getColorCost(i64SrcColor), getColorCost(i64TargetColor));
}

// Works out the receiver's values after taking over the giver's growth, without changing either
// card. The star count comes first because the level cap depends on it, and the score comes last
// because it needs the other results. A giver with 5 stars, level 80 and strengthen 30 gives a
// receiver limited to 4 stars: 4 stars, level 25, strengthen 30 and breakthrough 0.
LayerPokerDistractAbility::GROWTH_PREVIEW LayerPokerDistractAbility::calcPreview(const Poker& giver, const Poker& receiver) {
    GROWTH_PREVIEW preview;
    const int64_t i64MaxStar = receiver.getTypeData(POKER_TYPE_DATA_max_star);
    const int64_t i64Star = std::min(giver.GetMemoryDataAttr(POKER_ATTR_star), i64MaxStar);
    // A star count outside the table (bad data) gets no level.
    const int nCap = i64Star >= 0 && i64Star <= MAX_POKER_STAR ? kLevelCapByStar[i64Star] : 0;
    preview.nStar = static_cast<int>(i64Star);
    preview.nLevel = static_cast<int>(std::min<int64_t>(giver.GetMemoryDataAttr(POKER_ATTR_level), nCap));
    preview.nStrengthen = static_cast<int>(giver.GetMemoryDataAttr(POKER_ATTR_strengthen));
    preview.nBreakthrough =
        i64MaxStar > kBreakthroughMinStar ? static_cast<int>(giver.GetMemoryDataAttr(POKER_ATTR_breakthrough)) : 0;
    // A weapon carries over only to a type that has an equip icon. Otherwise the preview shows
    // none.
    preview.i64Weapon = receiver.getTypeData(POKER_TYPE_DATA_equip_icon) != 0 ? giver.GetMemoryDataAttr(POKER_ATTR_weapon) : 0;
    preview.i64Score = receiver.getCalcScore(preview.nLevel, preview.nStar, preview.nStrengthen, preview.nBreakthrough);
    return preview;
}

bool LayerPokerDistractAbility::init() {
    CHECKF(initPopupLayout("LayerPokerDistractAbility", TOUCH_LAYER_POP_MODE_LEFT));
    m_idPokerSrc = 0;
    m_idPokerTarget = 0;
    m_bActivityFree = false;
    // The empty slot and the change button of a side open the same chooser, so a first choice and
    // a later exchange take one path.
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutChooseSrc", "ImageViewChooseSrc",
                                              [this](Ref*) { openChooser(true); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutSrc", "ImageViewChange", [this](Ref*) { openChooser(true); },
                                              true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutChooseTarget", "ImageViewChooseTarget",
                                              [this](Ref*) { openChooser(false); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutTarget", "ImageViewChange",
                                              [this](Ref*) { openChooser(false); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutSpend", "ImageViewOk", [this](Ref* p) { clickOK(p); },
                                              true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewConfirm", [this](Ref* p) { clickConfirm(p); }, true,
                                              PRESS_EFFECT_SHRINK));
    for (const char* pszName : {"LayoutSrc", "LayoutTarget", "ImageViewConfirm"}) UIHelper::setVisable(m_pCsbWidget, pszName, false);
    // Called with both ids at 0, it greys the button and records whether the free activity runs,
    // which update compares against later.
    refreshButton();
    scheduleUpdate();
    return true;
}

void LayerPokerDistractAbility::openChooser(bool bSrc) {
    // The chooser keeps the pop-up alive for as long as it may call back.
    retain();
    // The deleter pays back the retain when the last copy of the callback is gone. That also
    // covers the early exits below, where the local copy is the last one.
    std::shared_ptr<LayerPokerDistractAbility> pKeep(this, [](LayerPokerDistractAbility* p) { p->release(); });
    // The card on the other side is left out of the list, so one card cannot be both source and
    // target.
    LayerPokerChange* layer =
        bSrc ? LayerPokerChange::createWithChoosePoker([pKeep](const std::vector<int64_t>& v) { pKeep->callbackChooseSrc(v); },
                                                       m_idPokerTarget)
             : LayerPokerChange::createWithChoosePoker(
                   [pKeep](const std::vector<int64_t>& v) { pKeep->callbackChooseTarget(v); }, m_idPokerSrc);
    CHECK(layer);
    Node* pParent = getParent();
    CHECK(pParent);
    pParent->addChild(layer);
}

void LayerPokerDistractAbility::callbackChooseSrc(const std::vector<int64_t>& vecPokerID) { chooseCard(true, vecPokerID); }

void LayerPokerDistractAbility::callbackChooseTarget(const std::vector<int64_t>& vecPokerID) { chooseCard(false, vecPokerID); }

void LayerPokerDistractAbility::chooseCard(bool bSrc, const std::vector<int64_t>& vecPokerID) {
    // Confirming the chooser without a mark delivers an empty vector, and the pair then stays as
    // it is.
    CHECK(vecPokerID.size() > 0);
    const int64_t idPoker = vecPokerID[0];
    CHECK(idPoker);
    // Choosing the card already on this side changes nothing, so the redraw is spared.
    if (idPoker == (bSrc ? m_idPokerSrc : m_idPokerTarget)) return;
    // Everything is looked up before anything changes, so that a failure leaves the pop-up as it was.
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(idPoker);
    CHECK(pPokerData);
    Node* pLayoutSrc = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSrc");
    Node* pLayoutTarget = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutTarget");
    if (bSrc) CHECK(pLayoutSrc);
    if (!bSrc) CHECK(pLayoutTarget);
    Node* pLayout = bSrc ? pLayoutSrc : pLayoutTarget;
    Node* pLayoutPokerType = UIHelper::seekNodeByName(pLayout, "LayoutPokerType");
    CHECK(pLayoutPokerType);
    const uint32_t idType = static_cast<uint32_t>(pPokerData->GetMemoryDataAttr(POKER_ATTR_type));
    WidgetPokerType* pIcon = WidgetPokerType::createWithPokerTypeOnlyIcon(idType, false);
    CHECK(pIcon);

    // The id is stored before the redraw, because refreshPokerData ignores a card that is in
    // neither slot. If target B was picked first and then source A, B is dropped and the target
    // slot shows its chooser again.
    if (bSrc) {
        // The first source starts a new pair: a target chosen before it is let go.
        if (m_idPokerSrc == 0) {
            m_idPokerTarget = 0;
            if (pLayoutTarget) pLayoutTarget->setVisible(false);
        }
        m_idPokerSrc = idPoker;
    } else {
        m_idPokerTarget = idPoker;
    }
    pLayout->setVisible(true);
    // Clears the picture of the card chosen before, so that icons do not pile up.
    pLayoutPokerType->removeAllChildren();
    const Size& size = pLayoutPokerType->getContentSize();
    pIcon->setAnchorPoint(Vec2(0.5f, 0.5f));
    pIcon->setPosition(Vec2(size.width / 2, size.height / 2));
    // The icon is just a picture here and must not take touches.
    pIcon->setTouchEnabled(false);
    pLayoutPokerType->addChild(pIcon);
    UIHelper::setStringText(pLayout, "TextName", pPokerData->getTypeStr(POKER_TYPE_DATA_name));
    refreshPokerData(idPoker);
    refreshButton();
}

// Both cards must exist and have a colour from 1 to 6. On failure i64Cost keeps the caller's
// value, so the result must be checked before it is used.
bool LayerPokerDistractAbility::getCost(int64_t& i64Cost) const {
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    Poker* pSrcPokerData = pPokerMgr->getPoker(m_idPokerSrc);
    Poker* pTargetPokerData = pPokerMgr->getPoker(m_idPokerTarget);
    CHECKF(pSrcPokerData && pTargetPokerData);
    const int64_t srcColor = pSrcPokerData->getTypeData(POKER_TYPE_DATA_color);
    const int64_t targetColor = pTargetPokerData->getTypeData(POKER_TYPE_DATA_color);
    CHECKF(srcColor > 0 && srcColor <= POKER_COLOR_COUNT);
    CHECKF(targetColor > 0 && targetColor <= POKER_COLOR_COUNT);
    i64Cost = getTransferCost(srcColor, targetColor);
    return true;
}

void LayerPokerDistractAbility::refreshButton() {
    // Stored so that update can tell when the activity starts or ends and redraw once per change.
    m_bActivityFree = ActivitiesMgr::getInstance()->isActivityRunning(kActivityFreeTransfer);
    Node* pLayoutSpend = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSpend");
    CHECK(pLayoutSpend);
    for (const char* pszName : {"ImageViewVas", "TextSpendTitle", "TextBMFontVas"})
        UIHelper::setVisable(pLayoutSpend, pszName, !m_bActivityFree);
    UIHelper::setVisable(pLayoutSpend, "TextSpendTitleFree", m_bActivityFree);
    // An incomplete pair has no price yet, so a neutral 0 and a grey button are shown, even while
    // transfers are free.
    if (m_idPokerSrc == 0 || m_idPokerTarget == 0) {
        UIHelper::setStringTextBMFont(pLayoutSpend, "TextBMFontVas", "0");
        UIHelper::setColor(pLayoutSpend, "TextBMFontVas", kColorSame);
        UIHelper::setImageViewShaderEffect(pLayoutSpend, "ImageViewOk", MY_SHADER_EFFECT_BLACK_AND_WHITE);
        return;
    }
    // Free transfers need no price or balance, so the button takes its normal look and the cost is
    // not worked out.
    if (m_bActivityFree) {
        UIHelper::setImageViewShaderEffect(pLayoutSpend, "ImageViewOk", MY_SHADER_EFFECT_NONE);
        return;
    }
    int64_t i64Cost = 0;
    if (!getCost(i64Cost)) return;
    UIHelper::setStringTextBMFont(pLayoutSpend, "TextBMFontVas", std::to_string(i64Cost));
    // A balance equal to the price is enough. The grey look does not block the click, so clickOK
    // tests the balance again.
    const bool bEnough = MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_VAS) >= i64Cost;
    UIHelper::setColor(pLayoutSpend, "TextBMFontVas", bEnough ? kColorSame : kColorWorse);
    UIHelper::setImageViewShaderEffect(pLayoutSpend, "ImageViewOk", bEnough ? MY_SHADER_EFFECT_NONE : MY_SHADER_EFFECT_BLACK_AND_WHITE);
}

// Fills the column of present values. The node names, with the spelling "Breakthough", must match
// the layout and the names in kRows.
void LayerPokerDistractAbility::drawPresent(Node* pLayout, const Poker& poker) {
    UIHelper::setStringText(pLayout, "TextOldScore", MoneyMgr::getDivisionForamt(poker.getScore()));
    UIHelper::setStringText(pLayout, "TextOldLev", std::to_string(poker.GetMemoryDataAttr(POKER_ATTR_level)));
    UIHelper::setStringText(pLayout, "TextOldStrengthen",
                            format2("%lld/%lld", poker.GetMemoryDataAttr(POKER_ATTR_strengthen), kStrengthenMax));
    UIHelper::setStringText(pLayout, "TextOldUpStar",
                            format2("%lld/%lld", poker.GetMemoryDataAttr(POKER_ATTR_star), poker.getTypeData(POKER_TYPE_DATA_max_star)));
    UIHelper::setStringText(pLayout, "TextOldEquip", weaponText(poker.GetMemoryDataAttr(POKER_ATTR_weapon)));
    UIHelper::setStringText(pLayout, "TextOldBreakthough", std::to_string(poker.GetMemoryDataAttr(POKER_ATTR_breakthrough)) + "%");
}

// The comparison is with the receiver's own present values, so colours and arrows tell whether
// this very card gains or loses.
void LayerPokerDistractAbility::drawPreview(Node* pLayout, const Poker& receiver, const GROWTH_PREVIEW& preview) {
    drawPreviewRow(pLayout, "Score", MoneyMgr::getDivisionForamt(preview.i64Score), receiver.getScore(), preview.i64Score);
    drawPreviewRow(pLayout, "Lev", std::to_string(preview.nLevel), receiver.GetMemoryDataAttr(POKER_ATTR_level), preview.nLevel);
    drawPreviewRow(pLayout, "Strengthen", format2("%lld/%lld", preview.nStrengthen, kStrengthenMax),
                   receiver.GetMemoryDataAttr(POKER_ATTR_strengthen), preview.nStrengthen);
    drawPreviewRow(pLayout, "UpStar", format2("%lld/%lld", preview.nStar, receiver.getTypeData(POKER_TYPE_DATA_max_star)),
                   receiver.GetMemoryDataAttr(POKER_ATTR_star), preview.nStar);
    drawPreviewRow(pLayout, "Equip", weaponText(preview.i64Weapon), receiver.GetMemoryDataAttr(POKER_ATTR_weapon),
                   preview.i64Weapon);
    drawPreviewRow(pLayout, "Breakthough", std::to_string(preview.nBreakthrough) + "%",
                   receiver.GetMemoryDataAttr(POKER_ATTR_breakthrough), preview.nBreakthrough);
}

// Stands in for the preview while the other card is missing. The neutral colour wipes out the
// better or worse colour of an earlier pair.
void LayerPokerDistractAbility::drawUnknown(Node* pLayout) {
    for (const char* pszRow : kRows) {
        const std::string strName = std::string("TextNew") + pszRow;
        UIHelper::setStringText(pLayout, strName, "???");
        UIHelper::setTextColor(pLayout, strName, Color4B(kColorSame, 255));
    }
}

void LayerPokerDistractAbility::refreshPokerData(int64_t idPoker) {
    CHECK(idPoker);
    // A card outside the current pair has nothing on show, so the call ends before any drawing.
    if (idPoker != m_idPokerSrc && idPoker != m_idPokerTarget) return;
    // A side offers its chooser slot while it has no card, and these two lines bring the slot back
    // after an id was reset.
    UIHelper::setVisable(m_pCsbWidget, "LayoutChooseSrc", m_idPokerSrc == 0);
    UIHelper::setVisable(m_pCsbWidget, "LayoutChooseTarget", m_idPokerTarget == 0);
    Node* pLayoutSrc = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSrc");
    Node* pLayoutTarget = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutTarget");
    CHECK(pLayoutSrc && pLayoutTarget);
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    Poker* pSrcPokerData = nullptr;
    Poker* pTargetPokerData = nullptr;
    if (m_idPokerSrc) {
        pSrcPokerData = pPokerMgr->getPoker(m_idPokerSrc);
        CHECK(pSrcPokerData);
        drawPresent(pLayoutSrc, *pSrcPokerData);
    }
    if (m_idPokerTarget) {
        pTargetPokerData = pPokerMgr->getPoker(m_idPokerTarget);
        CHECK(pTargetPokerData);
        drawPresent(pLayoutTarget, *pTargetPokerData);
    }
    // The transfer is previewed in both directions: the target with the source's growth, and the
    // source with the target's.
    if (pSrcPokerData && pTargetPokerData) {
        drawPreview(pLayoutTarget, *pTargetPokerData, calcPreview(*pSrcPokerData, *pTargetPokerData));
        drawPreview(pLayoutSrc, *pSrcPokerData, calcPreview(*pTargetPokerData, *pSrcPokerData));
    } else {
        // Exactly one card is present here, since the id passed in is not 0 and matched one of the
        // slots.
        drawUnknown(pSrcPokerData ? pLayoutSrc : pLayoutTarget);
    }
}

// Switches the preview texts and arrows of both sides together, while the present values stay
// visible.
void LayerPokerDistractAbility::showResult(bool bShow) {
    for (const char* pszLayout : {"LayoutSrc", "LayoutTarget"}) {
        Node* pLayout = UIHelper::seekNodeByName(m_pCsbWidget, pszLayout);
        if (!pLayout) continue;
        for (const char* pszRow : kRows) {
            UIHelper::setVisable(pLayout, std::string("TextNew") + pszRow, bShow);
            UIHelper::setVisable(pLayout, std::string("ImageViewArrow") + pszRow, bShow);
        }
    }
}

void LayerPokerDistractAbility::clickOK(Ref*) {
    if (m_idPokerSrc == 0 || m_idPokerTarget == 0) return;
    // Asks for the activity afresh instead of using m_bActivityFree, which may lag behind until
    // update next looks.
    if (!ActivitiesMgr::getInstance()->isActivityRunning(kActivityFreeTransfer)) {
        int64_t i64Cost = 0;
        if (!getCost(i64Cost)) return;
        if (!MoneyMgr::getInstance()->isEnough(USER_MONEY_TYPE_VAS, i64Cost, true)) return;
    }
    // Hiding the spend row takes its button away, so the same pair cannot be sent twice before
    // clickConfirm resets the view.
    UIHelper::setVisable(m_pCsbWidget, "LayoutSpend", false);
    UIHelper::setVisable(m_pCsbWidget, "ImageViewConfirm", true);
    showResult(false);
    CMsgGamePokerOpt msg;
    // The order matters: the source id goes first and the target id second.
    CHECK(msg.CreatePokerOpt(MSG_POKER_OPT_ACTION_distract, m_idPokerSrc, m_idPokerTarget));
    if (!NetworkServe::getInstance()->sendMsg(msg)) GAME_CHECK_LINE("CHECK", "sendMsg(msg)");
}

void LayerPokerDistractAbility::clickConfirm(Ref*) {
    // The ids are cleared first, because refreshButton at the end reads them to decide what the
    // spend row shows.
    m_idPokerSrc = 0;
    m_idPokerTarget = 0;
    for (const char* pszName : {"LayoutSrc", "LayoutTarget", "ImageViewConfirm"}) UIHelper::setVisable(m_pCsbWidget, pszName, false);
    for (const char* pszName : {"LayoutSpend", "LayoutChooseSrc", "LayoutChooseTarget"})
        UIHelper::setVisable(m_pCsbWidget, pszName, true);
    // Undoes the hiding done by clickOK, or the next pair would appear without its preview rows.
    showResult(true);
    // The spend row goes back to 0 with a grey confirm button.
    refreshButton();
}

void LayerPokerDistractAbility::update(float) {
    // A hidden pop-up checks at most once in 3000 ms: after a check at 10000, calls before 13000
    // return at once.
    if (!isVisible()) {
        const int64_t i64NowMs = GetUtcMillisecond();
        if (i64NowMs < m_i64LastHiddenCheckMs + 3000) return;
        m_i64LastHiddenCheckMs = i64NowMs;
    }
    const unsigned unNow = TimeGet(1);
    // Frames in which TimeGet(1) gives the same value as before stop here, so the activity is not
    // queried on each frame.
    if (unNow == m_unLastCheckSecond) return;
    m_unLastCheckSecond = unNow;
    // refreshButton stores the new state, so a start or end of the activity leads to one redraw
    // and the two then agree again.
    if (ActivitiesMgr::getInstance()->isActivityRunning(kActivityFreeTransfer) != m_bActivityFree) refreshButton();
}
