#pragma once
// The chapter opening dialog: the chapter's name and description, the player's best score and
// the score it needs; its button starts exploring the chapter's first easy pass, or, with too
// little score, leads to raising the cards.
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

class LayerInstanceOpen : public LayerTouchPriorityBase {
public:
    static LayerInstanceOpen* createWithOpenId(unsigned idOpenInstance);
    ~LayerInstanceOpen() override;
    virtual bool initWithOpenId(unsigned idOpenInstance);
    void clickOpen(engine::Ref* pSender);
    bool isScoreEnough() const { return m_bScoreEnough; }

private:
    LayerInstanceOpen() = default;

    uint32_t m_idOpenInstance = 0;
    bool m_bScoreEnough = true;
};
