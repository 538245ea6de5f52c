/*
 * Builds one row from a cloned template, puts a card tile on it and wires its buttons. The row
 * keeps only the card's id and its own status, and looks the card up again for each draw or click.
 * A click or held press ends in a request to the server or a pop-up on the main scene, and the
 * card is not changed here. New values therefore appear only when reloadPokerShowData runs again.
 * That method draws the shared parts first, then lets the status choose between the strengthen
 * panel and the level-up or star-up panel.
 */
#include "SceneMain/Poker/WidgetPokerLevUp.h"

#include <cstdio>
#include <string>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Poker/MsgGamePokerOpt.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Strengthen/LayerPokerStrengthen.h"
#include "SceneMain/Strengthen/LayerPokerUpStar.h"
#include "Spine/ShaderEffect.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kMoneyExp = 502;
constexpr int kMoneyStatue = 116;
constexpr int kMoneyMaterialFirst = 101;
constexpr int kMoneyMaterialLast = 118;
// Turns a material's money type into its column in the strengthen data: 101 - 98 = 3 for the first
// material and 118 - 98 = 20 for the last. The two numberings must stay in step for the loop in
// drawStrengthen.
constexpr int kMaterialColumnOffset = 98;
constexpr int kGuideOpenUpStar = 23;
constexpr int kGuideOpenStrengthen = 24;
constexpr int kConfigMaxGrowFruit = 41;
constexpr int kDefaultMaxGrowFruit = 20;
// The two caps shape only the level text of the row. Whether a card may really be strengthened is
// asked of the card itself.
constexpr int kStrengthenCapLeader = 10;
constexpr int kStrengthenCap = 50;
constexpr int64_t kBreakthroughMax = 35;
constexpr int kStars = 5;
const Color4B kColorShort(255, 0, 0, 255);
const Color4B kColorEnough(218, 203, 168, 255);

// The pattern must hold exactly one %lld, since the value is passed as a long long. The result is
// cut at 63 characters, enough for the short labels built here.
std::string format(const char* pszFormat, long long a) {
    char szText[64];
    std::snprintf(szText, sizeof(szText), pszFormat, a);
    return szText;
}
std::string format(const char* pszFormat, long long a, long long b) {
    char szText[64];
    std::snprintf(szText, sizeof(szText), pszFormat, a, b);
    return szText;
}

// Gives null both when the node is missing and when it is not an image, so callers test the result
// once.
ui::ImageView* findImage(Node* pRoot, const std::string& strName) {
    return dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pRoot, strName));
}

// An amount in short form, red while less than it is held.
void setAmount(Node* pRoot, const std::string& strParent, const std::string& strName, int64_t i64Amount,
               int nMoneyType) {
    // The text is searched inside its own panel, not the whole row, because names such as
    // "TextBMFontScore" occur in several panels.
    Node* pParent = UIHelper::seekNodeByName(pRoot, strParent);
    if (!pParent) return;
    Node* pText = UIHelper::seekNodeByName(pParent, strName);
    if (!pText) return;
    UIHelper::setStringTextBMFont(pParent, strName, MoneyMgr::getBigForamt(i64Amount));
    // Holding exactly the amount counts as enough: with a cost of 100, a balance of 99 turns the
    // text red and 100 does not.
    const bool bShort = MoneyMgr::getInstance()->getMoney(nMoneyType) < i64Amount;
    const Color4B& color = bShort ? kColorShort : kColorEnough;
    pText->setColor(Color3B(color.r, color.g, color.b));
}

// The layer is checked before it is attached, so a pop-up whose creation gave null never reaches
// addChild.
void addToMainScene(Node* pLayer) {
    SceneMain* pScene = SceneMain::getRegistered();
    CHECK(pScene);
    Node* layer = pLayer;
    CHECK(layer);
    pScene->addChild(layer);
}
}  // namespace

WidgetPokerLevUp* WidgetPokerLevUp::createWithPokerID(Node* pCsbNode, int64_t idPoker, POKER_UPLEV_STATUS eStatus) {
    return CreateAutoreleased<WidgetPokerLevUp>(pCsbNode, idPoker, eStatus);
}

