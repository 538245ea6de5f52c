/*
 * Runs the tutorial chains: it tests whether a step may start, puts its overlay on the main scene
 * and carries out what follows when the step ends. Control enters through addGuide, directly or
 * from winInstance, and endGuide leads on to the next step through addGuide again, so each step
 * passes the same tests. The class holds no state of its own: progress is read from the user
 * masks, and the shown step is found by searching the scene for the overlay's name. A chain's
 * finish is written to the local mask and also sent to the server.
 */
#include "Mgr/GuideMgr.h"

#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/UIHelper.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneMain/LayerGuide.h"
#include "SceneMain/SceneMain.h"

namespace {
constexpr int64_t kDesignHeight = 1920;
GuideMgr* g_pGuideMgr = nullptr;

// Guide steps and finished chains are flags of category 1.
constexpr EUSERMASKTYPE kGuideMaskType = 1;
// The furthest instance reached (category 2).
constexpr EUSERMASKTYPE kProgressMaskType = 2;
constexpr uint32_t kProgressMaskKey = 29014;
constexpr int kInstanceDataChapter = 2;

// The server script that stores a finished chain's bit.
constexpr unsigned kScriptGuideFinish = 53;

// The dismantling guide points at the first card of this type in a grid of five columns.
constexpr uint32_t kGuideResolve = 15006;
constexpr int64_t kResolveTargetType = 1001;
constexpr int64_t kResolveColumns = 5;
constexpr int64_t kResolvePitch = 170;

// Reads the table as it stands; getGuideData adds the shift of the moving target on top.
int64_t tableData(uint32_t idGuide, GUIDE_DATA eData) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_guide, static_cast<int>(idGuide), eData);
}

// Cards before the first card of the target type in dismantling order (all of them without one).
int64_t resolveTargetIndex() {
    // The count follows the order of queryPokerVectorByDelete, so it matches the grid only while
    // the grid shows the cards in that same order.
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    std::vector<int64_t> vecId;
    pPokerMgr->queryPokerVectorByDelete(vecId);
    int64_t n = 0;
    for (int64_t idPoker : vecId) {
        const Poker* pPoker = pPokerMgr->getPoker(idPoker);
        // An id without a card object still counts as a place, which keeps the index in step with
        // the list.
        if (pPoker && pPoker->GetMemoryDataAttr(POKER_ATTR_type) == kResolveTargetType) break;
        ++n;
    }
    return n;
}

// The chapter of the furthest instance reached; 0 before any.
int64_t progressChapter() {
    const int64_t idInstance = MaskDataMgr::getInstance()->GetUserMaskData(kProgressMaskType, kProgressMaskKey);
    // Without progress there is no instance row to look up, so the table is not asked.
    if (idInstance == 0) return 0;
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_instance, static_cast<int>(idInstance),
                                                       kInstanceDataChapter);
}

void sendServerScript(unsigned idScript, int nParam1, int nParam2) {
    CMsgGameSmallAction msg;
    // The message goes out only if it could be built; otherwise nothing is sent and the caller is
    // not told.
    IF_OK(msg.createRunServerLua(idScript, nParam1, nParam2, 0, 0, 0)) NetworkServe::getInstance()->sendMsg(msg);
}
}  // namespace

GuideMgr* GuideMgr::getInstance() {
    if (!g_pGuideMgr) g_pGuideMgr = new GuideMgr();
    return g_pGuideMgr;
}

void GuideMgr::destroyInstance() { engine::safeRelease(g_pGuideMgr); }

GuideMgr::~GuideMgr() = default;

bool GuideMgr::isExistGuide(uint32_t idGuide) const {
    CHECKF(idGuide);
    return ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_guide, static_cast<int>(idGuide));
}

int64_t GuideMgr::getGuideData(uint32_t idGuide, GUIDE_DATA eData) const {
    // Every guide and column apart from the dismantling guide's target x and y gets the plain
    // table value. Those two rebuild the card list on each call, so their result can change as
    // cards come and go.
    const int64_t i64Value = tableData(idGuide, eData);
    if (idGuide != kGuideResolve || (eData != GUIDE_DATA_target_x && eData != GUIDE_DATA_target_y)) return i64Value;
    const int64_t n = resolveTargetIndex();
    // The table gives the first cell, and the card's index gives column and row. With index 7, the
    // column is 7 % 5 = 2 and the row 7 / 5 = 1, so x grows by 340 and y falls by 170. Y is
    // subtracted because it counts from the bottom while rows run downwards.
    if (eData == GUIDE_DATA_target_x) return i64Value + (n % kResolveColumns) * kResolvePitch;
    return i64Value - (n / kResolveColumns) * kResolvePitch;
}

std::string GuideMgr::getGuideSimpleText(uint32_t idGuide) const {
    return ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_guide, static_cast<int>(idGuide),
                                                      GUIDE_DATA_simple_text);
}

std::string GuideMgr::getGuideSayText(uint32_t idGuide) const {
    return ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_guide, static_cast<int>(idGuide),
                                                      GUIDE_DATA_say_text);
}

