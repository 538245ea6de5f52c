/*
 * Runs the pop-up in which one card gains stars, breakthroughs and grow fruits, with five layouts
 * behind three tab buttons. Click handlers check the card and the player's money, then use send(),
 * which keeps one request out at a time until requestAnswered() frees it and redraws. changeTab()
 * stores the tab and calls updateUI(), which may move on to another tab before it picks the
 * drawing method. The star request goes out only after three chained effects have played with
 * touch locked. A changed attribute arrives through setTempAttr() and shows at the next redraw.
 */
#include "SceneMain/Strengthen/LayerPokerUpStar.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/LoadingBarTo.h"
#include "Global/NodeHelper.h"
#include "Global/TextDataTo.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/ShopMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Poker/MsgGamePokerOpt.h"
#include "Root.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "SceneMain/Strengthen/GrowthPopup.h"
#include "SceneMain/Tip/NodeTipAttr.h"
#include "SceneMain/Tip/TipLayout.h"
#include "SceneMain/WidgetGoods.h"
#include "Spine/SpineBase.h"
#include "Spine/SpineModel.h"
#include "actions/Actions.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kMoneyStatue = 116;
constexpr int kMoneyChips = 119;
constexpr int kMoneyGrowFruit = 152;
// Config keys and the values passed along with them as defaults. Drawing and click code read the
// same pair, so the limit or price shown is the one checked.
constexpr int kConfigChangeGold = 44;
constexpr int kDefaultChangeGold = 10000000;
constexpr int kConfigMaxGrowFruit = 41;
constexpr int kDefaultMaxGrowFruit = 20;
constexpr int kTextNeedBook = 226;
// Breakthrough count at which a card is full. The tests below are written as > kBreakMax - 1,
// which for whole numbers means 35 or more.
constexpr int64_t kBreakMax = 35;
// Star images per row in the layouts. A card's own maximum may be lower, and the images above it
// are then hidden.
constexpr int kStars = 5;
constexpr unsigned kEffectFirst = 16;
constexpr unsigned kEffectSecond = 17;
constexpr unsigned kEffectThird = 18;
const Vec2 kEffectPos(540, 960);
const Vec2 kEffectSecondPos(540, 768);
const Color3B kColorBook(85, 245, 13);
const Color3B kColorPlain(220, 202, 168);

struct TabLook {
    const char* pszLayout;
    const char* pszButton;
};
// Indexed by the tab value, so the rows must stay in the order of POKER_UP_STAR_TAB. A normal tab
// and its completed form share one button, which is why five rows name three buttons.
const TabLook kTabs[] = {{"LayoutUpStar", "LayoutUpStarBtn"},
                         {"LayoutUpStarCompleted", "LayoutUpStarBtn"},
                         {"LayoutBreakthough", "LayoutBreakthoughBtn"},
                         {"LayoutBreakthoughCompleted", "LayoutBreakthoughBtn"},
                         {"LayoutGrowFruit", "LayoutGrowFruitBtn"}};
const char* const kTabButtons[] = {"LayoutUpStarBtn", "LayoutBreakthoughBtn", "LayoutGrowFruitBtn"};

// Compares without any prompt, for lighting buttons while drawing. The click handlers use
// MoneyMgr::isEnough instead.
bool held(int nType, int64_t i64Need) { return MoneyMgr::getInstance()->getMoney(nType) >= i64Need; }

// The first fruit of a card whose type has a grow_book value above 0 is paid with a book of that
// card. Once growFruit is 1 or more, or when grow_book is 0, the price is the grow fruit currency.
bool firstFruitNeedsBook(const Poker* pPoker) {
    return pPoker->GetMemoryDataAttr(POKER_ATTR_growFruit) == 0 && pPoker->getTypeData(POKER_TYPE_DATA_grow_book) > 0;
}

// An effect model playing once; its end runs `fnEnd` on the next tick under `pszKey`.
void playEffect(Node* pHolder, Node* pOwner, unsigned idSpine, SPINE_ANIMATION eAnimation, const Vec2& pos,
                const char* pszKey, const std::function<void()>& fnEnd) {
    // The step is put off by a tick because the last one removes the node holding the model, which
    // must not happen inside that model's own listener. The timer sits on pOwner, not on the
    // holder. pszKey is captured as a bare pointer, so it has to outlive the effect; the callers
    // pass string literals.
    auto next = [pOwner, pszKey, fnEnd]() { pOwner->scheduleOnce([fnEnd](float) { fnEnd(); }, 0, pszKey); };
    SpineModel* pModel = SpineModel::createWithSpineType(idSpine);
    if (!pModel || !pModel->getSpineBase()) {
        // Nothing to watch: the chain goes on.
        next();
        return;
    }
    pModel->setPosition(pos);
    pModel->doAnimation(eAnimation, false, nullptr);
    pModel->getSpineBase()->setCompleteListener([next](int) { next(); });
    pHolder->addChild(pModel);
}
}  // namespace

