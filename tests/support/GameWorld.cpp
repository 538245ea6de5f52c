/*
 * Gives each test a temporary writable directory and clean game state, and builds altered
 * deployment settings from the shipped file. SetUp starts the engine world, then points file
 * access at the new directory and loads the settings. TearDown works from the outside in:
 * callbacks and web requests, the director with its scenes, the game singletons, the store, the
 * directory and finally the engine world. The settings loaders parse the shipped JSON anew, edit
 * that tree in memory and pass its text to the settings object, so the file itself stays
 * unchanged.
 */
#include "support/GameWorld.h"

#include <cJSON.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "Audio/Audio.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/RequestHold.h"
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
#include "Mgr/ShopMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneLogin/LayerLogin.h"
#include "SceneLogin/SceneLogin.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/Achivement/LayerAchivement.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/LayerVip.h"
#include "SceneMain/Poker/LayerPokerLevUpList.h"
#include "SceneMain/Sign/LayerSign.h"
#include "SceneMain/Setup/LayerPhoneBind.h"
#include "SceneMain/Shop/LayerShopBlack.h"
#include "SceneMain/Shop/LayerShopBlackRefresh.h"
#include "SceneMain/Shop/ShopGoods.h"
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

// The list is kept by hand: a new manager, or a new static in a screen class, has to be added here
// or its state leaks into the next test. Call it once the director is gone, since scene
// destructors still use these objects.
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
    GuideOpenMgr::destroyInstance();
    GreenTipsMgr::destroyInstance();
    InstanceMgr::destroyInstance();
    LadderMgr::destroyInstance();
    SmeltMgr::destroyInstance();
    WorldBossMgr::destroyInstance();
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
    ShopMgr::destroyInstance();
    SpineCache::destroyInstance();
    SdkSupport::destroyInstance();
    Audio::destroyInstance();
    // Class statics survive the destroyInstance() calls above, so they are put back one by one;
    // otherwise a time stamp or flag set by one test would still hold in the next.
    LayerLogin::resetLastRefreshTime();
    LayerMain::s_i64LastNoticePoll = 0;
    LayerPokerLevUpList::s_i64LastRefresh = 0;
    LayerInstanceView::resetClocks();
    LayerMain::s_i64LastGreenTips = 0;
    LayerSign::resetStatics();
    LayerAchivement::resetStatics();
    // The shops' and VIP's one-request holds outlive their screens.
    ShopGoods::buyHold().release();
    LayerShopBlack::exchangeHold().release();
    LayerShopBlackRefresh::resetHold().release();
    LayerVip::claimHold().release();
    LayerVip::s_unLastGreenTips = 0;
    LayerVip::s_i64LastHidden = 0;
    SceneLogin::resetSplashShown();
    LayerPhoneBind::resetHolds();
    TouchPriority::destroyInstance();
}

