/*
 * Lets the player pick a count for one shop goods row and sends the purchase. Taps and long
 * presses end in addBuyNum or decBuyNum, which limit the count and hand it to setBuyNum. The price
 * tiles are working state, not just display: setBuyNum derives the unit price from their totals
 * and clickBuy compares those totals with what the player holds. Tile totals and m_nBuyNum must
 * therefore change together. clickBuy checks the prices once more, since holdings can change while
 * the picker is open.
 */
#include "SceneMain/Shop/LayerBuyMore.h"

#include <climits>
#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/RequestHold.h"
#include "Global/TextFormat.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Money/MsgGameShop.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kTextNotEnough = 105;
}  // namespace

LayerBuyMore* LayerBuyMore::createWithGoodId(unsigned idGoods) {
    auto* p = new (std::nothrow) LayerBuyMore();
    if (!p) return nullptr;
    return finishCreate(p, p->initWithGoodId(idGoods));
}

LayerBuyMore::~LayerBuyMore() = default;

int LayerBuyMore::getLongPressStep(int nMs) {
    if (nMs < 1000) return 1;
    if (nMs < 3000) return 7;
    if (nMs < 7000) return 17;
    return 101;
}

int LayerBuyMore::getAffordableCount(unsigned idGoods) {
    // Starting at INT_MAX gives a row without prices that value and keeps the result within an
    // int. With 1000 held at a price of 300 and 50 held at a price of 20, the quotients are 3 and
    // 2, so 2 units can be paid for.
    int64_t i64Count = INT_MAX;
    for (const SHOP_GOODS_SPEND& spend : ShopGoods::getSpends(idGoods)) {
        const int64_t i64Units = ShopGoods::getHeldForPrice(spend.nType) / spend.i64Num;
        if (i64Units < i64Count) i64Count = i64Units;
    }
    // A negative holding would give a negative quotient; it counts as being able to pay for none.
    return static_cast<int>(i64Count < 0 ? 0 : i64Count);
}

bool LayerBuyMore::initWithGoodId(unsigned idGoods) {
    CHECKF(idGoods != 0);
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_shop_goods, static_cast<int>(idGoods)));
    m_idGoods = idGoods;
    // The count has to be 1 before the texts and tiles are built, because the tiles start out with
    // the price of a single unit.
    m_nBuyNum = 1;
    CHECKF(initPopupLayout("LayerBuyMore", TOUCH_LAYER_POP_MODE_SCALE));
    Node* pRoot = m_pCsbWidget;
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewCancel", [this](Ref*) { removeFromParent(); }, false, PRESS_EFFECT_SHRINK));

    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewDec", [this](Ref* pSender) { clickDecBuyNum(pSender); }, false, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewAdd", [this](Ref* pSender) { clickAddBuyNum(pSender); }, false, PRESS_EFFECT_SHRINK));
    CHECKF(WidgetPress::setLongPressed(
        UIHelper::seekWidgetByName(pRoot, "ImageViewDec"),
        [this](ui::Widget* pSender, int nMs) { pressedLongDecBuyNum(pSender, nMs); }, nullptr, 100));
    CHECKF(WidgetPress::setLongPressed(
        UIHelper::seekWidgetByName(pRoot, "ImageViewAdd"),
        [this](ui::Widget* pSender, int nMs) { pressedLongAddBuyNum(pSender, nMs); }, nullptr, 100));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewBuy", [this](Ref* pSender) { clickBuy(pSender); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(updateTexts());

    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pRoot, "ListViewSpend"));
    CHECKF(pList);
    // Each tile starts with the unit price, which is also the total for a count of 1. setBuyNum
    // relies on that match when it divides a tile's total by the old count.
    for (const SHOP_GOODS_SPEND& spend : ShopGoods::getSpends(idGoods)) {
        WidgetGoods* pTile = WidgetGoods::create(spend.nType, spend.i64Num, true, true, false, false);
        CHECKC(pTile);
        pList->pushBackCustomItem(pTile);
    }
    CHECKF(UIHelper::setListViewCenterAlign(pRoot, "ListViewSpend", false, Size()));
    return true;
}

int64_t LayerBuyMore::getGoodsNum() const {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_shop_goods, static_cast<int>(m_idGoods),
                                                      SHOP_GOODS_goods_num);
}

// Reads m_nBuyNum, so it must run after the count has been stored. With goods_num 50 and a count
// of 3 the title ends in "x150" while the count text shows 3.
bool LayerBuyMore::updateTexts() {
    const int nGoodsType = static_cast<int>(ConstTableMgr::getInstance()->GetDataSingle(
        CONST_TABLE_TYPE_shop_goods, static_cast<int>(m_idGoods), SHOP_GOODS_goods_type));
    // goods_num x count in 64 bits: a large row never wraps into a negative total.
    const int64_t i64Total = getGoodsNum() * m_nBuyNum;
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextBuyGoodsName",
                                   FormatTableText("%s x%lld", WidgetGoods::getTypeName(nGoodsType), i64Total)));
    CHECKF(UIHelper::setDataText(m_pCsbWidget, "TextAddNum", m_nBuyNum));
    return true;
}

