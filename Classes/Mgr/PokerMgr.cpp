/*
 * Holds the player's cards, the catalogue of card types, the holy shop offer and the shared layout
 * templates, and answers list, count and fight-group questions from them. Server records enter
 * through the update methods; the roster map owns one reference to each card and lends out plain
 * pointers. List queries pick cards from the roster, order them with a chain of sort keys and hand
 * back ids instead of pointers. The fight-group slots open to the player follow from dungeon
 * progress, and table rows supply everything that depends on a card's type.
 */
#include "Mgr/PokerMgr.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/UIHelper.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Root.h"
#include "SceneMain/Shop/LayerShopCall.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/Challenge/LayerChallengeList.h"
#include "SceneMain/Challenge/LayerChallengeWorldList.h"
#include "SceneMain/Challenge/LayerLadderList.h"
#include "SceneMain/Challenge/LayerWorldBossView.h"
#include "SceneMain/Poker/WidgetPokerType.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Smelt/LayerSmeltView.h"
#include "layout/LayoutReader.h"
#include "ui/Text.h"

using namespace engine;

namespace {
PokerMgr* g_pPokerMgr = nullptr;

// The money type that holds the player's extra card slots; getPokerCountMax adds them to the base
// count.
constexpr int kMoneyPokerSlots = 131;
constexpr int64_t kPokerBaseCount = 50;
constexpr int64_t kPokerMonthCardCount = 200;

// Fight-group slots by dungeon progress (the furthest instance id).
constexpr int kMaskProgressType = 2;
constexpr uint32_t kMaskProgressKey = 29014;
// Runs in parallel with kFightOpenSlots and must stay ascending, since both readers walk it in
// order. The leading 0 gives every player the first 6 slots. The last digit of an id is the stage
// and the digits before it, after taking off 10000, are the chapter: 10032 is chapter 3, stage 2.
constexpr uint32_t kFightOpenInstance[] = {0, 10032, 10052, 10084, 10101, 10141, 10251, 10301, 10321};
constexpr int kFightOpenSlots[] = {6, 9, 14, 16, 18, 20, 22, 24, 25};
constexpr size_t kFightOpenCount = sizeof(kFightOpenInstance) / sizeof(kFightOpenInstance[0]);

// magic_type.csv: the card types a combination skill needs, and the passive attributes.
constexpr int kMagicNeedPokerTypeFirst = 2;
// Columns 2 to 7 each name one needed card type, with its count packed in front; isComboMagicVaild
// shows how they are read.
constexpr int kMagicNeedPokerTypeLast = 7;
constexpr int kMagicPassiveFirst = 8;  // the passive attributes run from here to column 12

constexpr int kTextFightGroupName = 227;

// Tells the open screen of that name, when it is a T, to show the fight group's name.
template <class T>
void tellFightGroupName(const char* pszName) {
    if (T* pLayer = SceneMain::findOpenLayer<T>(pszName)) pLayer->updateFightGroupName();
}

int clampToInt(int64_t i64Value) {
    return static_cast<int>(std::min<int64_t>(std::max<int64_t>(i64Value, std::numeric_limits<int>::min()),
                                              std::numeric_limits<int>::max()));
}

bool isFightGroup(int nFightGroup) { return nFightGroup > 0 && nFightGroup <= MAX_POKER_FIGHT_GROUP; }

int64_t fightSlot(const Poker* pPoker, int nFightGroup) {
    // Has no range check of its own, so callers must test the group first: group 6 would land on
    // key 13, the weapon.
    return pPoker->GetMemoryDataAttr(POKER_ATTR_fightGroup1 + nFightGroup - 1);
}

int64_t typeColor(uint32_t idPokerType) {
    // Does not test that the row exists; getBookCountByColor does so before calling.
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_poker_type, static_cast<int>(idPokerType),
                                                       POKER_TYPE_DATA_color);
}

bool isPokerTypeInTable(uint32_t idPokerType) {
    // Refuses ids that do not fit an int before the cast, which would otherwise look up a
    // different key.
    if (idPokerType > static_cast<uint32_t>(std::numeric_limits<int>::max())) return false;
    return ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_poker_type, static_cast<int>(idPokerType));
}

// --- sort keys: negative when the left card comes first, positive when the right one does ----
int keyAsc(int64_t l, int64_t r) { return l < r ? -1 : (l > r ? 1 : 0); }
// Swaps the arguments instead of negating the result, so both directions share one comparison.
int keyDesc(int64_t l, int64_t r) { return keyAsc(r, l); }

using SortKey = int (*)(const Poker* l, const Poker* r, int nFightGroup);

