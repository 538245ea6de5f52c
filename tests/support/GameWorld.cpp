#include "support/GameWorld.h"

#include <cstdlib>
#include <filesystem>

#include "Audio/Audio.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/TouchPriority.h"
#include "Mgr/AchivementMgr.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/BlessMgr.h"
#include "Mgr/CommentMgr.h"
#include "Mgr/FriendMgr.h"
#include "Mgr/GiftMgr.h"
#include "Mgr/BattleDataMgr.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/GreenTipsMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/LadderMgr.h"
#include "Mgr/SmeltMgr.h"
#include "Mgr/WorldBossMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MailMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerHeartMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/ShopMgr.h"
#include "Mgr/SignMgr.h"
#include "Mgr/ToplistMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneLogin/LayerLogin.h"
#include "SceneLogin/SceneLogin.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/LayerMain.h"
#include "Sdk/SdkSupport.h"
#include "Spine/SpineCache.h"
#include "app/Director.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"
#include "net/HttpClient.h"
#include "store/UserDefault.h"
#include "sdk/HostActivity.h"
#include "sdk/SFGameNativeInterface.h"
#include "sdk/SdkBackend.h"

namespace testing_support {

void resetGameSingletons() {
    Root::destroyInstance();
    NetworkServe::destroyInstance();
    ConfigNetworkMgr::destroyInstance();
    ConstTableMgr::destroyInstance();
    LogicDataMgr::destroyInstance();
    LoginMgr::destroyInstance();
    MailMgr::destroyInstance();
    GuideMgr::destroyInstance();
    BattleDataMgr::destroyInstance();
    ChallengeMgr::destroyInstance();
    MoneyMgr::destroyInstance();
    MaskDataMgr::destroyInstance();
    BarrageMgr::destroyInstance();
    ItemMgr::destroyInstance();
    UserAttrMgr::destroyInstance();
    PokerMgr::destroyInstance();
    PokerHeartMgr::destroyInstance();
    ShopMgr::destroyInstance();
    GuideOpenMgr::destroyInstance();
    GreenTipsMgr::destroyInstance();
    InstanceMgr::destroyInstance();
    ActivitiesMgr::destroyInstance();
    SignMgr::destroyInstance();
    BlessMgr::destroyInstance();
    AchivementMgr::destroyInstance();
    FriendMgr::destroyInstance();
    GiftMgr::destroyInstance();
    CommentMgr::destroyInstance();
    BbsMgr::destroyInstance();
    TicklingMgr::destroyInstance();
    ToplistMgr::destroyInstance();
    LadderMgr::destroyInstance();
    SmeltMgr::destroyInstance();
    WorldBossMgr::destroyInstance();
    SpineCache::destroyInstance();
    SdkSupport::destroyInstance();
    Audio::destroyInstance();
    LayerLogin::resetLastRefreshTime();
    LayerMain::s_i64LastNoticePoll = 0;
    LayerInstanceView::resetClocks();
    LayerMain::s_i64LastGreenTips = 0;
    SceneLogin::resetSplashShown();
    TouchPriority::destroyInstance();
}

void GameWorld::SetUp() {
    World::SetUp();
    char tmpl[] = "/tmp/corvelline-test-XXXXXX";
    char* dir = mkdtemp(tmpl);
    ASSERT_NE(dir, nullptr);
    m_strWritable = std::string(dir) + "/";
    engine::FileUtils::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(m_strWritable);
    // The development settings the build packed the archives with.
    ASSERT_TRUE(engine::DeploySettings::getInstance()->load(CORVELLINE_RESOURCES_DIR "/deploy.json"));
}

void GameWorld::TearDown() {
    // The channel SDK stand-in: no callback or answer thread of one test reaches the next.
    engine::SFGameNativeInterface::setLoginCallback(nullptr);
    engine::SFGameNativeInterface::setPayResultCallback(nullptr);
    engine::SFGameNativeInterface::setExitCallback(nullptr);
    engine::HostActivity::setChannelHandler(nullptr);
    engine::SdkBackend::install(nullptr);
    // Web requests still in flight end before the director (their answers go through its
    // scheduler).
    engine::HttpClient::destroyInstance();
    // Scenes go first: their destructors reach the root object and the managers.
    engine::Director::destroyInstance();
    resetGameSingletons();
    // The store keeps the file it first opened: a fresh one for the next test's writable path.
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    std::error_code ec;
    std::filesystem::remove_all(m_strWritable, ec);
    World::TearDown();
}

}  // namespace testing_support