// Shared by all instances; 0 means not measured yet. updateTabGrowFruit() fills it at its first
// draw.
float LayerPokerUpStar::s_fGrowListWidth = 0;

LayerPokerUpStar* LayerPokerUpStar::createWithPoker(int64_t idPoker, POKER_UP_STAR_TAB eTab) {
    LayerPokerUpStar* pLayer = new (std::nothrow) LayerPokerUpStar();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithPoker(idPoker, eTab));
}

// The single way out for requests. It returns false and sends nothing while an answer is awaited.
// m_bPending is set only after the message was built and handed over, so a message that can't be
// built leaves the pop-up free to try again.
bool LayerPokerUpStar::send(int eAction, int64_t i64Data) {
    if (m_bPending) return false;
    CMsgGamePokerOpt msg;
    CHECKF(msg.CreatePokerOpt(static_cast<MSG_POKER_OPT_ACTION>(eAction), m_idPoker, i64Data));
    NetworkServe::getInstance()->sendMsg(msg);
    m_bPending = true;
    return true;
}

// Has to follow each request that went out, refused ones too, because send() blocks until
// m_bPending is cleared here.
void LayerPokerUpStar::requestAnswered() {
    m_bPending = false;
    updateUI();
}

// Looked up by id at each use instead of keeping a pointer. The result can be null, so callers
// check it first.
Poker* LayerPokerUpStar::getPoker() const { return PokerMgr::getInstance()->getPoker(m_idPoker); }

// Chips for changing the attribute: eight tenths of the resolve price, with the fraction cut off.
// A price of 99 gives 79.2 and so 79. The tab and clickBtnChange() both call this, which keeps the
// shown and the checked price equal. The sum is done in float, so prices above 16777216 may lose
// their last digits.
int64_t LayerPokerUpStar::getChangeChips(const Poker* pPoker) {
    if (!pPoker) return 0;
    const float fChips = static_cast<float>(pPoker->getTypeData(POKER_TYPE_DATA_resolve_price)) * 0.8f;
    return static_cast<int64_t>(fChips);
}

// Wires the layout once and then opens the wanted tab. The id is stored before anything else
// because drawing looks the card up through it, and initPopupLayout() comes before the lookups
// that start at m_pCsbWidget. A missing part makes the whole creation fail.
bool LayerPokerUpStar::initWithPoker(int64_t idPoker, POKER_UP_STAR_TAB eTab) {
    CHECKF(idPoker);
    CHECKF(PokerMgr::getInstance()->getPoker(idPoker));
    m_idPoker = idPoker;
    m_eTab = eTab;
    m_nTempAttr = 0;
    CHECKF(initPopupLayout("LayerPokerUpStar", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutUpStarBtn", "ImageViewText",
                                              [this](Ref*) { cilckTabUpStar(); }, true, PRESS_EFFECT_NONE));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutBreakthoughBtn", "ImageViewText",
                                              [this](Ref*) { cilckTabBreakthough(); }, true, PRESS_EFFECT_NONE));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutGrowFruitBtn", "ImageViewText",
                                              [this](Ref*) { cilckTabGrowFruit(); }, true, PRESS_EFFECT_NONE));

    // The completed breakthrough layout gets no tile, as it shows the old and the new attribute
    // instead.
    const std::pair<const char*, POKER_SORT_TYPE> kTiles[] = {{"LayoutUpStar", POKER_SORT_TYPE_upstar},
                                                              {"LayoutUpStarCompleted", POKER_SORT_TYPE_upstar},
                                                              {"LayoutBreakthough", POKER_SORT_TYPE_score},
                                                              {"LayoutGrowFruit", POKER_SORT_TYPE_score}};
    for (const auto& tile : kTiles)
        CHECKF(addTabCardTile(UIHelper::seekNodeByName(m_pCsbWidget, tile.first), idPoker, tile.second));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutUpStar", "ImageViewOK",
                                              [this](Ref*) { clickBtnUpStar(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutBreakthough", "ImageViewOK",
                                              [this](Ref*) { clickBtnBreakthough(); }, true, PRESS_EFFECT_SHRINK));
    Node* pCompleted = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutBreakthoughCompleted");
    CHECKF(pCompleted);
    CHECKF(UIHelper::setImageViewButtonListen(pCompleted, "ImageViewChange", [this](Ref*) { clickBtnChange(); }, true,
                                              PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(pCompleted, "ImageViewOK", [this](Ref*) { clickBtnChangeOK(); }, true,
                                              PRESS_EFFECT_SHRINK));
    auto relax = [this](ui::Widget* p, Touch* t) { relaxTipLayer(p, t); };
    // The flag tells whose attribute the tip explains: false for the one the card has, true for
    // the proposed one.
    const std::pair<const char*, bool> kTips[] = {
        {"LayoutBreakthough", false}, {"LayoutAttrOld", false}, {"LayoutAttrNew", true}};
    for (const auto& tip : kTips) {
        Node* pLayout = UIHelper::seekNodeByName(m_pCsbWidget, tip.first);
        CHECKF(pLayout);
        // In LayoutBreakthough the icon is searched for below its LayoutAttr node; the other two
        // entries are the attribute nodes themselves.
        Node* pAttr = tip.second || std::string(tip.first) != "LayoutBreakthough" ? pLayout
                                                                                  : UIHelper::seekNodeByName(pLayout, "LayoutAttr");
        auto* pIcon = dynamic_cast<ui::Widget*>(pAttr ? UIHelper::seekNodeByName(pAttr, "ImageViewAttrIcon") : nullptr);
        CHECKF(pIcon);
        if (tip.second)
            WidgetPress::setPressing(pIcon, [this](ui::Widget* p) { pressingEquipTempDetailTip(p); }, nullptr, relax, 0);
        else
            WidgetPress::setPressing(pIcon, [this](ui::Widget* p) { pressingEquipNowDetailTip(p); }, nullptr, relax, 0);
    }
    ui::Widget* pGrowOK = UIHelper::seekWidgetByName(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutGrowFruit"), "ImageViewOK");
    CHECKF(pGrowOK);
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutGrowFruit", "ImageViewOK",
                                              [this](Ref*) { clickBtnGrowFruit(); }, true, PRESS_EFFECT_SHRINK));
    // Holding the button repeats the tap handler. Since send() refuses while a request is out, a
    // long hold still has one fruit request at a time.
    WidgetPress::setLongPressed(pGrowOK, [this](ui::Widget* p, int nMs) { longPressedGrowFruit(p, nMs); }, nullptr, 100);

    // Goes through the tab handlers rather than straight to changeTab(), so the card's state, not
    // the caller, decides between a tab and its completed form.
    if (eTab == POKER_UP_STAR_TAB_breakthrough || eTab == POKER_UP_STAR_TAB_breakthrough_complete)
        cilckTabBreakthough();
    else if (eTab == POKER_UP_STAR_TAB_grow_fruit)
        cilckTabGrowFruit();
    else
        cilckTabUpStar();
    // Runs on a later tick, when this init has returned.
    scheduleOnce([](float) { GuideMgr::getInstance()->addGuide(kGuideUpStar); }, 0, "Guide OpenUpStar");
    return true;
}

