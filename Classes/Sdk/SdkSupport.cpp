/*
 * Links the game to the platform SDK, the host activity and the login and pay addresses. SDK
 * answers arrive through three global callback objects, which hand their work to the main thread;
 * a successful SDK login continues there as an HTTP check and, if confirmed, as the login scene's
 * start. The channel code from the host selects a row of the channel table, which decides login
 * options, account prefixes and purchasable items. The role record stored by the analytics call is
 * read again when a payment starts. Callbacks are registered by init, so it has to run before
 * login, payment or exit is requested.
 */
#include "Sdk/SdkSupport.h"

#include <cJSON.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "Common/AddHint.h"
#include "Common/LayerExit.h"
#include "Common/LayerWaitting.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/HttpHelper.h"
#include "Global/TextHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Root.h"
#include "SceneLogin/SceneLogin.h"
#include "app/Director.h"
#include "app/Scheduler.h"
#include "base/Clock.h"
#include "config/DeploySettings.h"
#include "net/HttpClient.h"
#include "scene/Scene.h"
#include "sdk/HostActivity.h"
#include "sdk/SFGameNativeInterface.h"

using namespace engine;

namespace {
// Built by the first getInstance and deleted by destroyInstance. A getInstance after that builds a
// new object, whose SDK callbacks and channel handler are set again only by init.
SdkSupport* g_pSdkSupport = nullptr;

// A login check that did not come back: logged, the busy indicator gone, "Failed" shown.
bool failedLoginCheck(HttpResponse* response) {
    // True means the reply has been dealt with, so both receivers return at once without reading
    // the body.
    if (response->isSucceed()) return false;
    HttpHelper::logFailedResponse(response);
    LayerWaitting::clearWaitting(nullptr);
    AddHint("Failed", nullptr, false);
    return true;
}

// The product's folder on the resource and notice hosts.
const char kProductPath[] = "/mossgrange/";
// The paths start with a slash and the folder paths also end with one, so a configured host is
// joined without its own trailing slash and a script name is appended directly.
const char kBindPath[] = "/mqbind/";
const char kCheckLoginPath[] = "/f/checklogin.php";
const char kPayCallbackPath[] = "/f/paycallback.php";
const char kTagCheckLogin[] = "SFLOGIN";
const char kTagLoginVs[] = "reqLoginVs";

// Columns of the channel table.
enum {
    kChannelMinSvn = 3,
    kChannelQQInfo = 4,
    kChannelWeixin = 5,
    kChannelTel = 6,
    kChannelWeb = 7,
    kChannelMask = 8,
    kChannelLoginShowCps = 9,
    kChannelLoginShowSdk = 10,
    kChannelLoginShowVisitor = 11,
    kChannelLoginTextSdk = 12,
    kChannelHeadCps = 13,
    kChannelHeadSdk = 14,
    kChannelHeadVisitor = 15,
    kChannelPayNameBefore = 16,  // + pay item 1..8: pay_id1_name .. pay_id8_name
};
// Columns of the pay table and the server list.
enum { kPayName = 1, kPayRmb = 2, kPayVas = 3 };
enum { kServerShortName = 1 };

// Ids of the config values and texts read here.
enum {
    kConfigMonthCard = 23,
    kTextPartyName = 36,
    kTextFailed = 79,
    kTextLoginFailed = 502,
    kTextPayDone = 510,
    kTextPayFailed = 513,
    kTextPayClose = 515,
};

// Logic data and text slots read here.
enum { kLogicServerGroup = 5, kLogicUserId = 101, kLogicAccountId = 102 };
enum { kLogicUserCode = 3 };

// The attribute makes the compiler check the arguments against the format text. It stands on a
// separate declaration because GCC does not accept it in this position on a definition.
std::string formatText(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
std::string formatText(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    // The text is formatted twice, first to measure and then to write. A vsnprintf call uses up
    // its argument list, so the measuring pass gets a copy and the original stays fresh for the
    // second.
    va_copy(copy, args);
    const int nSize = vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    std::string strOut;
    if (nSize > 0) {
        // One extra byte holds the terminator that vsnprintf writes. For "%d" with 15 the size is
        // 2, the buffer has 3 bytes and 2 are copied out. A size of 0 or a negative error result
        // skips this and gives an empty string.
        std::vector<char> vecBuf(static_cast<size_t>(nSize) + 1);
        vsnprintf(vecBuf.data(), vecBuf.size(), pszFormat, args);
        strOut.assign(vecBuf.data(), static_cast<size_t>(nSize));
    }
    va_end(args);
    return strOut;
}

// Constructing a std::string from a null pointer is undefined, so a missing SDK field becomes
// empty text here.
std::string text(const char* psz) { return psz ? std::string(psz) : std::string(); }

// The SDK calls these on a thread of its own: each copies what it needs and hands one task to
// the main thread, where the work is done on the next frame.
void runOnMain(std::function<void()> task) {
    Director::getInstance()->getScheduler()->runOnMainThread(std::move(task));
}


class SFNativeOnlineLoginCallbackImpl : public SFNativeOnlineLoginCallback {
public:
    void onLogout(const char*) override {
        runOnMain([] { Root::getInstance()->callbackLogout(); });
    }
    // The four fields are copied into strings before the task is queued, because the task runs
    // after this call has returned and must not depend on the SDK's user object. Only the app and
    // sdk ids go through getRightCode; the user id and session are passed on unchanged.
    void onLoginSuccess(SFNativeOnlineUser* user, const char*) override {
        CHECK(user);
        const std::string strApp = SdkSupport::getRightCode(text(user->appId));
        const std::string strSdk = SdkSupport::getRightCode(text(user->sdkId));
        const std::string strUin = text(user->uin);
        const std::string strSess = text(user->sess);
        runOnMain([strApp, strSdk, strUin, strSess] {
            SdkSupport::getInstance()->reqCheckLogin(strApp, strSdk, strUin, strSess);
        });
    }
    void onLoginFailed(const char*, const char*) override {
        runOnMain([] { AddConfigTextHint(kTextLoginFailed); });
    }
};

class SFNativeOnlinePayResultCallbackImpl : public SFNativeOnlinePayResultCallback {
public:
    void onFailed(const char*) override {
        runOnMain([] { AddConfigTextHint(kTextPayFailed); });
    }
    // Success only produces a hint here; nothing is credited to the player from this callback.
    void onSuccess(const char*) override {
        runOnMain([] { AddConfigTextHint(kTextPayDone); });
    }
    // The goods arrive through the game server's messages.
    void onOderNo(const char*) override {}
};

// The two possible answers to SdkSupport::exitGame. Either the SDK has no exit dialog and the game
// shows its own, or the SDK has asked the player itself and reports the decision.
class SFNativeOnlineExitCallbackImpl : public SFNativeOnlineExitCallback {
public:
    void onNoExiterProvide() override {
        runOnMain([] {
            Scene* pScene = Director::getInstance()->getRunningScene();
            CHECK(pScene);
            // A second answer before the player decided opens no second dialog.
            if (pScene->getChildByName("LayerExit")) return;
            LayerExit* pLayerExit = LayerExit::create();
            CHECK(pLayerExit);
            pScene->addChild(pLayerExit);
        });
    }
    void onSDKExit(bool bQuit) override {
        // False leaves the game running with nothing to undo, since exitGame has changed no state
        // of its own.
        if (!bQuit) return;
        runOnMain([] { SdkSupport::getInstance()->endGame(); });
    }
};

// Stateless and alive for the whole process, as the SDK expects of its callback objects.
SFNativeOnlineLoginCallbackImpl g_loginCallback;
SFNativeOnlinePayResultCallbackImpl g_payCallback;
SFNativeOnlineExitCallbackImpl g_exitCallback;

// Runs directly on whichever thread the host calls from, without runOnMain; the channel text is
// therefore exchanged under a mutex.
void onHostChannel(const std::string& strCode) { SdkSupport::getInstance()->callbackChannel(strCode); }

std::string bindingBase() {
    const std::string& strHost = DeploySettings::getInstance()->getBindingHost();
    // An empty host stays empty instead of becoming a bare path, so that reqLoginVs can recognise
    // a missing setting by testing for empty.
    return strHost.empty() ? std::string() : strHost + kBindPath;
}

std::string checkLoginHost() { return DeploySettings::getInstance()->getCheckLoginHost(); }

// The body of a finished reply as text.
}  // namespace

SdkSupport* SdkSupport::getInstance() {
    if (!g_pSdkSupport) g_pSdkSupport = new SdkSupport();
    return g_pSdkSupport;
}

void SdkSupport::destroyInstance() {
    if (!g_pSdkSupport) return;
    // The host's entry reaches the instance; it must not find a deleted one.
    HostActivity::setChannelHandler(nullptr);
    delete g_pSdkSupport;
    g_pSdkSupport = nullptr;
}

// Registers the callbacks and forgets the previous SDK user and role. The channel is left alone,
// because the host may already have delivered it. The registered objects are globals, so the
// pointers stay valid after the instance is deleted.
bool SdkSupport::init() {
    SFGameNativeInterface::setLoginCallback(&g_loginCallback);
    SFGameNativeInterface::setExitCallback(&g_exitCallback);
    SFGameNativeInterface::setPayResultCallback(&g_payCallback);
    HostActivity::setChannelHandler(onHostChannel);
    m_strSdkUserId.clear();
    m_stLastRole = ST_USER_LEVEL{};
    return true;
}

void SdkSupport::relase() {}

// --- host -------------------------------------------------------------------------------------

void SdkSupport::callbackChannel(const std::string& strCode) {
    // Braces and hyphens are dropped, so "{AB-12}" is stored as "AB12". The filtering works on a
    // local string, and the lock is held just for the assignment.
    std::string strClean;
    strClean.reserve(strCode.size());
    for (char c : strCode)
        if (c != '{' && c != '}' && c != '-') strClean += c;
    {
        std::lock_guard<std::mutex> lock(m_mutexChannel);
        m_strChannel = strClean;
    }
    LOG_MSG("recv channel [%s]", strClean.c_str());
}

bool SdkSupport::getDeviceCode(std::string& out) {
    HostActivity::getDeviceCode(out);
    // The result is true whatever the host filled in, so a caller that needs a code must test the
    // string, as reqLoginVs does.
    return true;
}

void SdkSupport::openFile(const std::string& strPath) { HostActivity::openFile(strPath); }

void SdkSupport::cpyRedPackage(const std::string& text) { HostActivity::cpyRedPackage(text); }

void SdkSupport::printDebugInfo() {
    std::string strDeviceCode;
    getDeviceCode(strDeviceCode);
}

// --- channel values ---------------------------------------------------------------------------

std::string SdkSupport::getRealChannel() const {
    // Returns a copy made under the lock; a reference could be changed by the host's thread while
    // the caller reads it.
    std::lock_guard<std::mutex> lock(m_mutexChannel);
    return m_strChannel;
}

std::string SdkSupport::getChannel() const {
    const std::string strChannel = getRealChannel();
    // A channel counts only if the table has a row for it. An empty or unknown code falls back to
    // the default, so requests carry a usable name even before the host has reported.
    if (!strChannel.empty() && ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_channel, strChannel))
        return strChannel;
    return kDefaultChannel;
}

