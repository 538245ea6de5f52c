#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

// The kinds of delete a game master confirms.
enum E_DEL_OPERATION_TYPE : int {
    E_DEL_OPERATION_TYPE_comment = 1,  // a strategy comment: target, comment id
};

// A yes/no pop-up confirming a game master's delete (node "LayerDelOperation", layout
// "LayerDelOperation.csb"). It keeps no link to the screen that opened it: that screen learns of
// the deletion from the server's answer.
class LayerDelOperation : public LayerTouchPriorityBase {
public:
    LayerDelOperation() = default;
    // Null when the layout cannot be set up.
    static LayerDelOperation* createWithType(E_DEL_OPERATION_TYPE eType, unsigned idParam1, unsigned idParam2);
    bool initWithType(E_DEL_OPERATION_TYPE eType, unsigned idParam1, unsigned idParam2);

    E_DEL_OPERATION_TYPE getDelOperationType() const { return m_eType; }
    unsigned getIdParam1() const { return m_idParam1; }
    unsigned getIdParam2() const { return m_idParam2; }

    // Sends the delete of a comment (the id as its low 32 bits, zero above) and closes.
    void clickDel(engine::Ref* pSender);

private:
    E_DEL_OPERATION_TYPE m_eType = E_DEL_OPERATION_TYPE_comment;
    unsigned m_idParam1 = 0;
    unsigned m_idParam2 = 0;
};
