/*
 * Builds the top-up rows from the pay table and keeps them in a map by pay id, so that one row's
 * bonus can be redrawn without rebuilding the list. loadGoodsList fills both the list and the map,
 * and updateGoodInfo finds a row there and runs checkBuyInfo on it again. The buy button carries
 * the pay id as its tag, which clickBuy hands to the channel SDK. The map holds its own reference
 * to each row, so releaseRows must run before the map is refilled and when the layer is destroyed.
 */
#include "SceneMain/Shop/LayerShopRmb.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Sdk/SdkSupport.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "ui/UI.h"

using namespace engine;

namespace {
// Columns of pay_config.csv.
enum {
    kPayVas = 3,
    // Amount and text go in pairs, 4 with 5 for the ordinary bonus and 6 with 7 for the first
    // purchase; checkBuyInfo must take both from the same pair.
    kPayFreeVas = 4,
    kPayFreeDes = 5,
    kPayFirstFreeVas = 6,
    kPayFirstFreeDes = 7,
    kPayMonthCard = 8,
    kPayIconType = 9,
    kPayHot = 10,
};
// Price texts of the channel table: pay_id1_view .. pay_id8_view.
constexpr int kChannelPriceFirst = 25;
// One past the last price column: columns 25 to 32 hold the eight texts, which limits the list to
// eight keys.
constexpr int kChannelPriceEnd = 33;
constexpr int kTextPayClose = 515;

int64_t payCell(unsigned idPay, int nColumn) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_pay_config, static_cast<int>(idPay), nColumn);
}
std::string payText(unsigned idPay, int nColumn) {
    return ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_pay_config, static_cast<int>(idPay), nColumn);
}
}  // namespace

LayerShopRmb* LayerShopRmb::create() { return CreateAutoreleased<LayerShopRmb>(); }

LayerShopRmb::~LayerShopRmb() { releaseRows(); }

void LayerShopRmb::releaseRows() {
    // Gives back the one reference that loadGoodsList took for each row; the map is cleared right
    // after, since its pointers may no longer be valid.
    for (auto& entry : m_mapRow) entry.second->release();
    m_mapRow.clear();
}

bool LayerShopRmb::init() {
    CHECKF(initPopupLayout("LayerShopRmb", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(loadGoodsList());
    return true;
}

bool LayerShopRmb::loadGoodsList() {
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewGoods"));
    ui::Widget* pModel = ShopGoods::takeRowModel(pList, "LayoutGood");
    CHECKF(pModel);
    // takeRowModel has already emptied the list, so the rows of the last build are held here only
    // by the map.
    releaseRows();

    std::vector<int64_t> vecKey;
    CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_pay_config, vecKey));
    const std::string strChannel = SdkSupport::getInstance()->getChannel();
    const bool bMonthCardOpen = SdkSupport::getInstance()->isOpenMonthcard();
    int nPriceColumn = kChannelPriceFirst;
    // Every key examined, shown or not, takes the next price column.
    for (auto it = vecKey.begin(); it != vecKey.end() && nPriceColumn < kChannelPriceEnd; ++it, ++nPriceColumn) {
        // Keys are used below as int tags and unsigned ids, so one outside this range would be
        // changed by the casts.
        CHECKC(*it >= 0 && *it <= INT32_MAX);
        const unsigned idPay = static_cast<unsigned>(*it);
        const bool bMonthCard = payCell(idPay, kPayMonthCard) > 0;
        // The loop header still moves the price column on: if the first key is a month card that
        // is switched off, the second key takes column 26, not 25.
        if (bMonthCard && !bMonthCardOpen) continue;

        ui::Widget* pRow = pModel->clone();
        CHECKC(pRow);
        pRow->setTag(static_cast<int>(idPay));
        CHECKC(ShopGoods::addTileAt(UIHelper::seekNodeByName(pRow, "LayoutGoodView"),
                                    static_cast<int>(payCell(idPay, kPayIconType)), 0, true, true));
        if (bMonthCard) {
            CHECKC(UIHelper::setVisable(pRow, "LayoutVas", false));
            CHECKC(UIHelper::setStringText(pRow, "TextExtraGiveText", payText(idPay, kPayFreeDes)));
            CHECKC(UIHelper::setVisable(pRow, "TextExtraGive", false));
            const int64_t i64Free = payCell(idPay, kPayFreeVas);
            // The amount is hidden above and comes back only for a bonus over 0, so a month card
            // without one shows no zero.
            if (i64Free > 0) {
                CHECKC(UIHelper::setVisable(pRow, "TextExtraGiveText", true));
                CHECKC(UIHelper::setVisable(pRow, "TextExtraGive", true));
                CHECKC(UIHelper::setStringText(pRow, "TextExtraGive", std::to_string(i64Free)));
            }
        } else {
            CHECKC(UIHelper::setVisable(pRow, "ImageViewMonthCard", false));
            CHECKC(UIHelper::setImageViewTexturePlist(pRow, "ImageViewVas",
                                                      getMoneyIconFileNameSmallFirst(USER_MONEY_TYPE_VAS)));
            CHECKC(UIHelper::setStringText(pRow, "TextVasAward", std::to_string(payCell(idPay, kPayVas))));
            CHECKC(checkBuyInfo(pRow, idPay));
        }
        if (payCell(idPay, kPayHot) > 0) CHECKC(UIHelper::setVisable(pRow, "ImageViewHot", true));
        CHECKC(UIHelper::setStringText(
            pRow, "TextPrice",
            ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_channel, strChannel, nPriceColumn)));
        CHECKC(UIHelper::setTag(pRow, "ImageViewRmbGo", static_cast<int>(idPay)));
        CHECKC(UIHelper::setImageViewButtonListen(
            pRow, "ImageViewRmbGo", [this](Ref* pSender) { clickBuy(pSender); }, true, PRESS_EFFECT_SHRINK));
        pList->pushBackCustomItem(pRow);
        // Reached only by a complete row. One that failed a check above is in neither the list nor
        // the map, and getRow gives null for it.
        pRow->retain();
        m_mapRow[idPay] = pRow;
    }
    return true;
}

