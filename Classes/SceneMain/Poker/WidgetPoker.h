#pragma once
// The card tile: one owned card (colour frame, picture, fight mark, a caption chosen by the
// list's sort order, select and choose marks), an empty slot, or a locked slot of a fight group.
// A copy of the card manager's template; it reads its card from the manager by id each time it
// draws and holds no reference to it.
#include <cstdint>

#include "Mgr/PokerMgr.h"
#include "base/Types.h"
#include "ui/Widget.h"

class Poker;
class SpineModel;
namespace engine {
class Node;
}

// 0 = never show the fight mark; any other value = show it while the card is in a fight group.
typedef int POKER_FIGHT_SHOW_TYPE;
enum {
    POKER_FIGHT_SHOW_TYPE_none = 0,
    POKER_FIGHT_SHOW_TYPE_show = 1,
};

// Shared by the card and card-type tiles.
// "ImageViewBg" and "ImageViewFrame" of colour 1..6; any other colour logs and keeps the frame.
void loadPokerColorFrame(engine::Node* pRoot, int64_t nColor);
// The star overlay of the rarest card types (resolve_price above 5999), centred in the icon.
// False when it is due but cannot be made.
bool addPokerStarIfRare(engine::Node* pImageViewIcon, uint32_t idPokerType);
// The star overlay itself (node "SpineStar", idle in a loop), centred in the icon; null (logged)
// when it cannot be made.
SpineModel* addPokerStar(engine::Node* pImageViewIcon);
// The click sound of a pressed tile: it sounds at the first press and afterwards only while the
// tile sits where it was first pressed.
void playPokerPressSound(engine::Node* pTile, engine::Vec2& posPressStart);

class WidgetPoker : public engine::ui::Widget {
public:
    static WidgetPoker* createWithPokerID(int64_t idPoker, POKER_SORT_TYPE eSort, POKER_FIGHT_SHOW_TYPE eFight);
    static WidgetPoker* createWithEmpty();
    // chapter and stage: the dungeon that opens the next slot.
    static WidgetPoker* createWithLockBlock(int nChapter, int nStage);

    // Draws the card into the tile; false (logged) for id 0 or a card the manager lacks.
    bool loadByPokerID(int64_t idPoker);
    bool loadEmpty();
    // The card from the manager; null for an empty slot or a deleted card.
    Poker* getPoker() const;
    int64_t getPokerID() const { return m_idPoker; }

    bool isSelected();
    void selectPoker(bool bSelect);
    bool isChooseMark() const;
    void changeChooseMark();
    // Marks a card that cannot be dismantled.
    void setCannotDeleteLock();

    virtual int getIndex() const { return m_nIndex; }
    virtual void setIndex(int nIndex) { m_nIndex = nIndex; }

protected:
    WidgetPoker() = default;
    using engine::ui::Widget::init;
    bool init(int64_t idPoker, POKER_SORT_TYPE eSort, POKER_FIGHT_SHOW_TYPE eFight);
    bool initEmpty();
    bool initLockBlock(int nChapter, int nStage);
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

private:
    bool copyTemplate(engine::Node* pCsbNode);
    void setChooseMark(bool bShow);

    int64_t m_idPoker = 0;
    POKER_SORT_TYPE m_eShowSortType = POKER_SORT_TYPE_none;
    POKER_FIGHT_SHOW_TYPE m_eFightShowType = 0;
    engine::Vec2 m_posPressStart;
    int m_nIndex = 0;
};
