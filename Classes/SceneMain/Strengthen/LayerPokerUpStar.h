#pragma once
// The star-up pop-up of one card (node "LayerPokerUpStar", layout "LayerPokerUpStar.csb"): star
// up (sent after its three-part effect), breakthrough at star 5 with the change of its attribute,
// and grow fruits. It redraws on every card answer.
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

class Poker;
class WidgetPoker;
namespace engine {
class Touch;
namespace ui {
class Widget;
}
}  // namespace engine

enum POKER_UP_STAR_TAB : int {
    POKER_UP_STAR_TAB_up_star = 0,
    POKER_UP_STAR_TAB_up_star_complete = 1,
    POKER_UP_STAR_TAB_breakthrough = 2,
    POKER_UP_STAR_TAB_breakthrough_complete = 3,
    POKER_UP_STAR_TAB_grow_fruit = 4,
};

class LayerPokerUpStar : public LayerTouchPriorityBase {
public:
    // Null for card 0, a card not held or a layout without its parts.
    static LayerPokerUpStar* createWithPoker(int64_t idPoker, POKER_UP_STAR_TAB eTab);

    virtual bool initWithPoker(int64_t idPoker, POKER_UP_STAR_TAB eTab);
    virtual void updateUI();
    // The proposed breakthrough attribute (type x 10 + value) of this pop-up's card; 0 = none.
    virtual void setTempAttr(int64_t idPoker, int nValue);
    virtual void cilckTabUpStar();
    virtual void cilckTabBreakthough();
    virtual void cilckTabGrowFruit();
    virtual void clickBtnUpStar();
    virtual void clickBtnBreakthough();
    virtual void clickBtnChange();
    virtual void clickBtnChangeOK();
    virtual void clickBtnGrowFruit();
    virtual void longPressedGrowFruit(engine::ui::Widget* pSender, int nElapsedMs);
    virtual void updateTabUpStar();
    virtual void updateTabUpStarCompleted();
    virtual void updateTabBreakthough();
    virtual void updateTabBreakthoughCompleted();
    virtual void updateTabGrowFruit();
    virtual void pressingEquipNowDetailTip(engine::ui::Widget* pSender);
    virtual void pressingEquipTempDetailTip(engine::ui::Widget* pSender);
    virtual void relaxTipLayer(engine::ui::Widget* pSender, engine::Touch* pTouch);

    // The answer (or refusal) of a request of this pop-up arrived: the next may go.
    void requestAnswered();
    bool isRequestPending() const { return m_bPending; }

    Poker* getPoker() const;
    int64_t getPokerID() const { return m_idPoker; }
    POKER_UP_STAR_TAB getTab() const { return m_eTab; }
    int getTempAttr() const { return m_nTempAttr; }
    // The chips an attribute change costs: 0.8 of the type's dismantle price, truncated.
    static int64_t getChangeChips(const Poker* pPoker);

    static constexpr int64_t kBreakChips = 500;
    static constexpr int64_t kBreakStatues = 5;
    static constexpr unsigned kGuideUpStar = 14001;
    // The width the grow-fruit cost list is centred in, taken once for the whole program.
    static float s_fGrowListWidth;

protected:
    LayerPokerUpStar() = default;

private:
    void changeTab(int nTab);
    WidgetPoker* tileIn(const char* pszLayout) const;
    // Fills a cost list with goods icons side by side.
    void fillSpend(engine::Node* pLayout, const std::vector<std::pair<int, int64_t>>& vecCost);
    void showAttrTip(engine::ui::Widget* pSender, int nType);
    // The effect chain of a star-up; the request goes when its last part ends.
    void playUpStarEffect2();
    void playUpStarEffect3();
    void finishUpStarEffect();
    // One paid request at a time: false while one is on its way.
    bool send(int eAction, int64_t i64Data = 0);

    int64_t m_idPoker = 0;
    POKER_UP_STAR_TAB m_eTab = POKER_UP_STAR_TAB_up_star;
    int m_nTempAttr = 0;
    bool m_bPending = false;
};
