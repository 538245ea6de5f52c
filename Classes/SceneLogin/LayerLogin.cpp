#include "SceneLogin/LayerLogin.h"

#include "ConstTable/ConfigNetworkMgr.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Mgr/LogicDataMgr.h"

using namespace engine;

namespace {
// UTC seconds of the last server-list refresh, shared by every login screen of the process.
unsigned g_uLastRefreshServerList = 0;
constexpr unsigned kRefreshServerListSec = 60;
constexpr LOGIC_DATA kLogicServerId = 0;
}  // namespace

LayerLogin* LayerLogin::create() { return CreateAutoreleased<LayerLogin>(); }

void LayerLogin::resetLastRefreshTime() { g_uLastRefreshServerList = 0; }

bool LayerLogin::init() {
    CHECKF(Layer::init());
    setCascadeOpacityEnabled(true);
    setName("LayerLogin");
    m_bConfigNetworkFinished = false;
    scheduleUpdate();
    return true;
}

void LayerLogin::finishConfigNetworkData() {
    m_bConfigNetworkFinished = true;
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    if (pLogic->GetMemoryDataAttr(kLogicServerId) == 0) {
        const int idNewestServer = ConstTableMgr::getInstance()->GetNewestServerID();
        CHECK(idNewestServer);
        pLogic->SetMemoryDataAttr(kLogicServerId, idNewestServer);
    }
    updateLoginServerName();
}

void LayerLogin::updateLoginServerName() {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    const int64_t idServer = pLogic->GetMemoryDataAttr(kLogicServerId);
    if (!ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_server_list, static_cast<int>(idServer)))
        pLogic->SetMemoryDataAttr(kLogicServerId, 0);
}

// The layout's timeline animations come with the screen's layout.
void LayerLogin::playEnter() {}
void LayerLogin::playIdle() {}

void LayerLogin::update(float) {
    const unsigned uNow = TimeGet(1);
    if (uNow < g_uLastRefreshServerList + kRefreshServerListSec) return;
    // Stored even before the configuration is done: the first refresh follows a minute later.
    g_uLastRefreshServerList = uNow;
    if (m_bConfigNetworkFinished) ConfigNetworkMgr::getInstance()->reqUpdateServerList();
}