std::string SdkSupport::channelText(int nColumn) const {
    const std::string strChannel = getChannel();
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // Tested again after getChannel because the default it falls back to is not looked up there.
    // Without a row the text is empty, and the getters below then use their own fallbacks.
    if (!pTables->IsExistSingle(CONST_TABLE_TYPE_channel, strChannel)) return std::string();
    return pTables->GetStrSingle(CONST_TABLE_TYPE_channel, strChannel, nColumn);
}

int64_t SdkSupport::channelValue(int nColumn) const {
    const std::string strChannel = getChannel();
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // A missing row reads as 0, which turns the channel's switches off and leaves isCanLoginServer
    // with no matching bit.
    if (!pTables->IsExistSingle(CONST_TABLE_TYPE_channel, strChannel)) return 0;
    return pTables->GetDataSingle(CONST_TABLE_TYPE_channel, strChannel, nColumn);
}

int SdkSupport::getMinSvn() const { return static_cast<int>(channelValue(kChannelMinSvn)); }
std::string SdkSupport::getQQInfo() const { return channelText(kChannelQQInfo); }
bool SdkSupport::isShowWeixin() const { return channelValue(kChannelWeixin) > 0; }
bool SdkSupport::isShowWeb() const { return channelValue(kChannelWeb) > 0; }

