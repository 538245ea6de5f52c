/*
 * Shows a dialog that makes the player update the program or quit. init() prepares the panels,
 * asks for the size of the package and binds a downloader to this layer; the download itself
 * starts in clickOK(). From then on the downloader's callbacks drive the dialog: progress moves
 * the bar, success puts the file in its final place and opens it, and an error is shown as text.
 * An update address that is not a package is opened in the browser instead.
 */
#include "SceneLogin/LayerLoginUpdateProgram.h"

#include <cstdio>
#include <new>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/HttpHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "SceneLogin/UpdateProgress.h"
#include "Sdk/SdkSupport.h"
#include "app/Application.h"
#include "app/Director.h"
#include "files/FileUtils.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "layout/LayoutReader.h"
#include "net/Downloader.h"
#include "ui/LoadingBar.h"

using namespace engine;

namespace {
constexpr int kZOrderUpdateProgram = 801;
constexpr int kChannelUpdateUrl = 2;  // channel.csv `update_url`
const char kPackageTask[] = "newapk";
const char kPackageFile[] = "Corvelline_update.apk";

}  // namespace

LayerLoginUpdateProgram* LayerLoginUpdateProgram::create() { return CreateAutoreleased<LayerLoginUpdateProgram>(); }

LayerLoginUpdateProgram::~LayerLoginUpdateProgram() = default;

// Looks for the text anywhere and minds the case: "game.apk?v=2" counts as a package, "game.APK"
// does not.
bool LayerLoginUpdateProgram::isNeedDownURL(const std::string& url) { return url.find(".apk") != std::string::npos; }

// The download and its success callback both take the path from here, so they agree on where the
// package ends up.
std::string LayerLoginUpdateProgram::getPackagePath() {
    return FileUtils::getInstance()->getWritablePath() + kPackageFile;
}

std::string LayerLoginUpdateProgram::getUpdateUrl() {
    const std::string strChannel = SdkSupport::getInstance()->getChannel();
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // A channel without a row gives an empty address, which isNeedDownURL() does not take for a
    // package.
    if (!pTables->IsExistSingle(CONST_TABLE_TYPE_channel, strChannel)) return std::string();
    return pTables->GetStrSingle(CONST_TABLE_TYPE_channel, strChannel, kChannelUpdateUrl);
}

bool LayerLoginUpdateProgram::init() {
    CHECKF(Layer::init());
    setName("LayerLoginUpdateProgram");
    setCascadeOpacityEnabled(true);
    // Tested before anything is built: without a row for the channel there is no update address to
    // offer.
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_channel,
                                                       SdkSupport::getInstance()->getChannel()));

    m_pCsbWidget = CSLoader::createNode("LayerLoginUpdateProgram.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    initTouchPriority("LayerLoginUpdateProgram", this);
    // Touches outside the panel are taken and do nothing: the dialog does not close.
    EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
    pListener->setSwallowTouches(true);
    // Touches inside the panel are declined, so its buttons can take them.
    pListener->onTouchBegan = [this](Touch* pTouch, Event*) { return !isInTouchRect(pTouch->getLocation()); };
    setTouchListener(pListener);

    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutMust", "ImageViewOK", [this](Ref* sender) { clickOK(sender); }, false,
        PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutMust", "ImageViewCancel", [this](Ref* sender) { clickExit(sender); }, false,
        PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutUpdate", "ImageViewExit", [this](Ref* sender) { clickExit(sender); }, false,
        PRESS_EFFECT_SHRINK);

    UIHelper::setVisable(m_pCsbWidget, "LayoutMust", true);
    UIHelper::setVisable(m_pCsbWidget, "LayoutUpdate", true);
    UIHelper::setStringText(m_pCsbWidget, "LayoutUpdate", "TextError", "");
    UIHelper::setVisable(m_pCsbWidget, "LayoutUpdate", "ImageViewExit", false);
    UpdateProgress::show(m_pCsbWidget, 0, 100);

    // The size is asked of the whole address, scheme included: an https package stays https.
    // The answer comes later on the main thread; until then the size shows nothing.
    UIHelper::setVisable(m_pCsbWidget, "LayoutMust", "TextUpdateSizeData", false);
    const std::string strUrl = getUpdateUrl();
    if (isNeedDownURL(strUrl)) {
        // The answer may arrive after the dialog is gone, and the bare this in the callback would
        // then dangle. The weak pointer detects that without keeping anything alive. As the answer
        // runs on the main thread, the layer cannot be destroyed there between the test and the
        // call.
        std::weak_ptr<bool> pAlive = m_pAlive;
        HttpHelper::queryHttpFileLength(strUrl, [this, pAlive](int64_t i64Size) {
            if (!pAlive.expired()) showPackageSize(i64Size);
        });
    }

    // With nothrow, a failed allocation gives null, which the next line turns into a failed init()
    // instead of an exception.
    m_pDownload.reset(new (std::nothrow) Downloader());
    CHECKF(m_pDownload);
    // The callbacks are bound before any task exists, so no report of a download is missed.
    UpdateProgress::bindDownloader(*m_pDownload, this);

    setPopLayoutMode(TOUCH_LAYER_POP_MODE_LEFT);
    AddBlurScreen(this, true);
    setLocalZOrder(kZOrderUpdateProgram);
    return true;
}

