/*
 * Turns download figures into the texts and bar of an update layout, and carries the deployment's
 * limits over to a downloader. It holds no state: each call works on the widget tree or downloader
 * it is given.
 */
#include "SceneLogin/UpdateProgress.h"

#include <algorithm>
#include <cstdio>

#include "Global/UIHelper.h"
#include "config/DeploySettings.h"
#include "ui/LoadingBar.h"

using namespace engine;

std::string UpdateProgress::percentText(double dPart, double dWhole) {
    char szText[64];
    // The text is not clamped, unlike the bar: 1 of 8 gives "12.50%", and 1050 of 1000 gives
    // "105.00%" beside a full bar.
    std::snprintf(szText, sizeof(szText), "%.2f%%", dWhole > 0 ? dPart * 100 / dWhole : 0.0);
    return szText;
}

void UpdateProgress::show(Node* pCsbWidget, double dPart, double dWhole) {
    UIHelper::setStringText(pCsbWidget, "LayoutUpdate", "TextUpdatePercent", percentText(dPart, dWhole));
    auto* pBar = dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(pCsbWidget, "LoadingBar"));
    // A layout without a loading bar still gets its percent text.
    if (!pBar) return;
    const double dPercent = dWhole > 0 ? dPart * 100 / dWhole : 0.0;
    pBar->setPercent(static_cast<float>(std::min(100.0, std::max(0.0, dPercent))));
}

void UpdateProgress::showError(Node* pCsbWidget, int nCode, int nInternal, const std::string& strError) {
    char szText[1024];
    // Longer error strings are cut to fit the buffer, with the terminator kept.
    std::snprintf(szText, sizeof(szText), "ErrorCode[%d], ErrorCodeInternal[%d], ErrorStr[%s]", nCode, nInternal,
                  strError.c_str());
    UIHelper::setStringText(pCsbWidget, "LayoutUpdate", "TextError", szText);
    UIHelper::setVisable(pCsbWidget, "LayoutUpdate", "ImageViewExit", true);
}

void UpdateProgress::applyDownloadLimits(Downloader& download) {
    const DeploySettings* pSettings = DeploySettings::getInstance();
    // The setting is in seconds and the downloader takes milliseconds, so 60 becomes 60000.
    download.setTimeoutMs(pSettings->getDownloadTimeoutSec() * 1000);
    download.setLowSpeedLimit(pSettings->getDownloadLowSpeedBytes(), pSettings->getDownloadLowSpeedSec());
}
