/*
 * Takes the player from the role list to the main scene and keeps the server clock. Once a role is
 * chosen, the player record starts a chain of queries: a reply clears the managers that the next
 * query fills, raises the progress bar and sends that query, until the barrage reply ends in
 * loginFinish. A reconnect runs through the same chain, marked by a slot in LogicDataMgr that
 * changes some steps. Heartbeat answers store a pair of server and client seconds from which the
 * present server time is counted. Two HTTP callbacks serve the login screens with the short notice
 * and the result of a registration.
 */
#include "Mgr/LoginMgr.h"

#include <string>
#include <vector>

#include "Common/AddHint.h"
#include "Common/LayerWaitting.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/HttpHelper.h"
#include "Global/LayerTouchPriorityBase.h"
#include "Global/ConfigText.h"
#include "Global/TextHelper.h"
#include "Global/TimeHelper.h"
#include "Mgr/AchivementMgr.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/BlessMgr.h"
#include "Mgr/CommentMgr.h"
#include "Mgr/FriendMgr.h"
#include "Mgr/GiftMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MailMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerHeartMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/SignMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/LadderMgr.h"
#include "Mgr/SmeltMgr.h"
#include "Mgr/WorldBossMgr.h"
#include "Network/Login/MsgGameLoginQuery.h"
#include "Network/Login/MsgGameUserMac.h"
#include "Network/Login/MsgLoginAction.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneLogin/LayerLoginAccountRegeditCps.h"
#include "SceneLogin/LayerLoginCtrl.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/LayerLoginLoad.h"
#include "SceneLogin/SceneLogin.h"
#include "SceneMain/SceneMain.h"
#include "Sdk/SdkSupport.h"
#include "app/Director.h"
#include "files/FileUtils.h"
#include "net/HttpClient.h"
#include "scene/SpriteFrame.h"

using namespace engine;

namespace {
LoginMgr* g_pLoginMgr = nullptr;

constexpr LOGIN_MODE kLoginModeCps = 0;
constexpr LOGIN_MODE kLoginModeSdk = 1;
constexpr LOGIN_MODE kLoginModeVisitor = 2;

// The server's and the device's second at the last heartbeat answer. Together they are the base
// from which getHeartbeat counts.
constexpr LOGIC_DATA kLogicHeartbeatServer = 3;
constexpr LOGIC_DATA kLogicHeartbeatClient = 4;
constexpr LOGIC_DATA kLogicServerOpenTime = 7;
constexpr LOGIC_DATA kLogicServerZone = 8;
// Not 0 while a reconnect runs. The steps from the role list onward test it, and loginFinish sets
// it back to 0 at the end.
constexpr LOGIC_DATA kLogicReconnecting = 10;
constexpr LOGIC_DATA kLogicGmLevel = 103;
constexpr LOGIC_STRING kLogicAccountName = 0;
constexpr LOGIC_STRING kLogicAccountPassword = 1;

constexpr CONNECT_STATUS kStatusRoleList = 3;
constexpr CONNECT_STATUS kStatusUserInfo = 4;
constexpr CONNECT_STATUS kStatusLoggedIn = 5;

constexpr int64_t kHeartbeatSeconds = 60;
constexpr int64_t kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr TIME_TYPE kTimeStartOfDay = 10;

constexpr int kConfigRedPackageDelay = 106;
constexpr int kTextRedPackage = 542;
constexpr int kTextReconnected = 85;
constexpr int kTextRequestFailed = 79;
constexpr int kTextRegeditOk = 205;
constexpr const char* kTagRegeditCps = "MyCpsRegedit";

// A sprite sheet of the login, from the writable path (bWritable) or through the search path.
void loadSheet(const char* pszName, bool bWritable) {
    std::string strFile = std::string(pszName) + ".plist";
    if (bWritable) strFile = FileUtils::getInstance()->getWritablePath() + strFile;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(strFile);
}

void clearLoginWaitting() {
    SceneLogin* sceneLogin = Root::getInstance()->getSceneLogin();
    if (sceneLogin) LayerWaitting::clearWaitting(sceneLogin);
}
}  // namespace

LoginMgr* LoginMgr::getInstance() {
    if (!g_pLoginMgr) g_pLoginMgr = new LoginMgr();
    return g_pLoginMgr;
}

