#pragma once
// The card detail page of one card type (node "LayerPokerBook", layout "LayerPokerBook.csb"): the
// animated figure, name and slogan, stars, grade, lottery class, origin flag, colour, the holy
// shop's price hint, the skills, weapon and heart-tower entry with their long-press tips, the books
// the player owns and the number of strategy comments. From it the player opens the comments, the
// recall pop-up and, on the leader card (type 99), the rename pop-up. It closes through
// "ImageViewClose" or a tap outside "LayoutTouch".
#include <cstdint>
#include <functional>

#include "Global/LayerTouchPriorityBase.h"

namespace engine {
class Ref;
class Touch;
namespace ui {
class Widget;
}
}  // namespace engine

class LayerPokerBook : public LayerTouchPriorityBase {
public:
    // Null for a type the card table lacks (or any missing piece of the page). bRecall false
    // hides the recall entry.
    static LayerPokerBook* createWithPokerType(uint32_t idPokerType, bool bRecall);

    uint32_t getPokerType() const { return m_idPokerType; }
    // The leader card's page shows the player's name (after a rename).
    virtual void updateName();
    // The comment count of a type; only the page of that type shows it.
    virtual void refreshStrategyCount(uint32_t idPokerType, int nCount);
    // Hides the recall entry; false when the layout has none.
    virtual bool removeRecall();
    // Called once when the page leaves the scene.
    void setExitCallback(const std::function<void()>& callback) { m_exitCallback = callback; }

    // Long presses on the icons of the skill row; the release removes every tip.
    virtual void pressingMagic(engine::ui::Widget* pSender);
    virtual void pressingEquip(engine::ui::Widget* pSender);
    virtual void pressingHeartIcon(engine::ui::Widget* pSender);
    virtual void relaxTipLayer(engine::ui::Widget* pSender, engine::Touch* pTouch);
    virtual void clickStrategy(engine::Ref* pSender);
    virtual void clickRecall(engine::Ref* pSender);

    void update(float dt) override;
    void onExit() override;

    // The book count is read again at most this often (ms), for every page of the run.
    static constexpr int64_t kRefreshMs = 500;
    static constexpr float kSpineScale = 1.66f;
    static constexpr float kLeaderSpineScale = 1.2f;
    static constexpr float kLeaderSpineDown = 100.0f;
    static constexpr unsigned kGuideRecall = 27001;

protected:
    LayerPokerBook() = default;
    bool initWithPokerType(uint32_t idPokerType, bool bRecall);

private:
    bool initSpine();
    bool initTitle();
    bool initDebugPanel();
    bool initStars();
    void initDetail();
    bool initMagicRow();
    void initRecall(bool bRecall);
    void refreshBookCount();
    // Adds a tip to the page at the sender's place, then puts it at x 540 and raises it.
    bool placeTip(engine::Node* pTip, engine::ui::Widget* pSender, float fRaise);

    static int64_t s_i64LastRefresh;

    uint32_t m_idPokerType = 0;
    std::function<void()> m_exitCallback;
};
