#pragma once
// The pre-fight dialog: a monster's figure and name, the gold the fight costs beside the gold
// held, and, while earlier fights keep the price up, the time until it falls back. Its fight
// button only checks that the player holds the price, runs the opener's callback (which asks
// for the fight) and closes. The dungeon view and the smelting monster tab open it.
#include <cstdint>
#include <functional>

#include <string>

#include "Global/LayerTouchPriorityBase.h"
#include "ui/Widget.h"

// Whose line a speech row shows.
enum SENTENCE_TYPE {
    SENTENCE_TYPE_MY = 1,
    SENTENCE_TYPE_MONSTER = 2,
};

class LayerFightDialog : public LayerTouchPriorityBase {
public:
    static LayerFightDialog* createWithMonsterType(unsigned idMonsterType, int64_t i64NeedSpend, int64_t i64BaseSpend,
                                                   int nLeftResetTime, const std::function<void()>& onFight);
    ~LayerFightDialog() override;
    virtual bool initWithMonsterType(unsigned idMonsterType, int64_t i64NeedSpend, int64_t i64BaseSpend,
                                     int nLeftResetTime, const std::function<void()>& onFight);

    void clickFight(engine::Ref* pSender);
    // Once a second: the countdown, and the price back to the base at its end.
    void updateResetTime();
    // Fills a speech row with a line, wrapping it into as many lines as it needs.
    bool loadSentence(engine::ui::Widget* pWidget, SENTENCE_TYPE eType, const std::string& strText);

    int64_t getNeedSpend() const { return m_i64NeedSpend; }
    int getLeftResetTime() const { return m_nLeftResetTime; }

private:
    LayerFightDialog() = default;
    void showCost();

    uint32_t m_idMonsterType = 0;
    int64_t m_i64NeedSpend = 0;
    int64_t m_i64BaseSpend = 0;
    int m_nLeftResetTime = 0;
    std::function<void()> m_funcFight;
};
