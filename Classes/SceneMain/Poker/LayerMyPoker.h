#pragma once
// The card list (node "LayerMyPoker", layout "LayerMyPoker.csb"): every card the player owns in
// one of four orders, with the detail panel of the card list base.
#include "SceneMain/Poker/LayerPokerBase.h"
#include "Mgr/PokerMgr.h"

class LayerMyPoker : public LayerPokerBase {
public:
    static LayerMyPoker* create();

    int getShowFightGroup() const override;
    engine::Node* getPokerListLayout() const override;
    void refreshPokerList() override;
    virtual void popPokerSort(engine::Ref* pSender);
    virtual void callbackPokerSort(POKER_SORT_TYPE eSort);

    POKER_SORT_TYPE getSortType() const { return m_eSortType; }

protected:
    LayerMyPoker() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    POKER_SORT_TYPE m_eSortType = POKER_SORT_TYPE_color;
};
