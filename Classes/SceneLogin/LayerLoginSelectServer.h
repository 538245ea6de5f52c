#pragma once

#include "Global/LayerTouchPriorityBase.h"
#include "ui/ListView.h"

// Whether a server of the server list may be shown and chosen now: it has an opening time, that
// time (local YYMMDDHHMM) is not later than the current minute, and the channel's mask allows
// it. False for an id the table lacks.
bool IsServerListable(unsigned idServer);

// The server-list pop-up opened from the server box of the login screen: the recommended tab
// (new servers, then the recently used ones) and the tab of all servers. Picking an entry makes
// it the selected server (logic data 0), shows its name on the login screen and closes the list.
class LayerLoginSelectServer : public LayerTouchPriorityBase {
public:
    static LayerLoginSelectServer* create();
    ~LayerLoginSelectServer() override;

    // Shows the recommended tab; nothing when it is already shown.
    void clickRecommond(engine::Ref* sender);
    // Shows the tab of all servers; nothing when it is already shown.
    void clickAll(engine::Ref* sender);
    // The list's item events: a server entry chosen at the end of a selection becomes the
    // selected server; headers do nothing.
    void selectedServerListEvent(engine::Ref* sender, engine::ui::ListView::EventType eType);

    // Key of the one-shot schedule that closes the pop-up on the frame after a choice.
    static constexpr const char* kCloseKey = "close LayerLoginSelectServer";

protected:
    LayerLoginSelectServer() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
    bool init() override;

private:
    // Appends an entry for the server when it can be made (not listable: skipped).
    void appendServer(engine::ui::ListView* pListView, unsigned idServer);
    // A header with this config text at the end of the list; false when it cannot be made.
    bool appendSeparator(engine::ui::ListView* pListView, int nTextId);
    // The tab looks: the recommended tab lit, or the all tab.
    void showTab(bool bRecommend);

    engine::Node* m_pCsbNodeServerSeparator = nullptr;  // retained template
    engine::Node* m_pCsbNodeServerInfo = nullptr;       // retained template
    bool m_bAllTabShown = true;
};
