#pragma once
#include <string>

#include "Global/LayerTouchPriorityBase.h"

// The settings pop-up (node "LayerSetup", layout "LayerSetup.csb"), built by the pop-up base. It
// slides in from the left over a dark backdrop and closes through "ImageViewClose" or a tap
// outside "LayoutTouch".
class LayerSetup : public LayerTouchPriorityBase {
public:
    LayerSetup() = default;
    bool init() override;
    // Stores the phone-binding state (non-zero: a phone is bound); the bind button reads
    // config text 213 when bound, else 212.
    void setBindStatus(int nStatus);
    int getBindStatus() const { return m_nBindStatus; }
    std::string getBindButtonText() const;
    // Shows the feedback mark while the feedback manager has an unseen answer.
    void checkTicklingTips();
    bool getTicklingTips() const { return m_bTicklingTips; }

private:
    int m_nBindStatus = 0;
    bool m_bTicklingTips = false;
};
