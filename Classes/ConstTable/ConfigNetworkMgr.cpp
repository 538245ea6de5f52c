/*
 * Brings the resource archives up to date and then completes the start-up. A worker thread copies
 * out the shipped archives and sends the requests. The manifest in the reply is compared with the
 * local files: when nothing differs finishInit() runs at once, otherwise an update layer receives
 * the list and each finished file comes back through notifyDownloadComplete(). The pending count
 * and the digest map record what is outstanding, and finishInit() goes no further while the count
 * is above 0. The server list can also be refreshed by itself.
 */
#include "ConstTable/ConfigNetworkMgr.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "Audio/Audio.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/HttpHelper.h"
#include "Global/TextHelper.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/WordFilterMgr.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/LayerLogin.h"
#include "SceneLogin/LayerLoginLogo.h"
#include "SceneLogin/LayerLoginUpdateProgram.h"
#include "SceneLogin/LayerLoginUpdateRes.h"
#include "SceneLogin/SceneLogin.h"
#include "Sdk/SdkSupport.h"
#include "Spine/SpineCache.h"
#include "app/Director.h"
#include "app/Scheduler.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"
#include "files/Md5.h"
#include "net/HttpClient.h"
#include "store/UserDefault.h"

using namespace engine;

// copyMustHaveResFile() uses the type as an index, so the rows have to stand in the order of the
// enum. The flag says whether an archive is unpacked after it arrives; the config and server
// archives stay packed.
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

// True while the worker copies and unpacks the shipped archives. It is atomic because the worker
// writes it while other threads may read it.
std::atomic<bool> ConfigNetworkMgr::s_isCopyFirstRes{false};

namespace {
ConfigNetworkMgr* g_pConfigNetworkMgr = nullptr;

// Lines read from a manifest at most.
constexpr int kManifestLineLimit = 10000;
const char kBom[] = "\xEF\xBB\xBF";
const char kServerListFile[] = "server.zip";
// The refreshed server list waits here until it has been checked.
const char kServerListDownload[] = "server.zip.download";

void removeBom(std::string& strText) {
    // sizeof also counts the closing zero, hence 3 bytes. Left in place, the mark would become
    // part of the first digest of the manifest, and that file would never match.
    if (strText.compare(0, sizeof(kBom) - 1, kBom) == 0) strText.erase(0, sizeof(kBom) - 1);
}

// The downloaded bytes are what the manifest names. Hex digits in either case: the bytes are
// checked, not the spelling (the comparison with the local file stays byte by byte).
bool isSameDigest(const std::string& strActual, const std::string& strListed) {
    if (strActual.size() != strListed.size()) return false;
    // The casts matter: toupper() is undefined for negative values, which a plain char can hold.
    for (size_t i = 0; i < strActual.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(strActual[i])) !=
            std::toupper(static_cast<unsigned char>(strListed[i])))
            return false;
    return true;
}

// A file that opens as the server-list archive: its table member reads with the password.
bool isServerListArchive(const std::string& strPath) {
    std::vector<unsigned char> vecData;
    return FileUtils::getInstance()->getFileDataFromZip(strPath,
                                                        CONST_TABLE_INFOS[CONST_TABLE_TYPE_server_list].szFileName,
                                                        DeploySettings::getInstance()->getServerArchivePassword(),
                                                        vecData) &&
           !vecData.empty();
}

}  // namespace

ConfigNetworkMgr* ConfigNetworkMgr::getInstance() {
    if (!g_pConfigNetworkMgr) g_pConfigNetworkMgr = new ConfigNetworkMgr();
    return g_pConfigNetworkMgr;
}

void ConfigNetworkMgr::destroyInstance() {
    delete g_pConfigNetworkMgr;
    g_pConfigNetworkMgr = nullptr;
}

ConfigNetworkMgr::~ConfigNetworkMgr() {
    // Destroying a std::thread that is still joinable ends the program. The join can block for as
    // long as the worker is still copying and unpacking.
    if (m_thread.joinable()) m_thread.join();
}

