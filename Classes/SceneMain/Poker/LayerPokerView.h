#pragma once
// The card hub behind the card tab (node "LayerPokerView", layout "LayerPokerView.csb"): the menu
// "LayoutMenu" of the card screens, the blessing lottery and the lottery panel "LayoutLottery"
// with its gold, friend-point and premium draws (the premium draw gives way to the event lottery
// while that runs). Every frame it updates the red dots, the draw prices and the event's time.
#include <string>

#include "Global/LayerTouchPriorityBase.h"

class LayerPokerView : public LayerTouchPriorityBase {
public:
    // Null when the layout or a button is missing.
    static LayerPokerView* create();

    bool isActivityShow() const;
    void refreshVasLottery();
    void update(float dt) override;

    // The hub's buttons: (parent layout, button) and what they open.
    struct ENTRY_INFO {
        const char* pszParent;  // "" = anywhere in the layout
        const char* pszButton;
        int nGuideOpen;  // feature that must be open, 0 none
        const char* pszOpens;  // the node name of the screen it opens
    };
    static const ENTRY_INFO* getEntries(size_t& nCount);
    // The time of the last red-dot update (UTC seconds), shared by the whole program.
    static unsigned s_unLastGreenTips;

protected:
    LayerPokerView() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    void clickEntry(const ENTRY_INFO& entry);
    void updateGreenTips();
    void updateActivityTime();
    void updateNeedMoney();
};
