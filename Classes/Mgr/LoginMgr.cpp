#include "Mgr/LoginMgr.h"

#include "Global/TimeHelper.h"
#include "Mgr/LogicDataMgr.h"

namespace {
LoginMgr* g_pLoginMgr = nullptr;
}

LoginMgr* LoginMgr::getInstance() {
    if (!g_pLoginMgr) g_pLoginMgr = new LoginMgr();
    return g_pLoginMgr;
}

void LoginMgr::destroyInstance() {
    delete g_pLoginMgr;
    g_pLoginMgr = nullptr;
}

LoginMgr::~LoginMgr() = default;
bool LoginMgr::getReConnect() const { return false; }
int LoginMgr::getLoginMode() const { return m_eLoginMode; }
void LoginMgr::setLoginMode(int eLoginMode) { m_eLoginMode = eLoginMode; }
void LoginMgr::onTimerHeartbeat() {}

uint32_t LoginMgr::getHeartbeat() const {
    const LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    const int64_t i64Offset = pLogic->GetMemoryDataAttr(3) - pLogic->GetMemoryDataAttr(4);
    return static_cast<uint32_t>(static_cast<int64_t>(TimeGet(1)) + i64Offset);
}