std::string SdkSupport::getKefuTel() const {
    std::string strTel = channelText(kChannelTel);
    if (!strTel.empty()) return strTel;
    const LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    // Without a phone number in the table the player's own identification is returned: the name
    // "Hero" and the code "A17" give "Hero(A17)".
    return pLogic->GetMemoryStringAttr(LOGIC_STRING_UserName) + "(" + pLogic->GetMemoryStringAttr(kLogicUserCode) +
           ")";
}

bool SdkSupport::isCanLoginServer(int64_t i64ServerMask) const {
    // One shared bit is enough. A server mask of 6 against a channel mask of 4 gives 4 and is
    // allowed; 6 against 1 gives 0 and is not.
    return (i64ServerMask & channelValue(kChannelMask)) > 0;
}

// Any value other than 0 turns these three login switches on, even a negative one, whereas
// isShowWeixin and isShowWeb need a value above 0.
bool SdkSupport::isHaveLoginCps() const { return channelValue(kChannelLoginShowCps) != 0; }
bool SdkSupport::isShowLoginSDK() const { return channelValue(kChannelLoginShowSdk) != 0; }
bool SdkSupport::isShowLoginVisitor() const { return channelValue(kChannelLoginShowVisitor) != 0; }

std::string SdkSupport::getLoginTextSdk() const {
    std::string strText = channelText(kChannelLoginTextSdk);
    return strText.empty() ? std::string("Login") : strText;
}

