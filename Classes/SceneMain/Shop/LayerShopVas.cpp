/*
 * Lists the goods of the premium-currency shop and recolours their prices on every frame against
 * the money held. loadGoods clones a row per goods key and stores the key as the tag of its buy
 * button; updatePriceColors and clickBuy both look the price up again from that tag, so no
 * separate list of goods is kept. The list's template row doubles as the source of the normal
 * price colour and must keep it. A press that the money covers opens the quantity picker next to
 * this layer.
 */
#include "SceneMain/Shop/LayerShopVas.h"

#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/IconHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/ShopMgr.h"
#include "SceneMain/Shop/LayerBuyMore.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace engine;

namespace {
// A row's price; the template's colour is the colour of an affordable price.
const char* const kPriceText = "TextVasSpend";
}  // namespace

const Color4B LayerShopVas::kPriceShortColor(0xFE, 0x42, 0x02, 0xFF);

LayerShopVas::~LayerShopVas() = default;

bool LayerShopVas::isSmeltGoods(int64_t i64GoodsType) {
    // Both ends of the range count: 120 and 124 are smelting goods, 125 is not.
    return (i64GoodsType >= 120 && i64GoodsType <= 124) || i64GoodsType == 139;
}

bool LayerShopVas::init() {
    CHECKF(initPopupLayout("LayerShopVas", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(loadGoods());
    // Scheduled after loadGoods, because each update needs the list's item model, which is set
    // there.
    scheduleUpdate();
    return true;
}

bool LayerShopVas::initButtonListen(const std::string& strName, const std::function<void(Ref*)>& fnClick,
                                    bool bHighlight) {
    CHECKF(m_pCsbWidget);
    // Searches from the layout's root, so it suits a name that occurs once. The row buttons all
    // share "ImageViewBuy" and are bound on their own rows in loadGoods.
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, strName, fnClick, bHighlight, PRESS_EFFECT_SHRINK));
    return true;
}

bool LayerShopVas::loadGoods() {
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewGoods"));
    ui::Widget* pModel = ShopGoods::takeRowModel(pList, "LayoutGood");
    CHECKF(pModel);
    // The template's price colour is the colour of an affordable price.
    auto* pModelPrice = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pModel, kPriceText));
    // The pointer is not used further here; the check makes loading fail early if the template
    // lacks the text that updatePriceColors reads its colour from.
    CHECKF(pModelPrice);

    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    std::vector<int64_t> vecKey;
    CHECKF(ShopMgr::getInstance()->getShopGoodsList(E_SHOP_TYPE_VAS, vecKey));
    for (int64_t i64Key : vecKey) {
        const int nKey = static_cast<int>(i64Key);
        auto cell = [&](int nCol) { return pTables->GetDataSingle(CONST_TABLE_TYPE_shop_goods, nKey, nCol); };
        const int64_t i64GoodsType = cell(SHOP_GOODS_goods_type);
        // Skipped ahead of the currency check, so leaving these goods out does not count as a
        // failed row.
        if (isSmeltGoods(i64GoodsType)) continue;
        const int nSpendType = static_cast<int>(cell(SHOP_GOODS_spend_type1));
        CHECKC(ShopGoods::isCurrency(nSpendType));
        ui::Widget* pRow = pModel->clone();
        CHECKC(pRow);
        const int nGoodsType = static_cast<int>(i64GoodsType);
        CHECKC(ShopGoods::addTileAt(UIHelper::seekNodeByName(pRow, "LayoutGoodView"), nGoodsType,
                                    cell(SHOP_GOODS_goods_num), false, true));
        CHECKC(UIHelper::setStringText(pRow, "TextGoodName", WidgetGoods::getTypeName(nGoodsType)));
        CHECKC(UIHelper::setStringText(pRow, "TextGoodDetail", WidgetGoods::getTypeDetail(nGoodsType)));
        CHECKC(UIHelper::setImageViewTexturePlist(pRow, "ImageViewVas",
                                                  getMoneyIconFileNameSmallFirst(static_cast<unsigned>(nSpendType))));
        CHECKC(UIHelper::setStringText(pRow, kPriceText, MoneyMgr::getBigForamt(cell(SHOP_GOODS_spend_num1))));
        CHECKC(UIHelper::setTag(pRow, "ImageViewBuy", nKey));
        CHECKC(UIHelper::setImageViewButtonListen(
            pRow, "ImageViewBuy", [this](Ref* pSender) { clickBuy(pSender); }, true, PRESS_EFFECT_SHRINK));
        pList->pushBackCustomItem(pRow);
    }
    // The clones start in the template's colour, so this pass marks the prices that are too high
    // before the page is first drawn.
    updatePriceColors();
    return true;
}

void LayerShopVas::updatePriceColors() {
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewGoods"));
    CHECK(pList && pList->getItemModel());
    auto* pModelPrice = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pList->getItemModel(), kPriceText));
    CHECK(pModelPrice);
    // Taken from the template and not from a row, because a row may still have the short colour
    // from an earlier pass, which would then pass for the normal one.
    const Color4B normal = pModelPrice->getTextColor();
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    for (ui::Widget* pRow : pList->getItems()) {
        Node* pBuy = UIHelper::seekNodeByName(pRow, "ImageViewBuy");
        CHECKC(pBuy);
        const int nKey = pBuy->getTag();
        const int64_t i64Type = pTables->GetDataSingle(CONST_TABLE_TYPE_shop_goods, nKey, SHOP_GOODS_spend_type1);
        const int64_t i64Num = pTables->GetDataSingle(CONST_TABLE_TYPE_shop_goods, nKey, SHOP_GOODS_spend_num1);
        // A price equal to the amount held is not short: 500 held covers a price of 500, while 499
        // does not.
        const bool bShort = pMoney->getMoney(static_cast<USER_MONEY_TYPE>(i64Type)) < i64Num;
        CHECKC(UIHelper::setTextColor(pRow, kPriceText, bShort ? kPriceShortColor : normal));
    }
}

void LayerShopVas::update(float dt) {
    LayerTouchPriorityBase::update(dt);
    updatePriceColors();
}

void LayerShopVas::clickBuy(Ref* pSender) {
    auto* pButton = dynamic_cast<Node*>(pSender);
    CHECK(pButton);
    const int nKey = pButton->getTag();
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // The key comes from a node's tag, so it is looked up before any price is read with it.
    CHECK(pTables->IsExistSingle(CONST_TABLE_TYPE_shop_goods, nKey));
    const int64_t i64Type = pTables->GetDataSingle(CONST_TABLE_TYPE_shop_goods, nKey, SHOP_GOODS_spend_type1);
    const int64_t i64Num = pTables->GetDataSingle(CONST_TABLE_TYPE_shop_goods, nKey, SHOP_GOODS_spend_num1);
    if (!MoneyMgr::getInstance()->isEnough(static_cast<USER_MONEY_TYPE>(i64Type), i64Num, true)) return;
    Node* pParent = getParent();
    CHECK(pParent);
    LayerBuyMore* pPicker = LayerBuyMore::createWithGoodId(static_cast<unsigned>(nKey));
    CHECK(pPicker);
    pParent->addChild(pPicker);
}
