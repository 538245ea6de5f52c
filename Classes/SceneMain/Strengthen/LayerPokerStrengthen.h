#pragma once
// The strengthen pop-up of one card (node "LayerPokerStrengthen", layout
// "LayerPokerStrengthen.csb"): strengthen with materials and a bought extra chance, the
// completed tab once the cap is reached, and making the card's weapon. The server decides
// success; its answer plays the result here.
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"
#include "Global/RequestHold.h"

class Poker;
class WidgetPoker;
namespace engine {
class Touch;
namespace ui {
class Widget;
}
}  // namespace engine

enum POKER_STRENGTHEN_TAB : int {
    POKER_STRENGTHEN_TAB_strengthen = 0,
    POKER_STRENGTHEN_TAB_strengthen_complete = 1,
    POKER_STRENGTHEN_TAB_make_weapon = 2,
};

class LayerPokerStrengthen : public LayerTouchPriorityBase {
public:
    // Null for card 0, a card not held or a layout without its parts.
    static LayerPokerStrengthen* createWithPoker(int64_t idPoker, POKER_STRENGTHEN_TAB eTab);

    virtual bool initWithPoker(int64_t idPoker, POKER_STRENGTHEN_TAB eTab);
    virtual void cilckTabStrengthen();
    virtual void cilckTabMakeEquip();
    virtual void clickBtnStrengthen();
    virtual void clickBtnSuccInc();
    virtual void clickBtnSuccDec();
    virtual void pressedLongBtnSuccInc(engine::ui::Widget* pSender, int nElapsedMs);
    virtual void pressedLongBtnSuccDec(engine::ui::Widget* pSender, int nElapsedMs);
    virtual void clickBtnSuccIncFull();
    virtual void clickBtnMakeEquip();
    virtual void clickStrengthenLayerMask();
    virtual void updateUI();
    virtual void updateTabStrengthen();
    virtual void updateTabStrengthenCompleted();
    virtual void updateTabMakeEquip();
    virtual void pressingEquipDetailTip(engine::ui::Widget* pSender);
    virtual void relaxTipLayer(engine::ui::Widget* pSender, engine::Touch* pTouch);

    // The strengthen answer: the result animation.
    void playStrengthenAction(bool bSuccess);
    // The make-weapon answer.
    void finishMakeWeapon();
    // The server refused a strengthen or a weapon: the pop-up takes requests again.
    void refuseRequest();
    Poker* getPoker() const;

    int64_t getPokerID() const { return m_idPoker; }
    POKER_STRENGTHEN_TAB getTab() const { return m_eTab; }
    int getAddSucc() const { return m_nAddSucc; }
    bool isStrengthening() { return m_holdStrengthen.isHeld(); }
    // The hold is free after a break: the tab shows the card as the server has it now.
    void onReconnected() override { updateUI(); }
    // The premium currency a strengthen with this extra success costs: the table's price, nine
    // tenths of it rounded up, then the running discount; what is shown is what is charged.
    static int64_t getSuccCharge(int nAddSucc);

    static constexpr int kSuccStep = 100;
    static constexpr int kSuccBigStep = 500;
    static constexpr int kSuccBigStepAfterMs = 2500;
    static constexpr int kSuccFull = 10000;
    static constexpr int64_t kWeaponGold = 100000000;
    static constexpr int64_t kWeaponSoul = 8;

protected:
    LayerPokerStrengthen() = default;
    void update(float dt) override;

private:
    void changeTab(int nTab);
    // The extra success kept within 0..(10000 - base).
    void clampAddSucc();
    int64_t getBaseSucc() const;
    void callbackStrengthen();
    void updateActivityTime();
    WidgetPoker* tileIn(const char* pszLayout) const;

    int64_t m_idPoker = 0;
    POKER_STRENGTHEN_TAB m_eTab = POKER_STRENGTHEN_TAB_strengthen;
    // The strengthen or the weapon request that is out, until its answer (and the strengthen's
    // animation) ends.
    RequestHold m_holdStrengthen;
    int m_nAddSucc = 0;
    int m_nMaterialLevel = -1;
    unsigned m_unSound = 0;
    bool m_bActivityShown = false;
    int64_t m_i64LastActivityCheck = 0;
    int64_t m_i64LastHiddenCheckMs = 0;
};