std::string SdkSupport::getHeadCps() const {
    std::string strHead = channelText(kChannelHeadCps);
    // The underscore is added to table text only, as the built-in default already ends with one.
    // The prefix goes in front of the account id, so equal ids from different login kinds stay
    // distinct: with "ab" in the SDK column, user 77 logs in as "ab_77".
    return strHead.empty() ? std::string("cps_") : strHead + "_";
}

std::string SdkSupport::getHeadSdk() const {
    std::string strHead = channelText(kChannelHeadSdk);
    return strHead.empty() ? std::string("sdk_") : strHead + "_";
}

std::string SdkSupport::getHeadVisitor() const {
    std::string strHead = channelText(kChannelHeadVisitor);
    return strHead.empty() ? std::string("vs_") : strHead + "_";
}

bool SdkSupport::isOpenMonthcard() const {
    // Both conditions are needed: the config value must be other than 0 and the network config
    // must not have its verify flag set.
    return ConstTableMgr::getInstance()->GetConfigData(kConfigMonthCard, 0) != 0 &&
           !ConfigNetworkMgr::getInstance()->verify;
}

std::string SdkSupport::GetUrl(int eUrlType) const {
    DeploySettings* pSettings = DeploySettings::getInstance();
    // The last branch makes the whole expression a temporary string, whose life the reference
    // extends to the end of the function. A type other than the two known ones therefore takes the
    // same empty return as an unset host.
    const std::string& strHost = eUrlType == URL_TYPE_RES      ? pSettings->getResourceHost()
                                 : eUrlType == URL_TYPE_NOTICE ? pSettings->getNoticeHost()
                                                               : std::string();
    if (strHost.empty()) return std::string();
    return strHost + kProductPath + (eUrlType == URL_TYPE_RES ? "res/" : "notify/");
}

// --- actions ----------------------------------------------------------------------------------

