#pragma once
#include "Mgr/LogicDataMgr.h"
#include "ui/Widget.h"

// One role of the role list: the role's look as a skeleton model ("SpinePoker"), its name, its
// power and how long ago it last played. A copy of the template's "Layout".
class WidgetUserShap : public engine::ui::Widget {
public:
    // Null (logged) for a missing template, a role id 0, a missing widget or look.
    static WidgetUserShap* create(engine::Node* pCsbNode, const USER_LOGIN_SNAP& info);

    virtual unsigned getUserID() const { return m_idUser; }
    // Chosen: the model plays its idle animation in colour; not chosen: still, black and white.
    // False (logged) without the model.
    bool setChoose(bool bChoose);

protected:
    WidgetUserShap() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
    using engine::ui::Widget::init;
    bool init(engine::Node* pCsbNode, const USER_LOGIN_SNAP& info);
    // Shrinks to 0.9 while pressed, back to 1.0 when released, in 0.05 s each.
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

private:
    unsigned m_idUser = 0;
};