// --- tabs ---------------------------------------------------------------------------------------

void LayerPokerUpStar::changeTab(int nTab) {
    // Keeps nTab inside kTabs, which is indexed with it below. A bad value leaves the current tab
    // as it was.
    if (nTab < POKER_UP_STAR_TAB_up_star || nTab > POKER_UP_STAR_TAB_grow_fruit) {
        LOG_MSG("LayerPokerUpStar::changeTab error Tab[%d]", nTab);
        return;
    }
    m_eTab = static_cast<POKER_UP_STAR_TAB>(nTab);
    // Compares button names, so a completed tab lights the same button as its normal form: both
    // LayoutUpStar and LayoutUpStarCompleted light LayoutUpStarBtn.
    for (const char* pszButton : kTabButtons) {
        const bool bLit = std::string(pszButton) == kTabs[nTab].pszButton;
        UIHelper::setVisable(m_pCsbWidget, pszButton, "ImageViewEnable", bLit);
        UIHelper::setVisable(m_pCsbWidget, pszButton, "ImageViewDisable", !bLit);
    }
    for (int i = 0; i <= POKER_UP_STAR_TAB_grow_fruit; ++i) UIHelper::setVisable(m_pCsbWidget, kTabs[i].pszLayout, i == nTab);
    updateUI();
}

// Compares with the maximum of the card's own type, so a card limited to 3 stars counts as
// complete at 3.
void LayerPokerUpStar::cilckTabUpStar() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    const bool bTop = pPoker->GetMemoryDataAttr(POKER_ATTR_star) >= pPoker->getTypeData(POKER_TYPE_DATA_max_star);
    changeTab(bTop ? POKER_UP_STAR_TAB_up_star_complete : POKER_UP_STAR_TAB_up_star);
}

void LayerPokerUpStar::cilckTabBreakthough() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    changeTab(pPoker->GetMemoryDataAttr(POKER_ATTR_breakthrough) > kBreakMax - 1 ? POKER_UP_STAR_TAB_breakthrough_complete
                                                                                  : POKER_UP_STAR_TAB_breakthrough);
}

void LayerPokerUpStar::cilckTabGrowFruit() { changeTab(POKER_UP_STAR_TAB_grow_fruit); }