bool SdkSupport::reqLogin() {
    LOG_MSG("Login Channel[%s]", getChannel().c_str());
    // Only starts the SDK's login. True says that it was asked; the outcome comes later through
    // onLoginSuccess or onLoginFailed.
    SFGameNativeInterface::login("login");
    return true;
}

bool SdkSupport::reqLoginVs() {
    std::string strDeviceCode;
    getDeviceCode(strDeviceCode);
    // Without a device code every guest would share one account.
    CHECKF(!strDeviceCode.empty());
    // Guest login: the device code itself is the account id. It is sent to the binding host, and
    // recvHttpLoginVs starts the game login once the host answers "success".
    const std::string strBase = bindingBase();
    CHECKF(!strBase.empty());

    HttpRequest request;
    request.setRequestType(HttpRequest::Type::GET);
    request.setUrl(strBase + "login_vs.php?dev=" + urlencode(strDeviceCode) + "&channel=" + urlencode(getChannel()) +
                   "&os=" + urlencode(getOs()));
    request.setTag(kTagLoginVs);
    // The device code is captured by value because the reply comes after this function has ended.
    // The instance is fetched again at that time instead of capturing this, which could have been
    // deleted meanwhile.
    request.setResponseCallback([strDeviceCode](HttpClient* client, HttpResponse* response) {
        SdkSupport::getInstance()->recvHttpLoginVs(client, response, strDeviceCode);
    });
    HttpClient::getInstance()->send(request);
    // The indicator stays up until the receiver clears it on failure or hands over to the login
    // scene.
    LayerWaitting::startWaitting(nullptr, true);
    return true;
}

bool SdkSupport::reqCheckLogin(const std::string& strApp, const std::string& strSdk, const std::string& strUin,
                               const std::string& strSess) {
    // Second step of an SDK login, reached from onLoginSuccess on the main thread. The server is
    // asked about the session, and the game login waits for its answer.
    const std::string strHost = checkLoginHost();
    CHECKF(!strHost.empty());
    // Stored when the check is sent, not when it is confirmed, so a value here does not prove a
    // successful login.
    m_strSdkUserId = strUin;

    HttpRequest request;
    request.setRequestType(HttpRequest::Type::GET);
    // The address carries the login token: it is never logged.
    request.setUrl(strHost + kCheckLoginPath + "?app=" + urlencode(strApp) + "&sdk=" + urlencode(strSdk) +
                   "&uin=" + urlencode(strUin) + "&sess=" + urlencode(strSess) + "&channel=" + urlencode(getChannel()));
    request.setTag(kTagCheckLogin);
    request.setResponseCallback([strUin](HttpClient* client, HttpResponse* response) {
        SdkSupport::getInstance()->recvHttpSdkCheckLogin(client, response, strUin);
    });
    HttpClient::getInstance()->send(request);
    LayerWaitting::startWaitting(nullptr, true);
    return true;
}

void SdkSupport::recvHttpSdkCheckLogin(HttpClient*, HttpResponse* response, const std::string& strUin) {
    CHECK(response);
    if (failedLoginCheck(response)) return;
    LOG_MSG("SdkSupport::recvHttpSdkCheckLogin [%s] completed", response->getHttpRequest()->getTag().c_str());
    const std::string strBody = HttpHelper::responseText(response);
    // The whole body has to equal "success"; any other text counts as a refusal.
    if (strBody == "success") {
        SceneLogin* pSceneLogin = Root::getInstance()->getSceneLogin();
        CHECK(pSceneLogin);
        // The scene gets both the raw SDK user id and the prefixed account name.
        pSceneLogin->callbackStartLogin(strUin, getHeadSdk() + strUin);
        // The indicator is started again, not cleared, because the game login that has just begun
        // is still to be waited for.
        LayerWaitting::startWaitting(nullptr, true);
        return;
    }
    AddConfigTextHint(kTextFailed);
    // On refusal the server's own text is shown as a second hint after the general one; an empty
    // body adds nothing.
    if (!strBody.empty()) AddHint(strBody, nullptr, false);
    LayerWaitting::clearWaitting(nullptr);
}