void LoginMgr::destroyInstance() {
    if (!g_pLoginMgr) return;
    // The global is emptied before the release, so code reached from the destructor cannot pick up
    // the dying object through getInstance.
    LoginMgr* p = g_pLoginMgr;
    g_pLoginMgr = nullptr;
    p->release();
}

LoginMgr::~LoginMgr() = default;
bool LoginMgr::getReConnect() const { return m_bReConnect; }
LOGIN_MODE LoginMgr::getLoginMode() const { return m_eLoginMode; }
void LoginMgr::setLoginMode(LOGIN_MODE eLoginMode) { m_eLoginMode = eLoginMode; }

// Puts the head for the current login mode before the stored account name. An unknown mode gives
// an empty text, not the bare name.
std::string LoginMgr::getAccountFinalName() const {
    SdkSupport* pSdk = SdkSupport::getInstance();
    std::string strHead;
    switch (m_eLoginMode) {
        case kLoginModeCps:
            strHead = pSdk->getHeadCps();
            break;
        case kLoginModeSdk:
            strHead = pSdk->getHeadSdk();
            break;
        case kLoginModeVisitor:
            strHead = pSdk->getHeadVisitor();
            break;
        default:
            return std::string();
    }
    return strHead + LogicDataMgr::getInstance()->GetMemoryStringAttr(kLogicAccountName);
}

// The login mode decides the form of the password, just as it decides the head of the name. Both
// must therefore be read under the same mode to belong together.
std::string LoginMgr::getAccountFinalPassword() const {
    const std::string strPassword = LogicDataMgr::getInstance()->GetMemoryStringAttr(kLogicAccountPassword);
    switch (m_eLoginMode) {
        case kLoginModeCps:
            return calcPasswordRoundFinal(strPassword);
        case kLoginModeSdk:
            return calcMD5(strPassword);
        case kLoginModeVisitor:
            return strPassword;
        default:
            return std::string();
    }
}

void LoginMgr::sendReq(int eAction, int eResult, int nParam1, int nParam2) {
    CMsgGameLoginQuery msg;
    // The queries of the load chain and the heartbeats go out through here; one that cannot be
    // built is not sent.
    CHECK(msg.CreateLoginQuery(eAction, eResult, nParam1, nParam2));
    NetworkServe::getInstance()->sendMsg(msg);
}

void LoginMgr::setLoginPercent(float fPercent) {
    if (fPercent < 0) fPercent = 0;
    if (fPercent > 100) fPercent = 100;
    SceneLogin* sceneLogin = Root::getInstance()->getSceneLogin();
    // Without a login scene or its loading layer nothing happens, so the chain can report progress
    // during a reconnect as well.
    if (!sceneLogin) return;
    LayerLoginLoad* layerLoad = dynamic_cast<LayerLoginLoad*>(sceneLogin->getChildByName("LayerLoginLoad"));
    if (layerLoad) layerLoad->setPercent(fPercent);
}

// Decides by the number of roles how the login goes on: none opens role creation, one is chosen
// without asking, and several lead to the choice screen or, on a reconnect, to the last role. The
// roles must already be in LogicDataMgr when this runs.
void LoginMgr::processUserSnap() {
    LOG_MSG("LoginMgr::processUserSnap");
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    pLogic->setConnectStatus(kStatusRoleList);
    loadSheet("lookface", true);

    const bool bReconnecting = pLogic->GetMemoryDataAttr(kLogicReconnecting) != 0;
    // On a reconnect the login scene's waiting layer is left alone; loginFinish clears the one on
    // the main scene when the chain is through.
    if (!bReconnecting) clearLoginWaitting();

    SceneLogin* sceneLogin = Root::getInstance()->getSceneLogin();
    const size_t nRoles = pLogic->getLoginSnapCount();
    // Tested before the reconnect flag, so a reconnect that finds no role also ends here, and it
    // needs a login scene to go on.
    if (nRoles == 0) {
        CHECK(sceneLogin);
        sceneLogin->popLayerCreateNew();
        return;
    }
    if (nRoles == 1) {
        // The scene may be absent here, since choosing the role needs no screen.
        if (sceneLogin) sceneLogin->popLayerLoad();
        USER_LOGIN_SNAP snap;
        CHECK(LogicDataMgr::getInstance()->queryLoginSnap(0, snap));
        CMsgLoginAction msg;
        CHECK(msg.CreateChooseUser(snap.nUserID));
        NetworkServe::getInstance()->sendMsg(msg);
        return;
    }
    if (bReconnecting) {
        // Back into the role that was played: no choice screen during a reconnect.
        if (sceneLogin) sceneLogin->popLayerLoad();
        // Taken from the saved settings, not from the list just received.
        const unsigned idLastUser = static_cast<unsigned>(GetSaveData(SAVE_DATA_choose_user_id_last));
        CMsgLoginAction msg;
        CHECK(msg.CreateChooseUser(idLastUser));
        NetworkServe::getInstance()->sendMsg(msg);
        return;
    }
    // Only a login with several roles that is no reconnect gets this far. The player has to
    // choose, so the login scene must exist.
    CHECK(sceneLogin);
    sceneLogin->popLayerChoosePlayer();
}

