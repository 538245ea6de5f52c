/*
 * Draws the black market offers from one row of the shop_black table and sends the player's
 * exchange requests. ShopMgr supplies the row id and says which offers are taken, the table gives
 * costs and awards, and loadGoods turns both into list rows kept in m_mapRow under their offer
 * number. A tap finds its offer through the button's tag, passes the local checks and goes out
 * through a shared hold. updateAward later changes the existing rows in place, finding the tiles
 * by the names loadGoods gave them.
 */
#include "SceneMain/Shop/LayerShopBlack.h"

#include <string>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/RequestHold.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Money/MsgGameShop.h"
#include "SceneMain/Shop/LayerShopBlackRefresh.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kTextTaken = 170;
constexpr int kTextNoResetItem = 4803;
const char* const kFinishPicture = "res/TextBtn/Finish.png";

// Columns of shop_black.csv: the first cost, second cost and award of offer k start at these
// plus 6 k; the two extra awards follow the third offer.
constexpr int kColCost1 = 2;
constexpr int kColCost2 = 4;
constexpr int kColAward = 6;
// Each entry takes two columns, type and then amount. Offer 0 covers columns 2 to 7. Offer 2 is
// shifted by 12, so its costs start at 14 and 16 and its award fills 18 and 19, right before the
// first extra award at 20.
constexpr int kColsPerOffer = 6;
constexpr int kColExtra1 = 20;
constexpr int kColExtra2 = 22;

// A goods type with its amount. A zero in either one marks an unused entry, which callers test
// with isValid before building a tile or checking a price.
struct BLACK_PAIR {
    int nType;
    int64_t i64Num;
    bool isValid() const { return nType != 0 && i64Num != 0; }
};

// The amount is read from the column after nCol, so nCol must be the first column of an entry.
BLACK_PAIR readPair(uint32_t idBlack, int nCol) {
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nKey = static_cast<int>(idBlack);
    return {static_cast<int>(pTables->GetDataSingle(CONST_TABLE_TYPE_shop_black, nKey, nCol)),
            pTables->GetDataSingle(CONST_TABLE_TYPE_shop_black, nKey, nCol + 1)};
}

// The two cost tiles of a row, by their names "Source_2" and "Source_4".
const char* const kSourceNames[] = {"Source_2", "Source_4"};
}  // namespace

LayerShopBlack* LayerShopBlack::create() { return CreateAutoreleased<LayerShopBlack>(); }

// Balances the retain that loadGoods makes for each stored row; without it those rows would
// outlive the page.
LayerShopBlack::~LayerShopBlack() { releaseRows(); }

// The hold is a function-local static, made on the first call and shared by every instance of the
// page, so a reopened page still sees a request sent by an earlier one.
RequestHold& LayerShopBlack::exchangeHold() {
    static RequestHold s_hold;
    return s_hold;
}

void LayerShopBlack::releaseRows() {
    for (auto& row : m_mapRow) row.second->release();
    m_mapRow.clear();
}

Node* LayerShopBlack::getRow(SHOP_BLACK_AWARD_TYPE eType) const {
    auto it = m_mapRow.find(eType);
    return it == m_mapRow.end() ? nullptr : it->second;
}

bool LayerShopBlack::init() {
    CHECKF(initPopupLayout("LayerShopBlack", TOUCH_LAYER_POP_MODE_LEFT));
    auto* pGoods = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewGoods"));
    auto* pExtra = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewExtraAward"));
    CHECKF(pGoods && pExtra);
    auto* pGood = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(pGoods, "LayoutGood"));
    auto* pExtraItem = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(pExtra, "LayoutExtraAward"));
    CHECKF(pGood && pExtraItem);
    // The template row must be handed over as the model before the list is emptied, because
    // removeAllItems takes that very widget out. loadGoods refuses to run on a list without a
    // model.
    pGoods->setItemModel(pGood);
    pGoods->removeAllItems();
    pExtra->setItemModel(pExtraItem);
    pExtra->removeAllItems();
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewRefresh", [this](Ref* pSender) { clickRefresh(pSender); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(loadGoods());
    // Called once directly so that the countdown is filled in at opening and not only after the
    // first one-second tick.
    updateTime();
    schedule([this](float) { updateTime(); }, 1.0f, "updateTime");
    return true;
}

void LayerShopBlack::updateTime() {
    const int nLeft = ShopMgr::getInstance()->getBlackResetLeftTime();
    CHECK(UIHelper::setStringText(m_pCsbWidget, "TextTime",
                                  getLeftTimeString(static_cast<unsigned>(nLeft), TIME_HOUR)));
}