// Follows the same path as recvHttpSdkCheckLogin, with the device code as id and the visitor
// prefix. A refusal shows the general text only, not the body.
void SdkSupport::recvHttpLoginVs(HttpClient*, HttpResponse* response, const std::string& strDeviceCode) {
    CHECK(response);
    if (failedLoginCheck(response)) return;
    LOG_MSG("SdkSupport::recvHttpLoginVs [%s] completed", response->getHttpRequest()->getTag().c_str());
    if (HttpHelper::responseText(response) == "success") {
        SceneLogin* pSceneLogin = Root::getInstance()->getSceneLogin();
        CHECK(pSceneLogin);
        pSceneLogin->callbackStartLogin(strDeviceCode, getHeadVisitor() + strDeviceCode);
        LayerWaitting::startWaitting(nullptr, true);
        return;
    }
    LayerWaitting::clearWaitting(nullptr);
    AddConfigTextHint(kTextFailed);
}

bool SdkSupport::reqRegeditCpsAccount(const std::string& rAccountName, const std::string& rAccountPwd,
                                      const HttpCallback& onReply, const char* pszHttpTag) {
    // Name, password and tag must all be present before anything is sent. The reply goes straight
    // to the caller's callback, so the caller handles errors and any waiting indicator itself.
    CHECKF(rAccountName.size() > 0 && rAccountPwd.size() > 0 && pszHttpTag);
    const std::string& strAddress = DeploySettings::getInstance()->getRegistrationUrl();
    CHECKF(!strAddress.empty());
    // Both digests are calculated from the password as typed, not one from the other. If either
    // comes back empty, no request may go out.
    const std::string strMid = calcPasswordRound2(rAccountPwd);
    const std::string strFinal = calcPasswordRoundFinal(rAccountPwd);
    CHECKF(!strMid.empty() && !strFinal.empty());

    HttpRequest request;
    request.setRequestType(HttpRequest::Type::GET);
    // The address carries the password digests: it is never logged.
    request.setUrl(strAddress + "?accountName=" + urlencode(rAccountName) + "&accountPwdMid=" + urlencode(strMid) +
                   "&accountPwd=" + urlencode(strFinal) + "&accountPlatform=" + urlencode(getPlatform()) +
                   "&accountChannel=" + urlencode(getChannel()) + "&accountOs=" + urlencode(getOs()));
    request.setTag(pszHttpTag);
    request.setResponseCallback(onReply);
    HttpClient::getInstance()->send(request);
    return true;
}

std::string SdkSupport::zoneName(int idZone) {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // An unknown zone gives an empty name, which the role data and analytics then carry as it is.
    if (!pTables->IsExistSingle(CONST_TABLE_TYPE_server_list, idZone)) return std::string();
    return pTables->GetStrSingle(CONST_TABLE_TYPE_server_list, idZone, kServerShortName);
}