void LoginMgr::processUserInfo() {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    // A fresh login may be another account's: nothing of the role played before may show
    // through while the chain refills the managers step by step. A reconnect keeps them.
    if (pLogic->GetMemoryDataAttr(kLogicReconnecting) == 0) {
        MoneyMgr::getInstance()->clearMoneyData();
        UserAttrMgr::getInstance()->clearData();
        MaskDataMgr::getInstance()->ClearData();
        ItemMgr::getInstance()->clearItem();
        PokerMgr::getInstance()->clearData();
        PokerHeartMgr::getInstance()->clearData();
        SignMgr::getInstance()->clearData();
        BlessMgr::getInstance()->clear();
        ActivitiesMgr::getInstance()->clearData();
        AchivementMgr::getInstance()->clearData();
        FriendMgr::getInstance()->clearData();
        GiftMgr::getInstance()->clearInfo();
        MailMgr::getInstance()->clear();
        TicklingMgr::getInstance()->resetData();
    }
    // From this status on onTimerHeartbeat sends too; while the role list is shown it stays quiet.
    pLogic->setConnectStatus(kStatusUserInfo);
    setLoginPercent(15);
    // The heartbeat is asked for ahead of the chain's first query, so that the server clock gets
    // its base early.
    sendReq(MSG_LOGIN_QUERY_ACTION_heartbeat, 0, 0, 0);
    sendReq(MSG_LOGIN_QUERY_ACTION_user_server_group, 0, 0, 0);
}

// The load chain. Each reply clears what the next query brings, then asks for it. The managers
// of friends, sign-in, activities, achievements, gifts and mail and feedback are cleared at their
// steps once they exist.

void LoginMgr::processUserServerGroup() {
    loadSheet("main", false);
    // Needed although processUserInfo clears the same managers: it skips that on a reconnect, and
    // old entries would then remain beside the new ones.
    MoneyMgr::getInstance()->clearMoneyData();
    UserAttrMgr::getInstance()->clearData();
    setLoginPercent(20);
    sendReq(MSG_LOGIN_QUERY_ACTION_user_money, 0, 0, 0);
}

void LoginMgr::processUserMoney() {
    loadSheet("main2", false);
    MaskDataMgr::getInstance()->ClearData();
    setLoginPercent(25);
    sendReq(MSG_LOGIN_QUERY_ACTION_user_mask_info, 0, 0, 0);
}

void LoginMgr::processUserMaskInfo() {
    loadSheet("text", false);
    // The package query brings both items and cards, so both managers are emptied. Clearing the
    // items also releases the use lock, so an item use cut off by a lost connection does not leave
    // it set.
    ItemMgr::getInstance()->clearItem();
    PokerMgr::getInstance()->clearData();
    setLoginPercent(30);
    sendReq(MSG_LOGIN_QUERY_ACTION_user_package, 0, 0, 0);
}

void LoginMgr::processUserPackage() {
    loadSheet("item", true);
    FriendMgr::getInstance()->clearData();
    setLoginPercent(35);
    sendReq(MSG_LOGIN_QUERY_ACTION_user_friend, 0, 0, 0);
}

void LoginMgr::processUserFriend() {
    loadSheet("magic", true);
    SmeltMgr::getInstance()->clearData();
    setLoginPercent(40);
    // Two queries go out together, but only the task reply carries the chain on. The reply to this
    // one just loads a sheet; sending from both would run the rest of the chain twice.
    sendReq(MSG_LOGIN_QUERY_ACTION_user_tmp_data, 0, 0, 0);
    sendReq(MSG_LOGIN_QUERY_ACTION_task, 0, 0, 0);
}

