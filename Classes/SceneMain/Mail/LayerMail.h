#pragma once
#include <cstdint>
#include <unordered_map>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/GiftMgr.h"

namespace engine {
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

// The gift order of the mailbox: untaken before taken, then the gift deleted soonest, then by id.
bool GetBatterGiftSort(const GIFT_INFO& a, const GIFT_INFO& b);

// The mailbox (node "LayerMail", layout "LayerMail.csb"), built by create(). One list holds the
// server's gifts and the local mail notices in rows cloned from the template "LayoutMail": the
// untaken gifts, the notices (unread first), then the taken gifts. It slides in from the left over
// a dark backdrop and closes through "ImageViewClose" or a tap outside "LayoutTouch". After it is
// built only the gift and mail managers' callbacks and the clear button change it.
class LayerMail : public LayerTouchPriorityBase {
public:
    LayerMail() = default;
    ~LayerMail() override;
    // Null when the layout cannot be set up.
    static LayerMail* create();
    bool init() override;

    // A gift was taken: its row greys and moves to the very end.
    void sortGiftList(int64_t idGift);
    // A notice was read: its mark goes and its row moves behind the other notices.
    void sortMailList(int64_t idMail);
    // Removes every notice and every taken gift.
    void clickClear();

    bool loadMailList();
    bool loadGiftInfo(engine::ui::Widget* pRow, const GIFT_INFO& info);
    bool loadMailInfo(engine::ui::Widget* pRow, uint32_t idMail);

private:
    engine::ui::ListView* getList() const;
    // A new row cloned from the template at the end of the list.
    engine::ui::Widget* appendRow();
    void updateNullHint();

    // Rows by gift id; each holds a reference. Ids are kept whole: two gifts that share the low
    // 32 bits still get a row each.
    std::unordered_map<int64_t, engine::ui::Widget*> m_mapGiftInfo;
    // Rows by notice id (a key of the mail tips table); each holds a reference.
    std::unordered_map<uint32_t, engine::ui::Widget*> m_mapMailInfo;
    // The last row after the notices were added: read notices move to its place.
    engine::ui::Widget* m_pLastMailWidget = nullptr;
};
