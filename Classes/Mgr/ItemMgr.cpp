/*
 * Holds the player's bag as a map of owned items by id, reads item types from their table, and
 * works out the bag's size and expansion price. Additions and removals reach the map first and
 * then the bag screen, if one is open. The size rests on money 130 and the price on the user's
 * mask data, so neither is stored here. getUserThingType() sorts an award id by its range, and
 * updateAwardInfo() uses it to keep cards out of the award window.
 */
#include "Mgr/ItemMgr.h"

#include <cinttypes>
#include <limits>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Root.h"
#include "SceneMain/Item/LayerItemList.h"
#include "SceneMain/LayerAward.h"
#include "SceneMain/SceneMain.h"

namespace {
ItemMgr* g_pItemMgr = nullptr;

constexpr int kMoneyBagSlots = 130;
constexpr int64_t kBagBaseSize = 10;
constexpr int kMaskExpansionType = 2;
constexpr uint32_t kMaskExpansionKey = 20001;
constexpr int64_t kExpansionBasePrice = 100;
constexpr int64_t kExpansionMost = 30;
constexpr int64_t kMonopolyAskBeforeUse = 4;

// The open bag screen, or null.
LayerItemList* findItemList() { return SceneMain::findOpenLayer<LayerItemList>("LayerItemList"); }

int64_t expansionsBought() {
    return MaskDataMgr::getInstance()->GetUserMaskData(kMaskExpansionType, kMaskExpansionKey);
}
}  // namespace

// The order of the tests matters: 901 to 919 lie inside the money range and must be caught as
// cards first. So 99 and 905 are cards, 130 is money, 10005 is an item, and 0 and 100000 are none
// of these.
int getUserThingType(unsigned nGoodsType) {
    if (nGoodsType >= 1 && nGoodsType <= 98) return E_USER_THING_TYPE_MAGIC;
    if (nGoodsType == 99 || (nGoodsType >= 901 && nGoodsType <= 919) || (nGoodsType >= 1000 && nGoodsType <= 9999))
        return E_USER_THING_TYPE_POKER;
    if (nGoodsType >= 100 && nGoodsType <= 999) return E_USER_THING_TYPE_MONEY;
    if (nGoodsType >= 10000 && nGoodsType <= 99999) return E_USER_THING_TYPE_ITEM;
    return E_USER_THING_TYPE_NONE;
}

ItemMgr* ItemMgr::getInstance() {
    if (!g_pItemMgr) g_pItemMgr = new ItemMgr();
    return g_pItemMgr;
}

void ItemMgr::destroyInstance() { engine::safeRelease(g_pItemMgr); }

ItemMgr::~ItemMgr() = default;

bool ItemMgr::addItem(const ITEM_INFO& info) {
    CHECKF(info.i64ID);
    // A copy: the record may sit at any offset of a message body.
    const int64_t idItem = info.i64ID;
    auto iter = m_mapItem.find(idItem);
    // An id already held is refused, and the item in the bag stays as it was.
    CHECKF(iter == m_mapItem.end());
    std::unique_ptr<ItemInfo> pItemInfo(ItemInfo::createWithMsg(info));
    CHECKF(pItemInfo);
    // The server has stored it already: a bag that looks full on the client keeps it too.
    if (getLeftPackageSize() <= 0) LOG_MSG("item %" PRId64 " kept in a bag that looks full", idItem);
    m_mapItem[idItem] = std::move(pItemInfo);

    // From here on the result speaks for the screen: false with no bag screen open, although the
    // item is stored.
    LayerItemList* pLayer = findItemList();
    if (!pLayer) return false;
    return pLayer->addItem(idItem);
}

bool ItemMgr::delItem(int64_t idItem) {
    CHECKF(idItem);
    auto iter = m_mapItem.find(idItem);
    CHECKF(iter != m_mapItem.end());
    // This destroys the item, so pointers to it from getItem() must not be used afterwards.
    m_mapItem.erase(iter);

    LayerItemList* pLayer = findItemList();
    if (!pLayer) return false;
    return pLayer->delItem(idItem);
}

// The bag keeps ownership; the pointer lasts until the item is deleted or the bag cleared.
ItemInfo* ItemMgr::getItem(int64_t idItem) const {
    if (idItem == 0) return nullptr;
    auto iter = m_mapItem.find(idItem);
    return iter == m_mapItem.end() ? nullptr : iter->second.get();
}

void ItemMgr::clearItem() {
    m_mapItem.clear();
    m_bLockUse = false;
}

void ItemMgr::queryItemKeyVector(std::vector<int64_t>& vecOut) const {
    vecOut.clear();
    for (const auto& kv : m_mapItem) vecOut.push_back(kv.first);
}

