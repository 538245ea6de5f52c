#pragma once
#include <string>

#include "Global/LayerTouchPriorityBase.h"

// The rules of the four PvP modes (node "LayerChallengeRule", layout "LayerChallengeRule.csb"):
// one page per mode, chosen by its tab. The hub's rules button adds it to the main scene. It
// slides in from the left over a dark backdrop and closes through "ImageViewClose" or a touch
// that begins and ends outside "LayoutTouch".
class LayerChallengeRule : public LayerTouchPriorityBase {
public:
    static LayerChallengeRule* create();
    bool init() override;

    // In the tab layout `strName`, "ImageViewEnable" shows when `bSelected`, "ImageViewDisable"
    // otherwise. False (logged) when the tab or either picture is missing.
    bool updateButtonState(const std::string& strName, bool bSelected);
    // Shows the page `strName` ("LayoutWorld", "LayoutChallenge", "LayoutWorldBoss",
    // "LayoutCrossFight") with its tab selected, and hides the other three. Any other name changes
    // nothing (true).
    bool updateRuleView(const std::string& strName);

    // Whether the ladder has a place on the challenge screens: config value 48, or the saved
    // debug switch, is nonzero.
    static bool isLadderShown();
};