int leaderFirst(const Poker* l, const Poker* r, int) {
    return keyDesc(l->isBossPoker() ? 1 : 0, r->isBossPoker() ? 1 : 0);
}
int colorDesc(const Poker* l, const Poker* r, int) {
    return keyDesc(l->getTypeData(POKER_TYPE_DATA_color), r->getTypeData(POKER_TYPE_DATA_color));
}
int lotteryWeightAsc(const Poker* l, const Poker* r, int) {
    return keyAsc(l->getTypeData(POKER_TYPE_DATA_lottery_weight), r->getTypeData(POKER_TYPE_DATA_lottery_weight));
}
int growColumnDesc(const Poker* l, const Poker* r, int) {
    return keyDesc(l->getTypeData(POKER_TYPE_DATA_grow), r->getTypeData(POKER_TYPE_DATA_grow));
}
int typeDesc(const Poker* l, const Poker* r, int) {
    return keyDesc(l->getTypeData(POKER_TYPE_DATA_type), r->getTypeData(POKER_TYPE_DATA_type));
}
int levelDesc(const Poker* l, const Poker* r, int) {
    return keyDesc(l->GetMemoryDataAttr(POKER_ATTR_level), r->GetMemoryDataAttr(POKER_ATTR_level));
}
int starDesc(const Poker* l, const Poker* r, int) {
    return keyDesc(l->GetMemoryDataAttr(POKER_ATTR_star), r->GetMemoryDataAttr(POKER_ATTR_star));
}
// The score is worked out anew at each comparison, table lookups included, which makes this the
// costliest key.
int scoreDesc(const Poker* l, const Poker* r, int) { return keyDesc(l->getScore(), r->getScore()); }
int unlockedFirst(const Poker* l, const Poker* r, int) {
    return keyAsc(l->GetMemoryDataAttr(POKER_ATTR_lock), r->GetMemoryDataAttr(POKER_ATTR_lock));
}
int notInGroupFirst(const Poker* l, const Poker* r, int) {
    // One used slot in any of the five groups makes the sum positive. Cards that no group uses get
    // 0 and so come first.
    auto inSomeGroup = [](const Poker* p) {
        int64_t i64Sum = 0;
        for (int g = 1; g <= MAX_POKER_FIGHT_GROUP; ++g) i64Sum += fightSlot(p, g);
        return i64Sum > 0 ? 1 : 0;
    };
    return keyAsc(inSomeGroup(l), inSomeGroup(r));
}
int slotAsc(const Poker* l, const Poker* r, int nFightGroup) {
    // Without a valid group the slots cannot be told apart, so the key reports a tie and leaves
    // the decision to the next one.
    if (!isFightGroup(nFightGroup)) return 0;
    return keyAsc(fightSlot(l, nFightGroup), fightSlot(r, nFightGroup));
}
// Ids are the roster's map keys and so differ between cards. As the last key this settles every
// remaining tie, and the order does not depend on how the list was filled.
int idAsc(const Poker* l, const Poker* r, int) {
    return keyAsc(l->GetMemoryDataAttr(POKER_ATTR_id), r->GetMemoryDataAttr(POKER_ATTR_id));
}

const std::vector<SortKey>& sortKeys(POKER_SORT_TYPE eSort) {
    // The sort type is the index, so the rows must stay in the order of the enum values. Row 0 is
    // empty and sorts nothing. Within a row the first key that does not tie decides.
    static const std::vector<SortKey> kKeys[] = {
        {},
        {leaderFirst, colorDesc, lotteryWeightAsc, typeDesc, idAsc},
        {leaderFirst, levelDesc, lotteryWeightAsc, growColumnDesc, typeDesc, idAsc},
        {leaderFirst, starDesc, colorDesc, lotteryWeightAsc, typeDesc, idAsc},
        {leaderFirst, scoreDesc, colorDesc, typeDesc, idAsc},
        {unlockedFirst, notInGroupFirst, colorDesc, typeDesc, idAsc},
        {slotAsc, idAsc},
    };
    return kKeys[eSort];
}

// Sorts by the keys in turn. A stable sort: it never leaves the range, whatever a key answers.
void sortByKeys(std::vector<Poker*>& vecPoker, const std::vector<SortKey>& vecKey, int nFightGroup) {
    std::stable_sort(vecPoker.begin(), vecPoker.end(), [&vecKey, nFightGroup](const Poker* l, const Poker* r) {
        IF_NOT(l && r) return false;
        for (SortKey key : vecKey) {
            const int c = key(l, r, nFightGroup);
            // Later keys are only asked on a tie, so for a pair of different colour in a colour
            // sort the lottery weight, type and id are not read.
            if (c != 0) return c < 0;
        }
        return false;
    });
}