std::string ConfigNetworkMgr::getResFilePassword(RES_FILE_TYPE eType) {
    DeploySettings* pSettings = DeploySettings::getInstance();
    if (eType == RES_FILE_TYPE_config) return pSettings->getConfigArchivePassword();
    if (eType == RES_FILE_TYPE_server) return pSettings->getServerArchivePassword();
    return "";
}

// "ProgramVersion", "debug.txt" and the "zip_" archives are what the program ships with: they are
// read from the packaged roots alone, so that nothing downloaded or left in the writable path can
// lower the version check or switch the client to its packaged data.
bool ConfigNetworkMgr::isDebugMode() {
    return !FileUtils::getInstance()->fullPathForPackagedFile("debug.txt").empty();
}

// Keeps a listed name inside the writable path. "sub/ui.zip" passes; an empty name, "/ui.zip" and
// "../ui.zip" do not. Two dots are refused wherever they stand, so "a..b.zip" fails too. A zero
// byte would cut the name short in C calls.
bool ConfigNetworkMgr::isSafeResFileName(const std::string& strName) {
    if (strName.empty() || strName[0] == '/') return false;
    return strName.find("..") == std::string::npos && strName.find('\\') == std::string::npos &&
           strName.find('\0') == std::string::npos;
}

// Gives 0 when the version file is absent or its text does not begin with a number.
int ConfigNetworkMgr::getLocalSvn() {
    const std::string strPath = FileUtils::getInstance()->fullPathForPackagedFile("ProgramVersion");
    if (strPath.empty()) return 0;
    return atoi(FileUtils::getInstance()->getStringFromFile(strPath).c_str());
}

bool ConfigNetworkMgr::isForceInstall() {
    if (isDebugMode()) return true;
    // Saved version 120 and shipped version 125 force the shipped archives out again. Once 125 has
    // been saved, the next start no longer forces them.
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
    // The saved string is the digest the archive had when it was last unpacked, so a replaced
    // archive no longer matches. The test for an empty digest is needed because a missing archive
    // and a missing record would otherwise compare equal.
    return !strMd5.empty() && UserDefault::getInstance()->getStringForKey(strName) == strMd5;
}

bool ConfigNetworkMgr::autoResFileDecompress(const std::string& strName) {
    if (!isNeedDecompressFile(strName)) return true;
    FileUtils* pFileUtils = FileUtils::getInstance();
    std::string strPath = pFileUtils->getWritablePath() + strName;
    if (!pFileUtils->decompress(strPath)) return false;
    // Recorded only after unpacking has succeeded: if a new archive fails, the old record stays
    // and isFileDecompressOK() keeps reporting false.
    UserDefault::getInstance()->setStringForKey(strName, pFileUtils->getFileMD5(strPath));
    return true;
}

bool ConfigNetworkMgr::copyResFileToWritablePath(const std::string& strName) {
    FileUtils* pFileUtils = FileUtils::getInstance();
    // "ui.zip" is shipped as "zip_ui.zip". An archive that was not shipped returns false without a
    // message.
    const std::string strPackaged = pFileUtils->fullPathForPackagedFile("zip_" + strName);
    if (strPackaged.empty()) return false;
    std::vector<unsigned char> data;
    bool bWritten = pFileUtils->getData(strPackaged, data) && !data.empty() &&
                    pFileUtils->writeDataToFile(data, pFileUtils->getWritablePath() + strName);
    if (!bWritten) {
        LOG_MSG("copy file %s failed.", strName.c_str());
        return false;
    }
    LOG_MSG("copy file %s success!", strName.c_str());
    // True from this method means that the file was copied; whether it was unpacked as well is a
    // question for isFileDecompressOK().
    autoResFileDecompress(strName);
    return true;
}

