/*
 * Drives the rules pop-up from one table that pairs each page with its tab. Opening it binds every
 * tab to the page switch and then shows the world page, so a tap and the first display run through
 * the same code. A switch selects the chosen tab, shows its page, then deselects and hides the
 * rest. The test for offering the ladder lives here too, and the challenge hub uses it for its own
 * entry.
 */
#include "SceneMain/Challenge/LayerChallengeRule.h"

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "SaveData/SaveData.h"

namespace {
// Pages and their tabs, in the order the pages are switched.
struct RULE_PAGE {
    const char* pszPage;
    const char* pszTab;
};
// Both the binding in init and the hiding in updateRuleView walk this table, so the layout must
// hold both nodes of each row.
constexpr RULE_PAGE kRulePages[] = {
    {"LayoutWorld", "LayoutWorldBtn"},
    {"LayoutChallenge", "LayoutChallengeBtn"},
    {"LayoutWorldBoss", "LayoutWorldBossBtn"},
    {"LayoutCrossFight", "LayoutCrossFightBtn"},
};
constexpr int kConfigLadderOpen = 48;
}  // namespace

LayerChallengeRule* LayerChallengeRule::create() { return CreateAutoreleased<LayerChallengeRule>(); }

bool LayerChallengeRule::isLadderShown() {
    return ConstTableMgr::getInstance()->GetConfigData(kConfigLadderOpen, 0) != 0 ||
           GetSaveData(SAVE_DATA_debuginfo) != 0;
}

bool LayerChallengeRule::init() {
    CHECKF(initPopupLayout("LayerChallengeRule", TOUCH_LAYER_POP_MODE_LEFT));
    for (const RULE_PAGE& page : kRulePages) {
        // The lambda keeps its own copy of the name, because it runs long after this loop has
        // ended.
        const std::string strPage = page.pszPage;
        CHECKF(UIHelper::setImageViewButtonListen(
            m_pCsbWidget, page.pszTab, "ImageViewText", [this, strPage](engine::Ref*) { updateRuleView(strPage); },
            true, PRESS_EFFECT_SHRINK));
    }
    CHECKF(updateRuleView("LayoutWorld"));
    // Hiding the tab is enough: the ladder's page was hidden by the switch just above, and its tab
    // is the way to it.
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "LayoutCrossFightBtn", isLadderShown()));
    return true;
}

bool LayerChallengeRule::updateButtonState(const std::string& strName, bool bSelected) {
    engine::Node* pTab = UIHelper::seekNodeByName(m_pCsbWidget, strName);
    CHECKF(pTab);
    CHECKF(UIHelper::setVisable(pTab, "ImageViewEnable", bSelected));
    CHECKF(UIHelper::setVisable(pTab, "ImageViewDisable", !bSelected));
    return true;
}

bool LayerChallengeRule::updateRuleView(const std::string& strName) {
    const RULE_PAGE* pChosen = nullptr;
    for (const RULE_PAGE& page : kRulePages)
        if (strName == page.pszPage) pChosen = &page;
    if (!pChosen) return true;

    CHECKF(updateButtonState(pChosen->pszTab, true));
    CHECKF(UIHelper::setVisable(m_pCsbWidget, pChosen->pszPage, true));
    for (const RULE_PAGE& page : kRulePages) {
        if (&page == pChosen) continue;
        CHECKF(updateButtonState(page.pszTab, false));
        CHECKF(UIHelper::setVisable(m_pCsbWidget, page.pszPage, false));
    }
    return true;
}