Node* loadTemplate(const char* pszFile) {
    Node* pNode = CSLoader::createNode(pszFile);
    // Keeps the template alive beyond the current frame; the matching release is in the
    // destructor.
    if (pNode) pNode->retain();
    return pNode;
}

// Removes children from the node called Layout only, not from the template's root. An empty list
// removes nothing and leaves just the test that Layout exists.
void stripLayout(Node* pNode, std::initializer_list<const char*> names) {
    Node* pLayout = pNode->getChildByName("Layout");
    IF_OK(pLayout) {
        for (const char* pszName : names) pLayout->removeChildByName(pszName);
    }
}

// Attribute entries {1..5, value} from five consecutive integer columns of a table row.
void readAttrColumns(CONST_TABLE_TYPE eTable, int nKey, int nFirst, bool bPositiveOnly,
                     std::vector<ST_ATTR_INFO>& vecOut) {
    for (int i = 0; i < 5; ++i) {
        const int64_t i64Value = ConstTableMgr::getInstance()->GetDataSingle(eTable, nKey, nFirst + i);
        // The position gives the attribute type, so the five columns must stay in the order of
        // types 1 to 5. Values 0, 30, 0, 0, 5 become the entries {2, 30} and {5, 5}. Without
        // bPositiveOnly a negative value is kept too.
        if (bPositiveOnly ? i64Value > 0 : i64Value != 0) vecOut.push_back(ST_ATTR_INFO{i + 1, i64Value});
    }
}
}  // namespace

PokerMgr* PokerMgr::getInstance() {
    if (!g_pPokerMgr) g_pPokerMgr = new PokerMgr();
    return g_pPokerMgr;
}

void PokerMgr::destroyInstance() { engine::safeRelease(g_pPokerMgr); }

// The first getInstance call therefore also loads the layout files, so the layout loader must be
// ready by then.
PokerMgr::PokerMgr() { loadTemplates(); }

PokerMgr::~PokerMgr() {
    clearData();
    // clearData leaves the cached type widgets alone, so their references have to be dropped here.
    for (auto& kv : m_mapWidgetPokerType) kv.second->release();
    m_mapWidgetPokerType.clear();
    engine::safeRelease(m_pPokerCsbNode);
    engine::safeRelease(m_pPokerCsbNodeLockBlock);
    engine::safeRelease(m_pPokerCsbNodeEmpty);
    engine::safeRelease(m_pPokerTypeCsbNode);
    engine::safeRelease(m_pPokerMagicCsbNode);
}

void PokerMgr::loadTemplates() {
    // The same file is loaded three times because each copy loses different children: the normal
    // card drops the condition texts, the locked one drops the mask and detail parts, and the
    // empty one drops both sets.
    m_pPokerCsbNode = loadTemplate("NodePoker.csb");
    IF_OK(m_pPokerCsbNode) stripLayout(m_pPokerCsbNode, {"TextCondition", "TextConditionDetail"});
    m_pPokerCsbNodeLockBlock = loadTemplate("NodePoker.csb");
    IF_OK(m_pPokerCsbNodeLockBlock) {
        stripLayout(m_pPokerCsbNodeLockBlock, {"ImageViewMask", "ImageViewDetailBg", "TextBMFontDetail"});
    }
    m_pPokerCsbNodeEmpty = loadTemplate("NodePoker.csb");
    IF_OK(m_pPokerCsbNodeEmpty) {
        stripLayout(m_pPokerCsbNodeEmpty,
                    {"TextCondition", "TextConditionDetail", "ImageViewMask", "ImageViewDetailBg", "TextBMFontDetail"});
    }
    m_pPokerTypeCsbNode = loadTemplate("NodePokerType.csb");
    IF_OK(m_pPokerTypeCsbNode) stripLayout(m_pPokerTypeCsbNode, {});
    m_pPokerMagicCsbNode = loadTemplate("NodeMagic.csb");
    IF_OK(m_pPokerMagicCsbNode) stripLayout(m_pPokerMagicCsbNode, {});
}

// --- roster -----------------------------------------------------------------------------------

bool PokerMgr::updatePokerData(const MSG_POKER_INFO& info) {
    const MSG_POKER_INFO& rInfo = info;
    // An id of 0 is refused because getBossPokerID uses 0 to say that there is no such card.
    CHECKF(rInfo.idPoker);
    // A copy: the record may sit unaligned inside a message body.
    const int64_t idPoker = rInfo.idPoker;
    auto iter = m_mapPoker.find(idPoker);
    // A known card is updated in place rather than replaced, so pointers that others got from
    // getPoker keep showing the current data.
    if (iter != m_mapPoker.end()) return iter->second->updateInfo(rInfo);
    Poker* pPoker = Poker::create(rInfo);
    CHECKF(pPoker);
    // The map's own reference, without which the autoreleased card would be gone after the frame.
    // deletePoker and clearData give it back.
    pPoker->retain();
    m_mapPoker[idPoker] = pPoker;
    return true;
}