void LoginMgr::processUserTmpData() { loadSheet("money", true); }

void LoginMgr::processTask() {
    loadSheet("toplist", true);
    setLoginPercent(50);
    // The mail query must go first. Its reply clears the sign-in data, which would wipe the
    // sign-in answer if it were handled after that answer.
    sendReq(MSG_LOGIN_QUERY_ACTION_user_mail, 0, 0, 0);
    sendReq(MSG_LOGIN_QUERY_ACTION_user_sign, 0, 0, 0);
}

void LoginMgr::processUserMail() { SignMgr::getInstance()->clearData(); }

void LoginMgr::processUserSign() {
    loadSheet("activity", true);
    setLoginPercent(60);
    sendReq(MSG_LOGIN_QUERY_ACTION_user_self_syndicate, 0, 0, 0);
    // Must come before the activities query below. The query sent above it does not depend on
    // this.
    ActivitiesMgr::getInstance()->clearData();
    sendReq(MSG_LOGIN_QUERY_ACTION_user_run_activites, 0, 0, 0);
}

// Sends nothing, because the reply to the activities query, sent together with this one, carries
// the chain on. The other empty handlers below are the same kind of side branch.
void LoginMgr::processUserSelfSyndicate() {}

void LoginMgr::processUserRunActivites() {
    InstanceMgr::getInstance()->clearData();
    setLoginPercent(70);
    sendReq(MSG_LOGIN_QUERY_ACTION_user_instance_list, 0, 0, 0);
    // The hearts are emptied just before their own query, whose reply continues the chain; the
    // instance list reply does not.
    PokerHeartMgr::getInstance()->clearData();
    sendReq(MSG_LOGIN_QUERY_ACTION_user_heart, 0, 0, 0);
}

void LoginMgr::processUserInstanceList() {}

void LoginMgr::processUserHeart() {
    setLoginPercent(80);
    sendReq(MSG_LOGIN_QUERY_ACTION_user_holy, 0, 0, 0);
    AchivementMgr::getInstance()->clearData();
    sendReq(MSG_LOGIN_QUERY_ACTION_user_achivement, 0, 0, 0);
}

void LoginMgr::processUserHoly() {}

void LoginMgr::processUserAchivement() {
    GiftMgr::getInstance()->clearInfo();
    MailMgr* pMailMgr = MailMgr::getInstance();
    // Must come before initMail below, or the notices loaded there would be dropped again.
    pMailMgr->clear();
    setLoginPercent(90);
    sendReq(MSG_LOGIN_QUERY_ACTION_user_gift, 0, 0, 0);
    // The notices of this account, from the saved settings.
    pMailMgr->initMail();
    TicklingMgr::getInstance()->resetData();
    sendReq(MSG_LOGIN_QUERY_ACTION_user_tickling, 0, 0, 0);
}

void LoginMgr::processUserGift() {}

void LoginMgr::processUserTickling() {
    BarrageMgr::getInstance()->clearBarrage();
    // The bar is full while the barrage query is still open; the main scene comes up only after
    // its reply.
    setLoginPercent(100);
    sendReq(MSG_LOGIN_QUERY_ACTION_user_barrage, 0, 0, 0);
}

void LoginMgr::processUserBarrage() {
    // The chain sends no query for the world boss or the ladder. They are only emptied, so nothing
    // of the role played before shows in the main scene.
    WorldBossMgr::getInstance()->clearData();
    LadderMgr::getInstance()->clearData();
    loginFinish();
}

