/*
 * Shows the three tower floors of one card, combining the constant tables with the card's progress
 * in PokerHeartMgr, and sends a fight request from a separate cost pop-up. Both pages are built
 * once, and changing tabs only toggles visibility. The fight page's rows are cloned from a
 * template and kept in m_mapFloorInfo, so updateFloorData can redraw one row, the bonus total and
 * the next floor's button without a rebuild. A fight passes clickFloorFight, which checks progress
 * and weapon, then LayerPokerHeartCost, which checks costs and weapon and sends the message.
 */
#include "SceneMain/Poker/LayerPokerHeartFight.h"

#include <cstdio>
#include <new>
#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerHeartMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Poker/MsgGamePokerHeart.h"
#include "SceneMain/Tip/TipLayout.h"
#include "SceneMain/WidgetGoods.h"
#include "Spine/SpineModel.h"
#include "ui/UI.h"

using namespace engine;

namespace {
// Floors count from 1 in the table keys and in m_mapFloorInfo, but stFloor is indexed from 0,
// hence the nFloor - 1 where progress is read.
constexpr int kFloors = 3;
// Highest attribute type accepted in a packed attribute value; see showAttr for the packing.
constexpr int kAttrTypes = 5;
constexpr float kModelScale = 0.8f;
constexpr int kTextNoWeapon = 179;

// poker_heart.csv (card type, floor).
constexpr int kHeartColMonster = 2;
constexpr int kHeartColFirstCost = 3;  // cost_type1; eight pairs up to column 18
constexpr int kHeartCostPairs = 8;
// monster_type.csv.
constexpr int kMonsterColName = 1;
constexpr int kMonsterColScore = 2;
constexpr int kMonsterColFirstStat = 3;  // atk, def, dodge, king, luck
constexpr int kMonsterColFirstMagic = 8;
constexpr int kMonsterMagics = 5;
// magic_type.csv.
constexpr int kMagicColName = 1;
constexpr int kMagicColDetail = 38;

const char* const kPageFight = "LayoutHeartFight";
const char* const kPageDetail = "LayoutHeartDetail";
// The order must match the table columns from kMonsterColFirstStat on: entry i is filled from
// column 3 + i, so "TextKing" (i = 3) shows column 6.
const char* const kStatTexts[] = {"TextAtk", "TextDef", "TextDodge", "TextKing", "TextLuck"};

int64_t heartData(uint32_t idPokerType, int nFloor, int nCol) {
    return ConstTableMgr::getInstance()->GetDataDouble(CONST_TABLE_TYPE_poker_heart, static_cast<int>(idPokerType),
                                                       nFloor, nCol);
}
int64_t monsterData(int idMonster, int nCol) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_monster_type, idMonster, nCol);
}
std::string monsterText(int idMonster, int nCol) {
    return ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_monster_type, idMonster, nCol);
}
// Gives 0 when PokerMgr has no such card, so callers look the tables up with type 0 and need no
// null check of their own.
uint32_t pokerTypeOf(int64_t idPoker) {
    Poker* pPoker = PokerMgr::getInstance()->getPoker(idPoker);
    return pPoker ? static_cast<uint32_t>(pPoker->GetMemoryDataAttr(POKER_ATTR_type)) : 0;
}
ST_HEART_INFO heartOf(int64_t idPoker) {
    // Zeroed first, as the result of getHeartInfo is not looked at. If that call leaves the struct
    // untouched, each floor has attribute 0 and boss life 0, which updateFloorInfo draws as a boss
    // never fought.
    ST_HEART_INFO stInfo = {};
    PokerHeartMgr::getInstance()->getHeartInfo(idPoker, stInfo);
    return stInfo;
}
// The cost pairs of a floor with a nonzero type and count.
std::vector<std::pair<int64_t, int64_t>> floorCosts(uint32_t idPokerType, int nFloor) {
    std::vector<std::pair<int64_t, int64_t>> vecCost;
    for (int i = 0; i < kHeartCostPairs; ++i) {
        // Type and count sit side by side: pair 0 is in columns 3 and 4, pair 7 in columns 17 and
        // 18.
        const int64_t i64Type = heartData(idPokerType, nFloor, kHeartColFirstCost + 2 * i);
        const int64_t i64Num = heartData(idPokerType, nFloor, kHeartColFirstCost + 2 * i + 1);
        // A pair with a zero in either half is skipped and the scan goes on, so an empty pair in
        // the middle does not hide later ones. A floor without costs gives an empty vector.
        if (i64Type != 0 && i64Num != 0) vecCost.emplace_back(i64Type, i64Num);
    }
    return vecCost;
}
// The card's figure in the page's "NodeHeart".
bool addHeartModel(Node* pPage, uint32_t idPokerType) {
    Node* nodeHeart = UIHelper::seekNodeByName(pPage, "NodeHeart");
    CHECKF(nodeHeart);
    SpineModel* pSpineModel = SpineModel::createWithPokerType(idPokerType);
    CHECKF(pSpineModel);
    // Multiplied with the scale the model already has, so a size set at its creation is kept in
    // proportion and not overwritten.
    pSpineModel->setScale(pSpineModel->getScale() * kModelScale);
    nodeHeart->addChild(pSpineModel);
    return true;
}
// Takes the named row template out of the list; retained for the caller.
ui::Widget* takeRowTemplate(ui::ListView* pListView, const std::string& strName) {
    auto* pTemplate = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(pListView, strName));
    if (!pTemplate) return nullptr;
    // The reference must be taken before removeItem: the list gives up its own there, and the
    // template could be destroyed before it is cloned. The caller releases it once the rows are
    // made.
    pTemplate->retain();
    pListView->removeItem(pListView->getIndex(pTemplate));
    return pTemplate;
}
void showAttr(Node* pParent, int nAttr) {
    // The value packs type and amount as type * 1000 + amount: 3045 is type 3 with amount 45. For
    // a type outside 1 to 5, so also for 0, the widgets keep what they showed before; callers hide
    // or skip them for that case.
    const int nType = nAttr / 1000;
    if (nType < 1 || nType > kAttrTypes) return;
    if (auto* pIcon = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pParent, "ImageViewAttrIcon")))
        pIcon->loadTexture(getAttrIconFileName(nType), ui::TextureResType::PLIST);
    UIHelper::setDataTextBMFont(pParent, "TextBMFontAttr", nAttr % 1000);
}
}  // namespace

