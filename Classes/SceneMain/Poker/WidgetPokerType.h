#pragma once
// The card-type tile of the catalogue.
#include <cstdint>

#include "ui/Widget.h"

class WidgetPokerType : public engine::ui::Widget {
public:
    // Null (logged) for type 0.
    static WidgetPokerType* createWithPokerType(uint32_t idPokerType);

    uint32_t getPokerType() const { return m_idPokerType; }

protected:
    WidgetPokerType() = default;
    using engine::ui::Widget::init;
    bool init(uint32_t idPokerType);
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    uint32_t m_idPokerType = 0;
};