namespace {

const char kShippedDeploy[] = CORVELLINE_RESOURCES_DIR "/deploy.json";

// Deleting the root frees the whole tree, so pointers obtained from itemAt() are borrowed and must
// not outlive the JsonPtr.
struct JsonDeleter {
    void operator()(cJSON* p) const { cJSON_Delete(p); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

// Gives null when the file cannot be read or is not valid JSON, which callers have to check. Each
// call returns a separate tree that the caller may modify.
JsonPtr shippedDeploy() {
    std::ifstream in(kShippedDeploy, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return JsonPtr(cJSON_ParseWithLength(strText.data(), strText.size()));
}

// The item at "section.name"; null when a step is missing.
cJSON* itemAt(cJSON* pRoot, const std::string& strPath) {
    cJSON* pNode = pRoot;
    size_t nStart = 0;
    while (pNode) {
        const size_t nDot = strPath.find('.', nStart);
        // Takes one key per pass: for "limits.unpackMaxBytes" the first dot is at 6, giving
        // "limits", and the next search starts at 7. When no dot is left the length is far larger
        // than the text, and substr stops at its end.
        pNode = cJSON_GetObjectItemCaseSensitive(pNode, strPath.substr(nStart, nDot - nStart).c_str());
        if (nDot == std::string::npos) break;
        nStart = nDot + 1;
    }
    return pNode;
}

}  // namespace

// The ASSERT macros leave only this function, so after a failure the calling test goes on unless
// it checks for one. The settings are parsed once, after all changes are in, so changes that
// depend on each other are judged together.
void loadDeploySettingsWith(const std::map<std::string, std::string>& mapChanges) {
    JsonPtr pRoot = shippedDeploy();
    ASSERT_TRUE(pRoot) << kShippedDeploy;
    for (const auto& change : mapChanges) {
        cJSON* pItem = itemAt(pRoot.get(), change.first);
        ASSERT_NE(pItem, nullptr) << change.first;
        const size_t nDot = change.first.rfind('.');
        // cJSON replaces an item through its parent, so the path is split at its last dot:
        // "hosts.resource" gives the parent "hosts" and the key "resource". A path without a dot
        // belongs to the root.
        cJSON* pParent = nDot == std::string::npos ? pRoot.get() : itemAt(pRoot.get(), change.first.substr(0, nDot));
        const std::string strKey = nDot == std::string::npos ? change.first : change.first.substr(nDot + 1);
        // The shipped value decides the type: a number is replaced by a number, anything else by a
        // string. std::stod throws when the text does not begin with a number.
        cJSON* pNew = cJSON_IsNumber(pItem) ? cJSON_CreateNumber(std::stod(change.second))
                                            : cJSON_CreateString(change.second.c_str());
        // The tree takes over pNew and frees the old item, so pItem is not to be used after this.
        cJSON_ReplaceItemInObjectCaseSensitive(pParent, strKey.c_str(), pNew);
    }
    char* pszText = cJSON_PrintUnformatted(pRoot.get());
    ASSERT_NE(pszText, nullptr);
    // Copied so that cJSON's buffer can be freed before the assertion below has a chance to return
    // early.
    const std::string strText = pszText;
    cJSON_free(pszText);
    engine::DeploySettings* pSettings = engine::DeploySettings::getInstance();
    ASSERT_TRUE(pSettings->parse(strText)) << pSettings->getLastError();
}

void loadDeploySettingsWithHost(const std::string& strShippedHost, const std::string& strNewHost,
                                std::map<std::string, std::string> mapChanges) {
    // This tree is only read to find the matching hosts; loadDeploySettingsWith() parses its own
    // copy to edit.
    JsonPtr pRoot = shippedDeploy();
    ASSERT_TRUE(pRoot) << kShippedDeploy;
    const cJSON* pHosts = cJSON_GetObjectItemCaseSensitive(pRoot.get(), "hosts");
    const cJSON* pHost = nullptr;
    bool bFound = false;
    cJSON_ArrayForEach(pHost, pHosts) {
        if (!cJSON_IsString(pHost)) continue;
        const std::string strValue = pHost->valuestring;
        // compare() stops at the end of a shorter value, which then counts as different and is
        // skipped.
        if (strValue.compare(0, strShippedHost.size(), strShippedHost) != 0) continue;
        bFound = true;
        const std::string strPath = std::string("hosts.") + pHost->string;
        // A change the caller gave for the same path wins over the redirected address. With a
        // prefix 10 characters long, the text from index 10 on is what gets appended to the new
        // host.
        if (!mapChanges.count(strPath)) mapChanges[strPath] = strNewHost + strValue.substr(strShippedHost.size());
    }
    // Without this, a prefix that matches nothing would leave the test running quietly against the
    // shipped hosts.
    ASSERT_TRUE(bFound) << strShippedHost;
    loadDeploySettingsWith(mapChanges);
}

std::string shippedHost(const std::string& strName) {
    JsonPtr pRoot = shippedDeploy();
    const cJSON* pItem = pRoot ? itemAt(pRoot.get(), "hosts." + strName) : nullptr;
    // An unreadable file, an unknown name and a value that is not text all give an empty string
    // instead of a test failure; cJSON_IsString accepts null.
    return cJSON_IsString(pItem) ? pItem->valuestring : std::string();
}

void GameWorld::SetUp() {
    World::SetUp();
    // mkdtemp writes the unique suffix into this buffer, so it must be a modifiable array. Each
    // test gets a directory of its own, even when several test processes run at once.
    char tmpl[] = "/tmp/corvelline-test-XXXXXX";
    char* dir = mkdtemp(tmpl);
    ASSERT_NE(dir, nullptr);
    m_strWritable = std::string(dir) + "/";
    // Starts from a new object, so nothing the previous test left in it mixes with the new
    // writable path.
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
    std::error_code ec;
    // The error_code overload does not throw, so a directory that cannot be removed does not fail
    // the test.
    std::filesystem::remove_all(m_strWritable, ec);
    // Comes last because the manual clock and the log recorder belong to the base fixture and
    // should still exist while the game objects above are destroyed.
    World::TearDown();
}

}  // namespace testing_support