// --- LayerPokerHeartFight ---

LayerPokerHeartFight::~LayerPokerHeartFight() {
    // Gives back the reference that initFightView took on each row.
    for (auto& kv : m_mapFloorInfo) kv.second->release();
}

LayerPokerHeartFight* LayerPokerHeartFight::createWithPoker(int64_t idPoker) {
    auto* pLayer = new (std::nothrow) LayerPokerHeartFight();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithPoker(idPoker));
}

bool LayerPokerHeartFight::initWithPoker(int64_t idPoker) {
    CHECKF(idPoker);
    m_idPoker = idPoker;
    CHECKF(initPopupLayout("LayerPokerHeartFight", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(UIHelper::setWidgetClickEventListener(m_pCsbWidget, "LayoutFightBtn", "ImageViewText",
                                                 [this](Ref*) { updateHeartView(kPageFight); }));
    CHECKF(UIHelper::setWidgetClickEventListener(m_pCsbWidget, "LayoutDetailBtn", "ImageViewText",
                                                 [this](Ref*) { updateHeartView(kPageDetail); }));
    CHECKF(initFightView());
    CHECKF(initDetailView());
    updateHeartView(kPageFight);
    return true;
}

void LayerPokerHeartFight::updateHeartView(const std::string& strPage) {
    // Any other name is ignored. Without this it would count as "not the fight page" and bring up
    // the detail page.
    if (strPage != kPageFight && strPage != kPageDetail) return;
    const bool bFight = strPage == kPageFight;
    UIHelper::setVisable(m_pCsbWidget, kPageFight, bFight);
    UIHelper::setVisable(m_pCsbWidget, kPageDetail, !bFight);
    for (const char* pszButton : {"LayoutFightBtn", "LayoutDetailBtn"}) {
        // True for the button whose page is shown. With the detail page open, the fight button
        // gives true == false, so it is disabled, and the detail button gives false == false, so
        // it is enabled.
        const bool bShown = (std::string(pszButton) == "LayoutFightBtn") == bFight;
        UIHelper::setVisable(m_pCsbWidget, pszButton, "ImageViewEnable", bShown);
        UIHelper::setVisable(m_pCsbWidget, pszButton, "ImageViewDisable", !bShown);
    }
}

Node* LayerPokerHeartFight::getFloorRow(int nFloor) const {
    auto iter = m_mapFloorInfo.find(nFloor);
    return iter == m_mapFloorInfo.end() ? nullptr : iter->second;
}

bool LayerPokerHeartFight::initFightView() {
    Node* pPage = UIHelper::seekNodeByName(m_pCsbWidget, kPageFight);
    CHECKF(pPage);
    CHECKF(addHeartModel(pPage, pokerTypeOf(m_idPoker)));
    auto* pListViewFloor = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pPage, "ListViewFloor"));
    CHECKF(pListViewFloor);
    // Taken out of the list before cloning, so the list ends up with the floor rows alone and no
    // blank template among them.
    ui::Widget* pLayoutFloor = takeRowTemplate(pListViewFloor, "LayoutFloor");
    CHECKF(pLayoutFloor);
    for (int nFloor = 1; nFloor <= kFloors; ++nFloor) {
        auto* pRow = dynamic_cast<ui::Widget*>(ui::cloneNode(pLayoutFloor));
        CHECKC(pRow);
        CHECKC(loadFloorInfo(pRow, nFloor));
        pListViewFloor->pushBackCustomItem(pRow);
        // The map holds its own reference next to the list's, so a stored row pointer stays valid
        // until the destructor releases it.
        pRow->retain();
        m_mapFloorInfo[nFloor] = pRow;
    }
    // Matches the retain in takeRowTemplate; the rows are clones and no longer need the template.
    pLayoutFloor->release();
    updateTotalAdd();
    return true;
}

