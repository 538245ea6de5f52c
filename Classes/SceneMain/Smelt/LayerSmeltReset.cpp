/*
 * Lists the offers to reset the smelting monsters and opens a confirmation for the chosen one.
 * loadList() clones one row per offer and keeps the goods key in its button's tag; cilckReset()
 * reads the key back and runs checkReset() before the confirmation is made. Level and price come
 * from static methods, so the row's tiles and the check use the same figures.
 */
#include "SceneMain/Smelt/LayerSmeltReset.h"

#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/ShopMgr.h"
#include "Mgr/SmeltMgr.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "SceneMain/Smelt/LayerSmeltResetConfirm.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kMoneyResetItem = 139;
constexpr int kTextLevelTooLow = 229;
const Color4B kLevelLow(190, 0, 0, 255);
const Color4B kLevelOk(40, 110, 30, 255);
}  // namespace

LayerSmeltReset* LayerSmeltReset::create() { return CreateAutoreleased<LayerSmeltReset>(); }

LayerSmeltReset::~LayerSmeltReset() = default;

int LayerSmeltReset::getTargetLevel(unsigned idGoods) {
    // In these rows the goods type column holds the level the monsters are reset to, not a kind of
    // goods.
    return static_cast<int>(ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_shop_goods,
                                                                        static_cast<int>(idGoods), SHOP_GOODS_goods_type));
}

// For a target of 100, level 149 ends with the hint and level 150 goes on to the price. The price
// check stops at the first entry the player cannot pay, so later ones are not asked about.
bool LayerSmeltReset::checkReset(unsigned idGoods) {
    if (static_cast<int64_t>(SmeltMgr::getInstance()->getMonsterLev()) <
        static_cast<int64_t>(getTargetLevel(idGoods)) + kNeedAboveTarget) {
        AddHint(ReadConfigText(kTextLevelTooLow), nullptr, false);
        return false;
    }
    for (const SHOP_GOODS_SPEND& spend : getResetPrice(idGoods))
        if (!MoneyMgr::getInstance()->isEnough(spend.nType, spend.i64Num, true)) return false;
    return true;
}

std::vector<SHOP_GOODS_SPEND> LayerSmeltReset::getResetPrice(unsigned idGoods) {
    // The reset item is not part of the table row, so even a row without prices costs one.
    std::vector<SHOP_GOODS_SPEND> vecPrice = {{kMoneyResetItem, 1}};
    for (const SHOP_GOODS_SPEND& spend : ShopGoods::getSpends(idGoods)) vecPrice.push_back(spend);
    return vecPrice;
}

bool LayerSmeltReset::init() {
    CHECKF(initPopupLayout("LayerSmeltReset", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(UIHelper::setDataText(m_pCsbWidget, "TextNowLev", SmeltMgr::getInstance()->getMonsterLev()));
    CHECKF(loadList());
    return true;
}

// Adds to what the list already holds without emptying it; init() calls it once.
bool LayerSmeltReset::loadList() {
    auto* pTemplate = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutReset"));
    CHECKF(pTemplate);
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewReset"));
    CHECKF(pList);
    std::vector<int64_t> vecKey;
    CHECKF(ShopMgr::getInstance()->getShopGoodsList(E_SHOP_TYPE_RESET_SMELT, vecKey));
    const int64_t i64Level = SmeltMgr::getInstance()->getMonsterLev();
    for (int64_t i64Key : vecKey) {
        // The key must survive the trip through the int tag set below; cilckReset() casts it back
        // to unsigned.
        const unsigned idGoods = static_cast<unsigned>(i64Key);
        ui::Widget* pRow = pTemplate->clone();
        CHECKC(pRow);
        pRow->setVisible(true);  // the layout keeps its template out of sight
        const int64_t i64Target = getTargetLevel(idGoods);
        // The same rule as in checkReset(), so the red level and the grey button match what a tap
        // will answer.
        const bool bLow = i64Level < i64Target + kNeedAboveTarget;
        UIHelper::setDataText(pRow, "TextLev", i64Target);
        UIHelper::setDataText(pRow, "TextNeedLev", i64Target + kNeedAboveTarget);
        UIHelper::setDataText(pRow, "TextNowLev", i64Level);
        UIHelper::setTextColor(pRow, "TextNowLev", bLow ? kLevelLow : kLevelOk);
        // The effect changes only the look. The button still takes taps, and on a low level
        // checkReset() then explains the refusal.
        UIHelper::setImageViewShaderEffect(pRow, "ImageViewReset",
                                           bLow ? MY_SHADER_EFFECT_BLACK_AND_WHITE : MY_SHADER_EFFECT_NONE);
        UIHelper::setTag(pRow, "ImageViewReset", static_cast<int>(idGoods));
        UIHelper::setImageViewButtonListen(
            pRow, "ImageViewReset", [this](Ref* pSender) { cilckReset(pSender); }, true, PRESS_EFFECT_SHRINK);

        auto* pSpend = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pRow, "ListViewSpend"));
        CHECKC(pSpend);
        pSpend->setScrollBarEnabled(false);
        // Price list and tiles let touches through, so a drag that starts on them can still reach
        // the list of offers behind.
        pSpend->setSwallowTouches(false);
        bool bTiles = true;
        for (const SHOP_GOODS_SPEND& tile : getResetPrice(idGoods)) {
            WidgetGoods* pTile = WidgetGoods::create(tile.nType, tile.i64Num, true, true, false, false);
            if (!pTile) {
                // A break leaves only the tile loop, so the flag carries the failure out; the
                // check after it then skips the row, and no offer shows an incomplete price.
                bTiles = false;
                break;
            }
            pTile->setSwallowTouches(false);
            pSpend->pushBackCustomItem(pTile);
        }
        CHECKC(bTiles);
        pList->pushBackCustomItem(pRow);
    }
    return true;
}

void LayerSmeltReset::cilckReset(Ref* pSender) {
    auto* pButton = dynamic_cast<Node*>(pSender);
    CHECK(pButton);
    const unsigned idGoods = static_cast<unsigned>(pButton->getTag());
    // Checked before anything is built, so a refused offer leaves this screen as it was.
    if (!checkReset(idGoods)) return;
    Node* pParent = getParent();
    CHECK(pParent);
    LayerSmeltResetConfirm* pConfirm = LayerSmeltResetConfirm::createWithGoodsID(idGoods);
    CHECK(pConfirm);
    // The confirmation becomes a sibling of this screen, not a child, so it does not depend on
    // this screen staying open.
    pParent->addChild(pConfirm);
}
