/*
 * Shows one row per achievement kind and lets the player claim a complete step. loadAchivementList
 * picks the current step of each kind from the table, sorts the picks and clones a row for each,
 * which loadAchivementInfo fills; the map from kind to row holds its own reference beside the
 * list's. A tap on a reward button reaches clickAward, which checks the claim locally and sends
 * one request under a hold shared by the whole file. The tap itself leaves the rows alone:
 * updateAchivementAward later swaps the row or marks it complete, and the hold is freed through
 * releaseClaimHold or resetStatics.
 */
#include "SceneMain/Achivement/LayerAchivement.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/NodeHelper.h"
#include "Global/RequestHold.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/Common/MsgGameAchivement.h"
#include "SaveData/SaveData.h"
#include "SceneMain/Challenge/ChallengeHelper.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
// Columns of achivement_type.csv.
constexpr int kColType = 1;
constexpr int kColNextId = 2;
constexpr int kColNeedPoint = 3;
constexpr int kColAwardType = 4;
constexpr int kColAwardNum = 5;
constexpr int kColComment = 6;
// Columns of instance.csv.
constexpr int kColChapter = 2;
constexpr int kColPass = 3;

constexpr int kConfigShowDebugKind = 48;
constexpr int kTextNotClaimable = 108;
constexpr int kTextCardsFull = 70;
constexpr int kTextBagFull = 81;
const char* const kStarLight = "res/Common/StarLight.png";

// Lives outside the layer, so a claim still out when the layer closes also blocks taps in the next
// layer built.
RequestHold s_holdClaim;

int64_t achivementData(uint32_t idAchivement, int nCol) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_achivement, static_cast<int>(idAchivement),
                                                       nCol);
}

// Kinds other than 20 are shown unconditionally; kind 20 needs either config value 48 or the saved
// debuginfo flag to be non-zero.
bool isKindShown(ACHIVEMENT_TYPE eType) {
    if (eType != LayerAchivement::kKindDebug) return true;
    return ConstTableMgr::getInstance()->GetConfigData(kConfigShowDebugKind, 0) != 0 ||
           GetSaveData(SAVE_DATA_debuginfo) != 0;
}

// The progress text of a step: the dungeon reached for the dungeon kind, else progress/need.
std::string processText(ACHIVEMENT_TYPE eType, uint32_t idAchivement) {
    // For the dungeon kind the progress is no count but a key of the instance table, which is why
    // it must be checked against that table before its cells are read.
    const int nProcess = AchivementMgr::getInstance()->getProcess(eType);
    char szText[64];
    if (eType == LayerAchivement::kKindDungeon) {
        const ConstTableMgr* pTables = ConstTableMgr::getInstance();
        // No dungeon passed yet (or one the table does not know): not started.
        if (nProcess <= 0 || !pTables->IsExistSingle(CONST_TABLE_TYPE_instance, nProcess)) {
            LOG_MSG("%s(%u): \"no dungeon row for progress %d\"", __FILE__, __LINE__, nProcess);
            return "0-0";
        }
        // A row with chapter 3 and pass 5 gives "3-5". Two 64-bit numbers and the dash need at
        // most 42 bytes with the terminator, so the buffer holds them.
        snprintf(szText, sizeof(szText), "%lld-%lld",
                 static_cast<long long>(pTables->GetDataSingle(CONST_TABLE_TYPE_instance, nProcess, kColChapter)),
                 static_cast<long long>(pTables->GetDataSingle(CONST_TABLE_TYPE_instance, nProcess, kColPass)));
        return szText;
    }
    // The progress is not capped: 12 reached of 10 needed reads "12/10".
    snprintf(szText, sizeof(szText), "%d/%lld", nProcess,
             static_cast<long long>(achivementData(idAchivement, kColNeedPoint)));
    return szText;
}

