#pragma once
// The heart tower of one card: a fight page with the three floors (each boss's life left, the
// attribute a cleared floor granted, the total of those bonuses) and a detail page with each
// floor's boss, its statistics and skills and the attributes the floor can grant. A floor's fight
// button opens the cost pop-up, which sends the fight.
#include <cstdint>
#include <map>
#include <string>

#include "Global/LayerTouchPriorityBase.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

class LayerPokerHeartFight : public LayerTouchPriorityBase {
public:
    ~LayerPokerHeartFight() override;
    // Null for id 0 or a layout that cannot be set up.
    static LayerPokerHeartFight* createWithPoker(int64_t idPoker);

    // Shows "LayoutHeartFight" or "LayoutHeartDetail" and marks the tab buttons.
    void updateHeartView(const std::string& strPage);
    // A floor fight was won: its row, the total and the next floor's button are refreshed.
    bool updateFloorData(int nFloor);
    // What a floor's fight button does.
    void clickFloorFight(int nFloor);

    int64_t getPokerId() const { return m_idPoker; }
    // The fight page's row of a floor; null without one.
    engine::Node* getFloorRow(int nFloor) const;

private:
    LayerPokerHeartFight() = default;
    bool initWithPoker(int64_t idPoker);
    bool initFightView();
    bool initDetailView();
    bool loadFloorInfo(engine::Node* pRow, int nFloor);
    void updateFloorInfo(engine::Node* pRow, int nFloor);
    void updateTotalAdd();
    // Greys a floor's fight button while the floor below is not cleared.
    void updateFightButton(engine::Node* pRow, int nFloor);

    int64_t m_idPoker = 0;
    std::map<int, engine::ui::Widget*> m_mapFloorInfo;  // retained
};

class LayerPokerHeartCost : public LayerTouchPriorityBase {
public:
    // Null for id 0, a floor outside 1..3 or a layout that cannot be set up.
    static LayerPokerHeartCost* createWithPokerHeart(int64_t idPoker, int nFloor);
    // Checks the costs and the weapon, sends the fight and closes.
    void clickFight(engine::Ref* pSender);

private:
    LayerPokerHeartCost() = default;
    bool initWithPokerHeart(int64_t idPoker, int nFloor);

    int64_t m_idPoker = 0;
    int m_nFloor = 0;
};
