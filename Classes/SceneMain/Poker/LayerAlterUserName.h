#pragma once
#include "Global/LayerTouchPriorityBase.h"
#include "ui/EditBox.h"

// The player rename pop-up (node "LayerAlterUserName", layout "LayerAlterUserName.csb"): a name
// field, the price in premium currency and the OK button, which checks the name and sends it.
// Opened from the leader card's detail page; the server's answer closes it.
class LayerAlterUserName : public LayerTouchPriorityBase, public engine::ui::EditBoxDelegate {
public:
    // Null when the layout cannot be set up.
    static LayerAlterUserName* create();

    // Checks the typed name and sends it, once, when the currency covers the price.
    void clickOk(engine::Ref* pSender);
    // A rename was refused: the OK button may send again.
    void endWaiting() { m_bWaiting = false; }
    bool isWaiting() const { return m_bWaiting; }
    // The premium currency a rename costs.
    static int getPrice();

    void editBoxReturn(engine::ui::EditBox*) override {}

protected:
    LayerAlterUserName() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
    bool init() override;

private:
    bool m_bWaiting = false;  // a rename was sent and its answer has not come
};
