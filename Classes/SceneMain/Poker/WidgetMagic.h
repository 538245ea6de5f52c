#pragma once
// One entry of the row under a card's details: a skill, the type's weapon, the breakthrough
// attribute, grow fruits or the heart tower. A copy of the card manager's template; node name
// "WidgetPokerMagic".
#include <cstdint>

#include "ui/Widget.h"

enum E_POKER_MAGIC_TYPE : int {
    E_POKER_MAGIC_None = 0,
    E_POKER_MAGIC_Magic = 1,
    E_POKER_MAGIC_Equip = 2,
    E_POKER_MAGIC_Breakthough = 3,
    E_POKER_MAGIC_GrowFruit = 4,
    E_POKER_MAGIC_Heart = 5,
};

class WidgetMagic : public engine::ui::Widget {
public:
    // nFightGroup: the fight group whose combination rule is tested; 0 = none.
    static WidgetMagic* createWithMagicType(uint32_t idMagicType, int nFightGroup);
    static WidgetMagic* createWithEquip(int64_t idPoker);
    static WidgetMagic* createWithEquip(uint32_t idPokerType);
    static WidgetMagic* createWithBreakthough(int64_t idPoker);
    static WidgetMagic* createWithGrowFruit(int64_t idPoker);
    static WidgetMagic* createWithHeart(int64_t idPoker);
    static WidgetMagic* createWithHeart(uint32_t idPokerType);

    virtual E_POKER_MAGIC_TYPE getPokerMagicType() const { return m_ePokerMagicType; }
    virtual int64_t getPokerID() const { return m_idPoker; }
    virtual uint32_t getPokerType() const { return m_idPokerType; }
    virtual uint32_t getMagicType() const { return m_idMagicType; }

    // Redraws a heart entry of that card.
    bool updateHeart(int64_t idPoker);
    void setSelect(bool bSelect);
    bool isSelect() const;

protected:
    WidgetMagic() = default;

private:
    bool copyTemplate();
    bool initMagic(uint32_t idMagicType, int nFightGroup);
    bool initEquip(int64_t idPoker);
    bool initEquipType(uint32_t idPokerType);
    bool initBreakthough(int64_t idPoker);
    bool initGrowFruit(int64_t idPoker);
    bool initHeart(int64_t idPoker);
    bool initHeartType(uint32_t idPokerType);
    bool drawHeart();
    bool addGrowFruitGauge(int64_t i64Eaten);

    E_POKER_MAGIC_TYPE m_ePokerMagicType = E_POKER_MAGIC_None;
    int64_t m_idPoker = 0;
    uint32_t m_idPokerType = 0;
    uint32_t m_idMagicType = 0;
};