bool ConfigNetworkMgr::copyMustHaveResFile(int eResFileType) {
    // Asked once, before the version is saved on the next line. Saving makes isForceInstall()
    // false outside debug mode, so asking again in the loop would skip the forced copies.
    const bool bForce = isForceInstall();
    if (bForce && eResFileType == RES_FILE_TYPE_ALL_OTHERS) SetSaveData(SAVE_DATA_save_program_version, getLocalSvn());

    int nFirst = eResFileType, nLast = eResFileType;
    if (eResFileType == RES_FILE_TYPE_ALL_OTHERS) {
        // The range starts at the server row; the config and ui rows above it are copied by this
        // method only when it is called with their own type.
        nFirst = RES_FILE_TYPE_server;
        nLast = RES_FILE_TYPE_COUNT - 1;
    }
    // The parameter is a plain int, so it is checked before it indexes the table.
    CHECKF(nFirst >= 0 && nLast < RES_FILE_TYPE_COUNT);
    FileUtils* pFileUtils = FileUtils::getInstance();
    for (int i = nFirst; i <= nLast; ++i) {
        const std::string strName = RES_FILE_INFOS[i].szFileName;
        if (bForce) {
            copyResFileToWritablePath(strName);
            continue;
        }
        if (!pFileUtils->isFileExist(pFileUtils->getWritablePath() + strName)) {
            // A file that cannot be copied is passed over together with its unpacking, and the
            // loop carries on with the next one.
            CHECKC(ConfigNetworkMgr::copyResFileToWritablePath(RES_FILE_INFOS[i].szFileName));
        }
        // Repeats an unpacking that failed or was cut short earlier. Archives that stay packed
        // have no record and also come here, but autoResFileDecompress() returns at once for them.
        if (!isFileDecompressOK(strName)) autoResFileDecompress(strName);
    }
    return true;
}

void ConfigNetworkMgr::startAsyncInit() {
    // One start per object: the thread stays joinable even after its work is done, and assigning
    // to a joinable std::thread would end the program.
    CHECK(!m_thread.joinable());
    // The addresses and the HTTP client are taken here, on the main thread; the worker only
    // copies, unpacks and sends.
    const std::string strResBase = SdkSupport::getInstance()->GetUrl(URL_TYPE_RES);
    const std::string strNoticeBase = SdkSupport::getInstance()->GetUrl(URL_TYPE_NOTICE);
    HttpClient::getInstance();
    // Kept joinable, not detached: destroyInstance waits for it, so the worker never outlives
    // the services it uses.
    m_thread = std::thread([this, strResBase, strNoticeBase] { processInitThread(strResBase, strNoticeBase); });
}

void ConfigNetworkMgr::processInitThread(const std::string& strResBase, const std::string& strNoticeBase) {
    s_isCopyFirstRes = true;
    copyMustHaveResFile(RES_FILE_TYPE_ALL_OTHERS);
    s_isCopyFirstRes = false;
    // Sent only after the copying, because the reply to the manifest request makes readManifest()
    // hash the very files the copy writes.
    reqUrlRes(strResBase, strNoticeBase);
}

void ConfigNetworkMgr::reqUrlRes(const std::string& strResBase, const std::string& strNoticeBase) {
    HttpClient* pClient = HttpClient::getInstance();
    auto toConfig = [](HttpClient* client, HttpResponse* response) {
        ConfigNetworkMgr::getInstance()->recvHttp(client, response);
    };
    HttpRequest request;
    request.setRequestType(HttpRequest::Type::GET);
    request.setUrl(strResBase + "md5.txt");
    request.setTag("md5");
    request.setResponseCallback(toConfig);
    pClient->send(request);

    // The request type and callback carry over from the first request. Both replies reach
    // recvHttp(), which tells them apart by the tag.
    request.setUrl(strResBase + "Verify");
    request.setTag("verify");
    pClient->send(request);

    request.setUrl(strNoticeBase + "notify_short.txt");
    request.setTag("notify_short");
    request.setResponseCallback([](HttpClient* client, HttpResponse* response) {
        LoginMgr::getInstance()->recvHttpShortNotify(client, response);
    });
    pClient->send(request);
}