void LoginMgr::loginFinish() {
    Root* pRoot = Root::getInstance();
    // A reconnect from the main scene keeps that scene and its open layers; otherwise a new one
    // replaces the login scene.
    if (!pRoot->getSceneMain()) {
        SceneMain* sceneMain = SceneMain::create();
        CHECK(sceneMain);
        Director::getInstance()->replaceScene(sceneMain);
    }
    // Read back from Root, so a new scene and a kept one reach the steps below in the same way.
    SceneMain* sceneMain = pRoot->getSceneMain();
    setLoginPercent(100);
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    pLogic->setConnectStatus(kStatusLoggedIn);
    sendReq(MSG_LOGIN_QUERY_ACTION_login_finish, 0, 0, 0);

    pRoot->RedPackage(ConstTableMgr::getInstance()->GetConfigData(kConfigRedPackageDelay, 0),
                      ReadConfigText(kTextRedPackage).c_str());

    if (pLogic->GetMemoryDataAttr(kLogicReconnecting) != 0) {
        AddHint(ReadConfigText(kTextReconnected), sceneMain, false);
        LayerWaitting::clearWaitting(sceneMain);
        // Reset only now, because the earlier steps of the chain still had to see the reconnect,
        // and before the layers are notified, so that they find it finished.
        pLogic->SetMemoryDataAttr(kLogicReconnecting, 0);
        LayerTouchPriorityBase::notifyReconnected(sceneMain);
    }

    SdkSupport* pSdk = SdkSupport::getInstance();
    // Holds for levels above 2 as well, unlike LogicDataMgr::isGM. A message that cannot be built
    // is skipped without stopping the steps after it.
    if (pLogic->GetMemoryDataAttr(kLogicGmLevel) > 0) {
        std::string strCode;
        pSdk->getDeviceCode(strCode);
        CMsgGameUserMac msg;
        if (msg.CreateGmMac(strCode)) NetworkServe::getInstance()->sendMsg(msg);
    }
    pSdk->showToolBar();
    pSdk->analyticsSetAccount(0);
}

void LoginMgr::onTimerHeartbeat() {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    const CONNECT_STATUS eStatus = pLogic->getConnectStatus();
    // Before the player record has arrived, no heartbeat is sent.
    if (eStatus != kStatusUserInfo && eStatus != kStatusLoggedIn) return;
    // Until an answer moves the base, an unanswered heartbeat goes again every second.
    if (static_cast<int64_t>(TimeGet(1)) < pLogic->GetMemoryDataAttr(kLogicHeartbeatClient) + kHeartbeatSeconds) return;
    // With the base at client second 1000, calls up to 1059 have returned above and the one at
    // 1060 sends. Sending does not move the base.
    sendReq(MSG_LOGIN_QUERY_ACTION_heartbeat, 0, 0, 0);
}

void LoginMgr::updateHeartbeat(unsigned unServerUtcSecond, int nServerZoneHours) {
    // A time of 0 is refused and the previous base stays in force.
    CHECK(unServerUtcSecond > 0);
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    // Both seconds describe the same moment. Storing one without the other would shift every later
    // server time by the difference.
    pLogic->SetMemoryDataAttr(kLogicHeartbeatClient, TimeGet(1));
    pLogic->SetMemoryDataAttr(kLogicHeartbeatServer, unServerUtcSecond);
    // A zone of 0 on an unset slot stores nothing, yet it reads back as 0 all the same.
    pLogic->SetMemoryDataAttr(kLogicServerZone, nServerZoneHours);
}

uint32_t LoginMgr::getHeartbeat() const {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    const int64_t nowClientSecond = TimeGet(1);
    const int64_t startClientSecond = pLogic->GetMemoryDataAttr(kLogicHeartbeatClient);
    // Server time is the stored server second plus the device seconds gone by since. With 5000
    // stored at client second 1000, client second 1030 gives 5030. Before the first answer both
    // slots read 0 and the result is the device's own time.
    const int64_t i64Server = nowClientSecond + pLogic->GetMemoryDataAttr(kLogicHeartbeatServer) - startClientSecond;
    // The device clock was set back: later readings count from now.
    IF_NOT(nowClientSecond >= startClientSecond) { pLogic->SetMemoryDataAttr(kLogicHeartbeatClient, nowClientSecond); }
    // Still counted from the old base: with the clock set back to 900 in that example, this call
    // gives 4900. The base is now 900, so client second 910 gives 5010.
    return static_cast<uint32_t>(i64Server);
}

int LoginMgr::getTimeZoneDeff() const {
    const int64_t i64Zone = LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicServerZone);
    // Seconds the server's zone is ahead of the device's: zone 8 against 1 gives 7 x 3600 = 25200.
    // The result is negative when the server is behind.
    return static_cast<int>((i64Zone - GetTimeZone()) * kSecondsPerHour);
}