void PokerMgr::deletePoker(int64_t idPoker) {
    CHECK(idPoker);
    auto iter = m_mapPoker.find(idPoker);
    if (iter == m_mapPoker.end()) return;
    Poker* pPoker = iter->second;
    // The entry goes before the release, because the release may destroy the card and the map must
    // not be left with a dead pointer.
    m_mapPoker.erase(iter);
    pPoker->release();
}

// The pointer is borrowed: a caller that keeps it past a deletePoker or clearData must retain the
// card or look it up again by id.
Poker* PokerMgr::getPoker(int64_t idPoker) const {
    auto iter = m_mapPoker.find(idPoker);
    return iter == m_mapPoker.end() ? nullptr : iter->second;
}

int PokerMgr::getPokerCountMax() const {
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    // The extra slots are clamped to the int range first, so the sums cannot overflow.
    int64_t i64Max = clampToInt(pMoney->getMoney(kMoneyPokerSlots)) + kPokerBaseCount;
    // With 30 extra slots the limit is 30 + 50 = 80, and 280 with the month card.
    if (pMoney->isMonthcard()) i64Max += kPokerMonthCardCount;
    return clampToInt(i64Max);
}

void PokerMgr::clearData() {
    // References are given back before the map is emptied, since clearing it only drops the
    // pointers. The type widgets and templates stay, as they hold no roster data.
    for (auto& kv : m_mapPoker) kv.second->release();
    m_mapPoker.clear();
    m_mapBook.clear();
    m_setNewBook.clear();
    m_unHolyRefreshTime = 0;
    m_unHolyCanBuyTime = 0;
    std::fill(std::begin(m_unHolyPokerType), std::end(m_unHolyPokerType), 0u);
    std::fill(std::begin(m_unHolyPokerPrice), std::end(m_unHolyPokerPrice), 0u);
}

int PokerMgr::getPokerCountByColor(POKER_COLOR_TYPE eFrom, POKER_COLOR_TYPE eTo) const {
    int nCount = 0;
    for (const auto& kv : m_mapPoker) {
        const int64_t i64Color = kv.second->getTypeData(POKER_TYPE_DATA_color);
        // Both ends of the colour range count. A card whose type has no table row has colour 0 and
        // is counted only if the range includes 0.
        if (i64Color >= eFrom && i64Color <= eTo) ++nCount;
    }
    return nCount;
}

int PokerMgr::getPokerTypeHaveCount(uint32_t idPokerType) const {
    CHECKF(idPokerType);
    int nCount = 0;
    for (const auto& kv : m_mapPoker)
        if (kv.second->GetMemoryDataAttr(POKER_ATTR_type) == idPokerType) ++nCount;
    return nCount;
}

int PokerMgr::getPokerTypeHaveCountNoFight(uint32_t idPokerType) const {
    CHECKF(idPokerType);
    int nCount = 0;
    // Cards with a slot in any group are left out, not just those of the current group.
    for (const auto& kv : m_mapPoker)
        if (kv.second->GetMemoryDataAttr(POKER_ATTR_type) == idPokerType && !kv.second->isFight()) ++nCount;
    return nCount;
}

int64_t PokerMgr::getBossPokerID() const {
    // The map runs in ascending id order, so the leader card with the lowest id would win if there
    // were several.
    for (const auto& kv : m_mapPoker)
        if (kv.second->isBossPoker()) return kv.first;
    return 0;
}

// Without a leader card this looks up id 0, which updatePokerData does not let into the map, and
// so returns null.
Poker* PokerMgr::getBossPoker() const { return getPoker(getBossPokerID()); }

int PokerMgr::getBossLookface() const {
    Poker* pBoss = getBossPoker();
    CHECKF(pBoss);
    return pBoss->getPokerLookface();
}

int PokerMgr::getBossPokerLev() const {
    Poker* pBoss = getBossPoker();
    return pBoss ? static_cast<int>(pBoss->GetMemoryDataAttr(POKER_ATTR_level)) : 0;
}

std::string PokerMgr::getBossPokerStarLevString() const {
    Poker* pBoss = getBossPoker();
    if (!pBoss) return "";
    // The level takes the last two digits and the star goes in front: star 3 at level 25 gives
    // "325". This works as long as levels stay at or below 99.
    const int64_t i64StarLev =
        pBoss->GetMemoryDataAttr(POKER_ATTR_star) * 100 + pBoss->GetMemoryDataAttr(POKER_ATTR_level);
    return std::to_string(static_cast<int>(i64StarLev));
}

