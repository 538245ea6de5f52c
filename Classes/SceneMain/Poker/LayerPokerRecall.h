#pragma once
// The recall pop-up of one card type (node "LayerPokerRecall", layout "LayerPokerRecall.csb"):
// one book of the type and twice its dismantling price in card chips make a new card of it; the
// newer types (from config value 107 thousand on) can also be made from chips alone. Opened from
// the type's detail page; it stays open after a request and shows the new totals.
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

namespace engine {
class Ref;
}

class LayerPokerRecall : public LayerTouchPriorityBase {
public:
    // Null for type 0 or a type the card table lacks.
    static LayerPokerRecall* createWithPokerType(uint32_t idPokerType);

    uint32_t getPokerType() const { return m_idPokerType; }
    // Recall: sends nothing (and says why) when chips or the book are short or storage is full.
    void clickOK(engine::Ref* pSender);
    // Creation from chips alone.
    void clickCreate(engine::Ref* pSender);
    void update(float dt) override;

    // Chips a recall costs: twice the type's dismantling price.
    static int64_t getRecallPrice(uint32_t idPokerType);
    // Chips a creation costs; creation is offered only for types from config value 107 (in
    // thousands) on with a cost above 0.
    static int64_t getCreatePrice(uint32_t idPokerType);
    static bool isCreateType(uint32_t idPokerType);

    // The costs are read again at most this often (ms), for every pop-up of the run.
    static constexpr int64_t kRefreshMs = 100;

protected:
    LayerPokerRecall() = default;
    bool initWithPokerType(uint32_t idPokerType);

private:
    void refresh();

    static int64_t s_i64LastRefresh;

    uint32_t m_idPokerType = 0;
};
