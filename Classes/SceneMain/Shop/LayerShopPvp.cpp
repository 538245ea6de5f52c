/*
 * Runs the two PvP coin shops as two pages of one popup, with m_eShopType telling which page is
 * shown, filled and refreshed. A tab press goes through updateShopView, which sets that type
 * before loadGoods reads it; loadGoods then builds the rows and stores each goods key as the tag
 * of its buy button. clickBuy reads the key back, checks the prices again, and either sends the
 * purchase of a card itself or opens the quantity picker. The frame update rewrites only the
 * balances, so price colours stay as they were when the rows were built.
 */
#include "SceneMain/Shop/LayerShopPvp.h"

#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/RequestHold.h"
#include "Global/TimeHelper.h"
#include "Global/TextFormat.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/ShopMgr.h"
#include "Network/Money/MsgGameShop.h"
#include "SceneMain/Challenge/LayerChallengeRule.h"
#include "SceneMain/Shop/LayerBuyMore.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kShopTypeWorld = E_SHOP_TYPE_WORLD_PVP;
constexpr int kShopTypeCross = E_SHOP_TYPE_CROSS_PVP;
constexpr int kMoneyWorldCoin = 135;
constexpr int kMoneyCrossCoin = 151;
constexpr int kTextCardRoomFull = 70;
}  // namespace

const Color4B LayerShopPvp::kPriceColor(0xDA, 0xCA, 0xA8, 0xFF);
const Color4B LayerShopPvp::kPriceShortColor(0xFE, 0x42, 0x02, 0xFF);
// Starting at zero lets the first update write the balances at once. As the stamp is shared, a
// page switched to just after a write waits out the rest of the interval before its own balances
// are written.
int64_t LayerShopPvp::s_i64LastBalance = 0;

LayerShopPvp* LayerShopPvp::create() { return CreateAutoreleased<LayerShopPvp>(); }

LayerShopPvp::~LayerShopPvp() = default;

bool LayerShopPvp::init() {
    CHECKF(initPopupLayout("LayerShopPvp", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutWorldBtn", "ImageViewText", [this](Ref*) { updateShopView("LayoutWorld"); }, true,
        PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutCrossBtn", "ImageViewText", [this](Ref*) { updateShopView("LayoutCross"); }, true,
        PRESS_EFFECT_SHRINK));
    CHECKF(updateShopView("LayoutWorld"));
    scheduleUpdate();
    // updateShopView changes only the images inside a tab, not the tab's own visibility, so this
    // setting holds through later page switches.
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "LayoutCrossBtn", LayerChallengeRule::isLadderShown()));
    return true;
}

bool LayerShopPvp::updateButtonState(const std::string& strName, bool bSelected) {
    Node* pTab = UIHelper::seekNodeByName(m_pCsbWidget, strName);
    CHECKF(pTab);
    CHECKF(UIHelper::setVisable(pTab, "ImageViewEnable", bSelected));
    CHECKF(UIHelper::setVisable(pTab, "ImageViewDisable", !bSelected));
    return true;
}

bool LayerShopPvp::updateShopView(const std::string& strName) {
    if (strName == "LayoutWorld" || strName == "LayoutCross") {
        const bool bWorld = strName == "LayoutWorld";
        CHECKF(updateButtonState("LayoutWorldBtn", bWorld));
        CHECKF(UIHelper::setVisable(m_pCsbWidget, "LayoutWorld", bWorld));
        CHECKF(updateButtonState("LayoutCrossBtn", !bWorld));
        CHECKF(UIHelper::setVisable(m_pCsbWidget, "LayoutCross", !bWorld));
        m_eShopType = bWorld ? kShopTypeWorld : kShopTypeCross;
    }
    CHECKF(loadGoods());
    return true;
}