bool LayerPokerHeartFight::loadFloorInfo(Node* pRow, int nFloor) {
    const int idMonster = static_cast<int>(heartData(pokerTypeOf(m_idPoker), nFloor, kHeartColMonster));
    // A monster id of 0 is refused, because the title, the boss's full life and the bar are all
    // looked up by it.
    CHECKF(idMonster);
    UIHelper::setStringText(pRow, "TextFloorTitle", monsterText(idMonster, kMonsterColName));
    updateFloorInfo(pRow, nFloor);
    // The floor is captured by value, so each cloned row's button keeps its own number after the
    // building loop has moved on.
    UIHelper::setImageViewButtonListen(
        pRow, "ImageViewFight", [this, nFloor](Ref*) { clickFloorFight(nFloor); }, true, PRESS_EFFECT_SHRINK);
    return true;
}

void LayerPokerHeartFight::updateFightButton(Node* pRow, int nFloor) {
    // One floor above the highest cleared one is open: with a highest floor of 1, floor 2 is in
    // colour (1 + 1 < 2 is false) and floor 3 is grey. This changes only the look; clickFloorFight
    // applies the same limit to the tap.
    const bool bLocked = PokerHeartMgr::getInstance()->getHeartMaxFloor(m_idPoker) + 1 < nFloor;
    UIHelper::setImageViewShaderEffect(pRow, "ImageViewFight",
                                       bLocked ? MY_SHADER_EFFECT_BLACK_AND_WHITE : MY_SHADER_EFFECT_NONE);
}

void LayerPokerHeartFight::updateFloorInfo(Node* pRow, int nFloor) {
    const ST_HEART_INFO stInfo = heartOf(m_idPoker);
    // nFloor indexes the array directly, so it must be a real floor from 1 up. The callers pass
    // loop values up to kFloors or a key found in m_mapFloorInfo.
    const ST_HEART_FLOOR_INFO& stFloor = stInfo.stFloor[nFloor - 1];
    const int nAttr = stFloor.nAttr;
    // An attribute above 0 means the floor has granted its bonus. Until then the tip stands in
    // place of the icon and number, which showAttr would leave unchanged for 0.
    UIHelper::setVisable(pRow, "TextNoneTip", nAttr <= 0);
    for (const char* pszName : {"ImageViewAttrIcon", "TextBMFontAttrLine", "TextBMFontAttr"})
        UIHelper::setVisable(pRow, pszName, nAttr > 0);
    showAttr(pRow, nAttr);
    updateFightButton(pRow, nFloor);

    const int idMonster = static_cast<int>(heartData(pokerTypeOf(m_idPoker), nFloor, kHeartColMonster));
    // The monster's score column doubles as the boss's full life, the 100 percent mark of the bar.
    const int64_t i64Full = monsterData(idMonster, kMonsterColScore);
    // Never fought: the boss has its whole life.
    const int64_t i64Left = stFloor.i64BossLife == 0 && nAttr == 0 ? i64Full : stFloor.i64BossLife;
    // With 3000 left of 12000 this gives 25, shown as "25.00%". Both values become float before
    // dividing, so the fraction is kept, and a full life of 0 gives 0 instead of a division by
    // zero. A beaten boss, with life 0 but an attribute granted, also shows 0.
    const float fPercent = i64Full > 0 ? static_cast<float>(i64Left) * 100.0f / static_cast<float>(i64Full) : 0.0f;
    if (auto* pBar = dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(pRow, "LoadingBarBossLife")))
        pBar->setPercent(fPercent);
    char szLife[32];
    std::snprintf(szLife, sizeof(szLife), "%.2f%%", fPercent);
    UIHelper::setStringTextBMFont(pRow, "TextBMFontBossLife", szLife);
}

