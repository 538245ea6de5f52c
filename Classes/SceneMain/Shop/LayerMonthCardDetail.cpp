/*
 * Shows the month card page in one of two states, decided by the days left in MoneyMgr: an offer
 * that leads to payment, or the card with its claims. init fills in the fixed parts and wires the
 * taps, then update polls MoneyMgr every frame to switch the widgets and set the two claim
 * buttons. A claim sends only an action number to the server and changes no balance here, so new
 * figures reach the page through MoneyMgr.
 */
#include "SceneMain/Shop/LayerMonthCardDetail.h"

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "SceneMain/WidgetGoods.h"
#include "Sdk/SdkSupport.h"
#include "ui/ScrollView.h"

using namespace engine;

namespace {
// The pay item that sells the month card.
constexpr int kPayItemMonthCard = 1;
constexpr USER_MONEY_TYPE kMoneyCardExp = 502;

void sendSmallAction(int nAction) {
    CMsgGameSmallAction msg;
    CHECK(msg.createSmallAction(nAction));
    NetworkServe::getInstance()->sendMsg(msg);
}
}  // namespace

LayerMonthCardDetail::~LayerMonthCardDetail() = default;

// One day left still counts as a card, 0 does not. update makes the same test by itself, so a
// change to this rule belongs in both places.
bool LayerMonthCardDetail::hasCard() const { return MoneyMgr::getInstance()->getMonthCardLeftCount() >= 1; }

bool LayerMonthCardDetail::init() {
    CHECKF(initPopupLayout("LayerMonthCardDetail", TOUCH_LAYER_POP_MODE_LEFT));
    Node* pRoot = m_pCsbWidget;
    const bool bCard = hasCard();
    if (!bCard) {
        for (const char* pszName : {"TextAlreadyBuy", "ImageViewAward", "ImageViewGetExp", "ImageViewGetMoney"})
            CHECKF(UIHelper::setVisable(pRoot, pszName, false));
        CHECKF(UIHelper::setImageViewButtonListen(
            pRoot, "ImageViewRmbGo", [this](Ref*) { clickRmbGo(); }, true, PRESS_EFFECT_SHRINK));
    } else {
        CHECKF(UIHelper::setVisable(pRoot, "ImageViewRmbGo", false));
        CHECKF(UIHelper::setVisable(pRoot, "TextNoBuy", false));
        CHECKF(UIHelper::setImageViewButtonListen(
            pRoot, "ImageViewAward", [this](Ref*) { clickAward(); }, true, PRESS_EFFECT_SHRINK));
    }
    CHECKF(checkGotState());
    // The two amounts are for display. clickAward sends no count, so changing a constant alters
    // the text on this page and not what the claim message asks for.
    CHECKF(initGift("LayoutGiftVas", USER_MONEY_TYPE_VAS, MONTH_CARD_FREE_VAS_COUNT));
    CHECKF(initGift("LayoutGiftData", USER_MONEY_TYPE_poker_chip, MONTH_CARD_POKER_CHIP_COUNT));

    // Only the scroll bar is touched, so the cast asks for no more than a ScrollView. A missing
    // node makes init fail.
    auto* pScroll = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(pRoot, "ListViewRight"));
    CHECKF(pScroll);
    pScroll->setScrollBarEnabled(false);
    // Wired with or without a card, because update can show both buttons later.
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewGetExp", [this](Ref* pSender) { clickGetExp(pSender); }, false, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewGetMoney", [this](Ref* pSender) { clickGetMoney(pSender); }, false, PRESS_EFFECT_SHRINK));
    scheduleUpdate();
    return true;
}

// Both gift panels use the same child names, so each lookup starts at the panel. A search from the
// page root could find the other gift's text.
bool LayerMonthCardDetail::initGift(const char* pszLayout, int nGoodsType, int nCount) {
    Node* pGift = UIHelper::seekNodeByName(m_pCsbWidget, pszLayout);
    CHECKF(pGift);
    // The tile gets amount 0, as the count is written to TextNum below.
    CHECKF(ShopGoods::addTileAt(UIHelper::seekNodeByName(pGift, "LayoutView"), nGoodsType, 0, true, true));
    CHECKF(UIHelper::setStringText(pGift, "TextName", WidgetGoods::getTypeName(nGoodsType)));
    CHECKF(UIHelper::setStringText(pGift, "TextDetail", WidgetGoods::getTypeDetail(nGoodsType)));
    CHECKF(UIHelper::setDataText(pGift, "TextNum", nCount));
    return true;
}

bool LayerMonthCardDetail::checkGotState() {
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    CHECKF(UIHelper::setDataText(m_pCsbWidget, "TextLeftDays", pMoney->getMonthCardLeftCount()));
    if (!pMoney->getMonthCardTodayCanGet())
        CHECKF(UIHelper::setImageViewEnable(m_pCsbWidget, "ImageViewAward", false));
    return true;
}

// The page closes first, whether payment is open or not. After removeFromParent this object may be
// gone, so the lines that follow must keep to singletons and constants and touch no member.
void LayerMonthCardDetail::clickRmbGo() {
    removeFromParent();
    if (ConstTableMgr::getInstance()->GetConfigData(CONFIGTYPE_SHOP_RMB_OPEN, 0) == 0) {
        AddHint(ReadConfigText(CONFIG_TEXT_ID_SDK_PayClose), nullptr, false);
        return;
    }
    SdkSupport::getInstance()->reqPay(kPayItemMonthCard);
}

void LayerMonthCardDetail::clickAward() {
    // Asked again at the tap, so the answer does not depend on how the button looked when
    // checkGotState last ran.
    if (!MoneyMgr::getInstance()->getMonthCardTodayCanGet()) {
        AddHint(ReadConfigText(CONFIG_TEXT_ID_AWARD_ALREADY), nullptr, false);
        return;
    }
    sendSmallAction(MSG_SMALL_ACTION_GET_MONTH_CARD);
}

void LayerMonthCardDetail::clickGetExp(Ref*) { sendSmallAction(MSG_SMALL_ACTION_MonthCardExp); }

void LayerMonthCardDetail::clickGetMoney(Ref*) { sendSmallAction(MSG_SMALL_ACTION_MonthCardGold); }

void LayerMonthCardDetail::update(float dt) {
    LayerTouchPriorityBase::update(dt);
    Node* pRoot = m_pCsbWidget;
    const bool bCard = MoneyMgr::getInstance()->getMonthCardLeftCount() > 0;
    CHECK(UIHelper::setVisable(pRoot, "TextNoBuy", !bCard));
    CHECK(UIHelper::setVisable(pRoot, "ImageViewRmbGo", !bCard));
    for (const char* pszName : {"TextAlreadyBuy", "ImageViewAward", "ImageViewGetExp", "ImageViewGetMoney"})
        CHECK(UIHelper::setVisable(pRoot, pszName, bCard));
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    // The limit itself still passes: a balance of 999999999 keeps the button enabled, 1000000000
    // greys it. Since this runs every frame, the button recovers once the balance has dropped.
    CHECK(UIHelper::setImageViewEnable(pRoot, "ImageViewGetExp", pMoney->getMoney(kMoneyCardExp) <= kClaimPoolLimit));
    CHECK(UIHelper::setImageViewEnable(pRoot, "ImageViewGetMoney",
                                       pMoney->getMoney(USER_MONEY_TYPE_AUTO_MONEY) <= kClaimPoolLimit));
}