void SdkSupport::reqPay(int nPayConfigID) {
    // The range matters beyond the pay table: the id is also an offset into the channel table,
    // where only columns 17 to 24 belong to the eight items.
    CHECK(nPayConfigID >= 1 && nPayConfigID <= 8);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    CHECK(pTables->IsExistSingle(CONST_TABLE_TYPE_pay_config, nPayConfigID));
    const std::string strChannel = getChannel();
    CHECK(pTables->IsExistSingle(CONST_TABLE_TYPE_channel, strChannel));
    // Item 3 reads column 16 + 3 = 19. An empty name there means that this channel does not sell
    // the item, and the player is told so before any order is built.
    if (pTables->GetStrSingle(CONST_TABLE_TYPE_channel, strChannel, kChannelPayNameBefore + nPayConfigID).empty()) {
        AddConfigTextHint(kTextPayClose);
        return;
    }
    const int64_t i64Rmb = pTables->GetDataSingle(CONST_TABLE_TYPE_pay_config, nPayConfigID, kPayRmb);
    // Keeps the multiplication by 100 below within an int: the largest accepted amount, 21474836,
    // becomes 2147483600, just under INT_MAX.
    CHECK(i64Rmb >= 0 && i64Rmb <= INT_MAX / 100);
    const std::string& strKey = DeploySettings::getInstance()->getDigestSalts()[2];
    CHECK(!strKey.empty());
    const std::string strHost = checkLoginHost();
    CHECK(!strHost.empty());

    const LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    const ST_USER_LEVEL& st = m_stLastRole;
    // The role is reported to the SDK before pay is called. Id, level and zone come from the last
    // analyticsLevelUpdate, so that must have run for the current role; until then they are the
    // initial values set by init.
    SFGameNativeInterface::setRoleData(formatText("%u", st.idUser).c_str(),
                                       pLogic->GetMemoryStringAttr(LOGIC_STRING_UserName).c_str(),
                                       formatText("%d", st.nLevel).c_str(), formatText("%d", st.idZone).c_str(),
                                       zoneName(st.idZone).c_str());

    const long long llUserId = pLogic->GetMemoryDataAttr(kLogicUserId);
    // User id and clock in milliseconds make the order text, so two orders of one user differ
    // unless they fall in the same millisecond. User 12 at 5000 ms gives "vemk125000".
    const std::string strOrder =
        formatText("vemk%lld%lld", llUserId, static_cast<long long>(Clock::get()->utcMs()));
    // The key is joined to the order for the digest only; the parameter text below carries the
    // order and the digest, not the key.
    const std::string strSign = calcMD5(strOrder + strKey);
    const std::string strName = pTables->GetStrSingle(CONST_TABLE_TYPE_pay_config, nPayConfigID, kPayName);
    // Fields are separated by hyphens, and an underscore parts each name from its value.
    // callbackChannel has already removed hyphens from the host's channel code, so that code
    // cannot split a field.
    const std::string strParam = formatText(
        "idAccount_%lld-idUser_%lld-PayConfigID_%d-RmbAmount_%lld-VasAmount_%lld-ServerGroup_%lld-Channel_%s-"
        "MyOrder_%s-Sign_%s",
        static_cast<long long>(pLogic->GetMemoryDataAttr(kLogicAccountId)), llUserId, nPayConfigID,
        static_cast<long long>(i64Rmb),
        static_cast<long long>(pTables->GetDataSingle(CONST_TABLE_TYPE_pay_config, nPayConfigID, kPayVas)),
        static_cast<long long>(pLogic->GetMemoryDataAttr(kLogicServerGroup)), strChannel.c_str(), strOrder.c_str(),
        strSign.c_str());
    // The SDK is given the price in hundredths: a table amount of 6 is passed as 600.
    const int nFen = static_cast<int>(i64Rmb * 100);
    SFGameNativeInterface::pay(nFen, strName.c_str(), 1, strParam.c_str(), (strHost + kPayCallbackPath).c_str());
    // The signed order text stays out of the log.
    LOG_MSG("rmb fen[%d] PayName[%s]", nFen, strName.c_str());
}

