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
struct DownloadTask;
}

// Downloads the files of the manifest that are missing or changed, one after the other, then
// hands back to the start-up configuration.
class LayerLoginUpdateRes : public engine::Layer {
public:
    static LayerLoginUpdateRes* createWithDownloadInfo(const std::deque<DOWNLOAD_RES_INFO>& deqDownloadInfo);
    ~LayerLoginUpdateRes() override;
    bool initWithDownloadInfo(const std::deque<DOWNLOAD_RES_INFO>& deqDownloadInfo);

    // The next file, or (queue empty) the end on the next frame.
    void downloadNext();
    int64_t getTotalRecv() const { return m_i64TotalRecv; }
    int64_t getTotalSize() const { return m_i64TotalSize; }

    void onTaskProgress(const engine::DownloadTask& task, int64_t bytesReceived, int64_t totalBytesReceived,
                        int64_t totalBytesExpected);
    void onDataTaskSuccess(const engine::DownloadTask& task, std::vector<unsigned char>& data);
    void onDownloadError(const engine::DownloadTask& task, int errorCode, int errorCodeInternal,
                         const std::string& errorStr);

private:
    std::deque<DOWNLOAD_RES_INFO> m_deqDownloadInfo;
    std::unique_ptr<engine::Downloader> m_pDownload;
    int64_t m_i64TotalRecv = 0;
    int64_t m_i64TotalSize = 0;
};
