#include "SceneMain/Setup/LayerSetup.h"

#include "ConstTable/ConstTableMgr.h"

namespace {
constexpr int kTextBound = 213;
constexpr int kTextUnbound = 212;
}  // namespace

bool LayerSetup::init() {
    m_nBindStatus = 0;
    return initPopupLayout("LayerSetup", TOUCH_LAYER_POP_MODE_LEFT);
}

void LayerSetup::setBindStatus(int nStatus) { m_nBindStatus = nStatus; }

std::string LayerSetup::getBindButtonText() const {
    return ConstTableMgr::getInstance()->GetConfigText(m_nBindStatus != 0 ? kTextBound : kTextUnbound);
}

void LayerSetup::checkTicklingTips() {}
