#pragma once
#include <atomic>
#include <string>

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

// Start-up remote configuration: installs the packaged archives, checks the file manifest and
// downloads changed files on a worker thread, then finishes on the main thread.
class ConfigNetworkMgr {
public:
    static ConfigNetworkMgr* getInstance();
    static void destroyInstance();

    // Installs one packaged archive (or rows 2 to 8 for -1) in the writable path.
    static bool copyMustHaveResFile(int eResFileType);
    // The packaged program version ("ProgramVersion"), 0 when there is none.
    static int getLocalSvn();
    // The password of a row's archive, from the deployment settings ("" for none).
    static std::string getResFilePassword(RES_FILE_TYPE eType);
    // Starts the start-up worker; called once, right after the first scene runs.
    void startAsyncInit();

    // True while the worker installs the packaged archives.
    static std::atomic<bool> s_isCopyFirstRes;

private:
    ConfigNetworkMgr() = default;
    static bool isForceInstall();
    static bool copyResFileToWritablePath(const std::string& strName);
    static bool autoResFileDecompress(const std::string& strName);
    static bool isNeedDecompressFile(const std::string& strName);
    static bool isFileDecompressOK(const std::string& strName);
};
