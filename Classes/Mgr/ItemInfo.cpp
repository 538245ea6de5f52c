/*
 * Builds a bag item from a server record, refusing one with a zero id or type, and keeps its
 * values in a map for getData().
 */
#include "Mgr/ItemInfo.h"

#include <new>

#include "Global/Check.h"

ItemInfo* ItemInfo::createWithMsg(const ITEM_INFO& info) {
    ItemInfo* pItemInfo = new (std::nothrow) ItemInfo();
    if (pItemInfo && !pItemInfo->initWithMsg(info)) {
        delete pItemInfo;
        return nullptr;
    }
    return pItemInfo;
}

bool ItemInfo::initWithMsg(const ITEM_INFO& info) {
    CHECKF(info.i64ID);
    CHECKF(info.idItemType);
    // Also kept outside the map: getID() reads this field, which setData() does not change.
    m_i64ID = info.i64ID;
    m_mapData[ITEM_DATA_ID] = info.i64ID;
    m_mapData[ITEM_DATA_TYPE] = info.idItemType;
    m_mapData[ITEM_DATA_DATA1] = info.nData1;
    m_mapData[ITEM_DATA_DATA2] = info.nData2;
    return true;
}

int64_t ItemInfo::getData(ITEM_DATA eData) const {
    auto iter = m_mapData.find(eData);
    CHECKF(iter != m_mapData.end());
    return iter->second;
}
