#pragma once
// One row of the level-up list: the card, its next growth step with the cost and the score it
// adds, and the buttons of the growth road (level up by a click or a held press, star up,
// strengthen, breakthrough, grow fruit). A copy of the row template "NodePokerLevUp.csb".
#include <cstdint>

#include "ui/Widget.h"

class Poker;
class WidgetPoker;

enum POKER_UPLEV_STATUS : int {
    POKER_UPLEV_STATUS_uplev = 0,
    POKER_UPLEV_STATUS_strengthen = 1,
};

// The growth steps a card row or head starts. A level-up is sent when the card may level and
// the known experience pool covers it (bHint: a shortage shows its text); nothing is deducted
// here. The star-up and strengthen pop-ups open on the main scene, the strengthen one on the
// make-weapon tab when only a weapon can be made.
void sendPokerUpLev(int64_t idPoker, bool bHint);
void openPokerUpStar(int64_t idPoker);
void openPokerStrengthen(int64_t idPoker);

class WidgetPokerLevUp : public engine::ui::Widget {
public:
    static WidgetPokerLevUp* createWithPokerID(engine::Node* pCsbNode, int64_t idPoker, POKER_UPLEV_STATUS eStatus);

    void setStatus(POKER_UPLEV_STATUS eStatus);
    POKER_UPLEV_STATUS getStatus() const { return m_eStatus; }
    // Redraws the row from the card; false (logged) when the card is gone.
    bool reloadPokerShowData();
    Poker* getPoker() const;
    int64_t getPokerID() const { return m_idPoker; }

    void clickUpLev(engine::Ref* pSender);
    void longPressedUpLev(engine::ui::Widget* pSender, int nMs);
    void clickUpStar(engine::Ref* pSender);
    void clickStrengthen(engine::Ref* pSender);
    void clickBreakthough(engine::Ref* pSender);
    void clickGrow(engine::Ref* pSender);

    // Repeat of the held level-up button.
    static constexpr int kLongPressRepeatMs = 100;

protected:
    WidgetPokerLevUp() = default;
    using engine::ui::Widget::init;
    bool init(engine::Node* pCsbNode, int64_t idPoker, POKER_UPLEV_STATUS eStatus);
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    void drawStars(const Poker* pPoker);
    void drawStrengthen(const Poker* pPoker);
    void drawLevUp(const Poker* pPoker);
    WidgetPoker* getWidgetPoker() const;

    int64_t m_idPoker = 0;
    POKER_UPLEV_STATUS m_eStatus = POKER_UPLEV_STATUS_uplev;
};