void LayerLoginUpdateProgram::showPackageSize(int64_t i64Size) {
    char szSize[64];
    // Dividing twice by 1024 turns bytes into units of 1048576: 157286400 shows as "150.00Mb".
    snprintf(szSize, sizeof(szSize), "%.2fMb", static_cast<float>(i64Size) / 1024 / 1024);
    UIHelper::setStringText(m_pCsbWidget, "LayoutMust", "TextUpdateSizeData", szSize);
    UIHelper::setVisable(m_pCsbWidget, "LayoutMust", "TextUpdateSizeData", true);
}

void LayerLoginUpdateProgram::clickOK(Ref*) {
    // Hiding the panel first takes the OK button away, so a second press cannot start another
    // download to the same file.
    UIHelper::setVisable(m_pCsbWidget, "LayoutMust", false);
    const std::string strUrl = getUpdateUrl();
    if (!isNeedDownURL(strUrl)) {
        // Not a package: the channel's page, in the system's browser.
        Application::openURL(strUrl);
        return;
    }
    CHECK(m_pDownload);
    // Into a file of its own beside the package, renamed over it once whole.
    m_pDownload->createDownloadFileTask(strUrl, getPackagePath() + ".download", kPackageTask);
}

// Cancel and exit both end the program; neither returns to the login screen behind the dialog.
void LayerLoginUpdateProgram::clickExit(Ref*) { Director::getInstance()->end(); }

void LayerLoginUpdateProgram::onTaskProgress(const DownloadTask&, int64_t, int64_t totalBytesReceived,
                                             int64_t totalBytesExpected) {
    // The running total is used, not the bytes of the latest step, so a report that is skipped
    // does not leave the bar behind.
    UpdateProgress::show(m_pCsbWidget, static_cast<double>(totalBytesReceived),
                         static_cast<double>(totalBytesExpected));
}

void LayerLoginUpdateProgram::onFileTaskSuccess(const DownloadTask& task, uint64_t u64Bytes) {
    // Sets the bar full whatever the last progress report said.
    UpdateProgress::show(m_pCsbWidget, 100, 100);
    UIHelper::setStringText(m_pCsbWidget, "LayoutUpdate", "TextUpdatePercent", "100%");
    // The empty file must go before CHECK leaves the method, or it would stay on the disk. A
    // package already at the final path is not touched in this case.
    if (u64Bytes == 0) std::remove(task.storagePath.c_str());
    CHECK(u64Bytes > 0);
    // The package stays in the game's own folder, written whole under a temporary name and
    // renamed, until the host's installer opens it.
    const std::string strPath = getPackagePath();
    // The installer is reached only after the move succeeds, so it is not given a path that still
    // holds an older package or nothing.
    if (!FileUtils::getInstance()->moveFileOver(task.storagePath, strPath)) {
        LOG_MSG("copy file %s failed.", strPath.c_str());
        return;
    }
    LOG_MSG("copy file %s success!", strPath.c_str());
    SdkSupport::getInstance()->openFile(strPath);
}

void LayerLoginUpdateProgram::onDownloadError(const DownloadTask&, int errorCode, int errorCodeInternal,
                                              const std::string& errorStr) {
    // Nothing is moved or opened after an error, and no new attempt starts from here.
    UpdateProgress::showError(m_pCsbWidget, errorCode, errorCodeInternal, errorStr);
}
