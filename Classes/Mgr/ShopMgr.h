#pragma once
// The shops: the goods of a shop from the goods table, the goods tile template that shop screens
// copy, and the black market's state (the offer row the server drew and when it was drawn).
#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"

namespace engine {
class Node;
}

// Shop kinds (shop_type column of shop_goods.csv).
enum E_SHOP_TYPE : int {
    E_SHOP_TYPE_VAS = 0,          // premium-currency shop
    E_SHOP_TYPE_WORLD_PVP = 1,    // world PvP shop
    E_SHOP_TYPE_CROSS_PVP = 2,    // cross-server PvP shop
    E_SHOP_TYPE_RESET_SMELT = 3,  // goods that reset smelting
};

// The offers of a black-market row; the same number is the bit of the daily mask that marks it
// taken.
enum SHOP_BLACK_AWARD_TYPE : int {
    SHOP_BLACK_AWARD_TYPE_FIRST = 0,
    SHOP_BLACK_AWARD_TYPE_SECOND = 1,
    SHOP_BLACK_AWARD_TYPE_THIRD = 2,
    SHOP_BLACK_AWARD_TYPE_EXTRA = 3,
};

class ShopMgr : public engine::Ref {
public:
    static ShopMgr* getInstance();
    static void destroyInstance();
    ~ShopMgr() override;
    // The goods tile template ("NodeGoods.csb"); null when it could not be loaded.
    virtual engine::Node* getGoodsCsbNode() const { return m_pGoodsCsbNode; }
    virtual uint32_t getBlackID() const { return m_idBlack; }
    virtual int getBlackLastResetTime() const { return m_nBlackLastResetTime; }

    // The goods keys of that shop, ascending.
    bool getShopGoodsList(E_SHOP_TYPE eShopType, std::vector<int64_t>& vecKey) const;
    // The size of one goods tile.
    engine::Size getGoodsSize() const;
    // Seconds until the black market may be drawn again (twelve hours after the last draw).
    int getBlackResetLeftTime() const;
    // That offer was taken today.
    bool checkBlackAward(SHOP_BLACK_AWARD_TYPE eType) const;

    // The server's offer: stored, and the black-market screen shows it (opened when closed).
    void endBlackQuery(uint32_t idBlack, int nBlackLastResetTime);
    // An exchange succeeded: the open black-market screen greys that offer.
    void endBlackExchange(uint32_t idBlack, SHOP_BLACK_AWARD_TYPE eType);
    // A redraw was answered; its offer comes through endBlackQuery.
    void endBlackReset() {}

private:
    ShopMgr();

    engine::Node* m_pGoodsCsbNode = nullptr;
    uint32_t m_idBlack = 0;
    int m_nBlackLastResetTime = 0;
};
