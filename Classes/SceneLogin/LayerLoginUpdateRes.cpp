/*
 * Works through a queue of files with a single downloader, so the front entry is always the one in
 * transfer. The queue is copied and its sizes summed at creation, then clickOK starts
 * downloadNext, which requests the front file. Success pops that entry and calls downloadNext
 * again, while a failure leaves it in front for another attempt until its retries are used up.
 * When the queue is empty the layer removes itself and lets ConfigNetworkMgr finish the start-up.
 * Progress combines the bytes of finished files with those of the current one.
 */
#include "SceneLogin/LayerLoginUpdateRes.h"

#include <cstdio>
#include <new>

#include "ConstTable/ConstTableMgr.h"
#include "files/FileUtils.h"
#include "Global/Check.h"
#include "SceneLogin/UpdateProgress.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "app/Director.h"
#include "layout/LayoutReader.h"
#include "net/Downloader.h"
#include "ui/LoadingBar.h"

using namespace engine;

namespace {
constexpr int kZOrderUpdateRes = 800;
// Retries of one file; its next failure stops the update (three attempts in all).
constexpr int kMaxRetry = 2;

// "1.50Mb" above 1 MiB - 1, else "300.00Kb".
std::string sizeText(int64_t i64Size) {
    // The limit itself still counts as Kb: 1048575 bytes read "1024.00Kb" after rounding, and one
    // byte more reads "1.00Mb".
    char szText[64];
    if (i64Size > LayerLoginUpdateRes::kShowMbAbove)
        snprintf(szText, sizeof(szText), "%.2fMb", static_cast<float>(i64Size) / 1024 / 1024);
    else
        snprintf(szText, sizeof(szText), "%.2fKb", static_cast<float>(i64Size) / 1024);
    return szText;
}
}  // namespace

LayerLoginUpdateRes* LayerLoginUpdateRes::createWithDownloadInfo(const std::deque<DOWNLOAD_RES_INFO>& deqDownloadInfo) {
    LayerLoginUpdateRes* p = new (std::nothrow) LayerLoginUpdateRes();
    if (!p) return nullptr;
    if (!p->initWithDownloadInfo(deqDownloadInfo)) {
        delete p;
        return nullptr;
    }
    // The caller has to add the layer to a parent or retain it before the autorelease pool drains.
    p->autorelease();
    return p;
}

// Defaulted here because the unique_ptr needs the complete Downloader type, which the header only
// forward-declares.
LayerLoginUpdateRes::~LayerLoginUpdateRes() = default;

bool LayerLoginUpdateRes::initWithDownloadInfo(const std::deque<DOWNLOAD_RES_INFO>& deqDownloadInfo) {
    CHECKF(Layer::init());
    setName("LayerLoginUpdateRes");
    // Nothing to download is a failure here, so the caller gets null rather than an empty dialog.
    CHECKF(deqDownloadInfo.size() > 0);
    // A private copy, because entries are popped and their retry counters changed as the update
    // runs.
    m_deqDownloadInfo = deqDownloadInfo;
    m_i64TotalRecv = 0;
    m_i64TotalSize = 0;
    for (const DOWNLOAD_RES_INFO& info : m_deqDownloadInfo) m_i64TotalSize += static_cast<int64_t>(info.size);

    m_pCsbWidget = CSLoader::createNode("LayerLoginUpdateRes.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);

    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutAsk", "ImageViewCancel", [this](Ref* sender) { clickCancel(sender); }, false,
        PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutAsk", "ImageViewOK", [this](Ref* sender) { clickOK(sender); }, false,
        PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutUpdate", "ImageViewExit", [this](Ref* sender) { clickCancel(sender); }, false,
        PRESS_EFFECT_SHRINK);

    // The question comes first; the progress panel stays hidden until clickOK, and its exit button
    // until showError reveals it.
    UIHelper::setStringText(m_pCsbWidget, "LayoutAsk", "TextUpdateSizeData", sizeText(m_i64TotalSize));
    UIHelper::setVisable(m_pCsbWidget, "LayoutAsk", true);
    UIHelper::setVisable(m_pCsbWidget, "LayoutUpdate", false);
    UIHelper::setStringText(m_pCsbWidget, "LayoutUpdate", "TextError", "");
    UIHelper::setVisable(m_pCsbWidget, "LayoutUpdate", "ImageViewExit", false);
    showProgress(0);

    m_pDownload.reset(new (std::nothrow) Downloader());
    CHECKF(m_pDownload);
    // The handlers keep a plain pointer to this layer, which owns the downloader. Binding has to
    // come before the small-update start below, as that one already creates a task inside init.
    UpdateProgress::bindDownloader(*m_pDownload, this);
    setLocalZOrder(kZOrderUpdateRes);

    // Small updates start without asking.
    if (m_i64TotalSize <= kAskAbove) clickOK(nullptr);
    return true;
}

