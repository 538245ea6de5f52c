/*
 * Routes ranking rows from the server to whichever ranking screen is open, keeping no copy, and
 * answers rules on list length, rank and value format from the constant tables. The two summaries
 * share loadSummary and differ only in the tab they are meant for.
 */
#include "Mgr/ToplistMgr.h"

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Toplist/LayerToplistView.h"

namespace {
ToplistMgr* g_pToplistMgr = nullptr;

constexpr int kConfigOwnLength = 27;
constexpr int kConfigCrossLength = 28;
constexpr int kDefaultOwnLength = 100;
constexpr int kDefaultCrossLength = 1000;
constexpr int kOwnLast = 98;
constexpr int kTabOwn = 0;
constexpr int kTabCross = 1;
constexpr int kTransformValueText = 4;  // type_transform.csv row (4, list type)
constexpr int kTransformData = 2;
}  // namespace

ToplistMgr* ToplistMgr::getInstance() {
    if (!g_pToplistMgr) g_pToplistMgr = new ToplistMgr();
    return g_pToplistMgr;
}

void ToplistMgr::destroyInstance() { engine::safeRelease(g_pToplistMgr); }

ToplistMgr::~ToplistMgr() = default;

bool ToplistMgr::loadSummary(int nTab, std::vector<ST_TOPLIST_INFO>& vecInfo) {
    if (!SceneMain::getRegistered()) return false;
    auto* layerToplistView = SceneMain::findOpenLayer<LayerToplistView>("LayerToplistView");
    if (!layerToplistView) return false;
    // Rows for the tab not on show are dropped and the call still returns true; false from the
    // checks above means there is no main scene or no open overview.
    if (layerToplistView->getToplistView() == nTab) CHECKB(layerToplistView->loadToplistList(vecInfo));
    return true;
}

bool ToplistMgr::loadToplistSelf(std::vector<ST_TOPLIST_INFO>& vecInfo) { return loadSummary(kTabOwn, vecInfo); }

bool ToplistMgr::loadToplistCross(std::vector<ST_TOPLIST_INFO>& vecInfo) { return loadSummary(kTabCross, vecInfo); }

bool ToplistMgr::loadToplistData(TOP_LIST_TYPE eType, int nRank, std::vector<ST_TOPLIST_INFO>& vecInfo) {
    if (!SceneMain::getRegistered()) return false;
    // Unlike in loadSummary, a closed list screen is no failure here: the page is dropped and the
    // result is true.
    if (auto* layerToplistData = SceneMain::findOpenLayer<LayerToplistData>("LayerToplistData"))
        CHECKB(layerToplistData->loadToplistData(eType, nRank, vecInfo));
    return true;
}

int ToplistMgr::getMaxRank(TOP_LIST_TYPE eType) const {
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // Types outside 1..98, 0 included, take the cross-server length.
    if (eType >= 1 && eType <= kOwnLast) return pTables->GetConfigData(kConfigOwnLength, kDefaultOwnLength);
    return pTables->GetConfigData(kConfigCrossLength, kDefaultCrossLength);
}

bool ToplistMgr::isNotInRank(TOP_LIST_TYPE eType, int nRank) const {
    // Ranks count from 1, so 0 and below mean unranked. The limit itself still counts: with the
    // default own length of 100, rank 100 is in and 101 is out. A type that isCrossList refuses is
    // held to the own-server length.
    if (nRank <= 0) return true;
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nLimit = isCrossList(eType) ? pTables->GetConfigData(kConfigCrossLength, kDefaultCrossLength)
                                          : pTables->GetConfigData(kConfigOwnLength, kDefaultOwnLength);
    return nRank > nLimit;
}

std::string ToplistMgr::getCfgText(TOP_LIST_TYPE eType) const {
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // A missing row and a text id of 0 both fall back to the plain string format, so the caller
    // gets a usable format either way.
    if (!pTables->IsExistDouble(CONST_TABLE_TYPE_type_transform, kTransformValueText, eType)) return "%s";
    const int64_t i64Text =
        pTables->GetDataDouble(CONST_TABLE_TYPE_type_transform, kTransformValueText, eType, kTransformData);
    return i64Text ? pTables->GetConfigText(static_cast<int>(i64Text)) : "%s";
}
