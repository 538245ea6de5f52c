#pragma once
// Which features the player has unlocked yet, and telling the screens when one opens.
#include <string>

#include "base/Ref.h"

// Unlockable features (rows 1..33 of guide_open.csv). Any int converts.
//  1..6   the main tabs: home, dungeons, cards, smelting, challenges, message wall
//  7      barrage            8  card lotteries       9  dungeon strategy comments
//  10     dungeon searching  11 world challenge      12 daily challenge
//  13     world boss         14 cross-server ladder  15 transfer of growth
//  16     leader card weapon 17 heart tower          18 notice board button
//  19     feedback button    20 card strategy comments 21 card recall
//  22     card dismantling   23 star-up              24 strengthening
//  25     (unused)           26 shop                 27 PvP coin shop
//  28     black market       29 holy-card shop       30 smelting item tab
//  31     top-up and month card 32 battle skip       33 battle replay
typedef int E_GUIDE_OPEN_TYPE;
enum {
    E_GUIDE_OPEN_TYPE_BEGIN = 1,
    E_GUIDE_OPEN_TYPE_barrage = 7,
    E_GUIDE_OPEN_TYPE_setup_ticking = 19,
    E_GUIDE_OPEN_TYPE_shop_pvp = 27,
    E_GUIDE_OPEN_TYPE_pay_vas = 31,
    E_GUIDE_OPEN_TYPE_END = 34,  // one past the last
};

class GuideOpenMgr : public engine::Ref {
public:
    static GuideOpenMgr* getInstance();
    static void destroyInstance();

    ~GuideOpenMgr() override;

    // Whether the feature is open; with bHint a locked feature shows its unlock text.
    bool isOpen(E_GUIDE_OPEN_TYPE eType, bool bHint = false);
    // The same for a main tab by its view name ("LayoutHome" .. "LayoutSJ"), with the hint;
    // false (logged) for any other name.
    bool isOpen(const std::string& strMainViewName);
    // Shows a feature's state on the open screens: the main bar's tabs, the barrage switch.
    void notifyOpen(E_GUIDE_OPEN_TYPE eType, bool bOpen);
    // After an instance was reached or passed: notifies every feature it unlocks.
    void checkOpen(unsigned int idInstance);
    // Notifies every feature with its current state.
    void checkAllOpen();

private:
    GuideOpenMgr() = default;
};
