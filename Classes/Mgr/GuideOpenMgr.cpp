/*
 * Decides whether a feature is unlocked and tells the open screens when that changes. isOpen tries
 * the overrides and the feature's table row in turn, and shows the row's hint only when everything
 * has refused. checkOpen handles the progress of one instance and announces just the rows tied to
 * it, while checkAllOpen announces the state of every feature in the range. Both go through
 * notifyOpen, which does nothing until the main scene is registered. No unlock state is stored
 * here; it is worked out from the table, the masks and the instance data.
 */
#include "Mgr/GuideOpenMgr.h"

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/LayerSJView.h"
#include "SceneMain/SceneMain.h"

namespace {
GuideOpenMgr* g_pGuideOpenMgr = nullptr;

// Columns of guide_open.csv.
enum {
    GUIDE_OPEN_DATA_open_instance = 1,
    GUIDE_OPEN_DATA_open_rule = 2,
    GUIDE_OPEN_DATA_click_hint = 4,
};
// open_rule: open once the instance is listed, or once it is passed.
constexpr int64_t kRuleReached = 0;
// A row with a rule other than these two is not opened by its instance.
constexpr int64_t kRulePassed = 1;

// Bit 0 of this mask: the server has opened every feature for the player.
constexpr EUSERMASKTYPE kMaskAllOpenType = 1;
constexpr uint32_t kMaskAllOpenKey = 10003;
constexpr LOGIC_DATA kLogicGmLevel = 103;
constexpr LOGIC_DATA kLogicUserId = 101;
constexpr LOGIC_DATA kLogicBarrageOn = 13;

// The order is part of the logic: a name's index is added to E_GUIDE_OPEN_TYPE_BEGIN to get its
// feature, so "LayoutPoker" at index 2 is BEGIN + 2. Reordering the names would check the wrong
// locks.
const char* const kMainViewNames[] = {"LayoutHome",  "LayoutInstance",  "LayoutPoker",
                                      "LayoutSmelt", "LayoutChallenge", "LayoutSJ"};

bool isServerAllOpen() { return MaskDataMgr::getInstance()->ChkUserMaskData(kMaskAllOpenType, kMaskAllOpenKey, 0); }

// A game master's "allopen": the setting holds the id of the role that switched it on, so that it
// does not carry to another account on the device.
bool isGmAllOpen() {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    // The level is tested first, so a setting left on the device has no effect for a role without
    // game master rights.
    if (pLogic->GetMemoryDataAttr(kLogicGmLevel) <= 0) return false;
    const int64_t i64Setting = GetSaveData(SAVE_DATA_all_open);
    if (i64Setting <= 0) return false;
    return i64Setting == static_cast<int64_t>(static_cast<int>(pLogic->GetMemoryDataAttr(kLogicUserId)));
}

int64_t openData(E_GUIDE_OPEN_TYPE eType, int nColumn) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_guide_open, eType, nColumn);
}

// Whether the unlocking instance of a row has been reached or passed, as its rule asks.
bool isInstanceDone(uint32_t idInstance, int64_t i64Rule) {
    InstanceMgr* pInstanceMgr = InstanceMgr::getInstance();
    if (i64Rule == kRuleReached) return pInstanceMgr->IsExist(idInstance);
    if (i64Rule == kRulePassed) return pInstanceMgr->isPass(idInstance);
    return false;
}
}  // namespace

GuideOpenMgr* GuideOpenMgr::getInstance() {
    if (!g_pGuideOpenMgr) g_pGuideOpenMgr = new GuideOpenMgr();
    return g_pGuideOpenMgr;
}

void GuideOpenMgr::destroyInstance() { engine::safeRelease(g_pGuideOpenMgr); }

GuideOpenMgr::~GuideOpenMgr() = default;

