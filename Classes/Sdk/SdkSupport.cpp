#include "Sdk/SdkSupport.h"

#include "config/DeploySettings.h"

namespace {
SdkSupport* g_pSdkSupport = nullptr;
}

SdkSupport* SdkSupport::getInstance() {
    if (!g_pSdkSupport) g_pSdkSupport = new SdkSupport();
    return g_pSdkSupport;
}

void SdkSupport::destroyInstance() {
    delete g_pSdkSupport;
    g_pSdkSupport = nullptr;
}

bool SdkSupport::init() { return true; }
void SdkSupport::relase() {}
void SdkSupport::regLogout() {}
void SdkSupport::hideToolBar() {}
void SdkSupport::analyticsSetAccount(int) {}
void SdkSupport::cpyRedPackage(const std::string&) {}

std::string SdkSupport::GetUrl(int eUrlType) const {
    engine::DeploySettings* pSettings = engine::DeploySettings::getInstance();
    if (eUrlType == 1) return pSettings->getResourceHost();
    if (eUrlType == 2) return pSettings->getNoticeHost();
    return "";
}

bool SdkSupport::isCanLoginServer(int64_t) const { return true; }
