#pragma once
// The base of the card-list screens: card tiles in a container the subclass names, at most one
// selected, and the detail panel of the selected card (name, score, level, stars, strengthen, the
// row of skills and growth entries, and the explanation of the entry last tapped). A subclass
// loads its own layout (which holds the panel's widgets), calls setBaseListener() and builds its
// tiles with refreshPokerList(), keeping the selection by card id.
#include <cstdint>
#include <string>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"

class Poker;
class WidgetMagic;
class WidgetPoker;
struct ST_ATTR_INFO;
namespace engine {
class Touch;
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

class LayerPokerBase : public LayerTouchPriorityBase {
public:
    // The fight group (1..5) whose combination skills are judged.
    virtual int getShowFightGroup() const = 0;
    // The container whose children are the tiles.
    virtual engine::Node* getPokerListLayout() const = 0;
    virtual void refreshPokerList() = 0;

    virtual bool setBaseListener();
    // A card changed: its tiles reload, and the panel when it is the selected card.
    virtual void refreshPokerData(int64_t idPoker);
    virtual void selectPokerWidgetEvent(engine::Ref* pSender);
    virtual void refreshSelectedPokerDetail();
    virtual void clearPokerDetail();
    virtual void clickMagic(engine::Ref* pSender);
    virtual void clickEquip(engine::Ref* pSender);
    virtual void clickBreakThoughAttr(engine::Ref* pSender);
    virtual void clickGrowFruit(engine::Ref* pSender);
    virtual void clickHeart(engine::Ref* pSender);
    virtual void clickBossMagic(engine::Ref* pSender);
    virtual void clickPokerName(engine::Ref* pSender);
    virtual void pressingTogetherDetail(engine::ui::Widget* pSender);
    virtual void relaxTipLayer(engine::ui::Widget* pSender, engine::Touch* pTouch);
    virtual void showMagic(uint32_t idMagicType);
    virtual void showEquip(int64_t idPoker);
    virtual void showBreakThoughAttr(int64_t idPoker);
    virtual void showGrowFruit(int64_t idPoker);
    virtual void showHeart(int64_t idPoker);
    virtual void setMagicHighlight(WidgetMagic* pWidgetMagic);
    virtual void clearAttr();
    virtual int64_t getSelectPokerID() const;
    virtual Poker* getSelectPoker() const;
    virtual void updateName();
    virtual void clickEnterHeart(engine::Ref* pSender);
    virtual void clickPokerInfo(engine::Ref* pSender);
    virtual void clickEnterGrow(engine::Ref* pSender);
    virtual void updatePokerHeart(int64_t idPoker);

    uint32_t getShowMagicType() const { return m_idShowMagicType; }

    // The tile grid of the card lists: the position of the n-th tile (from 0) in a container of
    // the given height.
    static engine::Vec2 getGridPos(size_t n, const engine::Size& sizeTile, float fTop);
    // Prepares a scroll view for `nCount` tiles: its scroll bar, no children, the inner height.
    static void prepareGrid(engine::ui::ScrollView* pScrollView, size_t nCount);
    // The width the explanation wraps at, taken once for the whole program; 0 = not yet.
    static float s_fMagicDetailWidth;
    // Attribute lines: line 0 in the template `layoutEquipAttr`, moved right under `pTextAbove`;
    // lines 1.. in clones at one template width apart, tagged as tips and added to `pCloneParent`.
    static void drawAttrLines(const std::vector<ST_ATTR_INFO>& vecAttr, engine::Node* layoutEquipAttr,
                              engine::Node* pTextAbove, engine::Node* pCloneParent);

protected:
    LayerPokerBase() = default;
    // Adds a tile to the container at the next grid place; selects it when it shows
    // idRemembered (or, with none remembered, when it is the first tile).
    void addPokerTile(WidgetPoker* pTile, int64_t idRemembered);

    uint32_t m_idShowMagicType = 0;

private:
    // The panel's explanation: visibility of its parts, the old attribute lines gone, the name
    // and the wrapped detail.
    bool setExplain(bool bEquipAttr, bool bFloor, bool bUpGrow, const std::string& strName,
                    const std::string& strDetail);
    void addAttrLines(const std::vector<ST_ATTR_INFO>& vecAttr);
    // The entry behind a tapped icon, of the kind expected; null (logged) otherwise.
    WidgetMagic* tappedEntry(engine::Ref* pSender, int eKind);
    // Adds an entry of the skill row as a button calling `fnClick`.
    bool appendEntry(WidgetMagic* pEntry, void (LayerPokerBase::*fnClick)(engine::Ref*));
    void openOnParent(engine::Node* pLayer);
};
