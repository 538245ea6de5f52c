#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

class RequestHold;

class SpineModel;
namespace engine {
class Touch;
namespace ui {
class Widget;
}
}  // namespace engine

// Tabs of the smelting view.
typedef int SMELT_SHOW_TYPE;
enum {
    SMELT_SHOW_TYPE_main = 1,
    SMELT_SHOW_TYPE_recipe = 2,
    SMELT_SHOW_TYPE_resources = 3,
    SMELT_SHOW_TYPE_items = 4,
    SMELT_SHOW_TYPE_monsters = 5,
};

// The smelting main view, main view "LayoutSmelt" (node "LayerSmeltView"): the ore bar shared by
// every tab, and five tabs: the furnace (its timer, animation and result goods; finishing at once
// and collecting), the recipe carousel that starts the furnace, the materials, the items and the
// monsters. The shown tab is the one whose layout is visible. It claims no touch of its own.
class LayerSmeltView : public LayerTouchPriorityBase {
public:
    static LayerSmeltView* create();
    ~LayerSmeltView() override;
    bool init() override;
    // A main view has no closing animation: it goes at once.
    void removeFromParent() override;
    // Every frame while shown: the ore bar and the shown tab.
    void update(float dt) override;

    // Shows one of the five tabs; any other value shows none.
    virtual void setShowType(SMELT_SHOW_TYPE eType);
    SMELT_SHOW_TYPE getShowType() const;
    // Shows the shared fight-group name in "TextFightGroupName".
    virtual void updateFightGroupName();
    // A boss of that type was killed (the monster tab shows it).
    virtual void updateBossKillInfo(unsigned idBossType);

    virtual bool initTabMain();
    virtual bool initTabPeifang();
    virtual bool initTabRes();
    virtual bool initTabItem();
    virtual bool initTabMonster();
    virtual void updatePublic();
    virtual void updateTabMain();
    virtual void updateTabPeifang();
    virtual void updateTabRes();
    virtual void updateTabItem();
    virtual void updateTabMonster();

    // Recipe tab.
    void refreshPeifangResult();
    void chooseTemp(unsigned unTemp);
    void chooseOre(unsigned unOre);
    void clickChoosePrev(engine::Ref* pSender);
    void clickChooseNext(engine::Ref* pSender);
    void onTouchChooseOre(engine::Ref* pSender, int eType);
    void clickStartPeifang(engine::Ref* pSender);
    void refreshRes();

    // Furnace tab.
    void playSmeltAnimation();
    void clickMainOK(engine::Ref* pSender);

    // Monster tab: a row's fight button opens the pre-fight dialog, whose fight asks for the battle.
    void clickFight(engine::Ref* pSender);
    // The smelting fight request out: one at a time, freed by its answer, a link break or a time-out.
    static RequestHold& fightHold();

    // Items tab: the sender's tag is the item's money type.
    void clickBuy(engine::Ref* pSender);
    void clickUse1(engine::Ref* pSender);
    void pressedLongUse1(engine::Ref* pSender, int nMs);
    // Uses of an item sent and still unanswered (younger than the request time-out).
    static int getPendingUses(int nType);
    // The answer to a use came (refused or not).
    static void onUseAnswered(int nType);
    static void clearPendingUses();

    int getChooseTemp() const { return m_nChooseTemp; }
    int getChooseOre() const { return m_nChooseOre; }
    SpineModel* getSpineSmelt() const { return m_pSpineSmelt; }
    bool isPlayingSmelt() const { return m_bPlaying; }

    // The ore bar acts when more than this many ms have passed (one stamp for the program).
    static constexpr int64_t kOreBarMs = 99;
    static int64_t s_i64LastOreBar;
    // A swipe on the ore chooser must cover this much.
    static constexpr float kOreSwipe = 100;
    static constexpr int64_t kOreParts = 120;
    // The monster list follows the manager at most every 333 ms, the items tab every 100 ms
    // (passInterval stamps; INT64_MAX: at the next update).
    static constexpr int64_t kMonsterListMs = 333;
    static constexpr int64_t kItemTabMs = 100;
    static int64_t s_i64LastMonsterList;
    static int64_t s_i64LastItemTab;
    // Hold-to-use repeats of items 120 to 123, in ms.
    static constexpr int kUseRepeatMs = 50;
    // The smelting items in row order, and the materials of the four rows of the stock tab.
    static const int kItemTypes[6];
    static const int kMaterialTypes[4][4];

private:
    LayerSmeltView() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

    void clickTabSmelt();
    void clickTabRes();
    void clickTabItem();
    void clickTabMonster();
    void clickFightGroup();
    // The tab faces: the one of `eType` lit and larger.
    bool showTabFace(SMELT_SHOW_TYPE eType);
    // Fills a list with one goods tile per result type of the recipe, each tagged with its type.
    bool fillResultList(engine::Node* pList, int nTemp);
    void stepOre(bool bNext);
    // A monster row made from the template for that monster; null (logged) when it cannot be.
    engine::ui::Widget* makeMonsterRow(engine::ui::Widget* pTemplate, int64_t idMonster);
    void refreshMonsterRow(engine::Node* pRow, int64_t idMonster);
    // The use request of one unit of an item, after checking that one is held.
    void useItem(int nType);

    SpineModel* m_pSpineClock = nullptr;
    SpineModel* m_pSpineSmelt = nullptr;
    int m_nChooseTemp = 0;
    int m_nChooseOre = 0;
    bool m_bPlaying = false;
    engine::Vec2 m_oreTouchStart;
};