// Redraws the current tab, after leaving one the card's state no longer fits. Each redirect calls
// changeTab(), which comes back here, so the outer call must return at once. A card with 3 of 3
// stars opened on breakthrough goes to up_star, then to up_star_complete, and is drawn there once.
void LayerPokerUpStar::updateUI() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    const int64_t i64Star = pPoker->GetMemoryDataAttr(POKER_ATTR_star);
    if (m_eTab == POKER_UP_STAR_TAB_up_star && i64Star >= pPoker->getTypeData(POKER_TYPE_DATA_max_star)) {
        changeTab(POKER_UP_STAR_TAB_up_star_complete);
        return;
    }
    // Breakthrough needs five stars and is closed to boss cards. The same condition hides its
    // button below.
    if ((m_eTab == POKER_UP_STAR_TAB_breakthrough || m_eTab == POKER_UP_STAR_TAB_breakthrough_complete) &&
        (i64Star < 5 || pPoker->isBossPoker())) {
        changeTab(POKER_UP_STAR_TAB_up_star);
        return;
    }
    UIHelper::setVisable(m_pCsbWidget, "LayoutBreakthoughBtn", !pPoker->isBossPoker() && i64Star >= 5);
    UIHelper::setVisable(m_pCsbWidget, "LayoutGrowFruitBtn", i64Star > 4);
    switch (m_eTab) {
        case POKER_UP_STAR_TAB_up_star: updateTabUpStar(); break;
        case POKER_UP_STAR_TAB_up_star_complete: updateTabUpStarCompleted(); break;
        case POKER_UP_STAR_TAB_breakthrough: updateTabBreakthough(); break;
        case POKER_UP_STAR_TAB_breakthrough_complete: updateTabBreakthoughCompleted(); break;
        default: updateTabGrowFruit(); break;
    }
}

// Keeps the proposed attribute as type * 10 + value: 43 is type 4 with value 3, and 0 means no
// proposal. It is taken only for the card this pop-up shows. Nothing is redrawn here, so call it
// before requestAnswered() for the new value to appear.
void LayerPokerUpStar::setTempAttr(int64_t idPoker, int nValue) {
    Poker* pPokerData = getPoker();
    CHECK(pPokerData && pPokerData->GetMemoryDataAttr(POKER_ATTR_id) == idPoker);
    m_nTempAttr = nValue;
}

// --- drawing ------------------------------------------------------------------------------------

WidgetPoker* LayerPokerUpStar::tileIn(const char* pszLayout) const {
    return findTabCardTile(UIHelper::seekNodeByName(m_pCsbWidget, pszLayout));
}

// Rebuilds the price row from scratch, so it can be called on each redraw. Pairs are money type
// and amount, shown left to right in the order given.
void LayerPokerUpStar::fillSpend(Node* pLayout, const std::vector<std::pair<int, int64_t>>& vecCost) {
    auto* pScroll = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(pLayout, "ScrollViewSpend"));
    CHECK(pScroll);
    UIHelper::setWhiteScrollBar(pScroll, 1);
    pScroll->removeAllChildren();
    const Size sizeGoods = ShopMgr::getInstance()->getGoodsSize();
    for (size_t k = 0; k < vecCost.size(); ++k) {
        WidgetGoods* pGoods = WidgetGoods::create(vecCost[k].first, vecCost[k].second, true, true, false, false);
        CHECKC(pGoods);
        pGoods->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The anchor is the middle of an item, hence the half step: with items 100 wide, two of
        // them stand at 50 and 150 and the row becomes 200 wide.
        pGoods->setPosition(Vec2(sizeGoods.width * (static_cast<float>(k) + 0.5f), sizeGoods.height / 2));
        pScroll->addChild(pGoods);
    }
    pScroll->setContentSize(Size(sizeGoods.width * static_cast<float>(vecCost.size()), pScroll->getContentSize().height));
}