// Can run again on an open page: the table row and both lists are checked before anything is
// removed, so a failure there leaves the old offers standing. After that the old rows are dropped
// and everything is rebuilt from ShopMgr's current state.
bool LayerShopBlack::loadGoods() {
    const uint32_t idBlack = ShopMgr::getInstance()->getBlackID();
    LOG_MSG("LayerShopBlack::loadGoods [%u]", idBlack);
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_shop_black, static_cast<int>(idBlack)));
    auto* pGoods = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewGoods"));
    auto* pExtra = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewExtraAward"));
    CHECKF(pGoods && pGoods->getItemModel() && pExtra && pExtra->getItemModel());
    pGoods->removeAllItems();
    releaseRows();
    const ShopMgr* pShop = ShopMgr::getInstance();

    for (int k = SHOP_BLACK_AWARD_TYPE_FIRST; k <= SHOP_BLACK_AWARD_TYPE_THIRD; ++k) {
        const bool bTaken = pShop->checkBlackAward(static_cast<SHOP_BLACK_AWARD_TYPE>(k));
        // Each row goes on top: the third offer stands first.
        pGoods->insertDefaultItem(0);
        ui::Widget* pRow = pGoods->getItem(0);
        CHECKC(pRow);
        auto* pSource = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pRow, "ListViewSource"));
        CHECKC(pSource);
        pSource->removeAllItems();
        const int nBase = k * kColsPerOffer;
        for (int i = 0; i < 2; ++i) {
            const BLACK_PAIR cost = readPair(idBlack, nBase + (i == 0 ? kColCost1 : kColCost2));
            // A cost may be unused, so an offer can show a single price tile. The award below has
            // no such freedom and must be valid.
            if (!cost.isValid()) continue;
            WidgetGoods* pTile = WidgetGoods::create(cost.nType, cost.i64Num, !bTaken, true, false, false);
            CHECKC(pTile);
            // updateAward looks the tiles up by these names, so both places must use kSourceNames.
            pTile->setName(kSourceNames[i]);
            if (bTaken) pTile->setChooseMask(true);
            pSource->pushBackCustomItem(pTile);
        }
        CHECKC(UIHelper::setListViewCenterAlign(pRow, "ListViewSource", false, Size()));

        const BLACK_PAIR award = readPair(idBlack, nBase + kColAward);
        CHECKC(award.isValid());
        Node* pAwardPanel = UIHelper::seekNodeByName(pRow, "LayoutAward");
        CHECKC(pAwardPanel);
        // Centred, 5 points below the middle.
        const float fHeight = pAwardPanel->getContentSize().height;
        // The vertical place is a share of the panel height: at height 100 it is 0.5 - 5 / 100 =
        // 0.45, or 45 points up. A height of 0 falls back to the middle and avoids the division.
        WidgetGoods* pAward = ShopGoods::addTileAt(pAwardPanel, award.nType, award.i64Num, false, true, 0.5f,
                                                   fHeight > 0 ? 0.5f - 5 / fHeight : 0.5f);
        CHECKC(pAward);
        pAward->setName("ExchangeAward");
        if (bTaken) pAward->setChooseMask(true);

        // This tag is how clickExchage learns which offer was tapped, so it must stay equal to the
        // key used in m_mapRow.
        CHECKC(UIHelper::setTag(pRow, "ImageViewBuy", k));
        CHECKC(UIHelper::setImageViewButtonListen(
            pRow, "ImageViewBuy", [this](Ref* pSender) { clickExchage(pSender); }, true, PRESS_EFFECT_SHRINK));
        if (bTaken) {
            CHECKC(UIHelper::setImageViewEnable(pRow, "ImageViewBuy", false));
            CHECKC(UIHelper::setImageViewTexturePlist(pRow, "ImageViewBuyText", kFinishPicture));
        }
        // The map holds plain pointers, so each row is retained to stay valid even if the list
        // lets go of it. releaseRows gives this reference back.
        pRow->retain();
        m_mapRow[k] = pRow;
    }

    pExtra->removeAllItems();
    const bool bExtraTaken = pShop->checkBlackAward(SHOP_BLACK_AWARD_TYPE_EXTRA);
    // Unused extras are skipped. Each new item goes to index 0, so when both exist the second
    // extra stands before the first.
    for (int nCol : {kColExtra1, kColExtra2}) {
        const BLACK_PAIR extra = readPair(idBlack, nCol);
        if (!extra.isValid()) continue;
        pExtra->insertDefaultItem(0);
        ui::Widget* pItem = pExtra->getItem(0);
        CHECKF(pItem);
        WidgetGoods* pTile = WidgetGoods::create(extra.nType, extra.i64Num, false, true, false, false);
        CHECKF(pTile);
        pTile->setName("GoodsExtraAward");
        if (bExtraTaken) pTile->setChooseMask(true);
        const Size& item = pItem->getContentSize();
        const Size& tile = pTile->getContentSize();
        // Stretches the tile to fill the item, each axis on its own: a 100 by 50 tile in an 80 by
        // 80 item is scaled by 0.8 and 1.6. A tile without size keeps its scale, which avoids
        // dividing by zero.
        if (tile.width > 0 && tile.height > 0) pTile->setScale(item.width / tile.width, item.height / tile.height);
        const Vec2& anchor = pTile->getAnchorPoint();
        // Both sums reduce to anchor times item size, which makes the scaled tile cover the item
        // whatever its anchor. At width 80, anchor 0.5 gives x = 40 and anchor 0 gives x = 0.
        pTile->setPosition(Vec2(item.width * 0.5f + (anchor.x - 0.5f) * item.width,
                                item.height * 0.5f + (anchor.y - 0.5f) * item.height));
        pItem->addChild(pTile);
    }
    CHECKF(UIHelper::setListViewCenterAlign(m_pCsbWidget, "ListViewExtraAward", false, Size()));
    return true;
}