void ItemMgr::queryItemByType(unsigned idItemType, std::vector<int64_t>& vecOut) const {
    vecOut.clear();
    for (const auto& kv : m_mapItem)
        if (kv.second->getData(ITEM_DATA_TYPE) == idItemType) vecOut.push_back(kv.first);
}

int ItemMgr::getItemAmountByType(unsigned idItemType) const {
    CHECKF(idItemType);
    int nAmount = 0;
    for (const auto& kv : m_mapItem)
        if (kv.second->getData(ITEM_DATA_TYPE) == idItemType) ++nAmount;
    return nAmount;
}

bool ItemMgr::IsExistItemType(unsigned idItemType) const {
    // The table is keyed by int, and a larger type would turn negative in the cast.
    if (idItemType > static_cast<unsigned>(std::numeric_limits<int>::max())) return false;
    return ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_item_type, static_cast<int>(idItemType));
}

int64_t ItemMgr::getDataByType(unsigned idItemType, ITEM_TYPE_DATA eIndex) const {
    // The two text columns are left to getDataStrByType(), which in turn refuses the number
    // columns.
    CHECKF(eIndex != ITEM_TYPE_DATA_NAME && eIndex != ITEM_TYPE_DATA_DETAIL);
    if (!IsExistItemType(idItemType)) return 0;
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_item_type, static_cast<int>(idItemType),
                                                       eIndex);
}

bool ItemMgr::getDataStrByType(unsigned idItemType, ITEM_TYPE_DATA eIndex, std::string& strOut) const {
    CHECKF(eIndex == ITEM_TYPE_DATA_NAME || eIndex == ITEM_TYPE_DATA_DETAIL);
    if (!IsExistItemType(idItemType)) return false;
    strOut = ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_item_type, static_cast<int>(idItemType),
                                                        eIndex);
    return true;
}

bool ItemMgr::isNeedAskByUse(int64_t idItem) const {
    CHECKF(idItem);
    const ItemInfo* pItemInfo = getItem(idItem);
    CHECKF(pItemInfo);
    const int64_t i64Type = pItemInfo->getData(ITEM_DATA_TYPE);
    // Tests one bit of the column: a value of 5 (4 + 1) asks, a value of 3 does not.
    return (getDataByType(static_cast<unsigned>(i64Type), ITEM_TYPE_DATA_MONOPOLY) & kMonopolyAskBeforeUse) != 0;
}

int64_t ItemMgr::getPackageSize() const {
    const int64_t i64Extra = MoneyMgr::getInstance()->getMoney(kMoneyBagSlots);
    // Tested before adding, because signed overflow is undefined; the size stops at the largest
    // value.
    if (i64Extra > std::numeric_limits<int64_t>::max() - kBagBaseSize) return std::numeric_limits<int64_t>::max();
    return i64Extra + kBagBaseSize;
}

// Negative when the bag is overfull, as addItem() keeps items beyond the size: 12 items in 10
// places give -2.
int64_t ItemMgr::getLeftPackageSize() const { return getPackageSize() - static_cast<int64_t>(m_mapItem.size()); }

// The price doubles with each expansion bought: 100 for the first, 800 after three. A negative
// count is taken as 0, since a shift by a negative number is undefined.
int64_t ItemMgr::getExpansionSpend() const {
    int64_t i64Bought = expansionsBought();
    if (i64Bought < 0) i64Bought = 0;
    // 100 x 2^56 is the last price that fits.
    if (i64Bought > 56) return std::numeric_limits<int64_t>::max();
    return kExpansionBasePrice << i64Bought;
}

bool ItemMgr::isLockExpansion() const { return expansionsBought() >= kExpansionMost; }

bool ItemMgr::expansionPackage() {
    LayerItemList* pLayer = findItemList();
    if (!pLayer) return false;
    return pLayer->expansionPackage();
}

bool ItemMgr::updateAwardInfo(const std::vector<ST_AWARD_INFO>& vecInfo, int idInstance, int param) {
    CHECKF(vecInfo.size() > 0);
    std::vector<ST_AWARD_INFO> vecShow;
    for (const ST_AWARD_INFO& stAward : vecInfo)
        if (getUserThingType(stAward.nAwardType) != E_USER_THING_TYPE_POKER) vecShow.push_back(stAward);

    // With cards alone there is no window to show, so the won instance is reported to the guide
    // straight away; 0 means that no instance is involved.
    if (vecShow.empty()) {
        if (idInstance != 0) GuideMgr::getInstance()->winInstance(static_cast<unsigned>(idInstance));
        return true;
    }
    SceneMain* pSceneMain = Root::getInstance()->getSceneMain();
    if (!pSceneMain) return false;
    LayerAward* layerAward = LayerAward::createWithAwardInfo(vecShow, idInstance, param);
    CHECKF(layerAward);
    pSceneMain->addChild(layerAward);
    return true;
}
