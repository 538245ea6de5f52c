/*
 * Lists the poker cards on offer for chips and sends the purchase of a chosen one. PokerMgr
 * supplies the types, prices and the two times that decide whether buying is open; the chip
 * balance decides each price colour and button. updateHolyInfo redraws the whole page, while
 * update touches only the countdown and the refresh button each frame. A purchase passes through
 * one hold, which onHolyAnswer must release before the next can be sent.
 */
#include "SceneMain/Shop/LayerShopCall.h"

#include <string>
#include <vector>

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/RequestHold.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Poker/MsgGamePokerHoly.h"
#include "SceneMain/Shop/LayerShopCallRefresh.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kTextCooling = 104;
constexpr int kTextNoTicket = 192;
constexpr int kTextClosed = 177;
constexpr int kTextCardsFull = 70;
const Color4B kPriceShort(0xFE, 0x42, 0x02, 0xFF);
const Color4B kPriceHeld(255, 255, 255, 255);

// Lives at file level, apart from any page, so a pending purchase stays known when the page is
// closed and opened again.
RequestHold s_hold;
}  // namespace

LayerShopCall* LayerShopCall::create() { return CreateAutoreleased<LayerShopCall>(); }

LayerShopCall::~LayerShopCall() = default;

RequestHold& LayerShopCall::getHold() { return s_hold; }

// Needed after every answer, a refusal included, because a hold that is never released would keep
// later purchases from being sent.
void LayerShopCall::onHolyAnswer() { s_hold.release(); }

// Buying is open while the can-buy time lies before the refresh time; equal times count as closed.
// The current time plays no part, so the result changes only when PokerMgr's values do.
bool LayerShopCall::isInBuyWindow() {
    const PokerMgr* pPoker = PokerMgr::getInstance();
    return pPoker->getHolyCanBuyTime() < pPoker->getHolyRefreshTime();
}

bool LayerShopCall::canRefresh() {
    return isInBuyWindow() && ItemMgr::getInstance()->getItemAmountByType(kRefreshItem) > 0;
}

bool LayerShopCall::init() {
    CHECKF(initPopupLayout("LayerShopCall", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewRefresh", [this](Ref* pSender) { clickRefresh(pSender); }, true, PRESS_EFFECT_SHRINK));
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewGoods"));
    CHECKF(ShopGoods::takeRowModel(pList, "LayoutGood"));
    CHECKF(updateHolyInfo());
    scheduleUpdate();
    return true;
}

void LayerShopCall::clickRefresh(Ref*) {
    if (!isInBuyWindow()) {
        AddConfigTextHint(kTextCooling);
        return;
    }
    // Together with the window test above this repeats canRefresh in two steps, so that each
    // reason for a refusal gets its own hint. A new condition belongs in both places.
    if (ItemMgr::getInstance()->getItemAmountByType(kRefreshItem) <= 0) {
        AddConfigTextHint(kTextNoTicket);
        return;
    }
    Node* pParent = getParent();
    CHECK(pParent);
    LayerShopCallRefresh* pDialog = LayerShopCallRefresh::create();
    CHECK(pDialog);
    pParent->addChild(pDialog);
}

void LayerShopCall::updateTime() {
    const uint32_t unRefresh = PokerMgr::getInstance()->getHolyRefreshTime();
    const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
    // The values are unsigned, so a plain subtraction would wrap once the refresh time has passed:
    // 100 - 101 would give 4294967295 seconds. The countdown stops at 0 instead.
    const unsigned unLeft = unRefresh > unNow ? unRefresh - unNow : 0;
    UIHelper::setStringText(m_pCsbWidget, "LayoutTime", "TextTime", getLeftTimeString(unLeft, TIME_HOUR));
}

void LayerShopCall::update(float) {
    updateTime();
    // Grey while no refresh can be asked for, and back to its normal look once one can.
    UIHelper::setImageViewEnable(m_pCsbWidget, "ImageViewRefresh", canRefresh());
}

// Shows either the countdown or the count panel, depending on the buying window, then renews the
// balance and the rows. update does not switch these panels, so this has to run again whenever the
// window or the offers change.
bool LayerShopCall::updateHolyInfo() {
    const bool bWindow = isInBuyWindow();
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "LayoutTime", !bWindow));
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "LayoutCount", bWindow));
    if (!bWindow) updateTime();
    CHECKF(UIHelper::setImageViewEnable(m_pCsbWidget, "ImageViewRefresh", canRefresh()));
    CHECKF(UIHelper::setImageViewTexturePlist(m_pCsbWidget, "ImageViewMaxSpend",
                                              getMoneyIconFileNameSmallFirst(USER_MONEY_TYPE_poker_chip)));
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextMaxSpend",
                                   MoneyMgr::getInstance()->getMoneyBigFormat(USER_MONEY_TYPE_poker_chip)));
    CHECKF(loadGoods());
    return true;
}

