#pragma once
// The dismantling screen (node "LayerPokerResolve", layout "LayerPokerResolve.csb"): a grid of
// every card but the leader, in which the player marks the cards to turn into card chips, one by
// one or a whole colour at a time; the chips the marked cards are worth; the delete button opens
// the confirm pop-up. Locked cards and cards in a fight group cannot be marked.
#include <cstdint>
#include <set>
#include <vector>

#include "Mgr/Poker.h"
#include "SceneMain/Poker/LayerPokerBase.h"

class LayerPokerResolve : public LayerPokerBase {
public:
    static LayerPokerResolve* create();

    int getShowFightGroup() const override;
    engine::Node* getPokerListLayout() const override;
    void refreshPokerList() override;
    void selectPokerWidgetEvent(engine::Ref* pSender) override;

    virtual void popPokerColorChoose(engine::Ref* pSender);
    // A colour of the colour pop-up: marks (or unmarks) every markable card of it.
    virtual void callbackPokerColorChooseSort(POKER_COLOR_TYPE eColor);
    virtual void clickDelete(engine::Ref* pSender);
    // Toggles the mark of a tapped tile, when marking is allowed and the card may be dismantled.
    virtual void choosePoker(engine::Ref* pSender);
    virtual void refreshChipCount();
    // The answer to a dismantling: the grid is rebuilt and the chosen colours forgotten.
    virtual void refreshPokerListAfterDelete();

    // Cards that went to the server: their tiles lose the mark (a dismantling that stopped
    // half-way keeps only the cards not yet sent marked).
    void unmarkPoker(const std::vector<int64_t>& vecPokerID);

    const std::set<POKER_COLOR_TYPE>& getChooseColor() const { return m_setChooseColor; }
    // The marked cards in grid order.
    std::vector<int64_t> getMarkedPokerID() const;
    // A card that may be marked: unlocked and in no fight group.
    static bool isCanResolve(const Poker* pPoker);

protected:
    LayerPokerResolve() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    void chooseColor(POKER_COLOR_TYPE eColor);
    // The marked tiles of the grid in order: their chips and, with pVecId, their ids and
    // experience. False (logged) for a marked tile whose card is gone.
    bool sumMarked(const engine::ui::ScrollView& list, std::vector<int64_t>* pVecId, int64_t& i64Chip,
                   int64_t& i64Exp) const;

    bool m_bCanChoose = false;
    std::set<POKER_COLOR_TYPE> m_setChooseColor;
};
