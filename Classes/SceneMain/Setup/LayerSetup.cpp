#include "SceneMain/Setup/LayerSetup.h"

#include "ConstTable/ConstTableMgr.h"

namespace {
constexpr int kTextBound = 213;
constexpr int kTextUnbound = 212;
}  // namespace

bool LayerSetup::init() {
    if (!Layer::init()) return false;
    setName("LayerSetup");
    return true;
}

void LayerSetup::setBindStatus(int nStatus) { m_nBindStatus = nStatus; }

std::string LayerSetup::getBindButtonText() const {
    return ConstTableMgr::getInstance()->GetConfigText(m_nBindStatus != 0 ? kTextBound : kTextUnbound);
}

void LayerSetup::checkTicklingTips() {}
