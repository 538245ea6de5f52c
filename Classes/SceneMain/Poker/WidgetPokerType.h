#pragma once
// The card-type tile: one card type of the catalogue (frame, picture, name in the colour of its
// rarity, how many cards of the type the player's book holds, a new mark), or a bare icon of a
// type. A copy of the card manager's template.
#include <cstdint>

#include "base/Types.h"
#include "ui/Widget.h"

class WidgetPokerType : public engine::ui::Widget {
public:
    // The full catalogue tile; null (logged) for type 0 or a failed set-up.
    static WidgetPokerType* createWithPokerType(uint32_t idPokerType);
    // An icon tile: no count, mask or new mark; the name only when bShowName.
    static WidgetPokerType* createWithPokerTypeOnlyIcon(uint32_t idPokerType, bool bShowName);

    uint32_t getPokerType() const { return m_idPokerType; }
    int getCount() const { return m_nCount; }

    // Draws a type; full: a type missing from the book shows its name at half brightness.
    bool loadByPokerType(uint32_t idPokerType, bool bFull);
    void loadName();
    // The new mark; seen: a new type is taken out of the manager's new-book set.
    void look(bool bSeen);
    // Book count badge; -1 = not in the book.
    void setCount(int nCount);

protected:
    WidgetPokerType() = default;
    using engine::ui::Widget::init;
    bool init(uint32_t idPokerType);
    bool initOnlyIcon(uint32_t idPokerType, bool bShowName);
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

private:
    bool copyTemplate();

    uint32_t m_idPokerType = 0;
    int m_nCount = -2;
    engine::Vec2 m_posPressStart;
};
