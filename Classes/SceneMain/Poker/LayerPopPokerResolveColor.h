#pragma once
// The colour pop-up of the dismantling screen (node "LayerPopPokerResolveColor", layout
// "LayerPopPokerResolveColor.csb"): six colour buttons, each marking or unmarking every card of
// its colour on the screen that opened it; a touch outside its panel removes it at once.
#include <set>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/Poker.h"

// Which screen opened a pop-up.
enum E_UI_TYPE {
    E_UI_TYPE_none = 0,
    E_UI_TYPE_resolve = 1,  // the dismantling screen
};

class LayerPopPokerResolveColor : public LayerTouchPriorityBase {
public:
    static LayerPopPokerResolveColor* createWithType(E_UI_TYPE eUiType, const std::set<POKER_COLOR_TYPE>& setChoose);

    virtual bool initWithType(E_UI_TYPE eUiType, const std::set<POKER_COLOR_TYPE>& setChoose);
    virtual E_UI_TYPE getUiType() const { return m_eUiType; }
    void clickColor(POKER_COLOR_TYPE eColor);
    // Removed at once, without the closing animation.
    void removeFromParent() override;

    const std::set<POKER_COLOR_TYPE>& getChooseColor() const { return m_setChooseColor; }

protected:
    LayerPopPokerResolveColor() = default;

private:
    E_UI_TYPE m_eUiType = E_UI_TYPE_none;
    std::set<POKER_COLOR_TYPE> m_setChooseColor;
};
