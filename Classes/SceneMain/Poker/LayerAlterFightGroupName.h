#pragma once
// The fight-group rename pop-up (node "LayerAlterFightGroupName"): a one-line name field; OK
// checks the name's length and the word filter and has the open fight-group editor send it.
#include "Global/LayerTouchPriorityBase.h"
#include "ui/UI.h"

class LayerAlterFightGroupName : public LayerTouchPriorityBase, public engine::ui::EditBoxDelegate {
public:
    static LayerAlterFightGroupName* create();

    void clickOk();

    void editBoxEditingDidBegin(engine::ui::EditBox*) override {}
    void editBoxEditingDidEnd(engine::ui::EditBox*) override {}
    void editBoxTextChanged(engine::ui::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::ui::EditBox*) override {}

    static constexpr int kMaxNameChars = 32;

protected:
    LayerAlterFightGroupName() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
};
