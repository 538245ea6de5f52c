#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ConstTable/ConfigNetworkMgr.h"
#include "scene/Scene.h"

namespace engine {
class Downloader;
class Ref;
struct DownloadTask;
}  // namespace engine

// Downloads the files of the manifest that are missing or changed, one after the other, asking
// first when they are large, then hands back to the start-up configuration.
class LayerLoginUpdateRes : public engine::Layer {
public:
    // Totals above this are shown in Mb, others in Kb.
    static constexpr int64_t kShowMbAbove = 1048575;
    // Totals up to this start without asking.
    static constexpr int64_t kAskAbove = 307199;

    static LayerLoginUpdateRes* createWithDownloadInfo(const std::deque<DOWNLOAD_RES_INFO>& deqDownloadInfo);
    ~LayerLoginUpdateRes() override;
    bool initWithDownloadInfo(const std::deque<DOWNLOAD_RES_INFO>& deqDownloadInfo);

    // Starts downloading.
    void clickOK(engine::Ref* sender);
    // Quits the program.
    void clickCancel(engine::Ref* sender);
    // The next file, or (queue empty) the end on the next frame.
    void downloadNext();

    engine::Node* getCsbWidget() const { return m_pCsbWidget; }
    int64_t getTotalRecv() const { return m_i64TotalRecv; }
    int64_t getTotalSize() const { return m_i64TotalSize; }

    void onTaskProgress(const engine::DownloadTask& task, int64_t bytesReceived, int64_t totalBytesReceived,
                        int64_t totalBytesExpected);
    void onFileTaskSuccess(const engine::DownloadTask& task, uint64_t u64Bytes);
    void onDownloadError(const engine::DownloadTask& task, int errorCode, int errorCodeInternal,
                         const std::string& errorStr);

private:
    // Percent text and bar at `i64Recv` of the total.
    void showProgress(int64_t i64Recv);

    std::deque<DOWNLOAD_RES_INFO> m_deqDownloadInfo;
    std::unique_ptr<engine::Downloader> m_pDownload;
    engine::Node* m_pCsbWidget = nullptr;
    int64_t m_i64TotalRecv = 0;
    int64_t m_i64TotalSize = 0;
};