void showComplete(Node* pRow) {
    UIHelper::setVisable(pRow, "ImageViewAward", false);
    UIHelper::setVisable(pRow, "ListViewProcessStar", false);
    UIHelper::setVisable(pRow, "ImageViewCompleteBg", true);
    UIHelper::setVisable(pRow, "ImageViewComplete", true);
}
}  // namespace

// A strict order, as std::sort requires: equal entries compare false both ways. Step 30 claimable
// comes before step 10 not claimable; with equal flags step 10 comes first.
bool ST_SORT_ACHIVEMENT_INFO::compute(const ST_SORT_ACHIVEMENT_INFO& other) const {
    if (nCanAward != other.nCanAward) return nCanAward != 0;
    return idAchivement < other.idAchivement;
}

LayerAchivement::~LayerAchivement() { clearRows(); }

LayerAchivement* LayerAchivement::create() { return CreateAutoreleased<LayerAchivement>(); }

bool LayerAchivement::init() {
    CHECKF(initPopupLayout("LayerAchivement", TOUCH_LAYER_POP_MODE_LEFT));
    // The row template has to be taken first, because the star template is looked up inside it.
    // loadAchivementInfo later expects the star list of each cloned row to have its item model.
    ui::ListView* pList = takeItemModel(m_pCsbWidget, "ListViewAchivementList", "LayoutAchivement");
    CHECKF(pList);
    CHECKF(takeItemModel(pList->getItemModel(), "ListViewProcessStar", "LayoutStar"));
    CHECKF(loadAchivementList());
    return true;
}

// Gives back the map's references and empties it in the same go, so that no pointer to a freed row
// is left for getRow to return.
void LayerAchivement::clearRows() {
    for (auto& kv : m_mapAchivementData) kv.second->release();
    m_mapAchivementData.clear();
}

ui::ListView* LayerAchivement::getList() const {
    return dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewAchivementList"));
}

ui::Widget* LayerAchivement::getRow(ACHIVEMENT_TYPE eType) const {
    auto iter = m_mapAchivementData.find(eType);
    return iter == m_mapAchivementData.end() ? nullptr : iter->second;
}

bool LayerAchivement::loadAchivementList() {
    ui::ListView* pList = getList();
    CHECKF(pList && pList->getItemModel());
    // A row is referenced by the list and by the map, so both are emptied before the rebuild.
    pList->removeAllItems();
    clearRows();

    std::vector<int64_t> vecKey;
    CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_achivement, vecKey));
    const AchivementMgr* pMgr = AchivementMgr::getInstance();
    std::unordered_map<ACHIVEMENT_TYPE, bool> mapChosen;
    std::vector<ST_SORT_ACHIVEMENT_INFO> vecSort;
    for (int64_t i64Key : vecKey) {
        const uint32_t idAchivement = static_cast<uint32_t>(i64Key);
        const ACHIVEMENT_TYPE eType = static_cast<ACHIVEMENT_TYPE>(achivementData(idAchivement, kColType));
        // The first step that qualifies stands for its kind, so the key order matters. With steps
        // 301, 302 and 303 of one kind and 301 claimed, 301 is passed over, 302 is chosen and 303
        // is dropped here.
        if (mapChosen.count(eType) || !isKindShown(eType)) continue;
        // A claimed step gives way only if it has a successor. The last step of a chain has no
        // next id and is kept even when claimed, so a finished kind still has its row.
        if (achivementData(idAchivement, kColNextId) > 0 && pMgr->isAward(idAchivement)) continue;
        mapChosen[eType] = true;
        vecSort.push_back({i64Key, static_cast<uint32_t>(eType), pMgr->checkAward(idAchivement) ? 1 : 0});
    }
    std::sort(vecSort.begin(), vecSort.end(),
              [](const ST_SORT_ACHIVEMENT_INFO& a, const ST_SORT_ACHIVEMENT_INFO& b) { return a.compute(b); });
    for (const ST_SORT_ACHIVEMENT_INFO& info : vecSort) {
        ui::Widget* pRow = pList->getItemModel()->clone();
        CHECKC(pRow);
        // A row that cannot be filled reaches neither the list nor the map, and the remaining
        // kinds still load.
        CHECKC(loadAchivementInfo(pRow, static_cast<uint32_t>(info.idAchivement)));
        pList->pushBackCustomItem(pRow);
        // The map's own reference keeps the row alive while updateAchivementAward takes it out of
        // the list.
        pRow->retain();
        m_mapAchivementData[static_cast<ACHIVEMENT_TYPE>(info.unType)] = pRow;
    }
    return true;
}

