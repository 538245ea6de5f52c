#pragma once
// The sort pop-ups of the card lists: a button per order; a choice goes to the list that opened
// it and the pop-up goes at once. `LayerPopPokerUpLevSort` (node "LayerPopPokerUpLevSort"):
// colour or fight order for the level-up list. `LayerPopPokerSort` (node "LayerPopPokerSort"):
// colour, level, stars or score for the card list (and the card chooser).
#include <utility>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/PokerMgr.h"

class LayerPopPokerSortBase : public LayerTouchPriorityBase {
public:
    virtual void clickSort(POKER_SORT_TYPE eSort) = 0;
    // Removed at once, without the closing animation.
    void removeFromParent() override;

protected:
    LayerPopPokerSortBase() = default;
    using Buttons = std::vector<std::pair<const char*, POKER_SORT_TYPE>>;
    // Layout "<strName>.csb", touches blocked while its opening plays, the current order's button
    // marked (when it is one of them), each button choosing its order. False when a button is
    // missing.
    bool initSortPopup(const std::string& strName, const Buttons& vecButton, POKER_SORT_TYPE eCurrent);
};

class LayerPopPokerUpLevSort : public LayerPopPokerSortBase {
public:
    // Null when a button is missing.
    static LayerPopPokerUpLevSort* createWithType(POKER_SORT_TYPE eCurrent);
    void clickSort(POKER_SORT_TYPE eSort) override;

protected:
    LayerPopPokerUpLevSort() = default;
};

// The screen that opened the card-list sort pop-up.
enum E_UI_TYPE : int {
    E_UI_TYPE_none = 0,
    E_UI_TYPE_my_poker = 1,
    E_UI_TYPE_poker_change = 2,
};

class LayerPopPokerSort : public LayerPopPokerSortBase {
public:
    // Null for E_UI_TYPE_none or a missing button.
    static LayerPopPokerSort* createWithType(E_UI_TYPE eUiType, POKER_SORT_TYPE eCurrent);
    void clickSort(POKER_SORT_TYPE eSort) override;
    E_UI_TYPE getUiType() const { return m_eUiType; }

protected:
    LayerPopPokerSort() = default;

private:
    E_UI_TYPE m_eUiType = E_UI_TYPE_none;
};