bool LayerShopPvp::loadGoods() {
    // Both pages have a list named "ListViewGoods", so the search starts at the page; from the
    // layout's root it could find the list of the other page.
    Node* pPage = UIHelper::seekNodeByName(m_pCsbWidget, m_eShopType == kShopTypeWorld ? "LayoutWorld" : "LayoutCross");
    CHECKF(pPage);
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pPage, "ListViewGoods"));
    ui::Widget* pModel = ShopGoods::takeRowModel(pList, "LayoutGood");
    // This also covers a missing list, for which takeRowModel returns null.
    CHECKF(pModel);

    std::vector<int64_t> vecKey;
    CHECKF(ShopMgr::getInstance()->getShopGoodsList(static_cast<E_SHOP_TYPE>(m_eShopType), vecKey));
    for (int64_t i64Key : vecKey) {
        ui::Widget* pRow = pModel->clone();
        CHECKC(pRow);
        // The row joins the list only once it is filled, so goods that fail a check are left out
        // instead of shown half drawn.
        CHECKC(loadRow(pRow, static_cast<unsigned>(i64Key)));
        pList->pushBackCustomItem(pRow);
    }
    return true;
}

// nIndex is 1 or 2 and completes the widget names, so 2 writes "ImageViewSpendView2" and
// "TextSpendNum2". A price the player cannot pay is only coloured here and its button still works;
// the refusal comes in clickBuy.
bool LayerShopPvp::fillPrice(Node* pRow, int nIndex, int nType, int64_t i64Num) {
    const std::string strIcon = "ImageViewSpendView" + std::to_string(nIndex);
    const std::string strNum = "TextSpendNum" + std::to_string(nIndex);
    CHECKB(UIHelper::setImageViewTexturePlist(pRow, strIcon, getMoneyIconFileNameSmallFirst(nType)));
    CHECKF(UIHelper::setStringText(pRow, strNum, MoneyMgr::getBigForamt(i64Num)));
    // Ore is held in parts: the price is compared with the whole ores, as everywhere else.
    const bool bShort = !MoneyMgr::getInstance()->isEnough(static_cast<USER_MONEY_TYPE>(nType), i64Num, false);
    CHECKF(UIHelper::setTextColor(pRow, strNum, bShort ? kPriceShortColor : kPriceColor));
    return true;
}

bool LayerShopPvp::loadRow(Node* pRow, unsigned idGoods) {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nKey = static_cast<int>(idGoods);
    auto cell = [&](int nCol) { return pTables->GetDataSingle(CONST_TABLE_TYPE_shop_goods, nKey, nCol); };
    const int nGoodsType = static_cast<int>(cell(SHOP_GOODS_goods_type));
    const int nSpendType1 = static_cast<int>(cell(SHOP_GOODS_spend_type1));
    const int nSpendType2 = static_cast<int>(cell(SHOP_GOODS_spend_type2));
    CHECKF(ShopGoods::isCurrency(nSpendType1));
    // The second price is optional, with type 0 meaning none, while the first must be a currency.
    CHECKF(nSpendType2 == 0 || ShopGoods::isCurrency(nSpendType2));

    CHECKF(ShopGoods::addTileAt(UIHelper::seekNodeByName(pRow, "LayoutGoodView"), nGoodsType,
                                cell(SHOP_GOODS_goods_num), false, true));
    CHECKF(UIHelper::setStringText(pRow, "TextGoodName", WidgetGoods::getTypeName(nGoodsType)));
    CHECKF(UIHelper::setStringText(pRow, "TextGoodDetail", WidgetGoods::getTypeDetail(nGoodsType)));

    CHECKF(fillPrice(pRow, 1, nSpendType1, cell(SHOP_GOODS_spend_num1)));
    if (nSpendType2 != 0) {
        CHECKF(fillPrice(pRow, 2, nSpendType2, cell(SHOP_GOODS_spend_num2)));
    } else {
        CHECKF(UIHelper::setVisable(pRow, "ImageViewSpendView2", false));
        CHECKF(UIHelper::setVisable(pRow, "TextSpendNum2", false));
        // Each row is a fresh clone of the template, so the moved position never has to be put
        // back.
        for (const char* pszName : {"ImageViewSpendView1", "TextSpendNum1"}) {
            Node* pNode = UIHelper::seekNodeByName(pRow, pszName);
            CHECKF(pNode);
            pNode->setPositionY(kSinglePriceY);
        }
    }
    CHECKF(UIHelper::setTag(pRow, "ImageViewBuy", nKey));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRow, "ImageViewBuy", [this](Ref* pSender) { clickBuy(pSender); }, true, PRESS_EFFECT_SHRINK));
    return true;
}

