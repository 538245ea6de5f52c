#pragma once
#include "Global/LayerTouchPriorityBase.h"

// Finishing a running smelt at once for bombs (layout "LayerSmeltFinishNow.csb"), opened by the
// furnace button: it shows the bomb price, and OK plays the finishing effect, then asks the
// server to finish. Built by CreateAutoreleased; null while nothing is left to finish.
class LayerSmeltFinishNow : public LayerTouchPriorityBase {
public:
    LayerSmeltFinishNow() = default;
    ~LayerSmeltFinishNow() override;
    bool init() override;
    void cilckOK(engine::Ref* pSender);
    void clickCancel(engine::Ref* pSender);
    // The effect reached its end: touch again, and on the next frame the request and the close.
    void playFinish();

    // A confirmation is under way: a second OK sends nothing more.
    bool isFinishing() const { return m_bFinishing; }

private:
    bool m_bFinishing = false;
};
