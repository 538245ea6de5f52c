#pragma once
#include <cstdint>
#include <unordered_map>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/AchivementMgr.h"

namespace engine {
class Ref;
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

// Built only to order the rows: the chosen step of a kind and whether it can be claimed.
struct ST_SORT_ACHIVEMENT_INFO {
    int64_t idAchivement;
    uint32_t unType;
    int32_t nCanAward;
    // Claimable rows first, then by step id.
    bool compute(const ST_SORT_ACHIVEMENT_INFO& other) const;
};

// The achievement list (node "LayerAchivement", layout "LayerAchivement.csb"), built by create():
// one row per kind with its current step, reward, progress and stars, and the claim of a complete
// step. It slides in from the left over a dark backdrop and closes through "ImageViewClose" or a
// tap outside "LayoutTouch".
class LayerAchivement : public LayerTouchPriorityBase {
public:
    LayerAchivement() = default;
    ~LayerAchivement() override;
    // Null when the layout cannot be set up.
    static LayerAchivement* create();
    bool init() override;

    // An award was claimed: its row gives way to the next achievement of its chain.
    void updateAchivementAward(uint32_t idAchivement);
    void clickAward(engine::Ref* pSender);
    bool loadAchivementList();
    bool loadAchivementInfo(engine::ui::Widget* pRow, uint32_t idAchivement);

    // The row of a kind, or null.
    engine::ui::Widget* getRow(ACHIVEMENT_TYPE eType) const;
    engine::ui::ListView* getList() const;

    // The claim out: the answer or a refusal frees it.
    static bool isClaimHeld();
    static void releaseClaimHold();
    static void resetStatics();

    static constexpr int kKindDungeon = 14;
    static constexpr int kKindDebug = 20;

private:
    void clearRows();

    std::unordered_map<ACHIVEMENT_TYPE, engine::ui::Widget*> m_mapAchivementData;  // each row retained
};