bool PokerMgr::isMakeWeapon(int64_t idPoker) const {
    Poker* pPoker = getPoker(idPoker);
    CHECKF(pPoker);
    return pPoker->GetMemoryDataAttr(POKER_ATTR_weapon) > 0;
}

// --- fight groups -----------------------------------------------------------------------------

int PokerMgr::getPokerFightCount(int nFightGroup) const {
    CHECKF(nFightGroup > 0 && nFightGroup <= MAX_POKER_FIGHT_GROUP);
    int nCount = 0;
    for (const auto& kv : m_mapPoker)
        if (fightSlot(kv.second, nFightGroup) > 0) ++nCount;
    return nCount;
}

int PokerMgr::getPokerTypeFightCount(uint32_t idPokerType, int nFightGroup) const {
    CHECKF(idPokerType && nFightGroup > 0 && nFightGroup <= MAX_POKER_FIGHT_GROUP);
    int nCount = 0;
    for (const auto& kv : m_mapPoker)
        if (kv.second->GetMemoryDataAttr(POKER_ATTR_type) == idPokerType && fightSlot(kv.second, nFightGroup) > 0)
            ++nCount;
    return nCount;
}

namespace {
uint32_t fightProgress() {
    return static_cast<uint32_t>(MaskDataMgr::getInstance()->GetUserMaskData(kMaskProgressType, kMaskProgressKey));
}
}  // namespace

int PokerMgr::getPokerFightMax() const {
    const uint32_t unProgress = fightProgress();
    int nSlots = kFightOpenSlots[0];
    // There is no early exit: each entry reached overwrites the one before, so the last one wins.
    // Progress 10090 passes 10084 but not 10101 and gives 16 slots.
    for (size_t i = 0; i < kFightOpenCount; ++i)
        if (kFightOpenInstance[i] <= unProgress) nSlots = kFightOpenSlots[i];
    return nSlots;
}

// Finds the first table entry beyond the present progress. At progress 10090 that is 10101, which
// gives chapter 10, stage 1. When all entries are reached, both outputs and the return value are
// 0, so a chapter of 0 means that nothing is left to open.
int PokerMgr::getPokerNextFightOpen(int& nChapter, int& nStage) const {
    const uint32_t unProgress = fightProgress();
    nChapter = 0;
    nStage = 0;
    for (size_t i = 0; i < kFightOpenCount; ++i) {
        if (kFightOpenInstance[i] <= unProgress) continue;
        const uint32_t d = kFightOpenInstance[i] % 10000;
        nChapter = static_cast<int>(d / 10);
        nStage = static_cast<int>(d % 10);
        break;
    }
    return nChapter;
}

bool PokerMgr::isComboMagicVaild(uint32_t idMagicType, int nFightGroup) const {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    CHECKF(idMagicType <= static_cast<uint32_t>(std::numeric_limits<int>::max()) &&
           pTables->IsExistSingle(CONST_TABLE_TYPE_magic_type, static_cast<int>(idMagicType)));
    CHECKF(nFightGroup > 0 && nFightGroup <= MAX_POKER_FIGHT_GROUP);
    std::vector<int64_t> vecPokerType;
    // Gathers the type of each card in the group, duplicates included, because a skill can ask for
    // several cards of one type.
    for (const auto& kv : m_mapPoker)
        if (fightSlot(kv.second, nFightGroup) > 0)
            vecPokerType.push_back(kv.second->GetMemoryDataAttr(POKER_ATTR_type));
    CHECKF(vecPokerType.size() > 0);
    for (int nColumn = kMagicNeedPokerTypeFirst; nColumn <= kMagicNeedPokerTypeLast; ++nColumn) {
        const int64_t d = pTables->GetDataSingle(CONST_TABLE_TYPE_magic_type, static_cast<int>(idMagicType), nColumn);
        // A column packs count * 10000 + type: 20015 asks for two cards of type 15, and plain 15
        // for one. A type part of 0 marks an empty column and is passed over.
        if (d % 10000 <= 0) continue;
        const int64_t i64Need = std::max<int64_t>(1, d / 10000);
        const int64_t i64Have = std::count(vecPokerType.begin(), vecPokerType.end(), d % 10000);
        // All filled columns must be met, so the first shortage settles the answer. A skill with
        // no filled column passes with any non-empty group.
        if (i64Have < i64Need) return false;
    }
    return true;
}

