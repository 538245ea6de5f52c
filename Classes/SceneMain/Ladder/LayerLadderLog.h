#pragma once
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/LadderMgr.h"

// The ladder fight log (node "LayerLadderLog", layout "LayerLadderLog.csb"): one row per fight with
// both sides' portraits, names, groups and score changes, the winner, the time and a replay
// button. The server sends the log in several answers: each adds its rows after those shown.
class LayerLadderLog : public LayerTouchPriorityBase {
public:
    static LayerLadderLog* create();
    bool init() override;
    virtual void LoadLogInfo(const std::vector<ST_LADDER_HISTORY_INFO>& vecInfo);
    // The fights shown, in list order.
    const std::vector<ST_LADDER_HISTORY_INFO>& getRows() const { return m_vecRow; }

private:
    LayerLadderLog() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

    std::vector<ST_LADDER_HISTORY_INFO> m_vecRow;
};
