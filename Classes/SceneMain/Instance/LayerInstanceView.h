#pragma once
#include <cstdint>
#include <map>

#include "scene/Scene.h"

// The dungeon main view, node "LayerInstanceView". This first form is what the main scene and the card
// answers need: it loads its layout, can be found by name, is switched like any main view and
// shows the current fight group.
class LayerInstanceView : public engine::Layer {
public:
    static LayerInstanceView* create();
    bool init() override;
    // Fills the fight-group slots "NodePoker_1".."NodePoker_25" with the models of the current
    // fight group's cards, card n in slot n; false (logged) for an empty group.
    virtual bool initFightGroupView();
    // Redraw for the instance being explored (a new exploration was accepted).
    virtual bool checkSearching() { return true; }
    // The banked explorations and their mark; the cap; the exploration bar of a new cycle.
    virtual bool updateSearchingCount() { return true; }
    virtual void updateSearchingMaxCount() {}
    virtual bool updateloadingBarSearchingTime() { return true; }
    // A boss fight was won: the pass is marked.
    virtual bool winFight() { return true; }
    // The card shown in each slot (1..25).
    const std::map<int, int64_t>& getFightPoker() const { return m_mapFightPoker; }
    // The bag shortcut: opens the bag on the main scene.
    virtual void clickPackageBack(engine::Ref* pSender);
    // The strategy-comment count of a dungeon, shown when it is the current one.
    virtual void updateStategyCount(uint32_t idTarget, int nCount);

    static constexpr int kFightGroupSlots = 25;

private:
    std::map<int, int64_t> m_mapFightPoker;
};