void LayerPokerHeartFight::updateTotalAdd() {
    Node* pPage = UIHelper::seekNodeByName(m_pCsbWidget, kPageFight);
    Node* pLayoutTotalAdd = pPage ? UIHelper::seekNodeByName(pPage, "LayoutTotalAdd") : nullptr;
    CHECK(pLayoutTotalAdd);
    const ST_HEART_INFO stInfo = heartOf(m_idPoker);
    // Floor 1 decides for the whole block, because clickFloorFight opens a higher floor only when
    // the one below it lies within the highest cleared floor.
    const bool bAny = stInfo.stFloor[0].nAttr > 0;
    UIHelper::setVisable(pLayoutTotalAdd, "TextNoneTip", !bAny);
    UIHelper::setVisable(pLayoutTotalAdd, "TextTotalAdd", bAny);
    Node* pTemplate = UIHelper::seekNodeByName(pLayoutTotalAdd, "LayoutEquipAttr");
    CHECK(pTemplate);
    pTemplate->setVisible(bAny);
    for (int nFloor = 1; nFloor <= kFloors; ++nFloor) {
        const int nAttr = stInfo.stFloor[nFloor - 1].nAttr;
        // A floor without a valid packed attribute adds no line; this is the same range test that
        // showAttr makes.
        if (nAttr / 1000 < 1 || nAttr / 1000 > kAttrTypes) continue;
        Node* pLine = pTemplate;
        if (nFloor > 1) {
            const std::string strName = "FloorAttr_" + std::to_string(nFloor);
            // Lines for floors 2 and 3 are found again by name, so repeated calls refill the
            // existing clones and do not stack new ones on top. Floor 1 uses the template itself.
            pLine = pLayoutTotalAdd->getChildByName(strName);
            if (!pLine) {
                pLine = ui::cloneNode(pTemplate);
                CHECKC(pLine);
                pLine->setName(strName);
                // Lines stand side by side, one template width apart: at a width of 120, floor 2
                // is 120 and floor 3 is 240 to the right of floor 1.
                pLine->setPosition(pTemplate->getPosition() +
                                   Vec2(static_cast<float>(nFloor - 1) * pTemplate->getContentSize().width, 0));
                pLayoutTotalAdd->addChild(pLine);
            }
            pLine->setVisible(true);
        }
        showAttr(pLine, nAttr);
    }
}

// PokerHeartMgr must hold the new result before this is called, since the row, the total and the
// button are all read from it again. An unknown floor returns false and redraws nothing.
bool LayerPokerHeartFight::updateFloorData(int nFloor) {
    auto iterFloor = m_mapFloorInfo.find(nFloor);
    CHECKF(iterFloor != m_mapFloorInfo.end());
    updateFloorInfo(iterFloor->second, nFloor);
    updateTotalAdd();
    // The next floor's lock depends on the highest cleared floor, so its button may change with
    // this one's result. The top floor has no next row, and the lookup then finds nothing.
    auto iterNext = m_mapFloorInfo.find(nFloor + 1);
    if (iterNext != m_mapFloorInfo.end()) updateFightButton(iterNext->second, nFloor + 1);
    return true;
}

void LayerPokerHeartFight::clickFloorFight(int nFloor) {
    // A tap on a locked floor is dropped without a hint. Floors already cleared pass, as only the
    // upper limit is tested.
    if (nFloor > PokerHeartMgr::getInstance()->getHeartMaxFloor(m_idPoker) + 1) return;
    if (!PokerMgr::getInstance()->isMakeWeapon(m_idPoker)) {
        AddConfigTextHint(kTextNoWeapon);
        return;
    }
    LayerPokerHeartCost* pCost = LayerPokerHeartCost::createWithPokerHeart(m_idPoker, nFloor);
    CHECK(pCost);
    // The cost pop-up is added beside this layer, not inside it, so it does not go away with this
    // layer and needs a parent to be there.
    Node* pParent = getParent();
    CHECK(pParent);
    pParent->addChild(pCost);
}

