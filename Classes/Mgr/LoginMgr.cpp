#include "Mgr/LoginMgr.h"

#include <string>

#include "Global/Check.h"
#include "Global/TimeHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "SaveData/SaveData.h"
#include "net/HttpClient.h"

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

void LoginMgr::recvHttpShortNotify(engine::HttpClient*, engine::HttpResponse* response) {
    CHECK(response);
    if (!response->isSucceed()) {
        LOG_MSG("response failed");
        LOG_MSG("error buffer: %s", response->getErrorBuffer());
        return;
    }
    LOG_MSG("LoginMgr::recvHttpShortNotify [%s] completed", response->getHttpRequest()->getTag().c_str());
    const std::vector<char>* pData = response->getResponseData();
    std::string strText(pData->begin(), pData->end());
    if (strText.compare(0, 3, "\xEF\xBB\xBF") == 0) strText.erase(0, 3);
    SetSaveStr(SAVE_DATA_notify_short, strText);
}

uint32_t LoginMgr::getHeartbeat() const {
    const LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    const int64_t i64Offset = pLogic->GetMemoryDataAttr(3) - pLogic->GetMemoryDataAttr(4);
    return static_cast<uint32_t>(static_cast<int64_t>(TimeGet(1)) + i64Offset);
}