// Fills a fresh clone for one step, both for the first build and for the successor of a claimed
// step. On false the row may be half filled, so callers must not put it in the list.
bool LayerAchivement::loadAchivementInfo(ui::Widget* pRow, uint32_t idAchivement) {
    CHECKF(pRow);
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    CHECKF(pTables->IsExistSingle(CONST_TABLE_TYPE_achivement, static_cast<int>(idAchivement)));
    const AchivementMgr* pMgr = AchivementMgr::getInstance();
    const ACHIVEMENT_TYPE eType = static_cast<ACHIVEMENT_TYPE>(achivementData(idAchivement, kColType));

    Node* pAwardHolder = UIHelper::seekNodeByName(pRow, "LayoutAward");
    CHECKF(pAwardHolder);
    // Empties the holder first, so that filling a row again does not stack a second reward on the
    // old one.
    pAwardHolder->removeAllChildren();
    WidgetGoods* pGoods = WidgetGoods::create(static_cast<int>(achivementData(idAchivement, kColAwardType)),
                                              achivementData(idAchivement, kColAwardNum), false, true, false, false);
    CHECKF(pGoods);
    CHECKF(NodeHelper::addChildCentred(pAwardHolder, pGoods));
    CHECKF(UIHelper::setStringText(
        pRow, "TextComment",
        pTables->GetStrSingle(CONST_TABLE_TYPE_achivement, static_cast<int>(idAchivement), kColComment)));
    CHECKF(UIHelper::setStringText(pRow, "TextProcess", processText(eType, idAchivement)));

    if (pMgr->isAward(idAchivement)) {
        // Only the last step of a chain stays shown once claimed.
        showComplete(pRow);
        return true;
    }
    UIHelper::setVisable(pRow, "ImageViewCompleteBg", false);
    UIHelper::setVisable(pRow, "ImageViewComplete", false);
    auto* pStars = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pRow, "ListViewProcessStar"));
    CHECKF(pStars && pStars->getItemModel());
    const float fMaxWidth = pStars->getContentSize().width;
    pStars->removeAllItems();
    pStars->setVisible(true);
    // One star per step of the kind, the first nComplete of them lit: with 5 in total and 2
    // complete, stars 0 and 1 get the light picture and the other three keep the template's.
    const ST_ACHIVEMENT_INFO stInfo = pMgr->getProcessInfo(eType);
    for (int i = 0; i < stInfo.nTotal; ++i) {
        pStars->pushBackDefaultItem();
        if (i < stInfo.nComplete)
            UIHelper::setImageViewTexturePlist(pStars->getItem(i), "ImageViewStar", kStarLight);
    }
    UIHelper::setListViewCenterAlign(pRow, "ListViewProcessStar", false, Size(fMaxWidth, 0));

    // The tag carries the step id to clickAward, which knows the tapped button but not its row.
    CHECKF(UIHelper::setTag(pRow, "ImageViewAward", static_cast<int>(idAchivement)));
    const bool bComplete = pMgr->isComplete(idAchivement);
    UIHelper::setVisable(pRow, "ImageViewAward", bComplete);
    if (bComplete)
        CHECKF(UIHelper::setImageViewButtonListen(pRow, "ImageViewAward", [this](Ref* pSender) { clickAward(pSender); },
                                                  true, PRESS_EFFECT_SHRINK));
    return true;
}