void ConfigNetworkMgr::recvHttp(HttpClient*, HttpResponse* response) {
    CHECK(response);
    if (!response->isSucceed()) {
        HttpHelper::logFailedResponse(response);
        return;
    }
    const std::string strTag = response->getHttpRequest()->getTag();
    LOG_MSG("ConfigNetworkMgr::recvHttp [%s] completed", strTag.c_str());
    if (strTag == "verify") {
        // A number above 0 sets the flag; 0, a negative number or plain text leaves it as it was.
        if (atoi(HttpHelper::responseText(response).c_str()) > 0) verify = true;
        return;
    }
    if (strTag == "md5") readManifest(HttpHelper::responseText(response));
}

// Each line holds digest, file name and size with spaces between them. A line that does not give
// three fields, or whose name is refused, is dropped while the others still count. Entries are
// appended to the caller's list.
void ConfigNetworkMgr::parseManifest(const std::string& strManifest, std::deque<DOWNLOAD_RES_INFO>& deqListed) {
    std::string strText = strManifest;
    removeBom(strText);
    std::vector<std::string> vecLine;
    SpiltString(strText, "\n", vecLine, kManifestLineLimit);
    for (std::string& strLine : vecLine) {
        // Manifests with Windows line ends would otherwise keep a carriage return on the size
        // field, and their blank lines would not look empty.
        ReplaceStdString(strLine, "\r", "", true);
        if (strLine.empty()) continue;
        std::vector<std::string> vecFieldString;
        SpiltString(strLine, " ", vecFieldString, 3);
        CHECKC(vecFieldString.size() == 3);
        // A listed name is a path under the writable path, nothing else.
        CHECKC(ConfigNetworkMgr::isSafeResFileName(vecFieldString[1]));
        DOWNLOAD_RES_INFO info;
        info.md5 = vecFieldString[0];
        info.fileName = vecFieldString[1];
        // Decimal bytes; anything that is no size from 0 to 2^31 - 1 lists none (0).
        errno = 0;
        char* pEnd = nullptr;
        const long long i64Size = std::strtoll(vecFieldString[2].c_str(), &pEnd, 10);
        // errno reveals a number too large for long long; it had to be cleared first, since
        // strtoll() does not reset it on success. The pointer test catches a field without digits.
        // "2048" gives 2048, while "-5", "abc" and "3000000000" give 0.
        const bool bSize = errno == 0 && pEnd != vecFieldString[2].c_str() && i64Size >= 0 && i64Size <= INT32_MAX;
        info.size = bSize ? static_cast<int32_t>(i64Size) : 0;
        deqListed.push_back(info);
    }
}

void ConfigNetworkMgr::readManifest(const std::string& strManifest) {
    std::deque<DOWNLOAD_RES_INFO> deqListed;
    parseManifest(strManifest, deqListed);
    // With an empty list nothing is compared or fetched, so debug mode goes straight on to
    // finishInit() with the packaged data.
    if (isDebugMode()) deqListed.clear();

    FileUtils* pFileUtils = FileUtils::getInstance();
    const std::string strWritable = pFileUtils->getWritablePath();
    std::deque<DOWNLOAD_RES_INFO> deqDownload;
    for (const DOWNLOAD_RES_INFO& info : deqListed) {
        const std::string strPath = strWritable + info.fileName;
        // A file missing from the writable path is first taken from the package, so it is
        // downloaded only when the shipped copy is absent or differs from the manifest.
        if (!pFileUtils->isFileExist(strPath)) copyResFileToWritablePath(info.fileName);
        // Existence is tested again because the copy above may have failed.
        if (pFileUtils->isFileExist(strPath) && pFileUtils->getFileMD5(strPath) == info.md5) continue;
        ++m_nPendingDownload;
        // The digest is kept for the check after the download; takePending() removes it and lowers
        // the count in one step.
        m_mapPendingDigest.emplace(info.fileName, info.md5);
        deqDownload.push_back(info);
    }

    if (m_nPendingDownload < 1) {
        finishInit();
        return;
    }
    LayerLoginUpdateRes* pLayerUpdate = LayerLoginUpdateRes::createWithDownloadInfo(deqDownload);
    CHECK(pLayerUpdate);
    showUpdateLayer(pLayerUpdate);
}