bool PokerMgr::IsComboMagic(uint32_t idMagicType) const {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    CHECKF(idMagicType <= static_cast<uint32_t>(std::numeric_limits<int>::max()) &&
           pTables->IsExistSingle(CONST_TABLE_TYPE_magic_type, static_cast<int>(idMagicType)));
    int64_t i64Cards = 0;
    for (int nColumn = kMagicNeedPokerTypeFirst; nColumn <= kMagicNeedPokerTypeLast; ++nColumn) {
        const int64_t d = pTables->GetDataSingle(CONST_TABLE_TYPE_magic_type, static_cast<int>(idMagicType), nColumn);
        if (d % 10000 >= 1) i64Cards += std::max<int64_t>(1, d / 10000);
    }
    // Counts cards, not types, so a skill that needs two cards of a single type is a combination
    // too, while one that needs a single card is not.
    return i64Cards > 1;
}

bool PokerMgr::getPokerTips() const {
    const int nFightGroup = static_cast<int>(UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index));
    const int nInGroup = getPokerFightCount(nFightGroup);
    // The tip needs both a free slot and a card outside the group to fill it; with all cards
    // already placed it stays off even if slots are free.
    return nInGroup < getPokerFightMax() && nInGroup != getPokerCount();
}

void PokerMgr::updateFightGroupName() {
    SceneMain* sceneMain = Root::getInstance()->getSceneMain();
    CHECK(sceneMain);
    // The name and the template type belong together: the name finds the screen and the type
    // decides whether it can be told.
    tellFightGroupName<LayerPokerFightGroup>("LayerPokerFightGroup");
    tellFightGroupName<LayerChallengeList>("LayerChallengeList");
    tellFightGroupName<LayerChallengeWorldList>("LayerChallengeWorldList");
    tellFightGroupName<LayerWorldBossView>("LayerWorldBossView");
    tellFightGroupName<LayerLadderList>("LayerLadderList");
    tellFightGroupName<LayerSmeltView>("LayerSmeltView");
}

void PokerMgr::showFightGroupName(Node* pScreen) {
    CHECK(pScreen);
    // A screen without this text node, or with another kind of node under that name, is left as it
    // is.
    auto* pText = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pScreen, "TextFightGroupName"));
    if (!pText) return;
    pText->setString(FormatConfigText(kTextFightGroupName, getInstance()->getFightGroupName().c_str()));
}

// --- catalogue --------------------------------------------------------------------------------

bool PokerMgr::updateBookData(uint32_t idPokerType, int nCount) {
    CHECKF(idPokerType);
    // Replaces the count rather than adding to it. A count of 0 still creates the entry, and
    // isHaveBook then answers true.
    m_mapBook[idPokerType] = nCount;
    return true;
}

int PokerMgr::getBookCount(uint32_t idPokerType) const {
    CHECKF(idPokerType);
    auto iter = m_mapBook.find(idPokerType);
    return iter == m_mapBook.end() ? 0 : iter->second;
}

bool PokerMgr::isHaveBook(uint32_t idPokerType) const {
    CHECKF(idPokerType);
    // Tests the entry, not its count, so a type can be known in the catalogue while getBookCount
    // gives 0.
    return m_mapBook.count(idPokerType) != 0;
}

int PokerMgr::getBookCountByColor(POKER_COLOR_TYPE eFrom, POKER_COLOR_TYPE eTo) const {
    int64_t i64Sum = 0;
    for (const auto& kv : m_mapBook) {
        // A type the table lacks has no colour.
        const int64_t i64Color = isPokerTypeInTable(kv.first) ? typeColor(kv.first) : 0;
        // Adds up the counts of the types, not the number of types. The sum is kept in 64 bits and
        // clamped only at the end, so many large counts cannot wrap.
        if (i64Color >= eFrom && i64Color <= eTo) i64Sum += kv.second;
    }
    return clampToInt(i64Sum);
}