// The page depends on the card type and the constant tables alone, not on progress, so it is
// filled once here and updateFloorData leaves it alone.
bool LayerPokerHeartFight::initDetailView() {
    Node* pLayoutHeartDetail = UIHelper::seekNodeByName(m_pCsbWidget, kPageDetail);
    CHECKF(pLayoutHeartDetail);
    const uint32_t idPokerType = pokerTypeOf(m_idPoker);
    CHECKF(addHeartModel(pLayoutHeartDetail, idPokerType));
    auto* pListViewFloor = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pLayoutHeartDetail, "ListViewFloor"));
    CHECKF(pListViewFloor);
    ui::Widget* pLayoutFloorDetail = takeRowTemplate(pListViewFloor, "LayoutFloorDetail");
    CHECKF(pLayoutFloorDetail);
    for (int nFloor = 1; nFloor <= kFloors; ++nFloor) {
        auto* pFloorDetail = dynamic_cast<ui::Widget*>(ui::cloneNode(pLayoutFloorDetail));
        CHECKC(pFloorDetail);
        const int idMonster = static_cast<int>(heartData(idPokerType, nFloor, kHeartColMonster));
        UIHelper::setStringText(pFloorDetail, "ImageViewTitle", "TextFloorTitle", monsterText(idMonster, kMonsterColName));

        // What the floor can grant, then the score bonus, which is 0 on every floor.
        Node* pKill = UIHelper::seekNodeByName(pFloorDetail, "LayoutKillDetail");
        CHECKC(pKill);
        CHECKC(showHeartFloorAttrs(pKill, idPokerType, nFloor));
        Node* pTextBMFontAttr = UIHelper::seekNodeByName(pKill, "TextBMFontAttr");
        Node* pLayoutScoreAdd = UIHelper::seekNodeByName(pKill, "LayoutScoreAdd");
        CHECKC(pTextBMFontAttr && pLayoutScoreAdd);
        // The bonus starts where the attribute text ends. It is placed after showHeartFloorAttrs,
        // so that a text set there counts with its final width.
        pLayoutScoreAdd->setPositionX(pTextBMFontAttr->getPositionX() + pTextBMFontAttr->getContentSize().width);
        UIHelper::setStringTextBMFont(pLayoutScoreAdd, "TextBMFontScore", "0%");

        Node* pStats = UIHelper::seekNodeByName(pFloorDetail, "LayoutMonsterAttr");
        CHECKC(pStats);
        UIHelper::setStringText(pStats, "TextScore", MoneyMgr::getBigForamt(monsterData(idMonster, kMonsterColScore)));
        for (int i = 0; i < 5; ++i)
            UIHelper::setDataText(pStats, kStatTexts[i], monsterData(idMonster, kMonsterColFirstStat + i));

        // One block per skill, stacked downwards; the row grows by the extra height.
        Node* pLayoutMagic = UIHelper::seekNodeByName(pFloorDetail, "LayoutMagic");
        Node* tempMagic = pLayoutMagic ? UIHelper::seekNodeByName(pLayoutMagic, "LayoutMagicBlock") : nullptr;
        CHECKC(tempMagic);
        float fExtra = 0;
        int nBlocks = 0;
        for (int i = 0; i < kMonsterMagics; ++i) {
            const int idMagic = static_cast<int>(monsterData(idMonster, kMonsterColFirstMagic + i));
            // An empty skill column is skipped without raising nBlocks, so a gap in the table
            // leaves no gap between the blocks shown.
            if (idMagic == 0) continue;
            // The first skill fills the template block in place; later ones are clones added under
            // the same parent.
            Node* pBlock = nBlocks == 0 ? tempMagic : ui::cloneNode(tempMagic);
            CHECKC(pBlock);
            if (nBlocks > 0) tempMagic->getParent()->addChild(pBlock);
            const ConstTableMgr* pTables = ConstTableMgr::getInstance();
            UIHelper::setStringText(pBlock, "TextMagicTitle",
                                    pTables->GetStrSingle(CONST_TABLE_TYPE_magic_type, idMagic, kMagicColName));
            auto* textMagicDetail = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pBlock, "TextMagicDetail"));
            CHECKC(textMagicDetail);
            const float fLineHeight = textMagicDetail->getContentSize().height;
            // The width stays fixed and the height is set to 0, leaving it free, so that the
            // content height read below can follow the wrapped text.
            textMagicDetail->setTextAreaSize(Size(textMagicDetail->getContentSize().width, 0));
            textMagicDetail->setString(pTables->GetStrSingle(CONST_TABLE_TYPE_magic_type, idMagic, kMagicColDetail));
            const float fGrow = std::max(0.0f, textMagicDetail->getContentSize().height - fLineHeight);
            // fExtra still holds only the text growth of the blocks above. With a block height of
            // 100 and a growth of 30 so far, the second block sits 130 below the first. This
            // block's own growth is added afterwards and moves only those below it.
            pBlock->setPositionY(tempMagic->getPositionY() - fExtra -
                                 static_cast<float>(nBlocks) * tempMagic->getContentSize().height);
            fExtra += fGrow;
            ++nBlocks;
        }
        // Added after the loop because the positions above count the block heights separately;
        // inside the loop they would count twice. Three blocks of 100 with a text growth of 50
        // make the row 250 higher.
        if (nBlocks > 1) fExtra += static_cast<float>(nBlocks - 1) * tempMagic->getContentSize().height;
        const Size sizeRow = pFloorDetail->getContentSize();
        pFloorDetail->setContentSize(Size(sizeRow.width, sizeRow.height + fExtra));
        pListViewFloor->pushBackCustomItem(pFloorDetail);
    }
    pLayoutFloorDetail->release();
    return true;
}