// The game master's switch comes before the table, so it opens even a feature whose row would lock
// it. The hint is shown only after the last refusal, and callers that merely ask pass false to
// stay silent.
bool GuideOpenMgr::isOpen(E_GUIDE_OPEN_TYPE eType, bool bHint) {
    if (isGmAllOpen()) return true;
    ConstTableMgr* pTable = ConstTableMgr::getInstance();
    // A feature without a row has no lock.
    if (!pTable->IsExistSingle(CONST_TABLE_TYPE_guide_open, eType)) return true;
    const int64_t i64Instance = openData(eType, GUIDE_OPEN_DATA_open_instance);
    // Instance 0 marks a row without a lock.
    if (i64Instance == 0) return true;
    if (isServerAllOpen()) return true;
    if (isInstanceDone(static_cast<uint32_t>(i64Instance), openData(eType, GUIDE_OPEN_DATA_open_rule))) return true;
    if (bHint)
        AddHint(pTable->GetStrSingle(CONST_TABLE_TYPE_guide_open, eType, GUIDE_OPEN_DATA_click_hint), nullptr, false);
    return false;
}

// Used with a main view's name, this form always asks for the hint. An unknown name is logged and
// counts as closed.
bool GuideOpenMgr::isOpen(const std::string& strMainViewName) {
    for (int i = 0; i < static_cast<int>(sizeof(kMainViewNames) / sizeof(kMainViewNames[0])); ++i)
        if (strMainViewName == kMainViewNames[i]) return isOpen(E_GUIDE_OPEN_TYPE_BEGIN + i, true);
    LOG_MSG("error guideName[%s]", strMainViewName.c_str());
    return false;
}

void GuideOpenMgr::notifyOpen(E_GUIDE_OPEN_TYPE eType, bool bOpen) {
    if (!SceneMain::getRegistered()) return;
    // Types 1 to 6 change only the main layer, and the barrage type also the message wall. Other
    // types have no screen to tell, so the call passes without effect.
    if (eType >= 1 && eType <= 6) {
        if (LayerMain* pLayerMain = SceneMain::findOpenLayer<LayerMain>("LayerMain")) pLayerMain->guideOpen(eType, bOpen);
    } else if (eType == E_GUIDE_OPEN_TYPE_barrage) {
        // The setting is written before the screens refresh, so they can read the new value. It is
        // only ever switched on here: a closed state leaves it as it was.
        if (bOpen) LogicDataMgr::getInstance()->SetMemoryDataAttr(kLogicBarrageOn, 1);
        if (LayerMain* pLayerMain = SceneMain::findOpenLayer<LayerMain>("LayerMain")) pLayerMain->guideOpen(eType, bOpen);
        if (LayerSJView* pWall = SceneMain::findOpenLayer<LayerSJView>("LayerSJView")) pWall->updateBarrageOnOff();
    }
}

void GuideOpenMgr::checkOpen(unsigned int idInstance) {
    CHECK(idInstance);
    // With everything already open, progress in an instance unlocks nothing new.
    if (isServerAllOpen()) return;
    ConstTableMgr* pTable = ConstTableMgr::getInstance();
    for (E_GUIDE_OPEN_TYPE eType = E_GUIDE_OPEN_TYPE_BEGIN; eType < E_GUIDE_OPEN_TYPE_END; ++eType) {
        if (!pTable->IsExistSingle(CONST_TABLE_TYPE_guide_open, eType)) continue;
        if (openData(eType, GUIDE_OPEN_DATA_open_instance) != static_cast<int64_t>(idInstance)) continue;
        // The rule is asked again because the caller gives only the instance: a row that needs it
        // passed stays silent while it is merely listed, and is announced by a call after the
        // pass.
        if (isInstanceDone(idInstance, openData(eType, GUIDE_OPEN_DATA_open_rule))) notifyOpen(eType, true);
    }
}

void GuideOpenMgr::checkAllOpen() {
    for (E_GUIDE_OPEN_TYPE eType = E_GUIDE_OPEN_TYPE_BEGIN; eType < E_GUIDE_OPEN_TYPE_END; ++eType)
        notifyOpen(eType, isOpen(eType, false));
}