bool LayerShopRmb::checkBuyInfo(ui::Widget* pRow, unsigned idPayConfig) {
    CHECKF(pRow);
    // Hiding all three first lets this run again on a row already drawn. An item with a first
    // bonus of 60 and an ordinary bonus of 0 shows 60 with the once-only mark, and after the first
    // purchase shows neither.
    for (const char* pszName : {"TextExtraGiveText", "TextExtraGive", "ImageViewOnce"})
        CHECKF(UIHelper::setVisable(pRow, pszName, false));
    const bool bFirstUsed = MoneyMgr::getInstance()->checkVasFirstMask(idPayConfig);
    const int64_t i64Bonus = payCell(idPayConfig, bFirstUsed ? kPayFreeVas : kPayFirstFreeVas);
    if (i64Bonus <= 0) return true;
    CHECKF(UIHelper::setStringText(pRow, "TextExtraGiveText",
                                   payText(idPayConfig, bFirstUsed ? kPayFreeDes : kPayFirstFreeDes)));
    CHECKF(UIHelper::setStringText(pRow, "TextExtraGive", std::to_string(i64Bonus)));
    CHECKF(UIHelper::setVisable(pRow, "TextExtraGiveText", true));
    CHECKF(UIHelper::setVisable(pRow, "TextExtraGive", true));
    // The mark of a bonus given once only, on the first purchase.
    if (!bFirstUsed) CHECKF(UIHelper::setVisable(pRow, "ImageViewOnce", true));
    return true;
}

bool LayerShopRmb::updateGoodInfo(unsigned idPayConfig) {
    CHECKF(idPayConfig <= INT32_MAX &&
           ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_pay_config, static_cast<int>(idPayConfig)));
    ui::Widget* pRow = getRow(idPayConfig);
    // Not an error: the item may be a month card that is switched off, or lie past the eighth key.
    if (!pRow) return true;
    CHECKF(checkBuyInfo(pRow, idPayConfig));
    return true;
}

ui::Widget* LayerShopRmb::getRow(unsigned idPayConfig) const {
    auto it = m_mapRow.find(idPayConfig);
    return it == m_mapRow.end() ? nullptr : it->second;
}

void LayerShopRmb::clickBuy(Ref* pSender) {
    auto* pButton = dynamic_cast<Node*>(pSender);
    CHECK(pButton);
    // Tested at the click and not while the rows are built, so a closed shop still lists its items
    // and prices.
    if (ConstTableMgr::getInstance()->GetConfigData(CONFIGTYPE_SHOP_RMB_OPEN, 0) == 0) {
        AddConfigTextHint(kTextPayClose);
        return;
    }
    SdkSupport::getInstance()->reqPay(pButton->getTag());
}