// Rescales every tile from the old count to the new one. A tile showing 60 at a count of 3 has a
// unit price of 20 and shows 100 at a count of 5. The division is exact because each total was
// made as unit price times count. Callers pass at least 1, which keeps the next division valid.
void LayerBuyMore::setBuyNum(int nNum) {
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewSpend"));
    CHECK(pList);
    for (ui::Widget* pItem : pList->getItems()) {
        auto* pTile = dynamic_cast<WidgetGoods*>(pItem);
        CHECKC(pTile);
        // The unit price is the shown total over the old count; the new total is 64-bit.
        const int64_t i64Unit = m_nBuyNum > 0 ? pTile->getGoodsNum() / m_nBuyNum : pTile->getGoodsNum();
        pTile->refresh(pTile->getGoodsType(), i64Unit * nNum, true, true, false, false);
    }
    // Stored only after the loop: the tiles still need the old count to find their unit price, and
    // updateTexts needs the new one.
    m_nBuyNum = nNum;
    updateTexts();
}

void LayerBuyMore::addBuyNum(int nStep) {
    // The sum is made in 64 bits, as a count near 2147483647 plus a step of 101 would overflow an
    // int.
    const int64_t i64Want = static_cast<int64_t>(m_nBuyNum) + nStep;
    // The limit is worked out afresh on each call, so adding can also lower the count: at 5, with
    // only 3 still payable, it becomes 3. A player who can pay for none is kept at 1, and clickBuy
    // then turns the purchase down.
    int64_t i64Num = std::min<int64_t>(i64Want, getAffordableCount(m_idGoods));
    if (i64Num < 1) i64Num = 1;
    setBuyNum(static_cast<int>(i64Num));
}

void LayerBuyMore::decBuyNum(int nStep) {
    if (m_nBuyNum <= 1) return;
    // A large step stops at 1: a count of 5 less 17 would be -12 and becomes 1.
    const int64_t i64Num = std::max<int64_t>(1, static_cast<int64_t>(m_nBuyNum) - nStep);
    setBuyNum(static_cast<int>(i64Num));
}

void LayerBuyMore::clickAddBuyNum(Ref*) { addBuyNum(1); }

void LayerBuyMore::clickDecBuyNum(Ref*) { decBuyNum(1); }

void LayerBuyMore::pressedLongAddBuyNum(Ref*, int nMs) {
    // A repeat that arrives while the picker is closing must not change the count any more.
    if (isClosing()) return;
    addBuyNum(getLongPressStep(nMs));
}

void LayerBuyMore::pressedLongDecBuyNum(Ref*, int nMs) {
    if (isClosing()) return;
    decBuyNum(getLongPressStep(nMs));
}

void LayerBuyMore::clickBuy(Ref*) {
    CHECK(m_idGoods != 0 && m_nBuyNum != 0);
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewSpend"));
    CHECK(pList);
    // Every price has to pass before anything is sent; the first one that falls short ends the
    // purchase and leaves the picker open. A currency is put to isEnough first, and a failure
    // there returns without the hint below. All types then go through the comparison with the
    // amount held.
    for (ui::Widget* pItem : pList->getItems()) {
        auto* pTile = dynamic_cast<WidgetGoods*>(pItem);
        CHECKC(pTile);
        const int nType = pTile->getGoodsType();
        if (ShopGoods::isCurrency(nType) && !MoneyMgr::getInstance()->isEnough(nType, pTile->getGoodsNum(), true))
            return;
        if (ShopGoods::getHeldForPrice(nType) < pTile->getGoodsNum()) {
            AddHint(ReadConfigText(kTextNotEnough), nullptr, false);
            return;
        }
    }
    // The message is built from the goods key and the count; the totals on the tiles serve only
    // for the check above.
    CMsgGameShop msg;
    CHECK(msg.CreateShopGoodsMsg(EMSHOPA_BUY, static_cast<int>(m_idGoods), m_nBuyNum));
    // One purchase at a time: while one is unanswered the tap sends nothing.
    if (!ShopGoods::buyHold().send(msg)) return;
    // Reached only when the purchase has gone out. If an earlier one is still unanswered, the
    // picker stays open with its count.
    removeFromParent();
}

void LayerBuyMore::stopLongPress() {
    // Without a loaded layout there are no buttons to look up, which is the case when setup failed
    // early.
    if (!m_pCsbWidget) return;
    for (const char* pszName : {"ImageViewDec", "ImageViewAdd"})
        WidgetPress::setLongPressed(UIHelper::seekWidgetByName(m_pCsbWidget, pszName), nullptr, nullptr, 0);
}

// The presses end before the base class starts its animated close, because the buttons stay on
// screen during it and a held one would go on repeating.
void LayerBuyMore::removeFromParent() {
    stopLongPress();
    LayerTouchPriorityBase::removeFromParent();
}