// Marks the row of eType as taken without asking ShopMgr, but asks it about the other offers and
// the extra award. ShopMgr must therefore hold the new state before this is called. If eType has
// no row, the rest is still refreshed.
bool LayerShopBlack::updateAward(SHOP_BLACK_AWARD_TYPE eType) {
    LOG_MSG("LayerShopBlack::updateAward [%d]", static_cast<int>(eType));
    const ShopMgr* pShop = ShopMgr::getInstance();
    for (auto& entry : m_mapRow) {
        Node* pRow = entry.second;
        if (entry.first != eType) {
            // A taken offer keeps its finished look. One still open gets its price colours
            // renewed, since the exchange may have spent goods that it needs too.
            if (pShop->checkBlackAward(static_cast<SHOP_BLACK_AWARD_TYPE>(entry.first))) continue;
            for (const char* pszName : kSourceNames)
                if (auto* pTile = dynamic_cast<WidgetGoods*>(UIHelper::seekNodeByName(pRow, pszName)))
                    pTile->updateNumberColor();
            continue;
        }
        CHECKF(UIHelper::setImageViewEnable(pRow, "ImageViewBuy", false));
        CHECKF(UIHelper::setImageViewTexturePlist(pRow, "ImageViewBuyText", kFinishPicture));
        for (const char* pszName : kSourceNames)
            if (auto* pTile = dynamic_cast<WidgetGoods*>(UIHelper::seekNodeByName(pRow, pszName)))
                pTile->setChooseMask(true);
        auto* pAward = dynamic_cast<WidgetGoods*>(UIHelper::seekNodeByName(pRow, "ExchangeAward"));
        CHECKF(pAward);
        pAward->setChooseMask(true);
    }
    // The extra award has no button of its own, so its tiles are masked here as soon as ShopMgr
    // reports it taken.
    if (pShop->checkBlackAward(SHOP_BLACK_AWARD_TYPE_EXTRA)) {
        auto* pExtra = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewExtraAward"));
        CHECKF(pExtra);
        for (ui::Widget* pItem : pExtra->getItems()) {
            auto* pTile = dynamic_cast<WidgetGoods*>(UIHelper::seekNodeByName(pItem, "GoodsExtraAward"));
            CHECKF(pTile);
            pTile->setChooseMask(true);
        }
    }
    return true;
}

// The checks run in order: offer already taken, request still unanswered, costs affordable.
// Nothing on the page changes here; the row is marked through updateAward.
void LayerShopBlack::clickExchage(Ref* pSender) {
    auto* pButton = dynamic_cast<Node*>(pSender);
    CHECK(pButton);
    const int k = pButton->getTag();
    CHECK(k >= SHOP_BLACK_AWARD_TYPE_FIRST && k <= SHOP_BLACK_AWARD_TYPE_THIRD);
    ShopMgr* pShop = ShopMgr::getInstance();
    if (pShop->checkBlackAward(static_cast<SHOP_BLACK_AWARD_TYPE>(k))) {
        AddConfigTextHint(kTextTaken);
        return;
    }
    // While an exchange is unanswered a tap sends nothing.
    if (exchangeHold().isHeld()) return;
    const uint32_t idBlack = pShop->getBlackID();
    // Both costs have to be covered. The loop stops at the first one the player cannot pay, before
    // any message is built.
    for (int nCol : {kColCost1, kColCost2}) {
        const BLACK_PAIR cost = readPair(idBlack, k * kColsPerOffer + nCol);
        if (cost.isValid() && !MoneyMgr::getInstance()->isEnough(cost.nType, cost.i64Num, true)) return;
    }
    CMsgGameShop msg;
    CHECK(msg.CreateBlackInfoMsg(EMSHOPA_BLACK_EXCHANGE, static_cast<int>(idBlack), k));
    exchangeHold().send(msg);
}

void LayerShopBlack::clickRefresh(Ref*) {
    // Tested here as well as in the dialog's init, where a type of 0 makes creation fail. This way
    // the player gets a hint instead of a tap without effect.
    if (LayerShopBlackRefresh::getResetItemType() == 0) {
        AddConfigTextHint(kTextNoResetItem);
        return;
    }
    Node* pParent = getParent();
    CHECK(pParent);
    LayerShopBlackRefresh* pDialog = LayerShopBlackRefresh::create();
    CHECK(pDialog);
    pParent->addChild(pDialog);
}
