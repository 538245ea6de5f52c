/*
 * Keeps the taken achievement awards by id and, per kind, counts worked out from the achievement
 * table, the player's progress mask and those records. Records arrive through addData, which
 * leaves the counts alone, so initProcessInfo has to run once records and masks are loaded. After
 * that checkProcessInfo recounts a single kind, and updateAchivementAward raises its taken count
 * by one on a grant. getProcessInfo and getProcessTips read only the stored counts.
 */
#include "Mgr/AchivementMgr.h"

#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Mgr/MaskDataMgr.h"
#include "SceneMain/Achivement/LayerAchivement.h"
#include "SceneMain/SceneMain.h"

namespace {
AchivementMgr* g_pAchivementMgr = nullptr;

// Columns of achivement_type.csv.
constexpr int kColType = 1;
constexpr int kColNeedPoint = 3;
// type_transform.csv row (1, kind): the progress mask of the kind.
constexpr int kTransformProgressMask = 1;
constexpr int kTransformData = 2;
constexpr EUSERMASKTYPE kProgressMaskType = 2;

int64_t achivementData(uint32_t idAchivement, int nCol) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_achivement, static_cast<int>(idAchivement),
                                                       nCol);
}
}  // namespace

AchivementMgr* AchivementMgr::getInstance() {
    if (!g_pAchivementMgr) g_pAchivementMgr = new AchivementMgr();
    return g_pAchivementMgr;
}

void AchivementMgr::destroyInstance() { engine::safeRelease(g_pAchivementMgr); }

AchivementMgr::~AchivementMgr() = default;

// Both maps go together because the counts are derived from the records; until the next full count
// checkProcessInfo refuses every kind.
void AchivementMgr::clearData() {
    m_mapUserAchivement.clear();
    m_mapAchivementProcess.clear();
}

void AchivementMgr::addData(const ST_USER_ACHIVEMENT& stInfo) { m_mapUserAchivement[stInfo.idAchivement] = stInfo; }

bool AchivementMgr::countKinds(bool bAll, ACHIVEMENT_TYPE eType) {
    std::vector<int64_t> vecKey;
    CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_achivement, vecKey));
    if (bAll) {
        m_mapAchivementProcess.clear();
    } else {
        // The entry is zeroed first because the loop below adds to it; without this a second
        // recount would double the numbers.
        ST_ACHIVEMENT_INFO& stInfo = m_mapAchivementProcess[eType];
        stInfo = ST_ACHIVEMENT_INFO{eType, 0, 0, 0};
    }
    for (int64_t i64Key : vecKey) {
        const uint32_t idAchivement = static_cast<uint32_t>(i64Key);
        const ACHIVEMENT_TYPE eKind = static_cast<ACHIVEMENT_TYPE>(achivementData(idAchivement, kColType));
        if (!bAll && eKind != eType) continue;
        ST_ACHIVEMENT_INFO& stInfo = m_mapAchivementProcess[eKind];
        stInfo.nType = eKind;
        stInfo.nTotal += 1;
        // With a progress of 60 and rows needing 10, 50 and 100, the kind ends at nTotal 3 and
        // nComplete 2.
        stInfo.nComplete += isComplete(idAchivement) ? 1 : 0;
        stInfo.nAward += isAward(idAchivement) ? 1 : 0;
    }
    return true;
}

bool AchivementMgr::initProcessInfo() { return countKinds(true, 0); }

bool AchivementMgr::checkProcessInfo(ACHIVEMENT_TYPE eType) {
    // countKinds would create the missing entry, so a kind not counted yet is turned away here.
    if (m_mapAchivementProcess.count(eType) == 0) return false;
    return countKinds(false, eType);
}

bool AchivementMgr::updateAchivementAward(uint32_t idAchivement) {
    CHECKF(idAchivement);
    // This check must come before the record is stored: isAward looks only for the id in the map,
    // so an earlier store would make the grant fail. A repeated grant stops here and cannot raise
    // nAward twice.
    CHECKF(this->checkAward(idAchivement));
    const ACHIVEMENT_TYPE eType = static_cast<ACHIVEMENT_TYPE>(achivementData(idAchivement, kColType));
    m_mapUserAchivement[idAchivement] = ST_USER_ACHIVEMENT{idAchivement, 1};
    auto iterInfo = m_mapAchivementProcess.find(eType);
    CHECKF(iterInfo != m_mapAchivementProcess.end());
    iterInfo->second.nAward += 1;
    if (!SceneMain::getRegistered()) return false;
    if (auto* pLayer = SceneMain::findOpenLayer<LayerAchivement>("LayerAchivement"))
        pLayer->updateAchivementAward(idAchivement);
    return true;
}

// Progress takes two steps: the type_transform row (1, kind) gives a mask id, and the user mask of
// type 2 under that id holds the number. A kind without a row gives 0.
int AchivementMgr::getProcess(ACHIVEMENT_TYPE eType) const {
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    int64_t idAchivementMask = 0;
    if (pTables->IsExistDouble(CONST_TABLE_TYPE_type_transform, kTransformProgressMask, eType))
        idAchivementMask =
            pTables->GetDataDouble(CONST_TABLE_TYPE_type_transform, kTransformProgressMask, eType, kTransformData);
    CHECKF(idAchivementMask);
    return static_cast<int>(
        MaskDataMgr::getInstance()->GetUserMaskData(kProgressMaskType, static_cast<uint32_t>(idAchivementMask)));
}

bool AchivementMgr::isComplete(uint32_t idAchivement) const {
    CHECKF(idAchivement);
    const ACHIVEMENT_TYPE eType = static_cast<ACHIVEMENT_TYPE>(achivementData(idAchivement, kColType));
    return static_cast<int64_t>(getProcess(eType)) >= achivementData(idAchivement, kColNeedPoint);
}

bool AchivementMgr::isAward(uint32_t idAchivement) const {
    CHECKF(idAchivement);
    return m_mapUserAchivement.count(idAchivement) != 0;
}

bool AchivementMgr::checkAward(uint32_t idAchivement) const {
    CHECKF(idAchivement);
    return !isAward(idAchivement) && isComplete(idAchivement);
}

ST_ACHIVEMENT_INFO AchivementMgr::getProcessInfo(ACHIVEMENT_TYPE eType) const {
    auto iter = m_mapAchivementProcess.find(eType);
    return iter == m_mapAchivementProcess.end() ? ST_ACHIVEMENT_INFO{0, 0, 0, 0} : iter->second;
}

bool AchivementMgr::getProcessTips() const {
    // One claimable kind is enough: nComplete 2 with nAward 1 returns true.
    for (const auto& kv : m_mapAchivementProcess)
        if (kv.second.nAward < kv.second.nComplete) return true;
    return false;
}
