/*
 * Lets the player choose a quantity of one shop goods, shows the cost and the resulting cap, and
 * sends the purchase. init picks the goods and adds a widget for each cost; from then on those
 * widgets hold the totals for m_nBuyNum. Taps and holds alike go through addBuyNum or decBuyNum to
 * setBuyNum, which rescales the totals, and clickBuy checks the same totals, so quantity and
 * widgets must change together.
 */
#include "SceneMain/Instance/LayerInstanceSearchingBuy.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Battle/MsgGameInstanceInfo.h"
#include "Network/NetworkServe.h"
#include "SceneMain/WidgetGoods.h"
#include "base/Log.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
// Columns of shop_goods.csv.
constexpr int kShopType = 1;
constexpr int kShopGoodsType = 2;
constexpr int kShopGoodsNum = 3;
// Each pair is a cost's type column and its amount column. A cost with either value 0 is unused,
// and the loops over this table skip it.
constexpr int kShopSpend[2][2] = {{4, 5}, {6, 7}};
constexpr int kShopTypeVas = 0;
constexpr int kSlotGoodsType = 132;
constexpr int kTextShortGoods = 105;
constexpr int kRepeatMs = 100;

int64_t shopData(int idGoods, int nColumn) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_shop_goods, idGoods, nColumn);
}

bool isCurrency(int nType) { return getUserThingType(static_cast<unsigned>(nType)) == E_USER_THING_TYPE_MONEY; }
}  // namespace

LayerInstanceSearchingBuy* LayerInstanceSearchingBuy::create() {
    auto* p = new (std::nothrow) LayerInstanceSearchingBuy();
    if (!p) return nullptr;
    return finishCreate(p, p->init());
}

LayerInstanceSearchingBuy::~LayerInstanceSearchingBuy() = default;

// Each limit belongs to the faster step: 999 ms gives 1, 1000 gives 7, 3000 gives 17, and from
// 7000 on it is 101.
int LayerInstanceSearchingBuy::getLongPressStep(int nDeltaMs) {
    if (nDeltaMs < 1000) return 1;
    if (nDeltaMs < 3000) return 7;
    if (nDeltaMs < 7000) return 17;
    return 101;
}

bool LayerInstanceSearchingBuy::init() {
    m_idGoods = 0;
    // The quantity starts at 1 and must not fall below it, because setBuyNum divides by it.
    m_nBuyNum = 1;
    CHECKF(initPopupLayout("LayerInstanceSearchingBuy", TOUCH_LAYER_POP_MODE_NONE));
    auto* pDec = UIHelper::seekWidgetByName(m_pCsbWidget, "ImageViewDec");
    auto* pAdd = UIHelper::seekWidgetByName(m_pCsbWidget, "ImageViewAdd");
    CHECKF(pDec && pAdd);
    CHECKF(WidgetPress::setLongPressed(pDec, [this](ui::Widget* w, int n) { pressedLongDecBuyNum(w, n); }, nullptr, kRepeatMs));
    CHECKF(WidgetPress::setLongPressed(pAdd, [this](ui::Widget* w, int n) { pressedLongAddBuyNum(w, n); }, nullptr, kRepeatMs));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewDec", [this](Ref* p) { clickDecBuyNum(p); }, false, 1));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewAdd", [this](Ref* p) { clickAddBuyNum(p); }, false, 1));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewBuy", [this](Ref* p) { clickBuy(p); }, true, 1));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewCancel", [this](Ref*) { removeFromParent(); }, true, 1));

    // The slot goods: the first of the premium shop's goods, in key order, that sells slots.
    std::vector<int64_t> vecKey;
    ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_shop_goods, vecKey);
    for (int64_t i64Key : vecKey) {
        const int idGoods = static_cast<int>(i64Key);
        if (shopData(idGoods, kShopType) != kShopTypeVas || shopData(idGoods, kShopGoodsType) != kSlotGoodsType) continue;
        m_idGoods = idGoods;
        break;
    }
    // Zero means that no goods matched. The counts and costs below are read from the row of
    // m_idGoods, so the dialog is not built without one.
    CHECKF(m_idGoods);
    showCounts();

    auto* pSpend = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewSpend"));
    CHECKF(pSpend);
    for (const auto& pair : kShopSpend) {
        const int nType = static_cast<int>(shopData(m_idGoods, pair[0]));
        const int64_t i64Num = shopData(m_idGoods, pair[1]);
        if (nType == 0 || i64Num == 0) continue;
        // The price of one unit is also the right total here, as the quantity is still 1.
        WidgetGoods* pGoods = WidgetGoods::create(nType, i64Num, true, true, false, false);
        CHECKC(pGoods);
        pSpend->pushBackCustomItem(pGoods);
    }
    UIHelper::setListViewCenterAlign(m_pCsbWidget, "ListViewSpend", false, Size());
    return true;
}

// The new cap is a preview worked out from the current one: with a cap of 50, 5 slots per unit and
// a quantity of 3 it shows 65.
void LayerInstanceSearchingBuy::showCounts() {
    const int nCap = InstanceMgr::getInstance()->getSearchingMaxCount();
    const int64_t i64New = nCap + static_cast<int64_t>(m_nBuyNum) * shopData(m_idGoods, kShopGoodsNum);
    UIHelper::setDataText(m_pCsbWidget, "TextMaxCountOld", nCap);
    UIHelper::setDataText(m_pCsbWidget, "TextMaxCountNew", i64New);
    UIHelper::setDataText(m_pCsbWidget, "TextAddNum", m_nBuyNum);
}

