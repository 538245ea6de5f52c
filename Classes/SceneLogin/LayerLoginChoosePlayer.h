#pragma once
#include <map>

#include "Global/LayerTouchPriorityBase.h"
#include "ui/ListView.h"

class WidgetUserShap;

// The role list shown when the account has several roles on the chosen server: the most
// recently played role starts chosen; the enter button plays the chosen one.
class LayerLoginChoosePlayer : public LayerTouchPriorityBase {
public:
    static LayerLoginChoosePlayer* create();
    ~LayerLoginChoosePlayer() override;

    // Marks this role as chosen (0: logged, nothing changes).
    void selectUser(unsigned idUser);
    // The list's item events: the role entry at the end of a selection becomes the chosen one.
    void selectedUserListEvent(engine::Ref* sender, engine::ui::ListView::EventType eType);
    // Opens the loading screen, sends the choice of the chosen role and saves it as the role
    // to choose again on a reconnect. Without a chosen role only logs.
    void clickPlay(engine::Ref* sender);

    unsigned getChooseUserID() const { return m_idChooseUser; }

protected:
    LayerLoginChoosePlayer() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
    bool init() override;

private:
    void clearUserShap();

    engine::Node* m_pCsbNodeUserShap = nullptr;  // retained template
    unsigned m_idChooseUser = 0;
    std::map<unsigned, WidgetUserShap*> m_mapUserShap;  // each retained
};