// --- LayerPokerHeartCost ---

LayerPokerHeartCost* LayerPokerHeartCost::createWithPokerHeart(int64_t idPoker, int nFloor) {
    auto* pLayer = new (std::nothrow) LayerPokerHeartCost();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithPokerHeart(idPoker, nFloor));
}

bool LayerPokerHeartCost::initWithPokerHeart(int64_t idPoker, int nFloor) {
    CHECKF(idPoker);
    CHECKF(nFloor > 0 && nFloor <= 3);
    m_idPoker = idPoker;
    m_nFloor = nFloor;
    CHECKF(initPopupLayout("LayerPokerHeartCost", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewCancel", [this](Ref*) { removeFromParent(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewFight", [this](Ref* pSender) { clickFight(pSender); }, true, PRESS_EFFECT_SHRINK));
    auto* pListViewSpend = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewSpend"));
    CHECKF(pListViewSpend);
    // Listed with the same floorCosts that clickFight tests, so the goods shown are the ones
    // checked.
    for (const auto& cost : floorCosts(pokerTypeOf(idPoker), nFloor)) {
        WidgetGoods* pGoods = WidgetGoods::create(static_cast<int>(cost.first), cost.second, true, true, false, false);
        CHECKC(pGoods);
        pListViewSpend->pushBackCustomItem(pGoods);
    }
    CHECKF(UIHelper::setListViewCenterAlign(m_pCsbWidget, "ListViewSpend", false, Size()));
    return true;
}

void LayerPokerHeartCost::clickFight(Ref*) {
    Poker* poker = PokerMgr::getInstance()->getPoker(m_idPoker);
    CHECK(poker);
    // Costs are worked out again at the tap, from the card as it is now. The first one that falls
    // short ends the attempt, and the pop-up stays open.
    for (const auto& cost : floorCosts(static_cast<uint32_t>(poker->GetMemoryDataAttr(POKER_ATTR_type)), m_nFloor))
        if (!MoneyMgr::getInstance()->isEnough(static_cast<USER_MONEY_TYPE>(cost.first), cost.second, true)) return;
    if (poker->GetMemoryDataAttr(POKER_ATTR_weapon) == 0) {
        AddConfigTextHint(kTextNoWeapon);
        return;
    }
    CMsgGamePokerHeart msg;
    CHECK(msg.CreateHeartFightMsg(m_idPoker, m_nFloor));
    NetworkServe::getInstance()->sendMsg(msg);
    // Closes right after sending, without waiting for the answer; nothing is deducted on this
    // side. It has to stay the last statement, as the layer may be destroyed by it.
    removeFromParent();
}
