#pragma once
// The fight-group editor (node "LayerPokerFightGroup", layout "LayerPokerFightGroup.csb"): the
// grid of the shown group's cards in slot order, empty slots and the next locked slot; browsing
// to another group makes it the active one; cards are brought in, exchanged, taken down and
// reordered by dragging; the shared group name is renamed from here. The server decides every
// change: the editor sends one request and redraws on the answer.
#include <cstdint>
#include <string>
#include <vector>

#include "SceneMain/Poker/LayerPokerBase.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class LayerPokerFightGroup : public LayerPokerBase {
public:
    static LayerPokerFightGroup* create();
    ~LayerPokerFightGroup() override;

    int getShowFightGroup() const override { return m_nShowFightGroup; }
    engine::Node* getPokerListLayout() const override;
    void refreshPokerList() override;
    void selectPokerWidgetEvent(engine::Ref* pSender) override;
    bool setBaseListener() override;

    virtual void movePrev();
    virtual void moveNext();
    virtual void updateFightGroupIndex();
    virtual void updateFightGroupName();
    virtual void setFightGroupName(const std::string& strName);
    virtual void holdPokerWidgetEvent(engine::Ref* pSender);
    virtual void movePokerWidgetEvent(engine::Ref* pSender, engine::Touch* pTouch);
    virtual void relaxPokerWidgetEvent(engine::Ref* pSender, engine::Touch* pTouch);
    virtual void movePokerListBgWidgetEvent(engine::Ref* pSender, engine::Touch* pTouch);
    virtual void relaxPokerListBgWidgetEvent(engine::Ref* pSender, engine::Touch* pTouch);
    virtual void clickChange(engine::Ref* pSender);
    virtual void clickDown(engine::Ref* pSender);
    virtual void clickAttrInstruction(engine::Ref* pSender);
    virtual void callbackUpPoker(std::vector<int64_t> vecPokerID);
    virtual void callbackChangePoker(std::vector<int64_t> vecPokerID);
    virtual void refreshBasePokerWorldPos();
    virtual engine::Vec2 getBaseWorldPos(int nIndex) const;
    virtual int getNearestBaseIndex(const engine::Vec2& pos) const;
    virtual void updateAttr();

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // A drag that ends in a cancel (a second finger, the link lost, the screen leaving): the
    // tiles go back to their slots and nothing is sent.
    void cancelDrag();

    bool isSliding() const { return m_bSliding; }
    int getSwipeState() const { return m_nSwipeState; }
    int getSelectedIndex() const { return m_nSelectedIndex; }
    bool isDragging() const { return m_pDragPoker != nullptr; }

    static constexpr int kTempPokerTag = 654321;
    static constexpr int64_t kHoldDragMs = 700;
    static constexpr int64_t kHoldEmptyMs = 500;
    static constexpr float kSwipeStep = 50;
    static constexpr float kSlideDistance = 1080;
    static constexpr float kSlideSeconds = 0.12f;
    static constexpr float kDropRadius = 80;
    static constexpr int kMaxTiles = 25;
    static constexpr int kSecondFingerPriority = -1000;

protected:
    LayerPokerFightGroup() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    // Shows the previous (-1) or next (+1) group.
    void switchGroup(int nStep);
    // Follows a swipe step over the grid.
    void followSwipe(engine::Touch* pTouch);
    // The shown group is the active one (logged when not).
    bool isShownGroupActive() const;
    // The member tiles of the grid.
    std::vector<class WidgetPoker*> memberTiles() const;
    // Every member tile placed at the stored position of its slot.
    void placeMembers();
    // Ends a drag: tiles back in place, the placeholder gone; with bKeep the new order goes to
    // the server, otherwise every tile takes its old slot back.
    void endDrag(bool bKeep);
    void openOnParent(engine::Node* pLayer, const char* pszWhat);

    int m_nShowFightGroup = 1;
    std::vector<engine::Vec2> m_vecBasePokerWorldPos;
    class WidgetPoker* m_pDragPoker = nullptr;
    int m_nDragTouchId = -1;
    engine::EventListenerTouchOneByOne* m_pSecondFinger = nullptr;
    // The slots the tiles had when the drag began (card id -> slot).
    std::vector<std::pair<int64_t, int>> m_vecDragStartSlot;
    int m_nSwipeState = 0;
    bool m_bSliding = false;
    int m_nSelectedIndex = 1;
};
