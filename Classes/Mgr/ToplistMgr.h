#pragma once
// The rankings: holds no data; hands the lists of the top-list message to the open ranking
// screens and answers their rules (a list's length, whether a rank counts, a value's format).
#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"

// 0 summary queries; 1..98 lists of the player's own server; 101..198 cross-server lists.
typedef int TOP_LIST_TYPE;
enum {
    TOP_LIST_TYPE_NONE = 0,
    TOP_LIST_TYPE_CROSS_Begin = 100,
    TOP_LIST_TYPE_CROSS_End = 199,
};

// One ranking row: 60 bytes.
#pragma pack(push, 1)
struct ST_TOPLIST_INFO {
    uint32_t idUser;
    uint32_t nLookface;
    int32_t nRank;
    int32_t nServer;  // a server-list key
    int64_t i64Value;
    char szName[32];
    int32_t nType;  // TOP_LIST_TYPE of the row's list
};
#pragma pack(pop)
static_assert(sizeof(ST_TOPLIST_INFO) == 60, "ST_TOPLIST_INFO is 60 bytes on the wire");

class ToplistMgr : public engine::Ref {
public:
    static ToplistMgr* getInstance();
    static void destroyInstance();
    ~ToplistMgr() override;

    // The own-server summary, to the overview while it shows that tab.
    bool loadToplistSelf(std::vector<ST_TOPLIST_INFO>& vecInfo);
    // The cross-server summary, to the overview while it shows that tab.
    bool loadToplistCross(std::vector<ST_TOPLIST_INFO>& vecInfo);
    // One page of one list, to the open list screen.
    bool loadToplistData(TOP_LIST_TYPE eType, int nRank, std::vector<ST_TOPLIST_INFO>& vecInfo);
    int getMaxRank(TOP_LIST_TYPE eType) const;
    bool isNotInRank(TOP_LIST_TYPE eType, int nRank) const;
    // The format of a row's value.
    std::string getCfgText(TOP_LIST_TYPE eType) const;

    static bool isCrossList(TOP_LIST_TYPE eType) {
        return eType > TOP_LIST_TYPE_CROSS_Begin && eType < TOP_LIST_TYPE_CROSS_End;
    }

private:
    ToplistMgr() = default;
    bool loadSummary(int nTab, std::vector<ST_TOPLIST_INFO>& vecInfo);
};
