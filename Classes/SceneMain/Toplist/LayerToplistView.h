#pragma once
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/ToplistMgr.h"

// The ranking overview (node "LayerToplistView"): one row per list, on an own-server and a
// cross-server tab. The top-list manager fills it while it is open.
class LayerToplistView : public LayerTouchPriorityBase {
public:
    LayerToplistView() = default;
    // 0 the own-server tab, 1 the cross-server tab.
    int getToplistView() const { return m_nTab; }
    void setToplistView(int nTab) { m_nTab = nTab; }
    // Rebuilds the overview rows.
    bool loadToplistList(std::vector<ST_TOPLIST_INFO>& vecInfo);
    const std::vector<ST_TOPLIST_INFO>& getRows() const { return m_vecRow; }

private:
    int m_nTab = 0;
    std::vector<ST_TOPLIST_INFO> m_vecRow;
};

// One ranking list (node "LayerToplistData"), filled page by page.
class LayerToplistData : public LayerTouchPriorityBase {
public:
    LayerToplistData() = default;
    // Entry 0 is the player's own row; the others are appended as a page.
    bool loadToplistData(TOP_LIST_TYPE eType, int nRank, std::vector<ST_TOPLIST_INFO>& vecInfo);
    const std::vector<ST_TOPLIST_INFO>& getRows() const { return m_vecRow; }

private:
    std::vector<ST_TOPLIST_INFO> m_vecRow;
};