uint32_t LoginMgr::getHeartbeatTimeZone() const {
    // A negative difference turns into a large unsigned number, and the addition wraps back to the
    // right value: 10000 with -3600 gives 6400. The result is meant for conversions that apply the
    // device's zone and is not a true UTC second.
    return getHeartbeat() + static_cast<uint32_t>(getTimeZoneDeff());
}

int LoginMgr::GetServerStartDays() const {
    // The start of the server's current day as a true UTC second: shift into the server's zone,
    // cut down to the start of the day, then take the shift off again.
    const int64_t i64TodayStart =
        static_cast<int64_t>(UtcSecondConvert(getHeartbeatTimeZone(), kTimeStartOfDay)) - getTimeZoneDeff();
    const int64_t i64Open =
        static_cast<uint32_t>(LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicServerOpenTime));
    const int64_t t = i64TodayStart - i64Open;
    // Opened later today (or not yet): still the opening day.
    if (t <= 0) return 1;
    // A begun first day counts as a whole one. Opened yesterday at noon, t is 43200 and the answer
    // 0 + 1 + 1 = 2; opened yesterday at midnight, t is 86400 and the answer 1 + 1 + 0 = 2.
    return static_cast<int>(t / kSecondsPerDay + 1 + (t % kSecondsPerDay != 0 ? 1 : 0));
}

void LoginMgr::recvHttpShortNotify(engine::HttpClient*, engine::HttpResponse* response) {
    CHECK(response);
    // A failed request leaves the notice saved earlier in place.
    if (!response->isSucceed()) {
        HttpHelper::logFailedResponse(response);
        return;
    }
    LOG_MSG("LoginMgr::recvHttpShortNotify [%s] completed", response->getHttpRequest()->getTag().c_str());
    std::string strText = HttpHelper::responseText(response);
    // Strips a UTF-8 byte order mark, which would otherwise become part of the notice. A body
    // shorter than three bytes simply compares unequal.
    if (strText.compare(0, 3, "\xEF\xBB\xBF") == 0) strText.erase(0, 3);
    // Saved before the layer is told, because the update call passes no text. The notice is kept
    // even when that layer is not open.
    SetSaveStr(SAVE_DATA_notify_short, strText);
    SceneLogin* pSceneLogin = Root::getInstance()->getSceneLogin();
    auto* pLayerCtrl = dynamic_cast<LayerLoginCtrl*>(pSceneLogin ? pSceneLogin->getChildByName("LayerLoginCtrl") : nullptr);
    if (pLayerCtrl) pLayerCtrl->updateShortNotify();
}

void LoginMgr::recvHttpAccountRegeditCps(engine::HttpClient*, engine::HttpResponse* response) {
    CHECK(response);
    // An answer to another request is ignored before the waiting layer is touched.
    if (response->getHttpRequest()->getTag() != kTagRegeditCps) return;
    if (!response->isSucceed()) {
        // The player is waiting for this result, so a failure has to remove the waiting layer and
        // show a hint as well as being logged.
        clearLoginWaitting();
        HttpHelper::logFailedResponse(response);
        AddHint(ReadConfigText(kTextRequestFailed), nullptr, false);
        return;
    }
    struct REFUSAL {
        const char* pszBody;
        int nText;
    };
    static const REFUSAL kRefusals[] = {{"short", 202}, {"had", 203}, {"error", 204}, {"rule", 207}};
    const std::string strBody = HttpHelper::responseText(response);
    // The body must equal a refusal word exactly. Whatever is not in the table counts as success
    // below, so a new refusal word needs its own row here.
    for (const REFUSAL& refusal : kRefusals) {
        if (strBody != refusal.pszBody) continue;
        AddHint(ReadConfigText(refusal.nText), nullptr, false);
        clearLoginWaitting();
        return;
    }
    // The waiting layer stays up on success, since the login that follows is still to come;
    // processUserSnap clears it later.
    AddHint(ReadConfigText(kTextRegeditOk), nullptr, false);
    // The registration form keeps the account and logs in with it.
    SceneLogin* pSceneLogin = Root::getInstance()->getSceneLogin();
    auto* pLayerRegedit = dynamic_cast<LayerLoginAccountRegeditCps*>(
        pSceneLogin ? pSceneLogin->getChildByName("LayerLoginAccountRegeditCps") : nullptr);
    // If the form has been closed meanwhile, the hint has been shown but no login follows.
    CHECK(pLayerRegedit);
    pLayerRegedit->regeditSuccess();
}