// Sends the claim for the step in the button's tag. The tests run before the message is built, so
// a refused tap costs no request and does not take the hold.
void LayerAchivement::clickAward(Ref* pSender) {
    auto* pButton = dynamic_cast<Node*>(pSender);
    CHECK(pButton);
    const uint32_t idAchivement = static_cast<uint32_t>(pButton->getTag());
    // One claim at a time: a tap while one is out sends nothing.
    if (s_holdClaim.isHeld()) return;
    if (!AchivementMgr::getInstance()->checkAward(idAchivement)) {
        AddConfigTextHint(kTextNotClaimable);
        return;
    }
    const int nAwardType = static_cast<int>(achivementData(idAchivement, kColAwardType));
    const int64_t i64AwardNum = achivementData(idAchivement, kColAwardNum);
    // The sign is tested before the cast: -1 would turn into 4294967295 and be looked up as a
    // type.
    const int nThing = nAwardType > 0 ? getUserThingType(static_cast<unsigned>(nAwardType)) : E_USER_THING_TYPE_NONE;
    if (nThing == E_USER_THING_TYPE_POKER) {
        const PokerMgr* pPoker = PokerMgr::getInstance();
        // Filling the last free place is allowed: 90 cards plus 10 with a maximum of 100 passes,
        // 95 plus 10 is refused. The sum is made in 64 bits so that a large award cannot overflow
        // it.
        if (static_cast<int64_t>(pPoker->getPokerCount()) + i64AwardNum > pPoker->getPokerCountMax()) {
            AddConfigTextHint(kTextCardsFull);
            return;
        }
    } else if (nThing == E_USER_THING_TYPE_ITEM) {
        if (ItemMgr::getInstance()->getLeftPackageSize() < i64AwardNum) {
            AddConfigTextHint(kTextBagFull);
            return;
        }
    }
    CMsgGameAchivement msg;
    CHECK(msg.CreateOperationMsg(MSG_ACHIVEMENT_ACTION_AWARD, static_cast<int>(idAchivement)));
    CHECK(s_holdClaim.send(msg));
}

// Needs the claimed step's kind to have a row in both the map and the list; otherwise it is logged
// and nothing changes.
void LayerAchivement::updateAchivementAward(uint32_t idAchivement) {
    const ACHIVEMENT_TYPE eType = static_cast<ACHIVEMENT_TYPE>(achivementData(idAchivement, kColType));
    ui::Widget* pRow = getRow(eType);
    CHECK(pRow);
    ui::ListView* pList = getList();
    CHECK(pList && pList->getItemModel());
    const ssize_t nIndex = pList->getIndex(pRow);
    CHECK(nIndex >= 0);
    const uint32_t idNext = static_cast<uint32_t>(achivementData(idAchivement, kColNextId));
    if (idNext == 0) {
        // The chain is done: the row shows it complete, last in the list.
        pRow->retain();
        // The extra reference taken above keeps the row alive between leaving the list and being
        // added again, and the map entry stays valid since it is the same row.
        pList->removeItem(nIndex);
        showComplete(pRow);
        pList->pushBackCustomItem(pRow);
        pRow->release();
        return;
    }
    // The successor's row is filled before the old one is touched, so a failure here leaves the
    // list as it was.
    ui::Widget* pNext = pList->getItemModel()->clone();
    CHECK(pNext);
    CHECK(loadAchivementInfo(pNext, idNext));
    pList->removeItem(nIndex);
    // Gives back the map's reference after the list has dropped its own; pRow must not be used
    // from here on.
    pRow->release();
    pNext->retain();
    m_mapAchivementData[eType] = pNext;
    // A successor that is claimable at once takes the old row's index, so the player can go on
    // tapping in place; otherwise it goes to the end.
    if (AchivementMgr::getInstance()->checkAward(idNext))
        pList->insertCustomItem(pNext, nIndex);
    else
        pList->pushBackCustomItem(pNext);
}

bool LayerAchivement::isClaimHeld() { return s_holdClaim.isHeld(); }
void LayerAchivement::releaseClaimHold() { s_holdClaim.release(); }
void LayerAchivement::resetStatics() { s_holdClaim.release(); }
