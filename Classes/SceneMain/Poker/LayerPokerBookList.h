#pragma once
// The catalogue (node "LayerPokerBookList", layout "LayerPokerBookList.csb"): every card type that
// can be collected, one tab at a time (a colour, the new types, the two lottery grades), each with
// the books the player holds of it, and how many of the listed types the player has met. A tap on
// a type opens its detail page. Opened from the card hub.
#include <cstdint>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"

namespace engine {
class Ref;
}

class LayerPokerBookList : public LayerTouchPriorityBase {
public:
    static LayerPokerBookList* create();

    // Shows the tab's types; the tab already shown again does nothing.
    void chooseTab(POKER_BOOK_TAB eTab);
    POKER_BOOK_TAB getTab() const { return m_eTab; }

    virtual void popPokerColorChoose(engine::Ref* pSender);
    virtual void callbackPokerColorChooseSort(POKER_COLOR_TYPE eColor);
    virtual void clickPokerTypeWidgetEvent(engine::Ref* pSender);
    void update(float dt) override;
    // The card manager keeps the tiles: they forget this catalogue when it goes.
    void onExit() override;

    // The catalogue's order, earliest first: the larger thousand (type / 1000); within one
    // thousand the new types; then the larger key ((type mod 1000) mod 29 for an odd type, mod 18
    // for an even one); then the smaller type, so that equal entries keep one order.
    static void sortPokerTypes(std::vector<int64_t>& vecPokerType);
    static bool isBefore(int64_t i64Left, int64_t i64Right);

    // The height the grid asks of its scroll view: rows of kColumns tiles (at least one) and 10.
    static float getInnerHeight(int nCount, float fTileHeight);

    static constexpr int kColumns = 5;
    // Book counts are read again at most this often (ms), for every catalogue of the run.
    static constexpr int64_t kRefreshMs = 500;

protected:
    LayerPokerBookList() = default;
    using LayerTouchPriorityBase::init;
    bool init() override;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    void refreshCounts();

    static int64_t s_i64LastRefresh;

    POKER_BOOK_TAB m_eTab = POKER_BOOK_TAB_none;
};
