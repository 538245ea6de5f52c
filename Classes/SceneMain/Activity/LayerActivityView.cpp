#include "SceneMain/Activity/LayerActivityView.h"

#include <algorithm>

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerActivityView* LayerActivityView::create() { return CreateAutoreleased<LayerActivityView>(); }

bool LayerActivityView::init() {
    if (!initPopupLayout("LayerActivityView", TOUCH_LAYER_POP_MODE_LEFT)) return false;
    loadActivityList();
    return true;
}

void LayerActivityView::loadActivityList() {
    m_vecActivity.clear();
    CHECKB(ActivitiesMgr::getInstance()->enumActivityType(m_vecActivity));
    LOG_MSG("LayerActivityView::loadActivityList [%u]", static_cast<unsigned>(m_vecActivity.size()));
}

void LayerActivityView::closeActivity(ACTIVITY_TYPE eType) {
    m_vecActivity.erase(std::remove_if(m_vecActivity.begin(), m_vecActivity.end(),
                                       [eType](const ACTIVITY_INFO& info) {
                                           return static_cast<ACTIVITY_TYPE>(info.type) == eType;
                                       }),
                        m_vecActivity.end());
}

void LayerActivityView::awardActivity(uint32_t idActivity, uint32_t idAward) {
    // The award and first-payment pages come with the events screen's own pages.
    LOG_MSG("LayerActivityView::awardActivity [%u] [%u]", idActivity, idAward);
}
