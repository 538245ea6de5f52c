#pragma once
// The tutorial guides: whether a step may start, its overlay on the main scene, and what
// follows when the player finishes it (a click for the player, the next step, the finished
// chain recorded in the user masks). Every fact comes from guide.csv and the user masks.
#include <cstdint>
#include <string>

#include "base/Ref.h"

// Columns of guide.csv (column 0 is the guide id). Any int converts.
typedef int GUIDE_DATA;
enum {
    GUIDE_DATA_next_id = 1,        // next step of the chain; 0 = last step
    GUIDE_DATA_comment = 2,
    GUIDE_DATA_need_mask = 3,      // user mask (category 1) that must hold need_bit; 0 = none
    GUIDE_DATA_need_bit = 4,
    GUIDE_DATA_set_mask = 5,       // user mask (category 1) whose bit marks the chain finished
    GUIDE_DATA_set_bit = 6,
    GUIDE_DATA_invalid = 7,        // chapter from which the guide is no longer offered; <= 0 never
    GUIDE_DATA_ex_action = 8,      // server script run when the step ends; 0 = none
    GUIDE_DATA_click = 9,          // > 0: the step's end clicks the target for the player
    GUIDE_DATA_target_width = 10,
    GUIDE_DATA_target_height = 11,
    GUIDE_DATA_target_x = 12,      // design coordinates, origin at the bottom left
    GUIDE_DATA_target_y = 13,
    GUIDE_DATA_hand_show = 14,
    GUIDE_DATA_simple_text = 15,
    GUIDE_DATA_simple_y = 16,
    GUIDE_DATA_say_spine = 17,
    GUIDE_DATA_say_text = 18,
};

class GuideMgr : public engine::Ref {
public:
    static GuideMgr* getInstance();
    static void destroyInstance();

    ~GuideMgr() override;

    // The guide has a row; false (logged) for id 0.
    bool isExistGuide(uint32_t idGuide) const;
    // A column's value. The dismantling guide's target follows the card it points at.
    int64_t getGuideData(uint32_t idGuide, GUIDE_DATA eData) const;
    std::string getGuideSimpleText(uint32_t idGuide) const;
    std::string getGuideSayText(uint32_t idGuide) const;
    // The step's condition mask holds its bit (or it has none).
    bool isCanEnterGuide(uint32_t idGuide) const;
    // The chain's finish bit is set.
    bool isFinishGuide(uint32_t idGuide) const;

    // Shows the step on the main scene when it may start now.
    void addGuide(unsigned int idGuide);
    // After a dungeon fight's awards were shown: offers that dungeon's guide.
    void winInstance(unsigned int idInstance);
    // The player finished the step the overlay showed.
    void endGuide(unsigned int idGuide);
    // Removes the overlay: id 0 whichever is shown, another id only the overlay of that step.
    void closeGuide(unsigned int idGuide);

private:
    GuideMgr() = default;
};