// The scarcest cost decides: 100 owned at 30 each pays for 3 units, 45 owned at 20 each for 2, so
// the result is 2. It is 0 when one unit is already too much. Starting from INT_MAX keeps the
// result within what addBuyNum casts to int.
int64_t LayerInstanceSearchingBuy::getPayableUnits() const {
    int64_t i64Limit = INT_MAX;
    for (const auto& pair : kShopSpend) {
        const int nType = static_cast<int>(shopData(m_idGoods, pair[0]));
        const int64_t i64Num = shopData(m_idGoods, pair[1]);
        // Skipping an amount of 0 also keeps it out of the division below.
        if (nType == 0 || i64Num == 0) continue;
        i64Limit = std::min(i64Limit, WidgetGoods::getCurTypeNum(nType) / i64Num);
    }
    return i64Limit;
}

// nNew must be at least 1, which both callers ensure by their lower bound.
void LayerInstanceSearchingBuy::setBuyNum(int nNew) {
    auto* pSpend = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewSpend"));
    if (pSpend) {
        for (ui::Widget* pItem : pSpend->getItems()) {
            auto* pGoods = dynamic_cast<WidgetGoods*>(pItem);
            CHECKC(pGoods);
            // The unit price is won back from the total the widget holds: 300 at a quantity of 3
            // gives 100, so 5 units cost 500. m_nBuyNum must therefore keep the old quantity until
            // the loop is done.
            const int64_t i64Unit = pGoods->getGoodsNum() / m_nBuyNum;
            pGoods->refresh(pGoods->getGoodsType(), i64Unit * nNew, true, true, false, false);
        }
    }
    m_nBuyNum = nNew;
    showCounts();
}

bool LayerInstanceSearchingBuy::addBuyNum(int nDelta) {
    if (nDelta < 1) return false;
    // The quantity is kept in 64 bits until it is bounded, so a long hold cannot wrap it.
    const int64_t i64New = std::min<int64_t>(static_cast<int64_t>(m_nBuyNum) + nDelta, getPayableUnits());
    // From 5, a step of 17 with 12 payable units gives 12. With none payable the quantity still
    // stays at 1, and clickBuy is then what refuses the purchase. The result is true even if the
    // number did not change.
    setBuyNum(static_cast<int>(std::max<int64_t>(i64New, 1)));
    return true;
}

// A step larger than the quantity stops at 1: 10 less 17 gives 1. At 1 already, nothing is redrawn
// and the result is false.
bool LayerInstanceSearchingBuy::decBuyNum(int nDelta) {
    if (m_nBuyNum <= 1 || nDelta <= 0) return false;
    setBuyNum(std::max(m_nBuyNum - nDelta, 1));
    return true;
}

void LayerInstanceSearchingBuy::clickAddBuyNum(Ref*) { addBuyNum(1); }
void LayerInstanceSearchingBuy::clickDecBuyNum(Ref*) { decBuyNum(1); }

void LayerInstanceSearchingBuy::pressedLongAddBuyNum(ui::Widget*, int nDeltaMs) {
    LOG_MSG("LayerInstanceSearchingBuy::pressedLongAddBuyNum nDeltaMs[%d]", nDeltaMs);
    addBuyNum(getLongPressStep(nDeltaMs));
}

void LayerInstanceSearchingBuy::pressedLongDecBuyNum(ui::Widget*, int nDeltaMs) { decBuyNum(getLongPressStep(nDeltaMs)); }

void LayerInstanceSearchingBuy::clickBuy(Ref*) {
    CHECK(m_idGoods && m_nBuyNum);
    // A second tap while the dialog closes sends nothing more.
    if (m_bSent) return;
    auto* pSpend = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewSpend"));
    CHECK(pSpend);
    // Every cost is checked before the message is built, so one that falls short leaves nothing
    // sent and the dialog open.
    for (ui::Widget* pItem : pSpend->getItems()) {
        auto* pGoods = dynamic_cast<WidgetGoods*>(pItem);
        CHECKC(pGoods);
        const int nType = pGoods->getGoodsType();
        const int64_t i64Need = pGoods->getGoodsNum();
        // A currency that isEnough refuses ends the tap here, without the hint below; other goods
        // are judged by the owned count alone.
        if (isCurrency(nType) && !MoneyMgr::getInstance()->isEnough(nType, i64Need, true)) return;
        if (WidgetGoods::getCurTypeNum(nType) < i64Need) {
            AddHint(ReadConfigText(kTextShortGoods), nullptr, false);
            return;
        }
    }
    CMsgGameInstanceInfo msg;
    // The message carries the quantity only, not the id of the goods chosen in init.
    CHECK(msg.CreateMsg(EMSGINSTANCEA_BUY_SEARCHING, EMSGINSTANCER_SUC, m_nBuyNum));
    NetworkServe::getInstance()->sendMsg(msg);
    // Set before the removal, after which this object may be gone.
    m_bSent = true;
    removeFromParent();
}