void LayerPokerUpStar::updateTabUpStar() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    const int64_t nNowStar = pPoker->GetMemoryDataAttr(POKER_ATTR_star);
    CHECK(nNowStar <= MAX_POKER_STAR);
    if (WidgetPoker* pTile = tileIn("LayoutUpStar")) pTile->loadByPokerID(m_idPoker);
    Node* pLayout = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutUpStar");
    const int64_t i64MaxStar = pPoker->getTypeData(POKER_TYPE_DATA_max_star);
    for (int i = 1; i <= kStars; ++i) {
        for (const char* pszFormat : {"ImageViewOldStar%d", "ImageViewNewStar%d"}) {
            char szName[32];
            std::snprintf(szName, sizeof(szName), pszFormat, i);
            // Index 9 is the first letter after "ImageView": 'O' in the old row, 'N' in the new
            // one. For a card at 2 of 4 stars the old row lights 1 and 2, the new row 1 to 3, and
            // star 5 is hidden in both.
            const bool bNew = pszFormat[9] == 'N';
            UIHelper::setVisable(pLayout, szName, i <= i64MaxStar);
            const bool bLit = i <= nNowStar + (bNew ? 1 : 0);
            UIHelper::setImageViewTexturePlist(pLayout, szName, bLit ? "res/Common/StarLight.png" : "res/Common/StarNight.png");
        }
    }
    UIHelper::setDataText(pLayout, "TextOldScore", pPoker->getScore());
    UIHelper::setDataText(pLayout, "TextNewScore", pPoker->getNextStarScore());
    // At MAX_POKER_STAR there is no next star to price, so both costs are 0. A statue cost of 0 is
    // left out of the row, while gold is listed even then.
    const int64_t i64Gold = nNowStar < MAX_POKER_STAR ? pPoker->getUpStarMoney() : 0;
    const int64_t i64Statue = nNowStar < MAX_POKER_STAR ? pPoker->getUpStarStatue() : 0;
    std::vector<std::pair<int, int64_t>> vecCost = {{USER_MONEY_TYPE_AUTO_MONEY, i64Gold}};
    if (i64Statue > 0) vecCost.push_back({kMoneyStatue, i64Statue});
    fillSpend(pLayout, vecCost);
    // The button follows the same money and card conditions that clickBtnUpStar() checks again on
    // the press.
    UIHelper::setImageViewEnable(pLayout, "ImageViewOK", held(USER_MONEY_TYPE_AUTO_MONEY, i64Gold) &&
                                                             held(kMoneyStatue, i64Statue) && pPoker->isCanUpStar(false));
}

void LayerPokerUpStar::updateTabUpStarCompleted() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    if (WidgetPoker* pTile = tileIn("LayoutUpStarCompleted")) pTile->loadByPokerID(m_idPoker);
    Node* pLayout = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutUpStarCompleted");
    const int64_t i64MaxStar = pPoker->getTypeData(POKER_TYPE_DATA_max_star);
    for (int i = 1; i <= kStars; ++i) UIHelper::setVisable(pLayout, "ImageViewStar" + std::to_string(i), i <= i64MaxStar);
    // Goes by the type's maximum: a card that can reach five stars is told breakthrough is open to
    // it, one that stops at 4 or fewer that it is not.
    UIHelper::setVisable(pLayout, "TextCanBreakthough", i64MaxStar > 4);
    UIHelper::setVisable(pLayout, "TextCannotBreakthough", i64MaxStar <= 4);
}

void LayerPokerUpStar::updateTabBreakthough() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    if (WidgetPoker* pTile = tileIn("LayoutBreakthough")) pTile->loadByPokerID(m_idPoker);
    Node* pLayout = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutBreakthough");
    const int64_t b = pPoker->GetMemoryDataAttr(POKER_ATTR_breakthrough);
    auto* pBar = dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(pLayout, "LoadingBarProcess"));
    auto* pText = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pLayout, "TextBreakthroughPercent"));
    // Bar and number run from the count on screen to the card's count, at 40 steps a second but
    // for no less than 0.3 and no more than 2 seconds. From 0 to 20 takes 0.5 s; a single step
    // would take 0.025 s and is raised to 0.3. The bar works in percent, so 7 of 35 ends at 20.
    if (pBar && pText) {
        const int a = std::atoi(pText->getString().c_str());
        const float fDuration = std::min(2.0f, std::max(0.3f, static_cast<float>(b - a) / 40.0f));
        // Stops a run left from an earlier redraw, which would otherwise go on setting the same
        // bar and text beside the new one.
        pBar->stopAllActions();
        pText->stopAllActions();
        pBar->runAction(EaseSineOut::create(LoadingBarTo::create(fDuration, static_cast<float>(b) * 100.0f / kBreakMax)));
        pText->runAction(EaseSineOut::create(TextDataTo::create(fDuration, a, static_cast<int>(b))));
    }
    const int64_t nAttrType = pPoker->GetMemoryDataAttr(POKER_ATTR_randomAttrType);
    // Types 1 to 5 have pictures, taken from icon number 200 + type: type 3 uses 203.
    if (nAttrType > 0 && nAttrType < 6) {
        UIHelper::setImageViewTexturePlist(pLayout, "ImageViewAttrIcon",
                                           getMagicDirectIconFileName(200 + static_cast<unsigned>(nAttrType)));
        UIHelper::setDataTextBMFont(pLayout, "TextBMFontBreakthroughValue", pPoker->GetMemoryDataAttr(POKER_ATTR_randomAttrData));
        UIHelper::setImageViewTexturePlist(pLayout, "ImageViewFrame", getAttrFrameFileName(static_cast<int>(nAttrType)));
        UIHelper::setImageViewEnable(pLayout, "ImageViewAttrIcon", b > kBreakMax - 1);
        if (b > kBreakMax - 1 && pText) {
            // The count's animation started above has to stop first, or it would write numbers
            // over "MAX". The bar keeps running to its end.
            pText->stopAllActions();
            pText->setString("MAX");
        }
    } else {
        CHECKB(nAttrType > 0 && nAttrType < 6);
    }
    fillSpend(pLayout, {{kMoneyChips, kBreakChips}, {kMoneyStatue, kBreakStatues}});
    UIHelper::setImageViewEnable(pLayout, "ImageViewOK", held(kMoneyChips, kBreakChips) &&
                                                             held(kMoneyStatue, kBreakStatues) && pPoker->isCanBreakthough(false));
    // Moves on to the completed tab when an answer has made the card ready to change its
    // attribute. It stands last because changeTab() redraws the pop-up by itself.
    if (pPoker->isCanChangeBreakthough(false)) changeTab(POKER_UP_STAR_TAB_breakthrough_complete);
}

