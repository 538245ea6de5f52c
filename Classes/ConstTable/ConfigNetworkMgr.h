#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine
class LayerLoginUpdateRes;

// Packaged archives the client installs in its writable path (the packaged copy is named
// "zip_" + the file name). -1 stands for rows 2 to 8 together.
enum RES_FILE_TYPE {
    RES_FILE_TYPE_ALL_OTHERS = -1,
    RES_FILE_TYPE_config = 0,
    RES_FILE_TYPE_ui = 1,
    RES_FILE_TYPE_server = 2,
    RES_FILE_TYPE_mergepic = 3,
    RES_FILE_TYPE_spine = 4,
    RES_FILE_TYPE_audio = 5,
    RES_FILE_TYPE_frame_animate = 6,
    RES_FILE_TYPE_sprite_png = 7,
    RES_FILE_TYPE_particle = 8,
    RES_FILE_TYPE_COUNT = 9,
};

struct RES_FILE_INFOS_ROW {
    RES_FILE_TYPE eType;
    bool bDecompress;
    char szFileName[64];
};
extern const RES_FILE_INFOS_ROW RES_FILE_INFOS[RES_FILE_TYPE_COUNT];

// One file of the manifest to download, handed to the resource-update layer.
struct DOWNLOAD_RES_INFO {
    std::string fileName;  // relative to the resource base address and to the writable path
    std::string md5;       // as the manifest lists it (32 upper-case hex digits)
    int32_t size = 0;      // bytes, from the manifest
    int32_t retry = 0;     // failed attempts so far
};

// Start-up remote configuration: installs the packaged archives, checks the file manifest and
// downloads changed files on a worker thread, then finishes on the main thread.
class ConfigNetworkMgr {
public:
    static ConfigNetworkMgr* getInstance();
    // Waits for the start-up worker when it still runs.
    static void destroyInstance();

    // Installs one packaged archive (or rows 2 to 8 for -1) in the writable path.
    static bool copyMustHaveResFile(int eResFileType);
    // The packaged program version ("ProgramVersion"), 0 when there is none.
    static int getLocalSvn();
    // The password of a row's archive, from the deployment settings ("" for none).
    static std::string getResFilePassword(RES_FILE_TYPE eType);
    // Starts the start-up worker (rows 2 to 8, then the manifest, review-flag and short-notice
    // requests); called once, right after the first scene runs.
    void startAsyncInit();

    // False when the program is older than the channel accepts (the program-update layer is
    // shown instead).
    bool checkProgramVersion();
    // Ends the start-up once no download is pending: version check, tables, sounds, skeletons,
    // word filter, then the splash's end.
    void finishInit();
    // Where the download of a listed file is written as it arrives, beside the file it replaces.
    static std::string getDownloadPath(const std::string& file);
    // A finished download of a listed file, in `strDownloaded`: moved over the file of the
    // writable path (and unpacked) only when it is not empty and has the manifest's digest; else
    // the old copy stays. Either way the downloaded copy is gone afterwards and the file no
    // longer holds the start-up back.
    void notifyDownloadComplete(const std::string& file, const std::string& strDownloaded);

    // The lines of a manifest ("DIGEST NAME SIZE"), a byte-order mark and "\r" removed, in order;
    // a line of another shape or with an unsafe name is logged and skipped. A size that is not a
    // whole number from 0 to 2^31 - 1 is listed as 0 (no size).
    static void parseManifest(const std::string& strManifest, std::deque<DOWNLOAD_RES_INFO>& deqListed);

    // Downloads the server list again (nothing with "debug.txt").
    void reqUpdateServerList();

    int getPendingDownload() const { return m_nPendingDownload; }

    // True when the packaged "debug.txt" exists: the packaged data alone is used.
    static bool isDebugMode();
    // A manifest name that stays under the writable path: not empty, not absolute, without
    // "..", a backslash or a NUL.
    static bool isSafeResFileName(const std::string& strName);

    // The review flag; only goes from false to true.
    bool verify = false;

    // True while the worker installs the packaged archives.
    static std::atomic<bool> s_isCopyFirstRes;

private:
    ConfigNetworkMgr() = default;
    ~ConfigNetworkMgr();
    void processInitThread(const std::string& strResBase, const std::string& strNoticeBase);
    void reqUrlRes(const std::string& strResBase, const std::string& strNoticeBase);
    void recvHttp(engine::HttpClient* client, engine::HttpResponse* response);
    void recvUpdateServerList(engine::HttpClient* client, engine::HttpResponse* response);
    void readManifest(const std::string& strText);
    // Adds the resource-update layer to the running scene, or to the first one once it has entered.
    void showUpdateLayer(LayerLoginUpdateRes* pLayerUpdate);
    // Takes a listed file off the pending list; false when it was not pending.
    bool takePending(const std::string& strFile, std::string& strDigest);
    static bool isForceInstall();
    static bool copyResFileToWritablePath(const std::string& strName);
    static bool autoResFileDecompress(const std::string& strName);
    static bool isNeedDecompressFile(const std::string& strName);
    static bool isFileDecompressOK(const std::string& strName);

    int m_nPendingDownload = 0;
    // Digests of the listed files not finished yet, by file name.
    std::multimap<std::string, std::string> m_mapPendingDigest;
    std::thread m_thread;
};
