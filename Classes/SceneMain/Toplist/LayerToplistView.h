#pragma once
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/ToplistMgr.h"

namespace engine {
class Ref;
namespace ui {
class ScrollView;
}
}  // namespace engine

// The ranking overview (node "LayerToplistView"): one row per list with the player's own entry,
// on an own-server and a cross-server tab. A row's look button opens that list; a face asks for
// the player's team, which opens the player details. The top-list manager fills it while it is
// open.
class LayerToplistView : public LayerTouchPriorityBase {
public:
    LayerToplistView() = default;
    ~LayerToplistView() override;
    // Null when the layout cannot be set up.
    static LayerToplistView* create();
    bool init() override;
    // "Selft" the own-server tab, "Cross" the cross-server tab: the tab lights and its summary is
    // asked for. Any other name does nothing.
    bool updateRuleView(const std::string& strName);
    bool updateButtonState(const std::string& strLayoutName, bool bEnable);
    // Rebuilds the overview rows.
    bool loadToplistList(std::vector<ST_TOPLIST_INFO>& vecInfo);
    void clickToplist(engine::Ref* pSender);
    // 0 the own-server tab, 1 the cross-server tab.
    int getToplistView() const { return m_nTab; }
    void setToplistView(int nTab) { m_nTab = nTab; }
    const std::vector<ST_TOPLIST_INFO>& getRows() const { return m_vecRow; }

private:
    int m_nTab = 0;
    std::vector<ST_TOPLIST_INFO> m_vecRow;
};

// One ranking list (node "LayerToplistData"): the player's own entry on top and the ranked
// players below, ten rows a page, the next page asked for when the list is scrolled to its end.
class LayerToplistData : public LayerTouchPriorityBase {
public:
    LayerToplistData() = default;
    ~LayerToplistData() override;
    // Null when initWithType fails.
    static LayerToplistData* createWithType(TOP_LIST_TYPE eType);
    bool initWithType(TOP_LIST_TYPE eType);
    // Entry 0 is the player's own row; the others are appended as a page.
    bool loadToplistData(TOP_LIST_TYPE eType, int nRank, std::vector<ST_TOPLIST_INFO>& vecInfo);
    bool updateSelfRankInfo(ST_TOPLIST_INFO& info);
    void callbackScrollView(engine::Ref* pSender, int nEvent);
    const std::vector<ST_TOPLIST_INFO>& getRows() const { return m_vecRow; }
    TOP_LIST_TYPE getSelectType() const { return m_eSelectType; }
    int getCursor() const { return m_nCursor; }

    static constexpr int kPageRows = 10;
    static constexpr int kLastMedalRank = 3;

private:
    TOP_LIST_TYPE m_eSelectType = TOP_LIST_TYPE_NONE;
    int m_nCursor = 0;
    int m_nAskedRank = 0;
    std::vector<ST_TOPLIST_INFO> m_vecRow;
};