// Shows the card's attribute beside the proposed one. Without a proposal the new side has just a
// question mark and OK is off, while change depends on money alone.
void LayerPokerUpStar::updateTabBreakthoughCompleted() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    Node* pLayout = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutBreakthoughCompleted");
    Node* pOld = UIHelper::seekNodeByName(pLayout, "LayoutAttrOld");
    Node* pNew = UIHelper::seekNodeByName(pLayout, "LayoutAttrNew");
    CHECK(pOld && pNew);
    const int nType = static_cast<int>(pPoker->GetMemoryDataAttr(POKER_ATTR_randomAttrType));
    UIHelper::setImageViewTexturePlist(pOld, "ImageViewAttrIcon", getMagicDirectIconFileName(200 + static_cast<unsigned>(nType)));
    UIHelper::setImageViewTexturePlist(pOld, "ImageViewFrame", getAttrFrameFileName(nType));
    UIHelper::setDataTextBMFont(pOld, "TextBMFontBreakthroughValue", pPoker->GetMemoryDataAttr(POKER_ATTR_randomAttrData));
    const bool bProposal = m_nTempAttr > 0;
    for (const char* pszName : {"ImageViewAttrIcon", "ImageViewNumBg", "TextBMFontBreakthroughValue"})
        UIHelper::setVisable(pNew, pszName, bProposal);
    UIHelper::setImageViewTexturePlist(pNew, "ImageViewBg", bProposal ? "res/ColorFrame/ColorFrameBg6.png"
                                                                      : "res/ColorFrame/ColorFrameBgQuestion.png");
    if (bProposal) {
        // Splits the packed value again: 43 gives icon 204 and the number 3. The value therefore
        // has one digit, 0 to 9.
        UIHelper::setImageViewTexturePlist(pNew, "ImageViewAttrIcon",
                                           getMagicDirectIconFileName(200 + static_cast<unsigned>(m_nTempAttr / 10)));
        UIHelper::setDataTextBMFont(pNew, "TextBMFontBreakthroughValue", m_nTempAttr % 10);
    }
    const int64_t i64Gold = ConstTableMgr::getInstance()->GetConfigData(kConfigChangeGold, kDefaultChangeGold);
    const int64_t i64Chips = getChangeChips(pPoker);
    fillSpend(pLayout, {{USER_MONEY_TYPE_AUTO_MONEY, i64Gold}, {kMoneyChips, i64Chips}});
    UIHelper::setImageViewEnable(pLayout, "ImageViewChange", held(kMoneyChips, i64Chips) && held(USER_MONEY_TYPE_AUTO_MONEY, i64Gold));
    UIHelper::setImageViewEnable(pLayout, "ImageViewOK", bProposal);
}