bool GuideMgr::isCanEnterGuide(uint32_t idGuide) const {
    const int64_t i64Mask = getGuideData(idGuide, GUIDE_DATA_need_mask);
    // Mask 0 means no condition and must be caught here, before it is used as a mask key.
    if (i64Mask == 0) return true;
    return MaskDataMgr::getInstance()->ChkUserMaskData(kGuideMaskType, static_cast<uint32_t>(i64Mask),
                                                       static_cast<int>(getGuideData(idGuide, GUIDE_DATA_need_bit)));
}

bool GuideMgr::isFinishGuide(uint32_t idGuide) const {
    return MaskDataMgr::getInstance()->ChkUserMaskData(
        kGuideMaskType, static_cast<uint32_t>(getGuideData(idGuide, GUIDE_DATA_set_mask)),
        static_cast<int>(getGuideData(idGuide, GUIDE_DATA_set_bit)));
}

// A missing row is rejected by the check, while an unmet condition, a finished chain or a passed
// chapter ends the call quietly. In all these cases an overlay already on the scene stays as it
// is.
void GuideMgr::addGuide(unsigned int idGuide) {
    CHECK(this->isExistGuide(idGuide));
    if (!isCanEnterGuide(idGuide)) return;
    if (isFinishGuide(idGuide)) return;
    // Too late in the story for this guide.
    const int32_t nInvalid = static_cast<int32_t>(getGuideData(idGuide, GUIDE_DATA_invalid));
    // The limit is inclusive: with 3 in the column, chapter 2 still gets the guide and chapter 3
    // no longer does.
    if (nInvalid > 0 && progressChapter() >= nInvalid) return;

    SceneMain* pSceneMain = Root::getInstance()->getSceneMain();
    if (!pSceneMain) return;
    // Whatever step is shown goes first, since closeGuide finds the overlay by name and relies on
    // there being just one. If creating the new overlay then fails, none is left.
    closeGuide(0);
    LayerGuide* guide = LayerGuide::create(idGuide);
    CHECK(guide);
    pSceneMain->addChild(guide);
}

void GuideMgr::winInstance(unsigned int idInstance) {
    ConstTableMgr* pTable = ConstTableMgr::getInstance();
    // Most simply put, no row means that this instance offers no guide, so that is not an error; a
    // row that names guide 0 is.
    if (!pTable->IsExistSingle(CONST_TABLE_TYPE_guide_win_instance, static_cast<int>(idInstance))) return;
    const uint32_t idGuide =
        static_cast<uint32_t>(pTable->GetDataSingle(CONST_TABLE_TYPE_guide_win_instance, static_cast<int>(idInstance), 1));
    CHECK(idGuide);
    addGuide(idGuide);
}

// The order is the click, then the next step or the finish record, then the step's own script. The
// click thus happens before addGuide puts up another overlay.
void GuideMgr::endGuide(unsigned int idGuide) {
    const int64_t i64Next = getGuideData(idGuide, GUIDE_DATA_next_id);
    const int64_t i64SetMask = getGuideData(idGuide, GUIDE_DATA_set_mask);
    const int64_t i64SetBit = getGuideData(idGuide, GUIDE_DATA_set_bit);
    const int64_t i64Script = getGuideData(idGuide, GUIDE_DATA_ex_action);

    // The click lands in the step's hole: the table counts y from the bottom, as the overlay
    // draws it, while a synthetic click is given with y counted from the top.
    if (getGuideData(idGuide, GUIDE_DATA_click) > 0)
        Root::getInstance()->makeClick(
            static_cast<int>(getGuideData(idGuide, GUIDE_DATA_target_x)),
            static_cast<int>(kDesignHeight - getGuideData(idGuide, GUIDE_DATA_target_y)));
    // The finish mask is used only on a step without a successor; on earlier steps it just serves
    // isFinishGuide.
    if (i64Next != 0) {
        addGuide(static_cast<unsigned int>(i64Next));
    } else if (i64SetMask != 0) {
        // The last step: the chain counts as finished at once; the server script keeps it.
        MaskDataMgr::getInstance()->AddUserMaskDataOnlyClient(kGuideMaskType, static_cast<uint32_t>(i64SetMask),
                                                              static_cast<int>(i64SetBit));
        sendServerScript(kScriptGuideFinish, static_cast<int>(i64SetMask), static_cast<int>(i64SetBit));
    }
    // This runs for a middle step as well as the last one, so a last step can send two scripts.
    if (i64Script != 0) sendServerScript(static_cast<unsigned>(i64Script), 0, 0);
}

void GuideMgr::closeGuide(unsigned int idGuide) {
    SceneMain* pSceneMain = Root::getInstance()->getSceneMain();
    if (!pSceneMain) return;
    engine::Node* pGuide = UIHelper::seekNodeByName(pSceneMain, "LayerGuide");
    if (!pGuide) return;
    // The overlay's tag is compared with the guide id, so a late request to close one step cannot
    // remove the overlay of another.
    if (idGuide != 0 && static_cast<unsigned int>(pGuide->getTag()) != idGuide) return;
    pGuide->removeFromParentAndCleanup(true);
}
