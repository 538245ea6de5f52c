#pragma once
// One item of the player's bag.
#include <cstdint>
#include <map>

// The item record as the server sends it: 20 bytes.
#pragma pack(push, 1)
struct ITEM_INFO {
    int64_t i64ID;
    uint32_t idItemType;  // key of item_type.csv
    int32_t nData1;
    int32_t nData2;
};
#pragma pack(pop)
static_assert(sizeof(ITEM_INFO) == 20, "ITEM_INFO is 20 bytes on the wire");

// Keys of an item's values.
enum ITEM_DATA {
    ITEM_DATA_ID = 0,
    ITEM_DATA_TYPE = 1,
    ITEM_DATA_DATA1 = 2,
    ITEM_DATA_DATA2 = 3,
};

class ItemInfo {
public:
    // Null (nothing kept) when the record is refused.
    static ItemInfo* createWithMsg(const ITEM_INFO& info);
    virtual ~ItemInfo() = default;

    // False for an id or a type of 0.
    bool initWithMsg(const ITEM_INFO& info);
    virtual int64_t getID() const { return m_i64ID; }
    // 0 (logged) for a key the item does not hold.
    int64_t getData(ITEM_DATA eData) const;
    void setData(ITEM_DATA eData, const int64_t& i64Value) { m_mapData[eData] = i64Value; }

private:
    ItemInfo() = default;

    int64_t m_i64ID = 0;
    std::map<ITEM_DATA, int64_t> m_mapData;
};
