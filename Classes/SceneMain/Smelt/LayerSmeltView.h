#pragma once
#include <cstdint>

#include "scene/Scene.h"

// Tabs of the smelting view.
typedef int SMELT_SHOW_TYPE;
enum {
    SMELT_SHOW_TYPE_main = 1,
    SMELT_SHOW_TYPE_recipe = 2,
    SMELT_SHOW_TYPE_resources = 3,
    SMELT_SHOW_TYPE_items = 4,
    SMELT_SHOW_TYPE_monsters = 5,
};

// The smelting main view, node "LayerSmeltView". This first form is what the main scene needs:
// it can be created, found by name, switched like any main view and set to one of its tabs.
class LayerSmeltView : public engine::Layer {
public:
    static LayerSmeltView* create();
    bool init() override;
    // Shows the shared fight-group name in "TextFightGroupName".
    virtual void updateFightGroupName();

    // Shows one of the five tabs; any other value is refused and logged.
    virtual void setShowType(SMELT_SHOW_TYPE eType);
    // While the monster tab is shown, the killer's name in the row of that boss's monster.
    virtual void updateBossKillInfo(uint32_t unBossType) { (void)unBossType; }
    SMELT_SHOW_TYPE getShowType() const { return m_eShowType; }

private:
    SMELT_SHOW_TYPE m_eShowType = SMELT_SHOW_TYPE_main;
};
