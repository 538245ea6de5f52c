/*
 * Helpers shared by the shop pages: they read the prices of goods, place goods tiles, prepare a
 * list's row template and give out the one purchase hold. A page calls takeRowModel before adding
 * rows, since that call also empties the list.
 */
#include "SceneMain/Shop/ShopGoods.h"

#include <string>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/RequestHold.h"
#include "Global/UIHelper.h"
#include "Mgr/ItemMgr.h"
#include "SceneMain/WidgetGoods.h"
#include "scene/SpriteFrame.h"
#include "ui/ListView.h"

namespace {
constexpr int kMoneyOre = 503;
constexpr int64_t kOreParts = 120;
}  // namespace

std::vector<SHOP_GOODS_SPEND> ShopGoods::getSpends(unsigned idGoods) {
    std::vector<SHOP_GOODS_SPEND> vecSpend;
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nKey = static_cast<int>(idGoods);
    // Unknown goods and goods without a price both give an empty list, so a caller that must tell
    // them apart checks the key itself.
    if (!pTables->IsExistSingle(CONST_TABLE_TYPE_shop_goods, nKey)) return vecSpend;
    for (const auto& cols : {std::make_pair(SHOP_GOODS_spend_type1, SHOP_GOODS_spend_num1),
                             std::make_pair(SHOP_GOODS_spend_type2, SHOP_GOODS_spend_num2)}) {
        const int64_t i64Type = pTables->GetDataSingle(CONST_TABLE_TYPE_shop_goods, nKey, cols.first);
        const int64_t i64Num = pTables->GetDataSingle(CONST_TABLE_TYPE_shop_goods, nKey, cols.second);
        if (i64Type != 0 && i64Num != 0) vecSpend.push_back({static_cast<int>(i64Type), i64Num});
    }
    return vecSpend;
}

bool ShopGoods::isCurrency(int nGoodsType) {
    // The sign is tested first, as the cast would turn a negative type into a large positive one.
    return nGoodsType > 0 && getUserThingType(static_cast<unsigned>(nGoodsType)) == E_USER_THING_TYPE_MONEY;
}

int64_t ShopGoods::getHeldForPrice(int nGoodsType) {
    const int64_t i64Held = WidgetGoods::getCurTypeNum(nGoodsType);
    // Rounds down to whole ores: 250 parts count as 2, and 119 as 0.
    return nGoodsType == kMoneyOre ? i64Held / kOreParts : i64Held;
}

WidgetGoods* ShopGoods::addTileAt(engine::Node* pHolder, int nGoodsType, int64_t i64Num, bool bAutoColor,
                                  bool bEnableClick, float fX, float fY) {
    CHECKF(pHolder);
    WidgetGoods* pTile = WidgetGoods::create(nGoodsType, i64Num, bAutoColor, bEnableClick, false, false);
    CHECKF(pTile);
    // For a holder 100 wide, fX 0.5 and an unscaled tile 80 wide with anchor 0, x is 50 - 40 = 10,
    // so the tile spans 10 to 90 around 50.
    const engine::Size& holder = pHolder->getContentSize();
    const engine::Size& tile = pTile->getContentSize();
    const engine::Vec2& anchor = pTile->getAnchorPoint();
    // Whatever the tile's own anchor, its middle lands on the point.
    pTile->setPosition(engine::Vec2(holder.width * fX + (anchor.x - 0.5f) * tile.width * pTile->getScaleX(),
                                    holder.height * fY + (anchor.y - 0.5f) * tile.height * pTile->getScaleY()));
    pHolder->addChild(pTile);
    return pTile;
}


RequestHold& ShopGoods::buyHold() {
    // Lives until the program ends, so closing a page does not drop the hold of a purchase still
    // out.
    static RequestHold s_hold;
    return s_hold;
}

engine::ui::Widget* ShopGoods::takeRowModel(engine::ui::ListView* pList, const std::string& strTemplate) {
    CHECKF(pList);
    // The template sits inside the list, so it must become the model before the items are removed;
    // later calls reuse that model.
    if (!pList->getItemModel()) {
        auto* pTemplate = dynamic_cast<engine::ui::Widget*>(UIHelper::seekNodeByName(pList, strTemplate));
        CHECKF(pTemplate);
        pList->setItemModel(pTemplate);
    }
    pList->removeAllItems();
    return pList->getItemModel();
}
