#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"

namespace engine {
class Downloader;
class Ref;
struct DownloadTask;
}  // namespace engine

// Shown instead of the login when the program is older than the channel accepts: offers the
// channel's new program package (or its page) and leaves only updating or quitting.
class LayerLoginUpdateProgram : public LayerTouchPriorityBase {
public:
    static LayerLoginUpdateProgram* create();
    ~LayerLoginUpdateProgram() override;
    bool init() override;

    // The address names a program package (it contains ".apk").
    static bool isNeedDownURL(const std::string& url);
    // Where the downloaded package is kept: the game's own writable path, never shared storage.
    static std::string getPackagePath();

    // Downloads the package, or opens the channel's page when the address is no package.
    void clickOK(engine::Ref* sender);
    // Quits the program.
    void clickExit(engine::Ref* sender);

    void onTaskProgress(const engine::DownloadTask& task, int64_t bytesReceived, int64_t totalBytesReceived,
                        int64_t totalBytesExpected);
    void onFileTaskSuccess(const engine::DownloadTask& task, uint64_t u64Bytes);
    void onDownloadError(const engine::DownloadTask& task, int errorCode, int errorCodeInternal,
                         const std::string& errorStr);

private:
    // The channel's `update_url` ("" without a channel row).
    static std::string getUpdateUrl();
    // The answer of the size query: "TextUpdateSizeData" in Mb, shown.
    void showPackageSize(int64_t i64Size);

    std::unique_ptr<engine::Downloader> m_pDownload;
    // Lives as long as the dialog: a size answer that comes later finds out whether it still is.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};
