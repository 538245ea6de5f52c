#include "SceneMain/Poker/WidgetPokerType.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

WidgetPokerType* WidgetPokerType::createWithPokerType(uint32_t idPokerType) {
    return CreateAutoreleased<WidgetPokerType>(idPokerType);
}

bool WidgetPokerType::init(uint32_t idPokerType) {
    CHECKF(idPokerType);
    CHECKF(Widget::init());
    m_idPokerType = idPokerType;
    setName("WidgetPokerType");
    setTouchEnabled(true);
    return true;
}