bool PokerMgr::queryPokerTypeVectorByColor(std::vector<int64_t>& vecOut, int nColor) const {
    CHECKF(nColor >= 0 && nColor < POKER_BOOK_TAB_none);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    std::vector<int64_t> vecKey;
    CHECKF(pTables->EnumKey(CONST_TABLE_TYPE_poker_type, vecKey));
    // Cleared only once the checks have passed, so a refused call leaves the caller's list as it
    // was.
    vecOut.clear();
    for (int64_t i64Type : vecKey) {
        // The leader card and types with an open flag of 0 stay out of every tab.
        if (i64Type == BOSS_POKER_TYPE) continue;
        const int nType = static_cast<int>(i64Type);
        if (pTables->GetDataSingle(CONST_TABLE_TYPE_poker_type, nType, POKER_TYPE_DATA_open_flag) == 0) continue;
        bool bKeep = false;
        if (nColor == POKER_BOOK_TAB_all) {
            bKeep = true;
        } else if (nColor <= POKER_BOOK_TAB_gold) {
            // The tab number is compared directly with the colour column, so the tabs up to gold
            // must keep the same numbers as the colours.
            bKeep = pTables->GetDataSingle(CONST_TABLE_TYPE_poker_type, nType, POKER_TYPE_DATA_color) == nColor;
        } else if (nColor == POKER_BOOK_TAB_new) {
            bKeep = isNewBook(static_cast<uint32_t>(i64Type));
        } else {
            // The remaining tabs, ssr and sr, go by the text in the lottery_text column, which
            // must match exactly.
            const std::string strGrade =
                pTables->GetStrSingle(CONST_TABLE_TYPE_poker_type, nType, POKER_TYPE_DATA_lottery_text);
            bKeep = strGrade == (nColor == POKER_BOOK_TAB_ssr ? "SSR" : "SR");
        }
        if (bKeep) vecOut.push_back(i64Type);
    }
    // Highest colour first, then ascending type. Types are table keys, so no two entries tie and
    // the order is the same on each call.
    std::stable_sort(vecOut.begin(), vecOut.end(), [pTables](int64_t l, int64_t r) {
        const int64_t lc =
            pTables->GetDataSingle(CONST_TABLE_TYPE_poker_type, static_cast<int>(l), POKER_TYPE_DATA_color);
        const int64_t rc =
            pTables->GetDataSingle(CONST_TABLE_TYPE_poker_type, static_cast<int>(r), POKER_TYPE_DATA_color);
        if (lc != rc) return lc > rc;
        return l < r;
    });
    return true;
}

WidgetPokerType* PokerMgr::getWidgetPokerType(uint32_t idPokerType) {
    CHECKF(idPokerType);
    auto iter = m_mapWidgetPokerType.find(idPokerType);
    // One widget per type is built on first use and then shared, so a change made to it by one
    // caller is seen by all others. The cache keeps its own reference until the manager is
    // destroyed.
    if (iter != m_mapWidgetPokerType.end()) return iter->second;
    WidgetPokerType* pWidget = WidgetPokerType::createWithPokerType(idPokerType);
    CHECKF(pWidget);
    pWidget->retain();
    m_mapWidgetPokerType[idPokerType] = pWidget;
    return pWidget;
}

bool PokerMgr::getMagicAttr(uint32_t idMagicType, std::vector<ST_ATTR_INFO>& vecOut) const {
    // Cleared before the checks, so a refused call hands back an empty list, not the attributes of
    // an earlier skill.
    vecOut.clear();
    CHECKF(idMagicType);
    CHECKF(idMagicType <= static_cast<uint32_t>(std::numeric_limits<int>::max()) &&
           ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_magic_type, static_cast<int>(idMagicType)));
    // Keeps every value except 0, so a skill that lowers an attribute shows up as a negative
    // entry.
    readAttrColumns(CONST_TABLE_TYPE_magic_type, static_cast<int>(idMagicType), kMagicPassiveFirst, false, vecOut);
    return true;
}

bool PokerMgr::getPokerTypeEquipAttr(uint32_t idPokerType, std::vector<ST_ATTR_INFO>& vecOut) const {
    vecOut.clear();
    CHECKF(idPokerType);
    CHECKF(isPokerTypeInTable(idPokerType));
    // Starts at the attack column and reads on through defence, dodge, king and luck, which must
    // stay next to each other in that order. Only values above 0 are listed.
    readAttrColumns(CONST_TABLE_TYPE_poker_type, static_cast<int>(idPokerType), POKER_TYPE_DATA_equip_atk, true,
                    vecOut);
    return true;
}

// --- holy card shop ---------------------------------------------------------------------------

void PokerMgr::updateHolyData(uint32_t unRefreshTime, uint32_t unCanBuyTime, const uint32_t unTypes[POKER_HOLY_COUNT],
                              const uint32_t unPrices[POKER_HOLY_COUNT]) {
    CHECK(unTypes && unPrices);
    // The whole offer is stored before the shop screen is told, so whatever the screen reads back
    // is already new. With the screen closed the data simply waits here.
    m_unHolyRefreshTime = unRefreshTime;
    m_unHolyCanBuyTime = unCanBuyTime;
    std::copy(unTypes, unTypes + POKER_HOLY_COUNT, m_unHolyPokerType);
    std::copy(unPrices, unPrices + POKER_HOLY_COUNT, m_unHolyPokerPrice);

    SceneMain* pSceneMain = Root::getInstance()->getSceneMain();
    if (!pSceneMain) return;
    auto* pLayer = dynamic_cast<LayerShopCall*>(pSceneMain->getChildByName("LayerShopCall"));
    if (!pLayer) return;
    pLayer->updateHolyInfo();
}

int PokerMgr::getHolyPokerPrice(int nIndex) const {
    CHECKF(nIndex >= 0 && nIndex < POKER_HOLY_COUNT);
    return static_cast<int>(m_unHolyPokerPrice[nIndex]);
}

