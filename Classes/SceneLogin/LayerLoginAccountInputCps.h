#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The own-account login form ("LayerLoginAccountInputCps.csb"), opened from the login-method
// chooser. For now only its panel with the close button.
class LayerLoginAccountInputCps : public LayerTouchPriorityBase {
public:
    static LayerLoginAccountInputCps* create();
    bool init() override;

protected:
    LayerLoginAccountInputCps() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
};
