#include "SceneLogin/LayerLoginUpdateRes.h"

#include <new>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "net/Downloader.h"

using namespace engine;

namespace {
constexpr int kZOrderUpdateRes = 800;
// A file is tried this many times before it is given up.
constexpr int kMaxRetry = 2;
}  // namespace

LayerLoginUpdateRes* LayerLoginUpdateRes::createWithDownloadInfo(const std::deque<DOWNLOAD_RES_INFO>& deqDownloadInfo) {
    LayerLoginUpdateRes* p = new (std::nothrow) LayerLoginUpdateRes();
    if (!p) return nullptr;
    if (!p->initWithDownloadInfo(deqDownloadInfo)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

LayerLoginUpdateRes::~LayerLoginUpdateRes() = default;

bool LayerLoginUpdateRes::initWithDownloadInfo(const std::deque<DOWNLOAD_RES_INFO>& deqDownloadInfo) {
    CHECKF(Layer::init());
    setName("LayerLoginUpdateRes");
    CHECKF(deqDownloadInfo.size() > 0);
    m_deqDownloadInfo = deqDownloadInfo;
    m_i64TotalRecv = 0;
    m_i64TotalSize = 0;
    for (const DOWNLOAD_RES_INFO& info : m_deqDownloadInfo) m_i64TotalSize += static_cast<int64_t>(info.size);

    m_pDownload.reset(new (std::nothrow) Downloader());
    CHECKF(m_pDownload);
    m_pDownload->onTaskProgress = [this](const DownloadTask& task, int64_t n, int64_t nTotal, int64_t nExpected) {
        onTaskProgress(task, n, nTotal, nExpected);
    };
    m_pDownload->onDataTaskSuccess = [this](const DownloadTask& task, std::vector<unsigned char>& data) {
        onDataTaskSuccess(task, data);
    };
    m_pDownload->onTaskError = [this](const DownloadTask& task, int nCode, int nInternal, const std::string& strError) {
        onDownloadError(task, nCode, nInternal, strError);
    };
    setLocalZOrder(kZOrderUpdateRes);
    // No question is asked: the download starts at once.
    downloadNext();
    return true;
}

void LayerLoginUpdateRes::downloadNext() {
    if (m_deqDownloadInfo.empty()) {
        scheduleOnce(
            [this](float) {
                // The removal may end this layer: nothing of it is used after.
                removeFromParentAndCleanup(true);
                ConfigNetworkMgr::getInstance()->finishInit();
            },
            0.0f, "close LayerLoginUpdateRes");
        return;
    }
    const DOWNLOAD_RES_INFO& rInfo = m_deqDownloadInfo.front();
    m_pDownload->createDownloadDataTask(ConstTableMgr::getInstance()->GetUrl(URL_TYPE_RES) + rInfo.fileName,
                                        rInfo.fileName);
}

void LayerLoginUpdateRes::onTaskProgress(const DownloadTask&, int64_t, int64_t, int64_t) {}

void LayerLoginUpdateRes::onDataTaskSuccess(const DownloadTask& task, std::vector<unsigned char>& data) {
    CHECK(m_deqDownloadInfo.size() > 0);
    CHECK(m_deqDownloadInfo.front().fileName == task.identifier);
    m_i64TotalRecv += static_cast<int64_t>(data.size());
    ConfigNetworkMgr::getInstance()->notifyDownloadComplete(task.identifier, data);
    m_deqDownloadInfo.pop_front();
    downloadNext();
}

void LayerLoginUpdateRes::onDownloadError(const DownloadTask& task, int errorCode, int errorCodeInternal,
                                          const std::string& errorStr) {
    CHECK(m_deqDownloadInfo.size() > 0);
    DOWNLOAD_RES_INFO& rInfo = m_deqDownloadInfo.front();
    CHECK(rInfo.fileName == task.identifier);
    if (rInfo.retry < kMaxRetry) {
        ++rInfo.retry;
        downloadNext();
        return;
    }
    // Given up after the third attempt: the old copy stays and the start-up goes on.
    LOG_MSG("ErrorCode[%d], ErrorCodeInternal[%d], ErrorStr[%s]", errorCode, errorCodeInternal, errorStr.c_str());
    ConfigNetworkMgr::getInstance()->notifyDownloadFailed(rInfo.fileName);
    m_deqDownloadInfo.pop_front();
    downloadNext();
}
