#pragma once
#include <string>

#include "net/Downloader.h"

namespace engine {
class Node;
}

// What the program and resource update dialogs show of a download, on their layouts'
// "LayoutUpdate": the percent text, the loading bar and the error line with its exit button.
class UpdateProgress {
public:
    // "12.34%" of part per whole; 0.00% when the whole is not positive (no size reported).
    static std::string percentText(double dPart, double dWhole);
    // "TextUpdatePercent" and "LoadingBar" for part of whole; the bar stays within 0..100.
    static void show(engine::Node* pCsbWidget, double dPart, double dWhole);
    // The downloader's failure in "TextError" ("ErrorCode[%d], ErrorCodeInternal[%d],
    // ErrorStr[%s]") and "ImageViewExit" shown: quitting is all that is left.
    static void showError(engine::Node* pCsbWidget, int nCode, int nInternal, const std::string& strError);

    // The time-outs of the deployment settings: the whole of one download, and the low speed
    // (too few bytes over a window) that ends one.
    static void applyDownloadLimits(engine::Downloader& download);

    // Hands the downloader's progress, success and error to the dialog's handlers of those names,
    // with the deployment's time-outs.
    template <class T>
    static void bindDownloader(engine::Downloader& download, T* pDialog) {
        applyDownloadLimits(download);
        download.onTaskProgress = [pDialog](const engine::DownloadTask& task, int64_t n, int64_t nTotal,
                                            int64_t nExpected) { pDialog->onTaskProgress(task, n, nTotal, nExpected); };
        download.onFileTaskSuccess = [pDialog](const engine::DownloadTask& task, uint64_t u64Bytes) {
            pDialog->onFileTaskSuccess(task, u64Bytes);
        };
        download.onTaskError = [pDialog](const engine::DownloadTask& task, int nCode, int nInternal,
                                         const std::string& strError) {
            pDialog->onDownloadError(task, nCode, nInternal, strError);
        };
    }
};
