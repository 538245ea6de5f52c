#pragma once
#include <cstdint>
#include <unordered_map>

#include "Mgr/ActivitiesMgr.h"
#include "scene/Node.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The page of an activity with award rows (node "NodeActivityDialog", layout
// "NodeActivityDialog.csb"): the description, the time box, the icon of the currency its
// progress is counted in, and a row per award row of the activity. The row kind follows the
// activity's type: plain gifts (103, nothing to claim), progress awards (most types), point
// exchanges (1012, the points paid shown beside) and goods exchanges (1013, the goods paid in the
// row's list, what it gives beside). A claim or exchange sends 5013 action 4 under the
// activities manager's award hold: one request at a time, freed by its answer, a refusal, a link
// break or the time-out. The rows re-read their progress and claim state every second.
class NodeActivityDialog : public engine::Node {
public:
    ~NodeActivityDialog() override;
    // Null when the page cannot be built (logged).
    static NodeActivityDialog* createWithActivityId(uint32_t idActivity);
    void update(float dt) override;
    virtual bool initWithActivityId(uint32_t idActivity);
    virtual uint32_t getActivityID() const { return m_idActivity; }

    bool setActivityTime();
    bool loadAwardViewList();
    bool loadAwardInfoList();
    bool loadAwardChangeList();
    bool loadAwardChangeTurnList();
    bool loadAwardView(engine::ui::Widget* pRow, int64_t i64Key);
    bool loadAwardInfo(engine::ui::Widget* pRow, int64_t i64Key);
    bool loadAwardChange(engine::ui::Widget* pRow, int64_t i64Key);
    bool loadAwardChangeTurn(engine::ui::Widget* pRow, int64_t i64Key);
    // A tap on a row's claim button: the checks with their hints, then the request.
    bool clickAward(uint32_t idAward);
    // The server granted that award: its row alone shows what changed.
    bool awardActivity(uint32_t idAward);

    // The row of an award, or null.
    engine::ui::Widget* getRow(uint32_t idAward) const;
    size_t getRowCount() const { return m_mapAwardInfo.size(); }

    // The UTC second of the last per-second refresh, shared by all pages.
    static unsigned s_unLastRefresh;

protected:
    NodeActivityDialog() = default;
    template <class T>
    friend T* createActivityPage(uint32_t idActivity);

private:
    using RowLoader = bool (NodeActivityDialog::*)(engine::ui::Widget*, int64_t);
    bool loadList(const char* pszTemplate, RowLoader fnLoader);
    // The title and goods of a row; the goods icons with these flags.
    bool loadRowGoods(engine::ui::Widget* pRow, uint32_t idAward, bool bAutoColor, bool bShowFullMoney);
    // The cost or gain beside a row: need_point of need_param, centred in "LayoutNeed".
    bool loadNeedGoods(engine::ui::Widget* pRow, uint32_t idAward, bool bAutoColor);
    // "held/needed" of a row, in the row's own form; false for a row whose form is refused.
    bool setPointText(engine::ui::Widget* pRow, uint32_t idAward);
    // The claim button and the claimed mark of a row.
    bool loadClaimButton(engine::ui::Widget* pRow, uint32_t idAward, bool bComplete);
    // Whether the progress of a row reaches its need now.
    bool isComplete(uint32_t idAward) const;
    ACTIVITY_TYPE type() const;
    void refreshRows();

    uint32_t m_idActivity = 0;
    // Award key -> its row (the list holds the rows).
    std::unordered_map<uint32_t, engine::ui::Widget*> m_mapAwardInfo;
    ACTIVITY_INFO m_stInfo = {};
};