void ConfigNetworkMgr::showUpdateLayer(LayerLoginUpdateRes* pLayerUpdate) {
    Director* pDirector = Director::getInstance();
    if (Scene* pRunning = pDirector->getRunningScene()) {
        pRunning->addChild(pLayerUpdate, pLayerUpdate->getLocalZOrder());
        return;
    }
    // A quick manifest can come before the first scene has entered (that happens at the end of the
    // first frame): the layer waits for the next frame instead of being lost with the downloads.
    pLayerUpdate->retain();
    // The reference taken above is given back in the lambda whether or not a scene is running by
    // then; a scene that accepts the layer holds its own.
    pDirector->getScheduler()->runOnMainThread([pLayerUpdate] {
        Scene* pRunning = Director::getInstance()->getRunningScene();
        if (pRunning)
            pRunning->addChild(pLayerUpdate, pLayerUpdate->getLocalZOrder());
        else
            LOG_MSG("%s(%u): CHECK(%s)", __FILE__, __LINE__, "pRunning");
        pLayerUpdate->release();
    });
}

// Hands out the digest of an outstanding file and strikes the file off. A name that is not in the
// map, such as one reported a second time, returns false and leaves the count alone.
bool ConfigNetworkMgr::takePending(const std::string& strFile, std::string& strDigest) {
    auto it = m_mapPendingDigest.find(strFile);
    if (it == m_mapPendingDigest.end()) return false;
    // Copied out before the erase, which invalidates the iterator.
    strDigest = it->second;
    m_mapPendingDigest.erase(it);
    if (m_nPendingDownload > 0) --m_nPendingDownload;
    return true;
}

std::string ConfigNetworkMgr::getDownloadPath(const std::string& file) {
    return FileUtils::getInstance()->getWritablePath() + file + ".download";
}

void ConfigNetworkMgr::notifyDownloadComplete(const std::string& file, const std::string& strDownloaded) {
    FileUtils* pFileUtils = FileUtils::getInstance();
    // Whatever happens below, the downloaded copy does not stay under its own name.
    struct Drop {
        const std::string& strPath;
        // Runs on every way out, including the early returns of the checks. After a successful
        // move there is nothing left under this name.
        ~Drop() { std::remove(strPath.c_str()); }
    } drop{strDownloaded};
    // Only a file the manifest listed is written.
    std::string strDigest;
    // Done before the file itself is examined, so the count falls even when the download turns out
    // to be bad.
    CHECK(this->takePending(file, strDigest));
    // An empty or wrong download keeps the old copy, and no longer holds the start-up back.
    const std::string strActual = pFileUtils->getFileMD5(strDownloaded);
    // A file that cannot be read gives an empty digest, but an empty file has a digest of its own,
    // the one of the empty string, so both are tested.
    CHECK(!strActual.empty() && strActual != md5Hex(std::string()));
    CHECK(isSameDigest(strActual, strDigest));
    // The finished file is renamed over the old one.
    if (!pFileUtils->moveFileOver(strDownloaded, file)) {
        LOG_MSG("copy file %s failed.", file.c_str());
        return;
    }
    LOG_MSG("copy file %s success!", file.c_str());
    autoResFileDecompress(file);
}

// False means that the program is too old and the update layer is now showing: shipped version 120
// against a minimum of 125, for instance, while 125 itself passes. Without the channel table, the
// login scene or the layer, the result is true and the start-up continues.
bool ConfigNetworkMgr::checkProgramVersion() {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    SceneLogin* pSceneLogin = Root::getInstance()->getSceneLogin();
    if (!pTables->Reload(CONST_TABLE_TYPE_channel) || !pSceneLogin) return true;
    if (getLocalSvn() >= SdkSupport::getInstance()->getMinSvn()) return true;
    LayerLoginUpdateProgram* pLayer = LayerLoginUpdateProgram::create();
    if (!pLayer) return true;
    pSceneLogin->addChild(pLayer, pLayer->getLocalZOrder());
    return false;
}