void SdkSupport::analyticsLevelUpdate(const ST_USER_LEVEL& stRecord) {
    // Stored before anything else and for every event, including those that send nothing, because
    // reqPay takes its role data from here.
    m_stLastRole = stRecord;
    const std::string strRoleName = LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName);
    const std::string strLevel = formatText("%d", stRecord.nLevel);
    const std::string strZoneId = formatText("%d", stRecord.idZone);
    const std::string strZoneName = zoneName(stRecord.idZone);

    // The smart pointers free the JSON tree and, further down, the printed text on every way out.
    // They need different deleters: the tree goes to cJSON_Delete, the text buffer to cJSON_free.
    std::unique_ptr<cJSON, void (*)(cJSON*)> pJson(cJSON_CreateObject(), cJSON_Delete);
    CHECK(pJson);
    // The id is the only field written as a number; cJSON keeps numbers as doubles, which hold a
    // 32-bit id exactly. The other values are sent as text.
    cJSON_AddNumberToObject(pJson.get(), "roleId", stRecord.idUser);
    cJSON_AddStringToObject(pJson.get(), "roleName", strRoleName.c_str());
    cJSON_AddStringToObject(pJson.get(), "roleLevel", strLevel.c_str());
    cJSON_AddStringToObject(pJson.get(), "zoneId", strZoneId.c_str());
    cJSON_AddStringToObject(pJson.get(), "zoneName", strZoneName.c_str());
    cJSON_AddStringToObject(
        pJson.get(), "balance",
        formatText("%lld", static_cast<long long>(MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_VAS))).c_str());
    cJSON_AddStringToObject(pJson.get(), "vip", formatText("%d", stRecord.nVipLevel).c_str());
    cJSON_AddStringToObject(pJson.get(), "partyName",
                            ConstTableMgr::getInstance()->GetConfigText(kTextPartyName).c_str());
    cJSON_AddStringToObject(pJson.get(), "roleCTime", formatText("%d", stRecord.nCreateTime).c_str());
    cJSON_AddStringToObject(pJson.get(), "roleLevelMTime", formatText("%d", stRecord.nLevelTime).c_str());
    std::unique_ptr<char, void (*)(void*)> pJsonString(cJSON_Print(pJson.get()), cJSON_free);
    CHECK(pJsonString);

    // The event selects the name under which the same JSON is sent. Values other than 1, 2 and 3
    // only update the stored role.
    switch (stRecord.nEvent) {
        case 2:
            SFGameNativeInterface::setData("createrole", pJsonString.get());
            break;
        case 3:
            SFGameNativeInterface::setData("levelup", pJsonString.get());
            break;
        // Entering a server reports the JSON under two names and also sets the plain role data, as
        // reqPay does again before a payment.
        case 1:
            SFGameNativeInterface::setData("enterServer", pJsonString.get());
            SFGameNativeInterface::setData("loginGameRole", pJsonString.get());
            SFGameNativeInterface::setRoleData(formatText("%u", stRecord.idUser).c_str(), strRoleName.c_str(),
                                               strLevel.c_str(), strZoneId.c_str(), strZoneName.c_str());
            break;
        default:
            break;
    }
}

void SdkSupport::regLogout() {
    // Asks the SDK to log out and hides the toolbar without waiting. The game's own logout follows
    // when the SDK answers through onLogout.
    SFGameNativeInterface::logout("logout");
    hideToolBar();
}

bool SdkSupport::exitGame() {
    // Does not end the game by itself. The SDK replies through the exit callback, which either
    // opens the game's dialog or calls endGame.
    SFGameNativeInterface::exit();
    return true;
}

void SdkSupport::endGame() {
    // The SDK is shut down before the director is told to end.
    SFGameNativeInterface::onDestroy();
    Director::getInstance()->end();
}

// --- text helpers -----------------------------------------------------------------------------

std::string SdkSupport::urlencode(const std::string& s) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string strOut;
    // Room for the worst case, in which each byte becomes three characters, so the string does not
    // grow inside the loop.
    strOut.reserve(s.size() * 3);
    for (char c : s) {
        // Where char is signed, bytes from 0x80 up would be negative, and the shift and table
        // index below would go wrong.
        const unsigned char b = static_cast<unsigned char>(c);
        const bool bKeep = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                           b == '.' || b == '_' || b == '~';
        if (bKeep) {
            strOut += c;
        } else {
            strOut += '%';
            // The high half of the byte comes first, then the low half: 0xE4 gives 14 and 4,
            // written "%E4", and a space becomes "%20". Text beyond ASCII is encoded byte by byte.
            strOut += kDigits[b >> 4];
            strOut += kDigits[b & 0x0F];
        }
    }
    return strOut;
}

std::string SdkSupport::getRightCode(std::string s) {
    // Removes the frame from codes of exactly this shape: "{12345678-ABCDEFGH}" has 19 characters
    // and becomes "12345678ABCDEFGH". Only the length and the three marks are tested, not the
    // characters between them; anything else is returned unchanged.
    if (s.size() == 19 && s[0] == '{' && s[9] == '-' && s[18] == '}') return s.substr(1, 8) + s.substr(10, 8);
    return s;
}