void LayerPokerUpStar::updateTabGrowFruit() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    const int64_t e = pPoker->GetMemoryDataAttr(POKER_ATTR_growFruit);
    const int m = ConstTableMgr::getInstance()->GetConfigData(kConfigMaxGrowFruit, kDefaultMaxGrowFruit);
    // Nothing on this tab is drawn for a card below five stars or with more fruits than the
    // configured limit.
    CHECK(pPoker->GetMemoryDataAttr(POKER_ATTR_star) > 4 && e <= m);
    if (WidgetPoker* pTile = tileIn("LayoutGrowFruit")) pTile->loadByPokerID(m_idPoker);
    Node* pLayout = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutGrowFruit");
    const bool bBook = firstFruitNeedsBook(pPoker);
    UIHelper::setStringText(pLayout, "TextMaxCountMax", "/" + std::to_string(m));
    UIHelper::setDataText(pLayout, "TextMaxCountNew", e);
    UIHelper::setColor(pLayout, "TextMaxCountNew", bBook ? kColorBook : kColorPlain);
    // The gain in score from the next fruit, held at 0 when the next score is not higher than the
    // present one.
    UIHelper::setDataText(pLayout, "TextAddScore", std::max<int64_t>(pPoker->getNextGrowScore() - pPoker->getScore(), 0));
    UIHelper::setVisable(pLayout, "LayoutScoreView", e < m);
    UIHelper::setVisable(pLayout, "TextTips", e >= m);

    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pLayout, "ListViewSpend"));
    CHECK(pList);
    // Measured once, before the first centring. Later draws hand this first width to the centring
    // call below, whatever width the list has by then.
    if (s_fGrowListWidth <= 0) s_fGrowListWidth = pList->getContentSize().width;
    pList->removeAllItems();
    const uint32_t idType = static_cast<uint32_t>(pPoker->GetMemoryDataAttr(POKER_ATTR_type));
    WidgetGoods* pCost = nullptr;
    if (bBook) {
        UIHelper::setImageViewTexturePlist(pLayout, "ImageViewTextOK", "res/TextBtn/Activate.png");
        UIHelper::setVisable(pLayout, "TextActivateGrowFruit", true);
        UIHelper::setVisable(pLayout, "TextCanGrowFruit", false);
        UIHelper::setVisable(pLayout, "TextCannotGrowFruit", false);
        pCost = WidgetGoods::createWithPokerBook(idType, 1, true);
    } else {
        UIHelper::setImageViewTexturePlist(pLayout, "ImageViewTextOK", "res/TextBtn/GrowFruit.png");
        UIHelper::setVisable(pLayout, "TextActivateGrowFruit", false);
        UIHelper::setVisable(pLayout, "TextCanGrowFruit", e < m);
        UIHelper::setVisable(pLayout, "TextCannotGrowFruit", e >= m);
        pCost = WidgetGoods::create(kMoneyGrowFruit, 1, true, true, false, false);
    }
    if (pCost) pList->pushBackCustomItem(pCost);
    UIHelper::setListViewCenterAlign(pLayout, "ListViewSpend", false, Size(s_fGrowListWidth, 0));
    // One fruit costs one unit, so a count other than 0 is enough, taken from the books of this
    // card type or from the currency.
    const bool bCan = e < m && (bBook ? PokerMgr::getInstance()->getBookCount(idType) != 0
                                      : MoneyMgr::getInstance()->getMoney(kMoneyGrowFruit) != 0);
    UIHelper::setImageViewEnable(pLayout, "ImageViewOK", bCan);
}

// --- requests -----------------------------------------------------------------------------------

void LayerPokerUpStar::clickBtnUpStar() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    if (m_bPending) return;
    if (!pPoker->isCanUpStar(true)) return;
    const int64_t nNowStar = pPoker->GetMemoryDataAttr(POKER_ATTR_star);
    CHECK(nNowStar <= MAX_POKER_STAR);
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    if (!pMoney->isEnough(USER_MONEY_TYPE_AUTO_MONEY, pPoker->getUpStarMoney(), true)) return;
    if (!pMoney->isEnough(kMoneyStatue, pPoker->getUpStarStatue(), true)) return;

    Node* pEffect = Node::create();
    CHECK(pEffect);
    // The next steps find the overlay again by this name, and its removal takes the figure and all
    // effect models with it.
    pEffect->setName("UpStarEffect");
    pEffect->addChild(LayerColor::create(Color4B(0, 0, 0, 192)));
    if (SpineModel* pFigure = SpineModel::createWithSpineType(static_cast<unsigned>(pPoker->getPokerLookface()))) {
        pFigure->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
        pFigure->setScale(pFigure->getScale() * 1.5f);
        pFigure->setPosition(kEffectPos);
        pEffect->addChild(pFigure);
    }
    addChild(pEffect);
    // Locks touch for the whole program, not just this layer, so no second press can start another
    // chain. finishUpStarEffect() lifts the lock.
    Root::getInstance()->setCanTouch(false);
    playEffect(pEffect, this, kEffectFirst, SPINE_ANIMATION_IDLE, kEffectPos, "close LayerPokerUpStar upstar effect1",
               [this] { playUpStarEffect2(); });
}

void LayerPokerUpStar::playUpStarEffect2() {
    Node* pEffect = getChildByName("UpStarEffect");
    Poker* pPoker = getPoker();
    // With the overlay or the card gone, the chain is cut short but still ends in
    // finishUpStarEffect(); a plain return would leave touch locked.
    if (!pEffect || !pPoker) return finishUpStarEffect();
    const int64_t nStar = pPoker->GetMemoryDataAttr(POKER_ATTR_star);
    // The server has not been asked yet, so nStar is still the old count and nStar + 1 the star
    // being gained: a card at 2 plays animation number 3. Counts outside 1 to 4 fall back to the
    // idle animation.
    const SPINE_ANIMATION eAnimation =
        nStar >= 1 && nStar <= 4 ? static_cast<SPINE_ANIMATION>(nStar + 1) : SPINE_ANIMATION_IDLE;
    playEffect(pEffect, this, kEffectSecond, eAnimation, kEffectSecondPos, "close LayerPokerUpStar upstar effect2",
               [this] { playUpStarEffect3(); });
}