bool LayerShopCall::loadGoods() {
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewGoods"));
    CHECKF(pList);
    ui::Widget* pModel = ShopGoods::takeRowModel(pList, "LayoutGood");
    CHECKF(pModel);
    PokerMgr* pPoker = PokerMgr::getInstance();
    const bool bWindow = isInBuyWindow();
    std::vector<int64_t> vecType;
    pPoker->qeuryHolyPokerType(vecType);
    const int64_t i64Chips = MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_poker_chip);
    // Limited by both the list size and POKER_HOLY_COUNT, which keeps every tag set below inside
    // the range that clickCall accepts.
    for (int i = 0; i < static_cast<int>(vecType.size()) && i < POKER_HOLY_COUNT; ++i) {
        const int nType = static_cast<int>(vecType[static_cast<size_t>(i)]);
        // Read as unsigned before widening, so a price with its top bit set stays positive:
        // 3000000000 and not -1294967296, which any balance would cover. clickCall has to convert
        // it the same way.
        const int64_t i64Price = static_cast<uint32_t>(pPoker->getHolyPokerPrice(i));
        ui::Widget* pRow = pModel->clone();
        CHECKC(pRow);
        pList->insertCustomItem(pRow, i);
        CHECKC(ShopGoods::addTileAt(UIHelper::seekNodeByName(pRow, "LayoutGoodView"), nType, 0, true, true));
        CHECKC(UIHelper::setStringText(pRow, "TextGoodName", WidgetGoods::getTypeName(nType)));
        CHECKC(UIHelper::setImageViewTexturePlist(pRow, "ImageViewSpend",
                                                  getMoneyIconFileNameSmallFirst(USER_MONEY_TYPE_poker_chip)));
        CHECKC(UIHelper::setStringText(pRow, "TextSpend", MoneyMgr::getDivisionForamt(i64Price)));
        const bool bShort = i64Chips < i64Price;
        CHECKC(UIHelper::setTextColor(pRow, "TextSpend", bShort ? kPriceShort : kPriceHeld));
        // The tag is the position in PokerMgr's list, not the goods type. clickCall uses it for
        // the price lookup and sends it as the choice.
        CHECKC(UIHelper::setTag(pRow, "ImageViewCall", i));
        CHECKC(UIHelper::setImageViewButtonListen(
            pRow, "ImageViewCall", [this](Ref* pSender) { clickCall(pSender); }, true, PRESS_EFFECT_SHRINK));
        // Enabled only with enough chips and an open window. Both were read before the loop, so
        // the look stays as it is until the rows are built again.
        CHECKC(UIHelper::setImageViewEnable(pRow, "ImageViewCall", !bShort && bWindow));
    }
    return true;
}

void LayerShopCall::clickCall(Ref* pSender) {
    auto* pButton = dynamic_cast<Node*>(pSender);
    CHECK(pButton);
    const int nIndex = pButton->getTag();
    CHECK(nIndex >= 0 && nIndex < POKER_HOLY_COUNT);
    // The window and the price are tested again, as either may have changed since the rows were
    // built. The free card slot is tested only here, so a full collection does not grey the button
    // but ends in a hint.
    if (!isInBuyWindow()) {
        AddConfigTextHint(kTextClosed);
        return;
    }
    PokerMgr* pPoker = PokerMgr::getInstance();
    const int64_t i64Price = static_cast<uint32_t>(pPoker->getHolyPokerPrice(nIndex));
    if (!MoneyMgr::getInstance()->isEnough(USER_MONEY_TYPE_poker_chip, i64Price, true)) return;
    if (pPoker->getPokerCount() >= pPoker->getPokerCountMax()) {
        AddConfigTextHint(kTextCardsFull);
        return;
    }
    CMsgGamePokerHoly msg;
    CHECK(msg.CreateHolyMsg(MSG_POKER_HOLY_ACTION_buy, nIndex));
    // Sent through the hold, so a second tap before the answer puts no second purchase on its way.
    s_hold.send(msg);
}
