#pragma once
// A shop goods row (shop_goods.csv) as the shop screens read it: what it sells and its prices.
#include <cstdint>
#include <string>
#include <vector>

class RequestHold;
class WidgetGoods;
namespace engine {
class Node;
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

// Columns of shop_goods.csv.
enum SHOP_GOODS_DATA {
    SHOP_GOODS_id = 0,
    SHOP_GOODS_shop_type = 1,
    SHOP_GOODS_goods_type = 2,
    SHOP_GOODS_goods_num = 3,
    SHOP_GOODS_spend_type1 = 4,
    SHOP_GOODS_spend_num1 = 5,
    SHOP_GOODS_spend_type2 = 6,
    SHOP_GOODS_spend_num2 = 7,
};

// One price of a row: so much of a goods type.
struct SHOP_GOODS_SPEND {
    int nType;
    int64_t i64Num;
};

class ShopGoods {
public:
    // The row's prices in column order; a pair counts only when its type and its number are both
    // nonzero. Empty for a key that is no row.
    static std::vector<SHOP_GOODS_SPEND> getSpends(unsigned idGoods);
    // A currency: 100 to 999 apart from the card types 901 to 919.
    static bool isCurrency(int nGoodsType);
    // What the player holds of a price's type, in the unit prices are written in: whole ore for
    // ore (money 503 is kept in 1/120 parts), the plain amount for everything else.
    static int64_t getHeldForPrice(int nGoodsType);
    // A goods tile (WidgetGoods::create with these flags) standing with its centre at the point
    // of `pHolder` given as parts of its size (0.5, 0.5: the middle). Null (logged) when the
    // holder is missing or the tile cannot be made.
    static WidgetGoods* addTileAt(engine::Node* pHolder, int nGoodsType, int64_t i64Num, bool bAutoColor,
                                  bool bEnableClick, float fX = 0.5f, float fY = 0.5f);
    // The one shop purchase (5110 action 1) in flight, whichever screen sent it: taken when the
    // purchase is sent and released by its answer (or a link break, or the time-out).
    static RequestHold& buyHold();
    // The row model of a shop list: the first call makes the list's child `strTemplate` (the row
    // template of the layout) its item model; the list is emptied. Null (logged) without the
    // list or the template.
    static engine::ui::Widget* takeRowModel(engine::ui::ListView* pList, const std::string& strTemplate);
};