bool WidgetPokerLevUp::init(Node* pCsbNode, int64_t idPoker, POKER_UPLEV_STATUS eStatus) {
    CHECKF(pCsbNode && idPoker);
    CHECKF(Widget::init());
    // Only the "Layout" child is copied, and its children are cloned, so the same template node
    // can serve further rows.
    auto* csbLayout = dynamic_cast<ui::Widget*>(pCsbNode->getChildByName("Layout"));
    CHECKF(csbLayout);
    copyProperties(csbLayout);
    copyClonedWidgetChildren(csbLayout);
    setName("WidgetPokerLevUp");
    setCascadeOpacityEnabled(true);
    // Both fields must be set before the redraw at the end of init, which reads the card by this
    // id and picks the panel by this status.
    m_idPoker = idPoker;
    m_eStatus = eStatus;

    // The tile becomes a sibling of "LayoutPoker" and takes over its position. getWidgetPoker
    // later searches the children of that same parent, so attaching the tile elsewhere would make
    // each redraw fail.
    WidgetPoker* pWidgetPoker = WidgetPoker::createWithPokerID(idPoker, POKER_SORT_TYPE_score, 1);
    CHECKF(pWidgetPoker);
    Node* pBaseNode = UIHelper::seekNodeByName(this, "LayoutPoker");
    CHECKF(pBaseNode);
    pWidgetPoker->setPosition(pBaseNode->getPosition());
    pBaseNode->getParent()->addChild(pWidgetPoker);

    ui::ImageView* pBtnLevUp = findImage(this, "ImageViewBtnLevUp");
    CHECKF(pBtnLevUp);
    CHECKF(UIHelper::setImageViewButtonListen(this, "ImageViewBtnLevUp", [this](Ref* p) { clickUpLev(p); }, true,
                                              PRESS_EFFECT_SHRINK));
    // Holding the button repeats the level-up every kLongPressRepeatMs, about ten requests a
    // second at 100, through a handler that stays silent on a shortage.
    WidgetPress::setLongPressed(
        pBtnLevUp, [this](ui::Widget* p, int nMs) { longPressedUpLev(p, nMs); }, nullptr, kLongPressRepeatMs);
    CHECKF(UIHelper::setImageViewButtonListen(this, "ImageViewBtnUpStar", [this](Ref* p) { clickUpStar(p); }, true,
                                              PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(this, "ImageViewBtnStrengthen",
                                              [this](Ref* p) { clickStrengthen(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setWidgetClickEventListener(this, "LayoutBreakthough", [this](Ref* p) { clickBreakthough(p); }));
    CHECKF(UIHelper::setWidgetClickEventListener(this, "LayoutGrow", [this](Ref* p) { clickGrow(p); }));
    // Comes last because it needs the copied nodes, the tile and the id. A card missing from the
    // manager makes the whole creation fail here.
    CHECKF(this->reloadPokerShowData());
    return true;
}

// The card is fetched on each call instead of being stored, so the row never keeps a pointer to a
// card that has since been deleted.
Poker* WidgetPokerLevUp::getPoker() const {
    CHECKF(m_idPoker);
    return PokerMgr::getInstance()->getPoker(m_idPoker);
}

// Finds the tile by its type among the siblings of "LayoutPoker" and returns the first match. It
// relies on init having refused a template without that node. The const_cast is there because the
// search takes a non-const node.
WidgetPoker* WidgetPokerLevUp::getWidgetPoker() const {
    for (Node* pChild : UIHelper::seekNodeByName(const_cast<WidgetPokerLevUp*>(this), "LayoutPoker")->getParent()->getChildren())
        if (auto* pWidget = dynamic_cast<WidgetPoker*>(pChild)) return pWidget;
    return nullptr;
}

// An unchanged status returns without drawing, so after a change of the card itself call
// reloadPokerShowData, not this method.
void WidgetPokerLevUp::setStatus(POKER_UPLEV_STATUS eStatus) {
    if (eStatus == m_eStatus) return;
    m_eStatus = eStatus;
    reloadPokerShowData();
}

// --- growth buttons -----------------------------------------------------------------------------

void sendPokerUpLev(int64_t idPoker, bool bHint) {
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(idPoker);
    CHECK(pPokerData);
    if (!pPokerData->isCanUpLev(false)) return;
    const int64_t i64Exp = pPokerData->getUpLevExp();
    // A click may show the shortage text, but a held button would raise it at every repeat. The
    // silent branch makes the same comparison with the plain balance.
    if (bHint) {
        if (!MoneyMgr::getInstance()->isEnough(kMoneyExp, i64Exp, true)) return;
    } else if (MoneyMgr::getInstance()->getMoney(kMoneyExp) < i64Exp) {
        return;
    }
    CMsgGamePokerOpt msg;
    CHECK(msg.CreatePokerOpt(MSG_POKER_OPT_ACTION_uplev, idPoker, 0));
    NetworkServe::getInstance()->sendMsg(msg);
}

void openPokerUpStar(int64_t idPoker) {
    // The feature gate comes before the layer is created, so a closed feature builds no pop-up.
    if (!GuideOpenMgr::getInstance()->isOpen(kGuideOpenUpStar, true)) return;
    addToMainScene(LayerPokerUpStar::createWithPoker(idPoker, POKER_UP_STAR_TAB_up_star));
}

void openPokerStrengthen(int64_t idPoker) {
    if (!GuideOpenMgr::getInstance()->isOpen(kGuideOpenStrengthen, true)) return;
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(idPoker);
    CHECK(pPokerData);
    // Strengthening wins when both steps are possible, and it is also the tab shown when neither
    // is.
    POKER_STRENGTHEN_TAB eTab = POKER_STRENGTHEN_TAB_strengthen;
    if (!pPokerData->isCanUpStrengthen(false) && pPokerData->isCanMakeWeapon(false))
        eTab = POKER_STRENGTHEN_TAB_make_weapon;
    addToMainScene(LayerPokerStrengthen::createWithPoker(idPoker, eTab));
}

void WidgetPokerLevUp::clickUpLev(Ref*) { sendPokerUpLev(m_idPoker, true); }

// Each repeat is judged on what is known now: nothing is deducted here, the server's record does it.
void WidgetPokerLevUp::longPressedUpLev(ui::Widget*, int) { sendPokerUpLev(m_idPoker, false); }

void WidgetPokerLevUp::clickUpStar(Ref*) { openPokerUpStar(m_idPoker); }

void WidgetPokerLevUp::clickStrengthen(Ref*) { openPokerStrengthen(m_idPoker); }

void WidgetPokerLevUp::clickBreakthough(Ref*) {
    Poker* pPokerData = getPoker();
    CHECK(pPokerData);
    // The panel stays clickable when nothing can be done, so the click is dropped here unless the
    // card can break through or change its breakthrough.
    if (!pPokerData->isCanBreakthough(false) && !pPokerData->isCanChangeBreakthough(false)) return;
    addToMainScene(LayerPokerUpStar::createWithPoker(m_idPoker, POKER_UP_STAR_TAB_breakthrough));
}

// Needs no star check of its own, because reloadPokerShowData shows "LayoutGrow" only from five
// stars on.
void WidgetPokerLevUp::clickGrow(Ref*) {
    addToMainScene(LayerPokerUpStar::createWithPoker(m_idPoker, POKER_UP_STAR_TAB_grow_fruit));
}

// --- drawing ------------------------------------------------------------------------------------

bool WidgetPokerLevUp::reloadPokerShowData() {
    CHECKF(m_idPoker);
    WidgetPoker* pWidgetPoker = getWidgetPoker();
    CHECKF(pWidgetPoker);
    const Poker* pPokerData = getPoker();
    CHECKF(pPokerData);
    pWidgetPoker->loadByPokerID(m_idPoker);

    // A boss card carries the player's own name, so its type name is not used.
    const std::string strName =
        pPokerData->isBossPoker()
            ? LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName)
            : pPokerData->getTypeStr(POKER_TYPE_DATA_name);
    UIHelper::setStringText(this, "LayoutBaseInfo", "TextName", strName);
    UIHelper::setDataTextBMFont(this, "LayoutBaseInfo", "TextBMFontLev", pPokerData->GetMemoryDataAttr(POKER_ATTR_level));

    drawStars(pPokerData);

    const int64_t i64Star = pPokerData->GetMemoryDataAttr(POKER_ATTR_star);
    // Grow fruit begins at five stars: a star value of 4 hides the panel and 5 shows it. The upper
    // bound comes from the config table, with 20 as the fallback.
    const bool bGrow = i64Star > 4;
    UIHelper::setVisable(this, "LayoutGrow", bGrow);
    if (bGrow) {
        const int nMax = ConstTableMgr::getInstance()->GetConfigData(kConfigMaxGrowFruit, kDefaultMaxGrowFruit);
        UIHelper::setStringTextBMFont(
            this, "LayoutGrow", "TextBMFontAttrValue",
            format("%lld/%lld", static_cast<long long>(pPokerData->GetMemoryDataAttr(POKER_ATTR_growFruit)),
                   static_cast<long long>(nMax)));
    }
    if (m_eStatus == POKER_UPLEV_STATUS_strengthen)
        drawStrengthen(pPokerData);
    else
        drawLevUp(pPokerData);
    return true;
}

void WidgetPokerLevUp::drawStars(const Poker* pPokerData) {
    const int64_t i64Star = pPokerData->GetMemoryDataAttr(POKER_ATTR_star);
    const int64_t i64MaxStar = pPokerData->getTypeData(POKER_TYPE_DATA_max_star);
    // Stars give way to the breakthrough panel only for a non-boss card that has reached a maximum
    // of at least five. A card at 3 of 5 or at 4 of 4 still shows stars, while one at 5 of 5 shows
    // breakthrough.
    if (i64Star < i64MaxStar || i64MaxStar <= 4 || pPokerData->isBossPoker()) {
        UIHelper::setVisable(this, "LayoutStar", true);
        UIHelper::setVisable(this, "LayoutBreakthough", false);
        for (int i = 1; i <= kStars; ++i) {
            ui::ImageView* pStar = findImage(this, "ImageViewStar" + std::to_string(i));
            if (!pStar) continue;
            // Stars above the card's maximum are hidden and those not yet reached are dark. With 3
            // stars of 4, images 1 to 3 are lit, 4 is dark and 5 is hidden.
            pStar->setVisible(i <= i64MaxStar);
            pStar->loadTexture(i <= i64Star ? "res/Common/StarLight.png" : "res/Common/StarNight.png",
                               ui::TextureResType::PLIST);
        }
        return;
    }
    UIHelper::setVisable(this, "LayoutStar", false);
    UIHelper::setVisable(this, "LayoutBreakthough", true);
    Node* pLayout = UIHelper::seekNodeByName(this, "LayoutBreakthough");
    const int64_t i64Break = pPokerData->GetMemoryDataAttr(POKER_ATTR_breakthrough);
    // The bar is scaled to 35, so a breakthrough of 7 fills 20 percent of it, while the label
    // below prints the raw value as "7%".
    if (auto* pBar = dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(pLayout, "LoadingBarProcess")))
        pBar->setPercent(static_cast<float>(i64Break) * 100.0f / static_cast<float>(kBreakthroughMax));
    const int64_t i64AttrType = pPokerData->GetMemoryDataAttr(POKER_ATTR_randomAttrType);
    ui::ImageView* pAttr = findImage(pLayout, "ImageViewAttr");
    // The type is part of the picture's file name, so only 1 to 5 may reach the path.
    if (i64AttrType >= 1 && i64AttrType <= 5) {
        if (pAttr) pAttr->loadTexture(format("res/AttrIcon/%lld.png", i64AttrType), ui::TextureResType::PLIST);
        UIHelper::setStringTextBMFont(pLayout, "TextBMFontAttrValue",
                                      format("+%lld", pPokerData->GetMemoryDataAttr(POKER_ATTR_randomAttrData)));
    }
    // For whole numbers this means 35 or more: 34 still prints "34%" over a grey icon, while 35
    // prints "MAX" and gives the icon its colour.
    const bool bMax = i64Break > kBreakthroughMax - 1;
    UIHelper::setStringTextBMFont(pLayout, "TextBMFontAttrProcess", bMax ? "MAX" : format("%lld%%", i64Break));
    if (pAttr) pAttr->setColorEffect(bMax ? MY_SHADER_EFFECT_NONE : MY_SHADER_EFFECT_BLACK_AND_WHITE);
}

void WidgetPokerLevUp::drawStrengthen(const Poker* pPokerData) {
    UIHelper::setVisable(this, "LayoutResultLevUp", false);
    UIHelper::setVisable(this, "LayoutResultUpStar", false);
    UIHelper::setVisable(this, "LayoutResultStrengthen", true);
    const int64_t i64Strengthen = pPokerData->GetMemoryDataAttr(POKER_ATTR_strengthen);
    const int nCap = pPokerData->isBossPoker() ? kStrengthenCapLeader : kStrengthenCap;
    // The level reads "49/50" just below the cap and "MAX" from the cap on. For a boss card the
    // change comes at 10.
    UIHelper::setStringTextBMFont(this, "LayoutResultStrengthen", "TextBMFontLev",
                                  i64Strengthen < nCap ? format("%lld/%lld", i64Strengthen, nCap) : "MAX");
    // The effect is stored in hundredths of a percent and the division drops the rest, so 1250
    // shows as "+12%".
    UIHelper::setStringTextBMFont(
        this, "LayoutResultStrengthen", "TextBMFontScore",
        format("+%lld%%", pPokerData->getStrengthenTypeData(POKER_STRENGTHEN_TYPE_DATA_effect) / 100));

    ui::ImageView* pBtn = findImage(this, "ImageViewBtnStrengthen");
    if (!pBtn) return;
    ui::ImageView* pText = findImage(pBtn, "ImageViewText");
    // Grey is the default and stays when neither step is possible. The branches below lift it.
    bool bGrey = true;
    const char* pszText = "res/TextBtn/Strengthen.png";
    const char* pszBg = "res/NewUiFrame/btn2.png";
    if (pPokerData->isCanUpStrengthen(false)) {
        bGrey = false;
        MoneyMgr* pMoney = MoneyMgr::getInstance();
        for (int nType = kMoneyMaterialFirst; nType <= kMoneyMaterialLast; ++nType) {
            const int64_t i64Need = pPokerData->getStrengthenTypeData(
                static_cast<POKER_STRENGTHEN_TYPE_DATA>(nType - kMaterialColumnOffset));
            // One short material is enough to grey the button again, and later materials that
            // suffice do not undo it.
            if (pMoney->getMoney(nType) < i64Need) bGrey = true;
        }
    } else if (pPokerData->isCanMakeWeapon(false)) {
        bGrey = false;
        pszText = "res/TextBtn/Equip.png";
        pszBg = "res/NewUiFrame/btn1.png";
    }
    // Picture, background and effect are set on every draw, so nothing remains of the state shown
    // before.
    if (pText) pText->loadTexture(pszText, ui::TextureResType::PLIST);
    pBtn->loadTexture(pszBg, ui::TextureResType::PLIST);
    pBtn->setColorEffect(bGrey ? MY_SHADER_EFFECT_BLACK_AND_WHITE : MY_SHADER_EFFECT_NONE);
}

void WidgetPokerLevUp::drawLevUp(const Poker* pPokerData) {
    UIHelper::setVisable(this, "LayoutResultStrengthen", false);
    const int64_t i64Score = pPokerData->getScore();
    // A possible star-up takes precedence: the row then offers it instead of the level-up, and the
    // level-up button is left untouched.
    if (pPokerData->isCanUpStar(false)) {
        UIHelper::setVisable(this, "LayoutResultUpStar", true);
        UIHelper::setVisable(this, "LayoutResultLevUp", false);
        setAmount(this, "LayoutResultUpStar", "TextBMFontMoney", pPokerData->getUpStarMoney(),
                  USER_MONEY_TYPE_AUTO_MONEY);
        setAmount(this, "LayoutResultUpStar", "TextBMFontStatue", pPokerData->getUpStarStatue(), kMoneyStatue);
        // The gain is the difference of two full scores: 1260 after the step and 1200 now gives
        // "+60".
        UIHelper::setStringTextBMFont(this, "LayoutResultUpStar", "TextBMFontScore",
                                      format("+%lld", pPokerData->getNextStarScore() - i64Score));
        return;
    }
    UIHelper::setVisable(this, "LayoutResultUpStar", false);
    UIHelper::setVisable(this, "LayoutResultLevUp", true);
    const bool bCanLev = pPokerData->isCanUpLev(false);
    const int64_t i64Exp = pPokerData->getUpLevExp();
    ui::ImageView* pBtn = findImage(this, "ImageViewBtnLevUp");
    // An effect with a higher enum value than black and white is left in place, so the redraw
    // replaces only the plain and grey states.
    if (pBtn && pBtn->getColorEffect() <= MY_SHADER_EFFECT_BLACK_AND_WHITE) {
        // Grey is only a look. The button still takes clicks, which is why sendPokerUpLev repeats
        // both conditions before it sends.
        const bool bGrey = !bCanLev || MoneyMgr::getInstance()->getMoney(kMoneyExp) < i64Exp;
        pBtn->setColorEffect(bGrey ? MY_SHADER_EFFECT_BLACK_AND_WHITE : MY_SHADER_EFFECT_NONE);
    }
    if (bCanLev) {
        setAmount(this, "LayoutResultLevUp", "TextBMFontExp", i64Exp, kMoneyExp);
        UIHelper::setStringTextBMFont(this, "LayoutResultLevUp", "TextBMFontScore",
                                      format("+%lld", pPokerData->getNextLevelScore() - i64Score));
    } else {
        // Without a further level there is neither a cost nor a gain to compute, so fixed texts
        // take their place.
        UIHelper::setStringTextBMFont(this, "LayoutResultLevUp", "TextBMFontExp", "MAX");
        UIHelper::setStringTextBMFont(this, "LayoutResultLevUp", "TextBMFontScore", "---");
    }
}
