#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The letter of one row of the mail tips table (node "LayerMailComment", layout
// "LayerMailComment.csb"): title, the wrapped text growing downward under it, and the signature.
// Opening it marks a stored notice read. The caller adds it to the scene.
class LayerMailComment : public LayerTouchPriorityBase {
public:
    ~LayerMailComment() override;
    // Null for letter 0, a letter the table does not hold, or an incomplete layout.
    static LayerMailComment* createWithId(unsigned idMail);
    virtual bool initWithId(unsigned idMail);
    unsigned getMailId() const { return m_idMail; }

protected:
    LayerMailComment() = default;

private:
    unsigned m_idMail = 0;
};