void LayerPokerUpStar::playUpStarEffect3() {
    Node* pEffect = getChildByName("UpStarEffect");
    if (!pEffect) return finishUpStarEffect();
    playEffect(pEffect, this, kEffectThird, SPINE_ANIMATION_IDLE, kEffectPos, "close LayerPokerUpStar upstar effect3",
               [this] { finishUpStarEffect(); });
}

// Common end of the effect chain, reached also when a model could not be made. It unlocks touch,
// drops the overlay and only then sends the request.
void LayerPokerUpStar::finishUpStarEffect() {
    Root::getInstance()->setCanTouch(true);
    if (Node* pEffect = getChildByName("UpStarEffect")) pEffect->removeFromParentAndCleanup(true);
    send(MSG_POKER_OPT_ACTION_upstar);
}

void LayerPokerUpStar::clickBtnBreakthough() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    // A card that can already change its attribute needs no further breakthrough, so the press
    // opens the completed tab and spends nothing.
    if (pPoker->isCanChangeBreakthough(false)) {
        changeTab(POKER_UP_STAR_TAB_breakthrough_complete);
        return;
    }
    if (!pPoker->isCanBreakthough(true)) return;
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    if (!pMoney->isEnough(kMoneyStatue, kBreakStatues, true)) return;
    if (!pMoney->isEnough(kMoneyChips, kBreakChips, true)) return;
    send(MSG_POKER_OPT_ACTION_breakthrough);
}

// Asks for a new proposal and leaves the card's attribute alone; clickBtnChangeOK() is the
// separate request that accepts it. Both chips and gold must suffice.
void LayerPokerUpStar::clickBtnChange() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    if (!pPoker->isCanChangeBreakthough(true)) return;
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    if (!pMoney->isEnough(kMoneyChips, getChangeChips(pPoker), true)) return;
    if (!pMoney->isEnough(USER_MONEY_TYPE_AUTO_MONEY,
                          ConstTableMgr::getInstance()->GetConfigData(kConfigChangeGold, kDefaultChangeGold), true))
        return;
    send(MSG_POKER_OPT_ACTION_change_break);
}

void LayerPokerUpStar::clickBtnChangeOK() {
    // Same condition as the one that enables the button. The request is sent without the proposed
    // value.
    if (m_nTempAttr <= 0) return;
    send(MSG_POKER_OPT_ACTION_change_break_ok);
}

// Serves taps and the repeats of a long press, so card, limit and price are checked anew each
// time. With a limit of 20, a card at 19 can send one more and a card at 20 none.
void LayerPokerUpStar::clickBtnGrowFruit() {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    if (!pPoker->isCanGrowFruit()) return;
    const int m = ConstTableMgr::getInstance()->GetConfigData(kConfigMaxGrowFruit, kDefaultMaxGrowFruit);
    if (pPoker->GetMemoryDataAttr(POKER_ATTR_growFruit) >= m) return;
    if (firstFruitNeedsBook(pPoker)) {
        if (PokerMgr::getInstance()->getBookCount(static_cast<uint32_t>(pPoker->GetMemoryDataAttr(POKER_ATTR_type))) == 0) {
            AddHint(ReadConfigText(kTextNeedBook), nullptr, false);
            return;
        }
    } else if (!MoneyMgr::getInstance()->isEnough(kMoneyGrowFruit, 1, true)) {
        return;
    }
    send(MSG_POKER_OPT_ACTION_grow_fruit, 1);
}

void LayerPokerUpStar::longPressedGrowFruit(ui::Widget*, int) { clickBtnGrowFruit(); }

// --- tips ---------------------------------------------------------------------------------------

void LayerPokerUpStar::showAttrTip(ui::Widget* pSender, int nType) { showAttrTipOver(this, pSender, nType); }

void LayerPokerUpStar::pressingEquipNowDetailTip(ui::Widget* pSender) {
    Poker* pPoker = getPoker();
    CHECK(pPoker);
    showAttrTip(pSender, static_cast<int>(pPoker->GetMemoryDataAttr(POKER_ATTR_randomAttrType)));
}

// Takes the type out of the packed value: 43 gives 4. With no proposal this would be 0, but the
// icon is hidden then.
void LayerPokerUpStar::pressingEquipTempDetailTip(ui::Widget* pSender) { showAttrTip(pSender, m_nTempAttr / 10); }

void LayerPokerUpStar::relaxTipLayer(ui::Widget*, Touch*) {
    removeTips(this);
}
