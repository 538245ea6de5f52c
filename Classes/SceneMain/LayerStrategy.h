#pragma once
#include <cstdint>
#include <unordered_map>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/CommentMgr.h"
#include "ui/ListView.h"

// The strategy-comment board of a dungeon or a card type (node "LayerStrategy", layout
// "LayerStrategy.csb"). The comment manager opens it when a comment list is complete and
// refreshes it; each refresh acts only on the board of its target. A tap on a row's like picture
// asks the server to toggle this player's like; a game master deletes a row by holding it.
class LayerStrategy : public LayerTouchPriorityBase {
public:
    LayerStrategy() = default;
    ~LayerStrategy() override;
    // Null when the layout cannot be set up.
    static LayerStrategy* create();
    bool init() override;

    uint32_t getidCommentType() const { return m_idCommentType; }

    // A whole list has come: the board shows the comment manager's rows in its order.
    bool updateStrategy(unsigned idCommentType);
    // A new comment of the shown target goes to the top.
    void updateStrategyNew(unsigned idCommentType, const COMMENT_INFO& info);
    // A like answer: the row's picture and count.
    bool updateStrategyGood(unsigned idCommentType, const COMMENT_INFO& info);
    // A delete answer: the row goes. The id comes as its low 32 bits.
    bool delStrategy(unsigned idCommentType, unsigned idComment);
    // Same, for the whole 64-bit id.
    bool delStrategyById(unsigned idCommentType, int64_t idComment);

    bool LoadItemInfo(engine::ui::Widget* pRow, const COMMENT_INFO& info);
    void checkViewHint();
    void clickSendNew(engine::Ref* pSender);

    // A held row opens the delete confirmation after this long.
    static constexpr int64_t kHoldDeleteMs = 500;

private:
    engine::ui::ListView* getList() const;
    void clearRows();
    void enterRow(int64_t idComment, engine::ui::Widget* pRow);
    // The delete confirmation of a game master's held row.
    void openDelete(int64_t idComment);

    uint32_t m_idCommentType = 0;
    std::unordered_map<int64_t, engine::ui::Widget*> m_mapCommentInfo{10};
};
