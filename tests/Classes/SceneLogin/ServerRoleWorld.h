#pragma once
// The login scene of a started client (root object, sample tables, shipped layouts), with the
// drivers of the server list and the role screens: a server table of the test's own, the local
// time, the floating hints, nodes found deep in a screen.
#include <ctime>
#include <string>
#include <vector>

#include "Classes/ConstTable/TableWorld.h"
#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Root.h"
#include "SceneLogin/LayerLoginLogo.h"
#include "SceneLogin/SceneLogin.h"
#include "app/Director.h"
#include "base/Clock.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"
#include "files/ZipWriter.h"
#include "scene/Scene.h"
#include "ui/ListView.h"

namespace server_role {

// Replaces the server table: rows of id,short_name,name,ip,port,open_time,new,mask,explain.
inline bool useServers(const std::string& strWritablePath, const std::string& strRows) {
    engine::ZipWriter zip;
    const std::string strPassword = engine::DeploySettings::getInstance()->getServerArchivePassword();
    return zip.open(strWritablePath + CONST_TABLE_ARCHIVE_SERVER) &&
           zip.addFile("server_list.csv", "id,short_name,name,ip,port,open_time,new,mask,explain\n" + strRows,
                       strPassword) &&
           zip.close() && ConstTableMgr::getInstance()->Reload(CONST_TABLE_TYPE_server_list);
}

// Sets the clock to a local date and time.
inline void setLocalTime(engine::ManualClock& clock, int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    clock.setUtcMs(static_cast<int64_t>(std::mktime(&tm)) * 1000);
}

// A new login scene, running; its splash ends as the end of the start-up ends it. The caller
// then lets the fade and the opening animations play.
inline SceneLogin* startLoginScene() {
    SceneLogin* pScene = SceneLogin::create();
    if (!pScene) return nullptr;
    engine::Director::getInstance()->runWithScene(pScene);
    if (auto* pLogo = dynamic_cast<LayerLoginLogo*>(pScene->getChildByName("LayerLoginLogo"))) pLogo->playLogo();
    return pScene;
}

// The texts of the floating hints on the running scene, in order.
inline std::vector<std::string> hints() {
    std::vector<std::string> vecText;
    engine::Scene* pScene = engine::Director::getInstance()->getRunningScene();
    if (!pScene) return vecText;
    for (engine::Node* pChild : pScene->getChildren()) {
        if (auto* pHint = dynamic_cast<LayerHint*>(pChild)) vecText.push_back(pHint->getHintText());
    }
    return vecText;
}

// The first node of that name in the subtree (depth first).
inline engine::Node* findDeep(engine::Node* pRoot, const std::string& strName) {
    if (!pRoot) return nullptr;
    if (pRoot->getName() == strName) return pRoot;
    for (engine::Node* pChild : pRoot->getChildren()) {
        if (engine::Node* pFound = findDeep(pChild, strName)) return pFound;
    }
    return nullptr;
}

inline engine::ui::ListView* listOf(engine::Node* pLayer, const std::string& strName) {
    return dynamic_cast<engine::ui::ListView*>(findDeep(pLayer, strName));
}

// The world of the screens' own tests: no game server.
class ServerRoleWorld : public testing_support::TableWorld {
protected:
    void SetUp() override {
        TableWorld::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(CORVELLINE_RESOURCES_DIR "/ui/");
        ASSERT_TRUE(Root::getInstance()->init());
    }
    // The first login scene, running, past its splash and opening animations.
    SceneLogin* runLoginScene() {
        SceneLogin* pScene = startLoginScene();
        advance(4000);
        return pScene;
    }
    void useServers(const std::string& strRows) { ASSERT_TRUE(server_role::useServers(writablePath(), strRows)); }
    void setLocalTime(int year, int month, int day, int hour, int minute) {
        server_role::setLocalTime(clock(), year, month, day, hour, minute);
    }
};

}  // namespace server_role
