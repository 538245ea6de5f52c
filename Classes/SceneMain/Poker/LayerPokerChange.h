#pragma once
// The card chooser (node "LayerPokerChange", layout "LayerPokerChange.csb"): a card list in which
// the player marks cards and confirms; the marked ids go to the opener's callback. It sends
// nothing itself.
#include <cstdint>
#include <functional>
#include <vector>

#include "Mgr/PokerMgr.h"
#include "SceneMain/Poker/LayerPokerBase.h"

class LayerPokerChange : public LayerPokerBase {
public:
    using Callback = std::function<void(const std::vector<int64_t>&)>;

    // For a fight group: the cards outside it, up to nMaxChooseCount marked; idChangePoker is the
    // group card being exchanged (0 = none).
    static LayerPokerChange* createWithFightGroup(int nFightGroup, int nMaxChooseCount, const Callback& callback,
                                                  int64_t idChangePoker);
    // One card of all but the leader card and idExceptPoker.
    static LayerPokerChange* createWithChoosePoker(const Callback& callback, int64_t idExceptPoker);

    int getShowFightGroup() const override;
    engine::Node* getPokerListLayout() const override;
    void refreshPokerList() override;
    void selectPokerWidgetEvent(engine::Ref* pSender) override;
    virtual void popPokerSort(engine::Ref* pSender);
    virtual void callbackPokerSort(POKER_SORT_TYPE eSort);
    virtual void clickOK(engine::Ref* pSender);
    virtual void choosePoker(engine::Ref* pSender);
    // Marked tiles of that type plus the group's cards of that type other than the exchanged one.
    virtual int getSamePokerTypeCount(uint32_t idPokerType);

    POKER_SORT_TYPE getSortType() const { return m_eSortType; }

protected:
    LayerPokerChange() = default;
    bool setUp();

private:
    POKER_SORT_TYPE m_eSortType = POKER_SORT_TYPE_color;
    int m_nFightGroup = 0;
    int m_nMaxChooseCount = 1;
    Callback m_callback;
    bool m_bCanChoose = false;
    int64_t m_idChangePoker = 0;
    int64_t m_idExceptPoker = 0;
};
