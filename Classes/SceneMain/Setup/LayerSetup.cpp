#include "SceneMain/Setup/LayerSetup.h"

#include "ConstTable/ConstTableMgr.h"
#include "Mgr/CommentMgr.h"

namespace {
constexpr int kTextBound = 213;
constexpr int kTextUnbound = 212;
}  // namespace

bool LayerSetup::init() {
    m_nBindStatus = 0;
    if (!initPopupLayout("LayerSetup", TOUCH_LAYER_POP_MODE_LEFT)) return false;
    checkTicklingTips();
    return true;
}

void LayerSetup::setBindStatus(int nStatus) { m_nBindStatus = nStatus; }

std::string LayerSetup::getBindButtonText() const {
    return ConstTableMgr::getInstance()->GetConfigText(m_nBindStatus != 0 ? kTextBound : kTextUnbound);
}

void LayerSetup::checkTicklingTips() { m_bTicklingTips = TicklingMgr::getInstance()->getTicklingGreenTips(); }