void LayerLoginUpdateRes::showProgress(int64_t i64Recv) {
    UpdateProgress::show(m_pCsbWidget, static_cast<double>(i64Recv), static_cast<double>(m_i64TotalSize));
}

// Reached from the OK button and, with a null sender, straight from init; the sender is not used.
void LayerLoginUpdateRes::clickOK(Ref*) {
    CHECK(m_pDownload);
    UIHelper::setVisable(m_pCsbWidget, "LayoutAsk", false);
    UIHelper::setVisable(m_pCsbWidget, "LayoutUpdate", true);
    downloadNext();
}

// Serves both the cancel button of the question and the exit button after an error, so declining
// the update also ends the program.
void LayerLoginUpdateRes::clickCancel(Ref*) { Director::getInstance()->end(); }

void LayerLoginUpdateRes::downloadNext() {
    if (m_deqDownloadInfo.empty()) {
        // Deferred because this can run inside the downloader's own success callback, and removing
        // the layer at once could destroy that downloader while it is still executing.
        scheduleOnce(
            [this](float) {
                // The removal may end this layer: nothing of it is used after.
                removeFromParentAndCleanup(true);
                ConfigNetworkMgr::getInstance()->finishInit();
            },
            0.0f, "close LayerLoginUpdateRes");
        return;
    }
    CHECK(m_pDownload);
    // The entry stays in the queue during the transfer; only success removes it, so calling
    // downloadNext after a failure requests the same file.
    const DOWNLOAD_RES_INFO& rInfo = m_deqDownloadInfo.front();
    // A body past the listed size is not the listed file: the download stops there.
    // The body goes to its file as it arrives, beside the copy it is to replace.
    const std::string strPath = ConfigNetworkMgr::getDownloadPath(rInfo.fileName);
    CHECK(FileUtils::getInstance()->makeParentFolders(strPath));
    // The file name also serves as the task identifier, which the success and error handlers
    // compare with the front entry.
    m_pDownload->createDownloadFileTask(ConstTableMgr::getInstance()->GetUrl(URL_TYPE_RES) + rInfo.fileName,
                                        strPath, rInfo.fileName, rInfo.size);
}

void LayerLoginUpdateRes::onTaskProgress(const DownloadTask&, int64_t, int64_t totalBytesReceived, int64_t) {
    // The received count covers the current file only. With 300 bytes finished, 50 of the current
    // file and 1000 in total, the display shows 35.00%. Bytes of a failed attempt never enter
    // m_i64TotalRecv, so the display can fall back on a retry.
    showProgress(m_i64TotalRecv + totalBytesReceived);
}

void LayerLoginUpdateRes::onFileTaskSuccess(const DownloadTask& task, uint64_t u64Bytes) {
    // One download runs at a time, always of the front file.
    CHECK(m_deqDownloadInfo.size() > 0);
    CHECK(m_deqDownloadInfo.front().fileName == task.identifier);
    m_i64TotalRecv += static_cast<int64_t>(u64Bytes);
    showProgress(m_i64TotalRecv);
    // Reported before the queue moves on, so ConfigNetworkMgr has been told of the last file by
    // the time finishInit runs.
    ConfigNetworkMgr::getInstance()->notifyDownloadComplete(task.identifier, task.storagePath);
    m_deqDownloadInfo.pop_front();
    downloadNext();
}

void LayerLoginUpdateRes::onDownloadError(const DownloadTask& task, int errorCode, int errorCodeInternal,
                                          const std::string& errorStr) {
    CHECK(m_deqDownloadInfo.size() > 0);
    DOWNLOAD_RES_INFO& rInfo = m_deqDownloadInfo.front();
    CHECK(rInfo.fileName == task.identifier);
    // Counting from 0, the first and second failures raise retry to 1 and 2 and try again; the
    // next one finds 2 and stops.
    if (rInfo.retry >= kMaxRetry) {
        // The third failure of this file: the update stops, only quitting is left.
        UpdateProgress::showError(m_pCsbWidget, errorCode, errorCodeInternal, errorStr);
        return;
    }
    // rInfo refers to the queue's own entry, so the count survives until the next attempt and each
    // file has its own allowance.
    ++rInfo.retry;
    downloadNext();
}
