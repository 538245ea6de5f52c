#include "ConstTable/ConfigNetworkMgr.h"

#include <cstdlib>
#include <vector>

#include "Global/Check.h"
#include "SaveData/SaveData.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"
#include "store/UserDefault.h"

using namespace engine;

const RES_FILE_INFOS_ROW RES_FILE_INFOS[RES_FILE_TYPE_COUNT] = {
    {RES_FILE_TYPE_config, false, "config.zip"},
    {RES_FILE_TYPE_ui, true, "ui.zip"},
    {RES_FILE_TYPE_server, false, "server.zip"},
    {RES_FILE_TYPE_mergepic, true, "mergepic.zip"},
    {RES_FILE_TYPE_spine, true, "spine.zip"},
    {RES_FILE_TYPE_audio, true, "audio.zip"},
    {RES_FILE_TYPE_frame_animate, true, "frame_animate.zip"},
    {RES_FILE_TYPE_sprite_png, true, "sprite_png.zip"},
    {RES_FILE_TYPE_particle, true, "particle.zip"},
};

std::atomic<bool> ConfigNetworkMgr::s_isCopyFirstRes{false};

namespace {
ConfigNetworkMgr* g_pConfigNetworkMgr = nullptr;
}

ConfigNetworkMgr* ConfigNetworkMgr::getInstance() {
    if (!g_pConfigNetworkMgr) g_pConfigNetworkMgr = new ConfigNetworkMgr();
    return g_pConfigNetworkMgr;
}

void ConfigNetworkMgr::destroyInstance() {
    delete g_pConfigNetworkMgr;
    g_pConfigNetworkMgr = nullptr;
}

std::string ConfigNetworkMgr::getResFilePassword(RES_FILE_TYPE eType) {
    DeploySettings* pSettings = DeploySettings::getInstance();
    if (eType == RES_FILE_TYPE_config) return pSettings->getConfigArchivePassword();
    if (eType == RES_FILE_TYPE_server) return pSettings->getServerArchivePassword();
    return "";
}

int ConfigNetworkMgr::getLocalSvn() {
    std::string strText = FileUtils::getInstance()->getStringFromFile("ProgramVersion");
    return atoi(strText.c_str());
}

bool ConfigNetworkMgr::isForceInstall() {
    if (FileUtils::getInstance()->isFileExist("debug.txt")) return true;
    return GetSaveData(SAVE_DATA_save_program_version) < getLocalSvn();
}

bool ConfigNetworkMgr::isNeedDecompressFile(const std::string& strName) {
    for (const RES_FILE_INFOS_ROW& row : RES_FILE_INFOS)
        if (strName == row.szFileName) return row.bDecompress;
    return false;
}

bool ConfigNetworkMgr::isFileDecompressOK(const std::string& strName) {
    FileUtils* pFileUtils = FileUtils::getInstance();
    std::string strMd5 = pFileUtils->getFileMD5(pFileUtils->getWritablePath() + strName);
    return !strMd5.empty() && UserDefault::getInstance()->getStringForKey(strName) == strMd5;
}

bool ConfigNetworkMgr::autoResFileDecompress(const std::string& strName) {
    if (!isNeedDecompressFile(strName)) return true;
    FileUtils* pFileUtils = FileUtils::getInstance();
    std::string strPath = pFileUtils->getWritablePath() + strName;
    if (!pFileUtils->decompress(strPath)) return false;
    UserDefault::getInstance()->setStringForKey(strName, pFileUtils->getFileMD5(strPath));
    return true;
}

bool ConfigNetworkMgr::copyResFileToWritablePath(const std::string& strName) {
    FileUtils* pFileUtils = FileUtils::getInstance();
    const std::string strPackaged = "zip_" + strName;
    if (!pFileUtils->isFileExist(strPackaged)) return false;
    std::vector<unsigned char> data;
    bool bWritten = pFileUtils->getData(strPackaged, data) && !data.empty() &&
                    pFileUtils->writeDataToFile(data, pFileUtils->getWritablePath() + strName);
    if (!bWritten) {
        LOG_MSG("copy file %s failed.", strName.c_str());
        return false;
    }
    LOG_MSG("copy file %s success!", strName.c_str());
    autoResFileDecompress(strName);
    return true;
}

bool ConfigNetworkMgr::copyMustHaveResFile(int eResFileType) {
    const bool bForce = isForceInstall();
    if (bForce && eResFileType == RES_FILE_TYPE_ALL_OTHERS) SetSaveData(SAVE_DATA_save_program_version, getLocalSvn());

    int nFirst = eResFileType, nLast = eResFileType;
    if (eResFileType == RES_FILE_TYPE_ALL_OTHERS) {
        nFirst = RES_FILE_TYPE_server;
        nLast = RES_FILE_TYPE_COUNT - 1;
    }
    CHECKF(nFirst >= 0 && nLast < RES_FILE_TYPE_COUNT);
    FileUtils* pFileUtils = FileUtils::getInstance();
    for (int i = nFirst; i <= nLast; ++i) {
        const std::string strName = RES_FILE_INFOS[i].szFileName;
        if (bForce) {
            copyResFileToWritablePath(strName);
            continue;
        }
        if (!pFileUtils->isFileExist(pFileUtils->getWritablePath() + strName)) {
            CHECKC(ConfigNetworkMgr::copyResFileToWritablePath(RES_FILE_INFOS[i].szFileName));
        }
        if (!isFileDecompressOK(strName)) autoResFileDecompress(strName);
    }
    return true;
}

void ConfigNetworkMgr::startAsyncInit() {}
