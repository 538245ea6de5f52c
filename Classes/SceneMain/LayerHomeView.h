#pragma once
#include <cstdint>
#include <string>

#include "Global/LayerTouchPriorityBase.h"
#include "ui/EditBox.h"

// The main view behind the home tab: the leader as an idling figure in "LayoutSpine", the
// current fight group's name, power and percentage, and the player's name. Taps on the leader
// give a few flavour lines, then open random letters. A GM of the highest level also gets a
// console field: a line beginning with "!" is a client command, any other goes to the server.
class LayerHomeView : public LayerTouchPriorityBase, public engine::ui::EditBoxDelegate {
public:
    // Null when the layout, its "LayoutSpine" or (for a GM) the console frame is missing.
    static LayerHomeView* create();
    bool init() override;
    void update(float dt) override;

    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;

    // A console line without its "!".
    void processClientGmCmd(const std::string& strCommand);

    int getTapCount() const { return m_nTapCount; }
    uint32_t getLeaderLook() const { return m_unLeaderLook; }

    // Stamps of the refresh, shared by every home view of the process: the last refresh (UTC
    // seconds) and the last one while hidden (UTC milliseconds).
    static int64_t s_i64LastRefreshSecond;
    static int64_t s_i64LastHiddenRefreshMs;

private:
    // The texts and the leader figure, at most once a second (once in 3 s while hidden).
    void refresh();
    void clickLeader();
    void addTestChild(engine::Node* pChild, const std::string& strName);

    int m_nTapCount = 0;
    uint32_t m_unLeaderLook = 0;
};