void PokerMgr::qeuryHolyPokerType(std::vector<int64_t>& vecOut) const {
    // Gives all places in their shop order, so an index into this list is also the index for
    // getHolyPokerPrice.
    vecOut.assign(std::begin(m_unHolyPokerType), std::end(m_unHolyPokerType));
}

// --- ordered lists ----------------------------------------------------------------------------

void PokerMgr::fillIds(const std::vector<Poker*>& vecPoker, std::vector<int64_t>& vecOut) {
    vecOut.clear();
    for (Poker* pPoker : vecPoker) {
        CHECKC(pPoker);
        vecOut.push_back(pPoker->GetMemoryDataAttr(POKER_ATTR_id));
    }
}

void PokerMgr::sortPokerVector(POKER_SORT_TYPE eSort, std::vector<Poker*>& vecPoker) {
    // An unknown sort type leaves the list in the order it came in, which is ascending id for
    // lists built from the roster. The test also keeps the index inside the table of sortKeys.
    if (eSort < POKER_SORT_TYPE_color || eSort > POKER_SORT_TYPE_fight) return;
    // The player's current group matters only to the slot key; the other keys ignore it.
    const int nFightGroup = static_cast<int>(UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index));
    sortByKeys(vecPoker, sortKeys(eSort), nFightGroup);
}

// An empty roster is not a failure here: the result is true with an empty list, unlike in the two
// fight-group queries.
bool PokerMgr::queryPokerVectorBySort(std::vector<int64_t>& vecOut, POKER_SORT_TYPE eSort) const {
    std::vector<Poker*> vecPoker;
    for (const auto& kv : m_mapPoker) vecPoker.push_back(kv.second);
    sortPokerVector(eSort, vecPoker);
    fillIds(vecPoker, vecOut);
    return true;
}

bool PokerMgr::queryPokerVectorByNotInFightGroup(std::vector<int64_t>& vecOut, int nFightGroup,
                                                 POKER_SORT_TYPE eSort) const {
    CHECKF(nFightGroup > 0 && nFightGroup <= MAX_POKER_FIGHT_GROUP);
    std::vector<Poker*> vecPoker;
    for (const auto& kv : m_mapPoker)
        if (fightSlot(kv.second, nFightGroup) == 0) vecPoker.push_back(kv.second);
    // When every card is already in the group the call fails before vecOut is touched, so a caller
    // must check the result before using the list.
    CHECKF(vecPoker.size() > 0);
    sortPokerVector(eSort, vecPoker);
    fillIds(vecPoker, vecOut);
    return true;
}

bool PokerMgr::queryPokerVectorByFightGroup(std::vector<int64_t>& vecOut, int nFightGroup) const {
    CHECKF(nFightGroup > 0 && nFightGroup <= MAX_POKER_FIGHT_GROUP);
    std::vector<Poker*> vecPoker;
    for (const auto& kv : m_mapPoker)
        if (fightSlot(kv.second, nFightGroup) > 0) vecPoker.push_back(kv.second);
    CHECKF(vecPoker.size() > 0);
    // Sorts by the group that was asked for. sortPokerVector would use the player's current group
    // instead and give the wrong slot order for any other. Cards with equal slots stay in
    // ascending id order, as the sort is stable.
    sortByKeys(vecPoker, {slotAsc}, nFightGroup);
    fillIds(vecPoker, vecOut);
    return true;
}

bool PokerMgr::queryPokerVectorByDelete(std::vector<int64_t>& vecOut) const {
    std::vector<Poker*> vecPoker;
    // Only the leader card is left out. Locked cards and cards in fight groups stay in the list,
    // so the caller must test for them before it lets one be given up.
    for (const auto& kv : m_mapPoker)
        if (!kv.second->isBossPoker()) vecPoker.push_back(kv.second);
    sortPokerVector(POKER_SORT_TYPE_resolve, vecPoker);
    fillIds(vecPoker, vecOut);
    return true;
}

bool PokerMgr::queryPokerVectorByType(std::vector<int64_t>& vecOut, uint32_t idPokerType) const {
    CHECKF(idPokerType);
    CHECKF(isPokerTypeInTable(idPokerType));
    std::vector<Poker*> vecPoker;
    // Compares the type column of the card's table row, not the stored attribute. A card without a
    // row answers 0 there, and 0 was refused above, so it cannot match.
    for (const auto& kv : m_mapPoker)
        if (kv.second->getTypeData(POKER_TYPE_DATA_type) == idPokerType) vecPoker.push_back(kv.second);
    sortPokerVector(POKER_SORT_TYPE_score, vecPoker);
    fillIds(vecPoker, vecOut);
    return true;
}
