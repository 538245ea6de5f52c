#pragma once
#include <deque>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/BarrageMgr.h"

namespace engine {
namespace ui {
class ListView;
class Widget;
}
}  // namespace engine

// The message wall, the sixth main view (node "LayerSJView", layout "LayerSJView.csb"): every
// player message of the server in a chat list with the sender's look, name and server, the switch
// of the flying messages and the button of the message dialog. While the player's finger holds
// the list, new messages wait and come in, in order, within a second after release. The list
// keeps the newest 60 rows.
class LayerSJView : public LayerTouchPriorityBase {
public:
    LayerSJView() = default;
    ~LayerSJView() override;
    static LayerSJView* create();
    void update(float fDelta) override;
    bool init() override;
    // Not a pop-up: it goes at once, without a closing animation.
    void removeFromParent() override { removeFromParentAndCleanup(true); }

    // Shows the barrage switch from logic data 13 and the flying barrages accordingly.
    virtual void updateBarrageOnOff();
    virtual void addBarrage(ST_BARRAGE_INFO& info);
    void clickBarrageOnOff(engine::Ref* pSender);
    void clickSendBarrage(engine::Ref* pSender);
    virtual void callbackScrollView(engine::Ref* pSender, int nEvent);

    // The finger is on the list.
    bool isScroll() const;
    size_t getCacheCount() const { return m_deqCache.size(); }
    static constexpr size_t kMaxRows = 60;

private:
    void updateBarrageCache();
    void updateAutoClear();
    engine::ui::ListView* getList() const;

    std::deque<ST_BARRAGE_INFO> m_deqCache;  // waiting while the list is held, oldest first
    bool m_bTouching = false;
    engine::ui::Widget* m_pMyTemplate = nullptr;     // one reference held
    engine::ui::Widget* m_pOtherTemplate = nullptr;  // one reference held
};