void LayerShopPvp::clickBuy(Ref* pSender) {
    auto* pButton = dynamic_cast<Node*>(pSender);
    CHECK(pButton);
    const unsigned idGoods = static_cast<unsigned>(pButton->getTag());
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    CHECK(pTables->IsExistSingle(CONST_TABLE_TYPE_shop_goods, static_cast<int>(idGoods)));
    // The balances may have changed since the row was drawn, so every price is checked again. The
    // first one not covered ends the click, so goods short on both prices do not report twice.
    for (const SHOP_GOODS_SPEND& spend : ShopGoods::getSpends(idGoods))
        if (!MoneyMgr::getInstance()->isEnough(spend.nType, spend.i64Num, true)) return;

    const int nKey = static_cast<int>(idGoods);
    const int nGoodsType = static_cast<int>(pTables->GetDataSingle(CONST_TABLE_TYPE_shop_goods, nKey, SHOP_GOODS_goods_type));
    if (nGoodsType > 0 && getUserThingType(static_cast<unsigned>(nGoodsType)) == E_USER_THING_TYPE_POKER) {
        PokerMgr* pPoker = PokerMgr::getInstance();
        const int64_t i64Num = pTables->GetDataSingle(CONST_TABLE_TYPE_shop_goods, nKey, SHOP_GOODS_goods_num);
        // Widened to 64 bits so that the sum cannot overflow an int. A purchase that exactly fills
        // the room passes: with room for 200, 198 held plus 2 is accepted and 199 plus 2 is
        // refused.
        if (static_cast<int64_t>(pPoker->getPokerCount()) + i64Num > static_cast<int64_t>(pPoker->getPokerCountMax())) {
            AddHint(ReadConfigText(kTextCardRoomFull), nullptr, false);
            return;
        }
        CMsgGameShop msg;
        CHECK(msg.CreateShopGoodsMsg(EMSHOPA_BUY, nKey, 1));
        // One purchase at a time, freed by its answer.
        ShopGoods::buyHold().send(msg);
        return;
    }
    // The picker is added beside this popup, not inside it, so the layer must already have a
    // parent.
    Node* pParent = getParent();
    CHECK(pParent);
    LayerBuyMore* pPicker = LayerBuyMore::createWithGoodId(idGoods);
    CHECK(pPicker);
    pParent->addChild(pPicker);
}

void LayerShopPvp::update(float dt) {
    LayerTouchPriorityBase::update(dt);
    const int64_t i64Now = GetUtcMillisecond();
    // A clock set back does not hold the balances until it catches up.
    if (i64Now >= s_i64LastBalance && i64Now - s_i64LastBalance <= kBalanceRefreshMs) return;
    // Stamped before the widgets are looked up, so a failed lookup is tried again after the
    // interval and not on every frame. With a stamp of 1000, a frame at 1199 returns above and one
    // at 1200 writes.
    s_i64LastBalance = i64Now;
    const bool bWorld = m_eShopType == kShopTypeWorld;
    Node* pPage = UIHelper::seekNodeByName(m_pCsbWidget, bWorld ? "LayoutWorld" : "LayoutCross");
    CHECK(pPage);
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    const int nCoin = bWorld ? kMoneyWorldCoin : kMoneyCrossCoin;
    // The money type is part of the widget's name: the coin goes to "TextBMFont135" on the world
    // page and to "TextBMFont151" on the cross page.
    for (int nType : {nCoin, static_cast<int>(USER_MONEY_TYPE_poker_chip), static_cast<int>(USER_MONEY_TYPE_AUTO_MONEY)})
        CHECK(UIHelper::setStringTextBMFont(pPage, "TextBMFont" + std::to_string(nType), pMoney->getMoneyBigFormat(nType)));
}