void ConfigNetworkMgr::finishInit() {
    SdkSupport* pSdk = SdkSupport::getInstance();
    LOG_MSG("realChannel[%s] getChannel[%s]", pSdk->getRealChannel().c_str(), pSdk->getChannel().c_str());
    // This makes it possible to call the method after each download: it only logs until the last
    // one is settled.
    if (m_nPendingDownload > 0) return;

    // On false the start-up stops here, with the update layer on the login scene and no logo
    // played.
    CHECK(this->checkProgramVersion());
    // The tables come before the sound, because preload() reads the sound table.
    CHECK(ConstTableMgr::getInstance()->ReloadAll());
    Audio::getInstance()->preload();
    SpineCache::getInstance()->proloadCache();
    WordFilterMgr::getInstance()->init();

    SceneLogin* sceneLogin = Root::getInstance()->getSceneLogin();
    CHECK(sceneLogin);
    LayerLogin* pLayerLogin = dynamic_cast<LayerLogin*>(sceneLogin->getChildByName("LayerLogin"));
    // The login layer may be absent at this point, whereas the logo layer is required for going
    // on.
    IF_OK(pLayerLogin) pLayerLogin->finishConfigNetworkData();
    LayerLoginLogo* pLayerLoginLogo = dynamic_cast<LayerLoginLogo*>(sceneLogin->getChildByName("LayerLoginLogo"));
    CHECK(pLayerLoginLogo);
    pLayerLoginLogo->playLogo();

    // Comes after preload(), since both sound switches are off until then.
    if (Audio::getInstance()->getOpenMusic()) Audio::getInstance()->play(AUDIO_ID_BACKGROUND, true);
    pSdk->printDebugInfo();
}

void ConfigNetworkMgr::reqUpdateServerList() {
    // Debug mode keeps the packaged server list, so nothing is requested.
    if (isDebugMode()) return;
    HttpRequest request;
    request.setRequestType(HttpRequest::Type::GET);
    request.setUrl(SdkSupport::getInstance()->GetUrl(URL_TYPE_RES) + kServerListFile);
    request.setTag("UpdateServerList");
    request.setResponseCallback([](HttpClient* client, HttpResponse* response) {
        ConfigNetworkMgr::getInstance()->recvUpdateServerList(client, response);
    });
    HttpClient::getInstance()->send(request);
}

void ConfigNetworkMgr::recvUpdateServerList(HttpClient*, HttpResponse* response) {
    CHECK(response);
    if (!response->isSucceed()) {
        HttpHelper::logFailedResponse(response);
        return;
    }
    const std::string strTag = response->getHttpRequest()->getTag();
    LOG_MSG("ConfigNetworkMgr::recvHttp [%s] completed", strTag.c_str());
    if (strTag != "UpdateServerList") return;
    std::vector<char>* data = response->getResponseData();
    CHECK(data->size() > 0);

    // The new list replaces the old one only once it opens as the server-list archive.
    FileUtils* pFileUtils = FileUtils::getInstance();
    const std::string strWritable = pFileUtils->getWritablePath();
    const std::string strTemp = strWritable + kServerListDownload;
    const bool fp = pFileUtils->writeDataToFile(data->data(), data->size(), strTemp);
    CHECK(fp);
    const bool bArchive = isServerListArchive(strTemp);
    const bool bRenamed = bArchive && std::rename(strTemp.c_str(), (strWritable + kServerListFile).c_str()) == 0;
    // Removed before the two checks below, which return on failure and would leave the refused
    // file behind.
    if (!bRenamed) std::remove(strTemp.c_str());
    CHECK(bArchive);
    CHECK(bRenamed);
    // Reached only after the rename, so the table in memory is read from the new archive.
    ConstTableMgr::getInstance()->Reload(CONST_TABLE_TYPE_server_list);
}
