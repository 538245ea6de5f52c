#pragma once
#include <cstdint>
#include <unordered_map>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/CommentMgr.h"

namespace engine {
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

// An answer stays readable this long after it was given.
constexpr uint32_t CONST_TICKLING_INVIALD_TIME = 259200;

// The feedback list (node "LayerTicklingList", layout "LayerTicklingList.csb"): the player's
// questions with their answer state, or every player's for a game master, in the feedback
// manager's order, one clone of the row "LayoutQuestion" each. A row's look button opens the
// question; a player writes a new one from "ImageViewNewTickling". The feedback manager tells the
// open list of a new question, an answer and a viewed answer.
class LayerTicklingList : public LayerTouchPriorityBase {
public:
    LayerTicklingList() = default;
    ~LayerTicklingList() override;
    // Null when the layout cannot be set up.
    static LayerTicklingList* create();
    bool init() override;

    // Rebuilds every row from the feedback manager.
    bool loadTicklingList();
    bool loadTicklingInfo(engine::ui::Widget* pRow, const TICKLING_INFO& info);
    // A player's row: answered with the time left to read it (or, once that has run out, how many
    // days ago it was given) and the unread mark, or not answered yet.
    bool updateTicklingAskState(engine::ui::Widget* pRow, const TICKLING_INFO& info);

    // A new question goes to the top.
    void newTicking(const TICKLING_INFO& info);
    // An answer arrived: a game master's row goes, a player's row shows it.
    void askTicking(const TICKLING_INFO& info);
    // A question was viewed.
    void viewTicking(const TICKLING_INFO& info);

    // The row of a question, or null.
    engine::ui::Widget* getRow(int64_t idTickling) const;

private:
    engine::ui::ListView* getList() const;
    void clearRows();
    void enterRow(int64_t idTickling, engine::ui::Widget* pRow);
    void checkNullHint();
    void openQuestion(int64_t idTickling);

    std::unordered_map<int64_t, engine::ui::Widget*> m_mapTicklingInfo{10};
};
