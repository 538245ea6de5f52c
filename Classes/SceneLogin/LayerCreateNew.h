#pragma once
#include "Global/LayerTouchPriorityBase.h"
#include "ui/EditBox.h"

// The role creation screen shown when the account has no role on the chosen server: the boss
// card's figure, a name field that starts with a random name, and the create button.
class LayerCreateNew : public LayerTouchPriorityBase, public engine::ui::EditBoxDelegate {
public:
    static LayerCreateNew* create();

    // Puts a random name of the name table into the name field (replacing what was typed).
    void clickRandomName(engine::Ref* sender);
    // Checks the name (empty: hint 176; too long or holding a filtered word: hint 76, a
    // filtered name is replaced by its masked form) and sends the creation with the waiting
    // indicator up.
    void clickCreateUser(engine::Ref* sender);

    // The screen's part of the server's answer to a creation (1004): the waiting indicator
    // goes; a refusal shows its hint (2: 75, 4: 78, any other non-zero: 74) and keeps the
    // screen open for another try. True for result 0 (the role was made; the caller stores
    // it, opens the loading screen and chooses it).
    static bool processCreateResult(int nResult);

    void editBoxReturn(engine::ui::EditBox* editBox) override;

protected:
    LayerCreateNew() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
    bool init() override;
};
