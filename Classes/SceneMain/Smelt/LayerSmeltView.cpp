/*
 * Runs the smelting screen: five tab layouts in one loaded layout, of which setShowType shows one.
 * init wires the buttons and fills the tabs, then update redraws the ore bar and the visible tab
 * from the managers, so most clicks only switch tabs, open a layer or send a request. Monster rows
 * carry their id in the node name, while item buttons, recipe cards and result tiles carry their
 * type in the tag; the callbacks and refreshes depend on that. Refresh times, the fight hold and
 * the pending uses are static and outlive a view.
 */
#include "SceneMain/Smelt/LayerSmeltView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/RandHelper.h"
#include "Global/RequestHold.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/ShopMgr.h"
#include "Mgr/SmeltMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Network/NetworkServe.h"
#include "Network/Smelt/MsgGameSmelt.h"
#include "Root.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/LayerFightDialog.h"
#include "SceneMain/MoneyAddHint.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerBuyMore.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "SceneMain/Smelt/LayerSmeltDoubleOre.h"
#include "SceneMain/Smelt/LayerSmeltFinishNow.h"
#include "SceneMain/Smelt/LayerSmeltReset.h"
#include "SceneMain/WidgetGoods.h"
#include "Spine/SpineModel.h"
#include "actions/Actions.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "layout/Timeline.h"
#include "layout/LayoutReader.h"
#include "scene/SpriteFrame.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/ScrollView.h"

using namespace engine;

namespace {
// Money read under this type counts parts of ore. kOreParts of them make one whole ore, and
// wholeOre and updatePublic divide by it before amounts are shown or compared.
constexpr int kMoneyOre = 503;
// Held like money but used as a level: a recipe is locked while this amount is below its
// temperature key. With 600 held, a recipe with key 500 is open and one with key 700 is locked.
constexpr int kMoneyRecipeLevel = 138;
constexpr int kSpineOreClock = 6;
constexpr int kSpineFurnace = 7;
constexpr E_GUIDE_OPEN_TYPE kOpenSmeltItems = 30;
constexpr unsigned kGuideMonsters = 25001;
constexpr int kTextRecipeLocked = 151;
// The first choices made by initTabPeifang. Both must be keys of their tables (smelt_temp and
// smelt_ore), otherwise chooseTemp or chooseOre refuses them and the choice stays 0, which
// clickStartPeifang does not accept.
constexpr int kFirstTemp = 500;
constexpr int kFirstOre = 40;
const Color3B kRed(255, 0, 0);
const Color3B kGreen(0, 255, 0);

// The tab layouts in SMELT_SHOW_TYPE order.
const char* const kTabLayouts[] = {"LayoutMain", "LayoutPeifang", "LayoutRes", "LayoutItem", "LayoutMonster"};
// Four faces serve five layouts, since the recipe tab has none of its own. showTabFace computes an
// index into this array from the tab type, so the order must follow the tab types.
const char* const kTabFaces[] = {"LayoutBtnSmelt", "LayoutBtnRes", "LayoutBtnItem", "LayoutBtnEvent"};

// "%d" of a number into a text.
std::string numberText(const char* pszFormat, int a, int b = 0, int c = 0) {
    // A format may use fewer than three numbers, because printf ignores surplus arguments. The
    // parameters are int, so callers narrow 64-bit amounts first, and text beyond 63 characters
    // would be cut.
    char sz[64];
    snprintf(sz, sizeof(sz), pszFormat, a, b, c);
    return sz;
}
constexpr int kTextCooldown = 104;  // CONFIG_TEXT_ID_CD
constexpr int kTextMonsterCount = 155;
constexpr int kTextBossKiller = 223;
constexpr int kTextFightCooldown = 228;
constexpr int kConfigMonsterShown = 22;
constexpr int64_t kDefaultMonsterShown = 20;
// Two hours counted from a monster's appearance. Within them clickFight passes the monster's
// double count into the price, and afterwards it passes 0.
constexpr int64_t kPriceWindowSeconds = 7200;
// One day. A monster's escape countdown is shown only once no more than this is left.
constexpr int64_t kEscapeShownSeconds = 86400;
// These three types are also listed in kItemTypes but leave the common path: the first only has
// its use button greyed, the second shows just the buy button, and the third opens a layer instead
// of being used up.
constexpr int kItemOre = 120;
constexpr int kItemBomb = 124;
constexpr int kItemResetStone = 139;
// Column of the shop_goods table that clickBuy compares with the item type to find the goods
// selling it.
constexpr int kShopGoodsType = 2;

// "hh:mm:ss" of so many seconds.
std::string clockText(int64_t i64Seconds) {
    // Clamped before the cast to unsigned, so a countdown that has run past its end, say -5, shows
    // as zero instead of wrapping round to a huge time.
    return getLeftTimeString(static_cast<unsigned>(std::max<int64_t>(0, std::min<int64_t>(i64Seconds, UINT32_MAX))), TIME_HOUR);
}
// The killer's name of a record, read within its 48 bytes.
std::string killerName(const SMELT_BOSS_KILL_INFO& kill) {
    return std::string(kill.szName, strnlen(kill.szName, sizeof(kill.szName)));
}
// Integer division drops the fraction, so an amount one part short of a whole ore counts as none.
int64_t wholeOre() { return MoneyMgr::getInstance()->getMoney(kMoneyOre) / LayerSmeltView::kOreParts; }
}  // namespace

// The refresh times belong to the class, not to one view. A view opened shortly after another was
// closed therefore waits out the rest of the interval before its first refresh.
int64_t LayerSmeltView::s_i64LastOreBar = 0;
int64_t LayerSmeltView::s_i64LastMonsterList = INT64_MAX;
int64_t LayerSmeltView::s_i64LastItemTab = INT64_MAX;

LayerSmeltView* LayerSmeltView::create() { return CreateAutoreleased<LayerSmeltView>(); }

LayerSmeltView::~LayerSmeltView() = default;

// The choices and the playing flag are reset before the tabs are set up, because initTabMain
// starts an animation that reads the flag, and initTabPeifang makes the first choices, which are
// skipped when equal to the current ones. A failing tab makes the whole view fail.
bool LayerSmeltView::init() {
    CHECKF(initMainViewLayout("LayerSmeltView"));
    m_nChooseTemp = 0;
    m_nChooseOre = 0;
    m_bPlaying = false;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("new_ui_btn1.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("new_ui_btn2.plist");
    // The round light is decoration: without its timeline the view still opens.
    if (ActionTimeline* pTimeline = CSLoader::createTimeline("LayerSmeltView.csb")) {
        m_pCsbWidget->runAction(pTimeline);
        pTimeline->play("animation_light_round", true);
    }
    Node* pRoot = m_pCsbWidget;
    CHECKF(UIHelper::setPercent(pRoot, "LayoutOre", "LoadingBarProcess", 0, 100));

    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "LayoutSwitch", "ImageViewSmelt", [this](Ref*) { clickTabSmelt(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "LayoutSwitch", "ImageViewRes", [this](Ref*) { clickTabRes(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "LayoutSwitch", "ImageViewItem", [this](Ref*) { clickTabItem(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "LayoutSwitch", "ImageViewEvent", [this](Ref*) { clickTabMonster(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "LayoutMonster", "ImageViewFightGroupBg", [this](Ref*) { clickFightGroup(); }, true,
        PRESS_EFFECT_SHRINK));
    updateFightGroupName();

    CHECKF(initTabMain());
    CHECKF(initTabPeifang());
    CHECKF(initTabRes());
    CHECKF(initTabItem());
    CHECKF(initTabMonster());
    // Must follow the setup of the tabs, because it runs update at once and the furnace tab then
    // needs m_pSpineSmelt and its list.
    setShowType(SMELT_SHOW_TYPE_main);
    scheduleUpdate();
    return true;
}

// --- tabs ------------------------------------------------------------------------------------

void LayerSmeltView::setShowType(SMELT_SHOW_TYPE eType) {
    // Tab types start at 1 while the array starts at 0. Type 4 shows index 3, LayoutItem, and
    // hides the other four, so exactly one layout is visible for a type from 1 to 5.
    for (int i = 0; i < 5; ++i) UIHelper::setVisable(m_pCsbWidget, kTabLayouts[i], eType == i + 1);
    // If the switch bar or one of its faces is missing, the layout has already changed but nothing
    // is refreshed here; the scheduled update still draws the tab.
    if (!showTabFace(eType)) return;
    if (eType == SMELT_SHOW_TYPE_recipe) refreshPeifangResult();
    if (eType == SMELT_SHOW_TYPE_resources) refreshRes();
    // Draws the new tab at once instead of a frame later. The parts that refresh on an interval
    // may still skip this call.
    update(0);
}

bool LayerSmeltView::showTabFace(SMELT_SHOW_TYPE eType) {
    Node* pSwitch = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSwitch");
    CHECKF(pSwitch);
    // The recipe tab belongs to the furnace's face.
    const int nLit = eType <= SMELT_SHOW_TYPE_recipe ? 0 : eType - 2;
    // For the items tab, type 4, nLit is 2: LayoutBtnItem grows to 1.2 and is lit, while the other
    // three return to 1.0. Types 1 and 2 both light index 0.
    for (int i = 0; i < 4; ++i) {
        Node* pFace = UIHelper::seekNodeByName(pSwitch, kTabFaces[i]);
        CHECKF(pFace);
        pFace->setScale(i == nLit ? 1.2f : 1.0f);
        UIHelper::setVisable(pFace, "ImageViewLightBg", i == nLit);
    }
    return true;
}

SMELT_SHOW_TYPE LayerSmeltView::getShowType() const {
    // The visible layout is itself the record of the current tab; no member holds it. The first
    // pass makes sure that every layout exists, so the second can use the nodes without testing
    // them. A missing one gives 0, which update treats as no tab.
    for (int i = 0; i < 5; ++i) {
        Node* pTab = UIHelper::seekNodeByName(m_pCsbWidget, kTabLayouts[i]);
        if (!pTab) {
            LOG_MSG("LayerSmeltView::getShowType no %s", kTabLayouts[i]);
            return 0;
        }
    }
    for (int i = 0; i < 5; ++i)
        if (UIHelper::seekNodeByName(m_pCsbWidget, kTabLayouts[i])->isVisible()) return i + 1;
    return 0;
}

void LayerSmeltView::clickTabSmelt() {
    // The furnace button is already lit on the recipe tab, and pressing it there keeps the recipe
    // being chosen on screen.
    if (getShowType() == SMELT_SHOW_TYPE_recipe) return;
    setShowType(SMELT_SHOW_TYPE_main);
}

void LayerSmeltView::clickTabRes() {
    // A second press on the lit button leads back to the furnace tab. The item and monster buttons
    // toggle in the same way.
    setShowType(getShowType() == SMELT_SHOW_TYPE_resources ? SMELT_SHOW_TYPE_main : SMELT_SHOW_TYPE_resources);
}

void LayerSmeltView::clickTabItem() {
    // While GuideOpenMgr keeps the item tab closed, the press ends here and the current tab stays.
    if (!GuideOpenMgr::getInstance()->isOpen(kOpenSmeltItems, true)) return;
    setShowType(getShowType() == SMELT_SHOW_TYPE_items ? SMELT_SHOW_TYPE_main : SMELT_SHOW_TYPE_items);
}

void LayerSmeltView::clickTabMonster() {
    setShowType(getShowType() == SMELT_SHOW_TYPE_monsters ? SMELT_SHOW_TYPE_main : SMELT_SHOW_TYPE_monsters);
    if (SmeltMgr::getInstance()->getAliveMonsterCount() > 0) GuideMgr::getInstance()->addGuide(kGuideMonsters);
}

void LayerSmeltView::clickFightGroup() { SceneMain::addToMainScene(LayerPokerFightGroup::create()); }

void LayerSmeltView::updateFightGroupName() { PokerMgr::showFightGroupName(this); }

// --- monster tab -----------------------------------------------------------------------------

RequestHold& LayerSmeltView::fightHold() {
    // One hold for all views, created on first use. Because it is static, the callback of the
    // fight dialog can use it without a view, and closing and reopening the screen does not forget
    // a fight that is still unanswered.
    static RequestHold s_hold;
    return s_hold;
}

bool LayerSmeltView::initTabMonster() {
    Node* pMonster = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMonster");
    CHECKF(pMonster);
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pMonster, "ListViewList"));
    CHECKF(pList);
    pList->setScrollBarEnabled(false);
    return true;
}

void LayerSmeltView::updateTabMonster() {
    // Runs every frame while the tab is visible, but the work below is done only when
    // kMonsterListMs has passed. The shared time is handed over so that passInterval can keep it.
    if (!passInterval(s_i64LastMonsterList, kMonsterListMs)) return;
    Node* pMonster = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMonster");
    CHECK(pMonster);
    auto* pTemplate = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMonsterTemplate"));
    CHECK(pTemplate);
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pMonster, "ListViewList"));
    CHECK(pList);
    SmeltMgr* pSmelt = SmeltMgr::getInstance();
    UIHelper::setStringText(pMonster, "TextEventCount",
                            FormatConfigText(kTextMonsterCount, pSmelt->getAliveMonsterCount(),
                                             static_cast<int>(ConstTableMgr::getInstance()->GetConfigData(kConfigMonsterShown, kDefaultMonsterShown))));
    std::set<int64_t> setAlive;
    pSmelt->enumMonsterID(setAlive, true);

    // Rows of monsters gone leave; the others stay where they are.
    std::set<int64_t> setShown;
    // A copy, because removeItem below changes the list's own vector, and walking that one
    // directly would invalidate the loop.
    const std::vector<ui::Widget*> vecChild = pList->getItems();
    for (ui::Widget* pChild : vecChild) {
        auto* pRow = dynamic_cast<ui::Layout*>(pChild);
        CHECKC(pRow);
        // The row's name is the monster id in decimal, written by makeMonsterRow. It is the only
        // link between a row and its monster.
        const int64_t id = strtoll(pRow->getName().c_str(), nullptr, 10);
        if (setAlive.count(id) == 0) {
            pList->removeItem(pList->getIndex(pRow));
            continue;
        }
        setShown.insert(id);
    }
    // A set walks in ascending order, so new monsters are appended by rising id, below the rows
    // that were kept.
    for (int64_t id : setAlive) {
        if (setShown.count(id) != 0) continue;
        // A monster without matching info or without a row in the type table gets no widget. As it
        // never enters the list, it is tried again at the next refresh.
        if (ui::Widget* pRow = makeMonsterRow(pTemplate, id)) pList->pushBackCustomItem(pRow);
    }
    // Covers kept and new rows alike, so a row just made gets its countdowns in the same pass.
    for (ui::Widget* pItem : pList->getItems()) {
        if (!dynamic_cast<ui::Layout*>(pItem)) continue;
        refreshMonsterRow(pItem, strtoll(pItem->getName().c_str(), nullptr, 10));
    }
    // The list shrinks again after rows went.
    const float fRows = pTemplate->getContentSize().height * static_cast<float>(pList->getItems().size());
    const Size inner = pList->getInnerContainerSize();
    if (inner.height > fRows) {
        // Never smaller than the visible height. With rows 100 high and a list 600 high, going
        // from ten rows to four gives fRows 400, and the inner height drops from 1000 to 600, not
        // to 400.
        const float fHeight = std::max(fRows, pList->getContentSize().height);
        if (fHeight != inner.height) pList->setInnerContainerSize(Size(inner.width, fHeight));
    }
}

// Clones the template and fills in what stays fixed for a monster's life in the list: name, frame,
// figure and fight button. The times are left to refreshMonsterRow. The caller owns the placing of
// the row; nothing is added to the list here.
ui::Widget* LayerSmeltView::makeMonsterRow(ui::Widget* pTemplate, int64_t idMonster) {
    SmeltMgr* pSmelt = SmeltMgr::getInstance();
    const SMELT_MONSTER_INFO& info = pSmelt->getMonsterInfoByID(idMonster);
    // The returned info must carry the id asked for; anything else means the manager has no such
    // monster, and no row is made.
    CHECKF(info.id == idMonster);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    CHECKF(pTables->IsExistSingle(CONST_TABLE_TYPE_monster_type, static_cast<int>(info.unMonsterType)));
    ui::Widget* pRow = pTemplate->clone();
    CHECKF(pRow);
    char szName[32];
    snprintf(szName, sizeof(szName), "%lld", static_cast<long long>(idMonster));
    pRow->setName(szName);
    // Set explicitly, since a clone takes over the template's visibility and the template may be
    // hidden.
    pRow->setVisible(true);
    const bool bBoss = SmeltMgr::isBossType(info.unMonsterType);
    UIHelper::setStringText(pRow, "TextName",
                            pTables->GetStrSingle(CONST_TABLE_TYPE_monster_type, static_cast<int>(info.unMonsterType), 1));
    UIHelper::setVisable(pRow, "ImageViewBoss", bBoss);
    UIHelper::setImageViewTexturePlist(pRow, "ImageViewBg",
                                       bBoss ? "res/NewUiFrame/BoxChoose.png" : "res/NewUiFrame/BoxNormal.png");
    const SMELT_BOSS_KILL_INFO& kill = pSmelt->getBossKillInfo(info.unMonsterType);
    // A record with boss type 0 holds no kill, so the text from the template stays for a boss that
    // has none yet.
    if (kill.unBossType != 0) UIHelper::setStringText(pRow, "TextKill", FormatConfigText(kTextBossKiller, killerName(kill)));
    UIHelper::setVisable(pRow, "TextKill", bBoss);
    Node* pSpineHolder = UIHelper::seekNodeByName(pRow, "LayoutMonsterSpine");
    CHECKF(pSpineHolder);
    // A missing figure is only logged: the row can still be read and its fight button still works.
    if (SpineModel* pSpine = SpineModel::createWithMonsterType(info.unMonsterType)) {
        pSpine->setPosition(Vec2(pSpineHolder->getContentSize().width * 0.6f, pSpineHolder->getContentSize().height * 0.2f));
        pSpine->setScale(pSpine->getScale() * 1.5f);
        pSpine->doAnimation(SPINE_ANIMATION_NONE, false, nullptr);
        pSpineHolder->addChild(pSpine);
    } else {
        LOG_MSG("LayerSmeltView::makeMonsterRow no figure for monster type %u", info.unMonsterType);
    }
    UIHelper::setImageViewButtonListen(
        pRow, "ImageViewFight", [this](Ref* pSender) { clickFight(pSender); }, true, PRESS_EFFECT_SHRINK);
    return pRow;
}

// Updates only the parts that change with time, and finds them by name inside the row. Exactly one
// of the fight caption and the cooldown text is visible, depending on whether the cooldown is 0.
void LayerSmeltView::refreshMonsterRow(Node* pRow, int64_t idMonster) {
    SmeltMgr* pSmelt = SmeltMgr::getInstance();
    const int64_t i64Left = pSmelt->getLeftDeleteMonsterSecond(idMonster);
    // At 86400 seconds left the countdown appears; at 86401 it is still hidden.
    const bool bEscaping = i64Left <= kEscapeShownSeconds;
    UIHelper::setVisable(pRow, "TextBMFontEscapeLeftTime", bEscaping);
    UIHelper::setVisable(pRow, "TextEscapeLeftText", bEscaping);
    if (bEscaping) UIHelper::setStringTextBMFont(pRow, "TextBMFontEscapeLeftTime", clockText(i64Left));
    const int nCd = pSmelt->getLeftFightCDSecond(idMonster);
    UIHelper::setVisable(pRow, "ImageViewFightText", nCd == 0);
    UIHelper::setVisable(pRow, "TextLeftCD", nCd != 0);
    if (nCd != 0) UIHelper::setStringText(pRow, "TextLeftCD", FormatConfigText(kTextFightCooldown, nCd));
}

void LayerSmeltView::clickFight(Ref* pSender) {
    auto* pButton = dynamic_cast<Node*>(pSender);
    CHECK(pButton && pButton->getParent());
    // The button must be a direct child of the row, because the id is read from the parent's name.
    const int64_t idMonster = strtoll(pButton->getParent()->getName().c_str(), nullptr, 10);
    SmeltMgr* pSmelt = SmeltMgr::getInstance();
    CHECK(pSmelt->isAlive(idMonster));
    const SMELT_MONSTER_INFO info = pSmelt->getMonsterInfoByID(idMonster);
    CHECK(info.id == idMonster);
    // The cooldown is tested again on the click, as the row is refreshed only at intervals and its
    // caption can lag behind.
    if (pSmelt->getLeftFightCDSecond(idMonster) != 0) {
        AddConfigTextHint(kTextCooldown);
        return;
    }
    // A fight asked for and still unanswered: nothing more until it is.
    if (fightHold().isHeld()) return;
    const int64_t i64Now = LoginMgr::getInstance()->getHeartbeat();
    // Widened to 64 bits before the addition so that the sum cannot wrap. A monster that appeared
    // at 1000000 has its window end at 1007200; a click at 1005200 finds it open and hands the
    // dialog 2000 seconds left.
    const int64_t i64WindowEnd = static_cast<int64_t>(info.unAppearTime) + kPriceWindowSeconds;
    const bool bDoubling = i64Now <= i64WindowEnd;
    // The power is read as an unsigned 32-bit number: a stored value with the top bit set becomes
    // a large positive base, not a negative one.
    const int64_t i64Base = static_cast<uint32_t>(info.nBasePower);
    const int64_t i64Price = LayerInstanceView::getFightPrice(i64Base, bDoubling ? info.nDoubleCount : 0);
    const int nLeft = i64Now < i64WindowEnd ? static_cast<int>(i64WindowEnd - i64Now) : 0;
    // The callback captures only the id, not the view or the info. The dialog sits in the main
    // scene and may still be open when this view is gone.
    LayerFightDialog* pDialog =
        LayerFightDialog::createWithMonsterType(info.unMonsterType, i64Price, i64Base, nLeft, [idMonster] {
            // Asked again on confirmation, because the monster can die or escape while the dialog
            // is open; then nothing is sent.
            if (!SmeltMgr::getInstance()->isAlive(idMonster)) return;
            CMsgGameSmelt msg;
            CHECK(msg.CreateBattle(idMonster));
            fightHold().send(msg);
        });
    CHECK(pDialog);
    SceneMain::addToMainScene(pDialog);
}

// Writes a new killer's name into a row already on screen. refreshMonsterRow deals only with
// times, so without this the text would stay as makeMonsterRow set it.
void LayerSmeltView::updateBossKillInfo(unsigned idBossType) {
    CHECK(idBossType != 0);
    if (getShowType() != SMELT_SHOW_TYPE_monsters) return;
    const SMELT_BOSS_KILL_INFO& kill = SmeltMgr::getInstance()->getBossKillInfo(idBossType);
    if (kill.unBossType == 0) return;
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewList"));
    CHECK(pList);
    for (ui::Widget* pItem : pList->getItems()) {
        CHECKC(dynamic_cast<ui::Layout*>(pItem));
        const int64_t id = strtoll(pItem->getName().c_str(), nullptr, 10);
        if (SmeltMgr::getInstance()->getMonsterInfoByID(id).unMonsterType != idBossType) continue;
        UIHelper::setStringText(pItem, "TextKill", FormatConfigText(kTextBossKiller, killerName(kill)));
        return;
    }
}

// --- stock tab -------------------------------------------------------------------------------

const int LayerSmeltView::kMaterialTypes[4][4] = {
    {101, 102, 103, 104}, {106, 107, 109, 110}, {111, 113, 114, 115}, {116, 117, 118, 137}};
// Each type needs a row named LayoutMoney plus its number in the layout, or initTabItem fails and
// the view with it.
const int LayerSmeltView::kItemTypes[6] = {120, 121, 122, 123, 124, 139};

namespace {
// Index for index with the rows of kMaterialTypes: the tiles of row i go into list i.
const char* const kMaterialLists[4] = {"ListViewColor2", "ListViewColor3", "ListViewColor4", "ListViewColor5"};
}

bool LayerSmeltView::initTabRes() {
    Node* pRes = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutRes");
    CHECKF(pRes);
    for (int i = 0; i < 4; ++i) {
        auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pRes, kMaterialLists[i]));
        IF_NOT(pList) {
            LOG_MSG("LayerSmeltView::initTabRes no %s", kMaterialLists[i]);
            return false;
        }
        pList->setScrollBarEnabled(false);
        // The tiles are created once with a placeholder count of 1. The real numbers arrive
        // through refreshRes, which setShowType calls when the tab is opened.
        for (int nType : kMaterialTypes[i]) {
            WidgetGoods* pTile = WidgetGoods::create(nType, 1, false, true, true, false);
            CHECKF(pTile);
            pList->pushBackCustomItem(pTile);
        }
    }
    return true;
}

void LayerSmeltView::refreshRes() {
    for (const char* pszList : kMaterialLists) {
        auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, pszList));
        // Unlike in initTabRes, a missing list is only logged and passed over, so the other lists
        // still get their numbers.
        IF_NOT(pList) {
            LOG_MSG("LayerSmeltView::refreshRes no %s", pszList);
            continue;
        }
        for (ui::Widget* pItem : pList->getItems()) {
            auto* pTile = dynamic_cast<WidgetGoods*>(pItem);
            CHECKC(pTile);
            pTile->updateMoneyNumber();
        }
    }
}

// The stock is read when the tab opens and stays as it is while shown.
void LayerSmeltView::updateTabRes() {}

// --- items tab -------------------------------------------------------------------------------

namespace {
// Uses sent per item type: the ms each went out and the link it went out on.
struct PendingUse {
    int64_t i64SentMs;
    uint32_t uLink;
};
// Kept in a function's static so that uses still on their way are remembered when the view is
// closed and opened again. Each vector is in sending order, oldest first.
std::map<int, std::vector<PendingUse>>& pendingUses() {
    static std::map<int, std::vector<PendingUse>> s_map;
    return s_map;
}
// The one place that builds row names, shared by setup and refresh: type 120 gives LayoutMoney120.
std::string itemRowName(int nType) {
    char sz[32];
    snprintf(sz, sizeof(sz), "LayoutMoney%d", nType);
    return sz;
}
}  // namespace

int LayerSmeltView::getPendingUses(int nType) {
    // Indexing creates an empty entry for a type not yet used, so no lookup test is needed here or
    // in onUseAnswered.
    std::vector<PendingUse>& vec = pendingUses()[nType];
    const int64_t i64Now = GetUtcMillisecond();
    const uint32_t uLink = NetworkServe::getLinkGeneration();
    // A use lost with a broken link or left unanswered past the time-out no longer counts.
    vec.erase(std::remove_if(vec.begin(), vec.end(),
                             [i64Now, uLink](const PendingUse& use) {
                                 // The link is compared first because an answer cannot be expected
                                 // on a connection that has been replaced, however recent the use
                                 // is.
                                 return use.uLink != uLink || i64Now - use.i64SentMs > RequestHold::kDefaultTimeoutMs;
                             }),
              vec.end());
    return static_cast<int>(vec.size());
}

void LayerSmeltView::onUseAnswered(int nType) {
    std::vector<PendingUse>& vec = pendingUses()[nType];
    // An answer settles the oldest use of its type, which is the first in the vector. With none
    // left, for example after a time-out has dropped it, the answer changes nothing.
    if (!vec.empty()) vec.erase(vec.begin());
}

void LayerSmeltView::clearPendingUses() { pendingUses().clear(); }

bool LayerSmeltView::initTabItem() {
    Node* pItem = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutItem");
    CHECKF(pItem);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // Each row is completed in turn: a goods tile over the icon's place, name and detail from the
    // money_info table, then the two buttons.
    for (int nType : kItemTypes) {
        Node* pRow = UIHelper::seekNodeByName(pItem, itemRowName(nType));
        IF_NOT(pRow) {
            LOG_MSG("LayerSmeltView::initTabItem no %s", itemRowName(nType).c_str());
            return false;
        }
        Node* pIcon = UIHelper::seekNodeByName(pRow, "LayoutIcon");
        IF_NOT(pIcon) continue;
        WidgetGoods* pTile = WidgetGoods::create(nType, 1, false, true, false, false);
        IF_NOT(pTile) continue;
        // updateTabItem finds the tile again by this name among the row's direct children.
        pTile->setName("WidgetGoods");
        // The tile's middle on the middle of the icon's place, whatever either anchor is.
        const Vec2 centre = pIcon->getPosition() + Vec2((0.5f - pIcon->getAnchorPoint().x) * pIcon->getContentSize().width,
                                                        (0.5f - pIcon->getAnchorPoint().y) * pIcon->getContentSize().height);
        // Example along x: an icon at 10, 80 wide with anchor 0, has its centre at 50. A tile 100
        // wide at scale 0.8 with anchor 0 moves by -0.5 * 80 and lands at 10. This counts on
        // LayoutIcon being a direct child of the row, since the tile is placed in the row's
        // coordinates.
        pTile->setPosition(centre + Vec2((pTile->getAnchorPoint().x - 0.5f) * pTile->getContentSize().width * pTile->getScaleX(),
                                         (pTile->getAnchorPoint().y - 0.5f) * pTile->getContentSize().height * pTile->getScaleY()));
        pRow->addChild(pTile);
        CHECKF(UIHelper::setStringText(pRow, "TextName", pTables->GetStrSingle(CONST_TABLE_TYPE_money_info, nType, 2)));
        CHECKF(UIHelper::setStringText(pRow, "TextDetail", pTables->GetStrSingle(CONST_TABLE_TYPE_money_info, nType, 3)));
        auto* pBuy = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(pRow, "ImageViewBuy"));
        auto* pUse = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(pRow, "ImageViewUse1"));
        CHECKF(pBuy && pUse);
        // The tag is what clickBuy and clickUse1 read to learn the item type, so it must not be
        // used for anything else.
        pBuy->setTag(nType);
        pUse->setTag(nType);
        CHECKF(UIHelper::setImageViewButtonListen(
            pRow, "ImageViewBuy", [this](Ref* pSender) { clickBuy(pSender); }, true, PRESS_EFFECT_SHRINK));
        CHECKF(UIHelper::setImageViewButtonListen(
            pRow, "ImageViewUse1", [this](Ref* pSender) { clickUse1(pSender); }, true, PRESS_EFFECT_SHRINK));
        // Only these four types repeat while the button is held down. Type 124 shows no use
        // button, and 139 opens a layer, which must not happen over and over.
        if (nType >= 120 && nType <= 123)
            CHECKF(WidgetPress::setLongPressed(
                pUse, [this](ui::Widget* pWidget, int nMs) { pressedLongUse1(pWidget, nMs); }, nullptr, kUseRepeatMs));
    }
    return true;
}

void LayerSmeltView::updateTabItem() {
    if (!passInterval(s_i64LastItemTab, kItemTabMs)) return;
    for (int nType : kItemTypes) {
        Node* pRow = UIHelper::seekNodeByName(m_pCsbWidget, itemRowName(nType));
        CHECK(pRow);
        auto* pTile = dynamic_cast<WidgetGoods*>(pRow->getChildByName("WidgetGoods"));
        CHECK(pTile);
        pTile->updateMoneyNumber();
        const int64_t i64Held = pTile->getGoodsNum();
        // For this type the refresh does not touch which button is visible; it only greys the use
        // button when none is held.
        if (nType == kItemOre) {
            UIHelper::setImageViewShaderEffect(pRow, "ImageViewUse1",
                                               i64Held <= 0 ? MY_SHADER_EFFECT_BLACK_AND_WHITE : MY_SHADER_EFFECT_NONE);
        } else if (nType == kItemBomb) {
            UIHelper::setVisable(pRow, "ImageViewBuy", true);
            UIHelper::setVisable(pRow, "ImageViewUse1", false);
        } else {
            // Buy and use take each other's place: with none held only buying is offered, and with
            // one or more only using.
            UIHelper::setVisable(pRow, "ImageViewBuy", i64Held == 0);
            UIHelper::setVisable(pRow, "ImageViewUse1", i64Held > 0);
        }
    }
}

// Finds which shop goods sell the item and opens the purchase layer for it. The press does not buy
// anything by itself.
void LayerSmeltView::clickBuy(Ref* pSender) {
    auto* pNode = dynamic_cast<Node*>(pSender);
    CHECK(pNode);
    const int nType = pNode->getTag();
    ShopMgr* pShop = ShopMgr::getInstance();
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    int64_t idFound = 0;
    // The order is a preference: the second shop is searched only when the first has no goods for
    // this type. A shop that gives no list is passed over.
    for (E_SHOP_TYPE eShop : {E_SHOP_TYPE_VAS, E_SHOP_TYPE_WORLD_PVP}) {
        std::vector<int64_t> vecKey;
        if (!pShop->getShopGoodsList(eShop, vecKey)) continue;
        // Sorted so that the lowest goods id wins when several goods sell the same item, whatever
        // order the shop returns.
        std::sort(vecKey.begin(), vecKey.end());
        for (int64_t idGoods : vecKey) {
            if (pTables->GetDataSingle(CONST_TABLE_TYPE_shop_goods, static_cast<int>(idGoods), kShopGoodsType) != nType) continue;
            idFound = idGoods;
            break;
        }
        if (idFound != 0) break;
    }
    CHECK(idFound != 0);
    SceneMain::addToMainScene(LayerBuyMore::createWithGoodId(static_cast<unsigned>(idFound)));
}

void LayerSmeltView::clickUse1(Ref* pSender) {
    auto* pNode = dynamic_cast<Node*>(pSender);
    CHECK(pNode);
    const int nType = pNode->getTag();
    // This item is not used directly: the offers layer opens, and a reset is sent from its
    // confirmation.
    if (nType == kItemResetStone) {
        SceneMain::addToMainScene(LayerSmeltReset::create());
        return;
    }
    useItem(nType);
}

// Called again and again while the button is held, every kUseRepeatMs. It needs no stop condition
// of its own, since useItem does nothing once the stock is used up.
void LayerSmeltView::pressedLongUse1(Ref* pSender, int) { clickUse1(pSender); }

void LayerSmeltView::useItem(int nType) {
    // Only what is held and not already on its way to be used; a repeat stops at none.
    if (MoneyMgr::getInstance()->getMoney(nType) - getPendingUses(nType) <= 0) return;
    CMsgGameSmallAction msg;
    CHECK(msg.createSmallAction(MSG_SMALL_ACTION_UseSmeltItem));
    CHECK(msg.appendParam(nType));
    CHECK(msg.appendParam(1));
    // A use is noted as pending only after it was really sent. Noting a failed one would block an
    // item until the time-out.
    if (!NetworkServe::getInstance()->sendMsg(msg)) return;
    pendingUses()[nType].push_back(PendingUse{GetUtcMillisecond(), NetworkServe::getLinkGeneration()});
}

// --- the frame -------------------------------------------------------------------------------

void LayerSmeltView::update(float dt) {
    LayerTouchPriorityBase::update(dt);
    // A hidden view does no work, neither for the ore bar nor for its tab.
    if (!isVisible()) return;
    updatePublic();
    // Only the visible tab is refreshed. The current type is read from the layouts each frame, so
    // a tab switch takes effect without further notice.
    switch (getShowType()) {
        case SMELT_SHOW_TYPE_main: updateTabMain(); break;
        case SMELT_SHOW_TYPE_recipe: updateTabPeifang(); break;
        case SMELT_SHOW_TYPE_resources: updateTabRes(); break;
        case SMELT_SHOW_TYPE_items: updateTabItem(); break;
        case SMELT_SHOW_TYPE_monsters: updateTabMonster(); break;
        default: break;
    }
}

void LayerSmeltView::updatePublic() {
    const int64_t i64Now = GetUtcMillisecond();
    // The stored time starts at 0, so the first call after the program starts gets through. Later
    // calls wait for more than kOreBarMs.
    if (i64Now - s_i64LastOreBar <= kOreBarMs) return;
    s_i64LastOreBar = i64Now;

    MoneyMgr* pMoney = MoneyMgr::getInstance();
    const int64_t i64Ore = pMoney->getMoney(kMoneyOre);
    const int64_t i64Max = pMoney->getMax(kMoneyOre);
    const int64_t i64Whole = i64Ore / kOreParts;
    const int64_t i64WholeMax = i64Max / kOreParts;
    Node* pOre = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutOre");
    CHECK(pOre);
    // The bar is drawn from parts and so moves between two whole ores, while the number beside it
    // changes only with a whole one.
    UIHelper::setPercent(pOre, "LoadingBarProcess", i64Ore, i64Max);

    const bool bFilling = i64Whole < i64WholeMax;
    // The missing parts are shown directly as seconds, so one part stands for one second of
    // filling. 3725 missing parts split into 1 hour, 2 minutes and 5 seconds.
    const int64_t i64Seconds = bFilling ? i64Max - i64Ore : 0;
    UIHelper::setVisable(pOre, "TextBMFontLeftSecond", bFilling);
    UIHelper::setStringTextBMFont(pOre, "TextBMFontLeftSecond",
                                  numberText("%2d:%2d:%02d", static_cast<int>(i64Seconds / 3600),
                                             static_cast<int>(i64Seconds / 60 % 60), static_cast<int>(i64Seconds % 60)));

    Node* pText = UIHelper::seekNodeByName(pOre, "TextBMFontOre");
    CHECK(pText);
    UIHelper::setStringTextBMFont(pOre, "TextBMFontOre",
                                  numberText("%d/%d", static_cast<int>(i64Whole), static_cast<int>(i64WholeMax)));
    // The tag keeps the whole amount shown before: a rise of exactly one is the second's gain.
    if (i64Whole == static_cast<int64_t>(pText->getTag()) + 1) MoneyAddHint(kMoneyOre, kOreParts);
    // Stored after the comparison above, or the rise could never be seen. A jump of two or more
    // only moves the tag and gives no hint.
    pText->setTag(static_cast<int>(i64Whole));

    UIHelper::setVisable(m_pCsbWidget, "LayoutSwitch", "ImageViewEventMark",
                         SmeltMgr::getInstance()->getAliveMonsterCount() > 0);
}

// --- furnace tab -----------------------------------------------------------------------------

bool LayerSmeltView::initTabMain() {
    // Creates the two figures once and keeps pointers to them in members. updateTabMain later only
    // hides or shows the holder of the clock, and playSmeltAnimation drives the furnace.
    Node* pMain = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMain");
    CHECKF(pMain);
    Node* pClockHolder = UIHelper::seekNodeByName(pMain, "LayoutSpineClock");
    Node* pSmeltHolder = UIHelper::seekNodeByName(pMain, "LayoutSpineSmelt");
    CHECKF(pClockHolder && pSmeltHolder);
    m_pSpineClock = SpineModel::createWithSpineType(kSpineOreClock, false, false);
    CHECKF(m_pSpineClock);
    m_pSpineClock->setName("SpineOreClock");
    m_pSpineClock->setPosition(
        Vec2(pClockHolder->getContentSize().width / 2, pClockHolder->getContentSize().height / 2));
    pClockHolder->addChild(m_pSpineClock);
    // The clock loops by itself, unlike the furnace figure, whose animations are started one at a
    // time.
    m_pSpineClock->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);

    m_pSpineSmelt = SpineModel::createWithSpineType(kSpineFurnace, false, false);
    CHECKF(m_pSpineSmelt);
    m_pSpineSmelt->setName("SpineOreClock");
    m_pSpineSmelt->setPosition(
        Vec2(pSmeltHolder->getContentSize().width / 2, pSmeltHolder->getContentSize().height * 0.2f));
    pSmeltHolder->addChild(m_pSpineSmelt);

    CHECKF(UIHelper::setImageViewButtonListen(
        pMain, "ImageViewOK", [this](Ref* pSender) { clickMainOK(pSender); }, true, PRESS_EFFECT_SHRINK));
    // Needs m_pSpineSmelt, so it must come after the figure has been created.
    playSmeltAnimation();
    return true;
}

// Fills a list with one tile for each kind of result a temperature gives. It serves both the
// furnace and the recipe tab. The node may be null or of another class; the cast then gives null
// and the call fails.
bool LayerSmeltView::fillResultList(Node* pListNode, int nTemp) {
    auto* pList = dynamic_cast<ui::ListView*>(pListNode);
    CHECKF(pList);
    std::vector<int> vecType;
    // Emptied before the calculation, so a temperature without results leaves an empty list and
    // not the tiles of the previous one.
    pList->removeAllItems();
    CHECKF(SmeltMgr::getInstance()->calcSmeltResultType(nTemp, vecType));
    for (int nType : vecType) {
        WidgetGoods* pTile = WidgetGoods::create(nType, 0, false, true, false, false);
        CHECKF(pTile);
        // The tag carries the type for updateTabMain, which compares the shown tiles with the
        // wanted ones by it.
        pTile->setTag(nType);
        pList->pushBackCustomItem(pTile);
    }
    return true;
}

void LayerSmeltView::updateTabMain() {
    Node* pMain = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMain");
    CHECK(pMain);
    SmeltMgr* pSmelt = SmeltMgr::getInstance();
    // Three states steer the whole tab. In 0 the furnace is idle and the button leads to the
    // recipes, in 1 it is working and can be finished early, and in 2 the result waits to be
    // collected.
    const int nStatus = pSmelt->getSmeltStatus();
    UIHelper::setVisable(pMain, "LayoutLeftTime", nStatus != 0);
    UIHelper::setVisable(pMain, "LayoutSpineClock", nStatus == 1);
    UIHelper::setVisable(pMain, "LayoutResult", nStatus != 0);
    Node* pOK = UIHelper::seekNodeByName(pMain, "ImageViewOK");
    CHECK(pOK);
    UIHelper::setVisable(pOK, "ImageViewSmelt", nStatus == 0);
    UIHelper::setVisable(pOK, "ImageViewFinishNow", nStatus == 1);
    UIHelper::setVisable(pOK, "ImageViewFinish", nStatus == 2);
    UIHelper::setImageViewTexturePlist(pMain, "ImageViewOK", nStatus == 2 ? "res/NewUiFrame/btn1.png" : "res/NewUiFrame/btn2.png");

    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pMain, "ListViewGetRes"));
    CHECK(pList);
    // An idle furnace has no results to show. Emptying the list also makes the next smelting build
    // it afresh, even for the same recipe.
    if (nStatus == 0) {
        pList->removeAllItems();
        playSmeltAnimation();
        return;
    }
    const int64_t i64Left = pSmelt->getSmeltLeftSecond();
    UIHelper::setStringTextBMFont(pMain, "LayoutLeftTime", "TextBMFontLeftTime", clockText(i64Left));

    const int nTemp = static_cast<int>(pSmelt->getSmeltTemp());
    std::vector<int> vecType;
    CHECK(pSmelt->calcSmeltResultType(nTemp, vecType));
    // A fold over the types: the list is built again only when the recipe's results change.
    int64_t i64Want = 0, i64Shown = 0;
    // Each step multiplies by 1001 and adds the type: 101 followed by 102 gives 101 * 1001 + 102 =
    // 101203. The order of the types therefore counts as well as their values.
    for (int nType : vecType) i64Want = i64Want + i64Want * 1000 + nType;
    for (ui::Widget* pItem : pList->getItems()) i64Shown = i64Shown + i64Shown * 1000 + pItem->getTag();
    // Rebuilding in every frame would create new tiles each time, so equal folds leave the list
    // alone.
    if (i64Want != i64Shown) CHECK(fillResultList(pList, nTemp));
    playSmeltAnimation();
}

// Keeps the furnace's animation in step with its status. It is called every frame on the furnace
// tab and starts something only when the last animation has ended or no longer suits the status.
void LayerSmeltView::playSmeltAnimation() {
    CHECK(m_pSpineSmelt);
    const int nStatus = SmeltMgr::getInstance()->getSmeltStatus();
    const SPINE_ANIMATION eNow = m_pSpineSmelt->getAnimation();
    const bool bMatch = (nStatus == 0 && eNow == SPINE_ANIMATION_IDLE) ||
                        (nStatus == 1 && (eNow == SPINE_ANIMATION_IDLE || eNow == SPINE_ANIMATION_ATTACK1)) ||
                        (nStatus == 2 && eNow == SPINE_ANIMATION_ATTACK2);
    // Both conditions are needed: a suitable animation that has ended must be started again, and a
    // running one must give way as soon as the status changes.
    if (m_bPlaying && bMatch) return;

    // The pose is reset first, so nothing of an animation that was broken off remains in the next.
    m_pSpineSmelt->setToSetupPose();
    m_pSpineSmelt->doAnimation(SPINE_ANIMATION_NONE, false, nullptr);
    m_bPlaying = true;
    SPINE_ANIMATION ePlay = SPINE_ANIMATION_IDLE;
    // A working furnace mixes two animations: each new start draws a number, and only a 0 picks
    // ATTACK1. That is why both count as suitable for status 1 above.
    if (nStatus == 1) ePlay = RandGet(5, false) == 0 ? SPINE_ANIMATION_ATTACK1 : SPINE_ANIMATION_IDLE;
    if (nStatus == 2) ePlay = SPINE_ANIMATION_ATTACK2;
    // Played once, not looped. The end callback only clears the flag, and the next call chooses
    // again, which gives the random mixture its turn.
    m_pSpineSmelt->doAnimation(ePlay, false, [this](int, int) { m_bPlaying = false; });
}

// Acts on the status at the moment of the press, not on the caption last drawn. Collecting only
// sends the message; the tab changes once SmeltMgr reports another status.
void LayerSmeltView::clickMainOK(Ref*) {
    switch (SmeltMgr::getInstance()->getSmeltStatus()) {
        case 0:
            setShowType(SMELT_SHOW_TYPE_recipe);
            break;
        case 1:
            SceneMain::addToMainScene(CreateAutoreleased<LayerSmeltFinishNow>());
            break;
        case 2: {
            CMsgGameSmelt msg;
            CHECK(msg.CreateSmeltEnd());
            NetworkServe::getInstance()->sendMsg(msg);
            break;
        }
        default:
            break;
    }
}

// --- recipe tab ------------------------------------------------------------------------------

bool LayerSmeltView::initTabPeifang() {
    Node* pPeifang = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutPeifang");
    CHECKF(pPeifang);
    auto* pTemplate = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutPeifangTemplate"));
    CHECKF(pTemplate);
    auto* pScroll = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(pPeifang, "ScrollViewChooseTemp"));
    CHECKF(pScroll);
    std::vector<int64_t> vecKey;
    CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_smelt_temp, vecKey));
    const float fWidth = pTemplate->getContentSize().width;
    const size_t n = vecKey.size();
    // Four more places than recipes: two empty cards at each end let the first and the last recipe
    // reach the middle, where a card is chosen.
    const Size inner(fWidth * static_cast<float>(n + 4), pScroll->getInnerContainerSize().height);
    pScroll->setInnerContainerSize(inner);
    pScroll->setScrollBarEnabled(false);
    const int64_t i64Level = MoneyMgr::getInstance()->getMoney(kMoneyRecipeLevel);
    for (size_t i = 0; i < n + 4; ++i) {
        ui::Widget* pCard = pTemplate->clone();
        CHECKF(pCard);
        pCard->setCascadeOpacityEnabled(true);
        pCard->setPosition(Vec2(fWidth * (static_cast<float>(i) + 0.5f), inner.height / 2));
        // With six recipes there are ten cards, and indices 2 to 7 carry recipes 0 to 5. The
        // others get tag 0 and are fully transparent but keep their place.
        if (i >= 2 && i < n + 2) {
            const int64_t i64Key = vecKey[i - 2];
            pCard->setTag(static_cast<int>(i64Key));
            UIHelper::setVisable(pCard, "ImageViewNew", false);
            UIHelper::setVisable(pCard, "ImageViewLock", i64Level < i64Key);
            // A tap on a card brings it to the middle, where the carousel chooses it.
            pCard->setTouchEnabled(true);
            // The card must pass its touches on, or a drag that starts on a card would not scroll
            // the carousel.
            pCard->setSwallowTouches(false);
            pCard->setPropagateTouchEvents(true);
            // The container position that brings card i to the middle. For i = 4 it is -2 widths;
            // the card's own centre is at 4.5 widths, so it ends at 2.5, the point
            // updateTabPeifang treats as the middle.
            const float fCentreX = fWidth * (2.0f - static_cast<float>(i));
            pCard->addClickEventListener([pScroll, fCentreX](Ref*) {
                // Scrolling still running from an earlier swipe would carry the container away
                // from the position set next.
                pScroll->stopAutoScroll();
                pScroll->setInnerContainerPosition(Vec2(fCentreX, pScroll->getInnerContainer()->getPositionY()));
            });
        } else {
            pCard->setTag(0);
            pCard->setOpacity(0);
        }
        pScroll->addChild(pCard);
    }
    CHECKF(UIHelper::setImageViewButtonListen(
        pPeifang, "ImageViewArrowLeft", [this](Ref* p) { clickChoosePrev(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pPeifang, "ImageViewArrowRight", [this](Ref* p) { clickChooseNext(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pPeifang, "ImageViewOK", [this](Ref* p) { clickStartPeifang(p); }, true, PRESS_EFFECT_SHRINK));
    auto* pChooseOre = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(pPeifang, "LayoutChooseOre"));
    CHECKF(pChooseOre);
    pChooseOre->setTouchEnabled(true);
    pChooseOre->addTouchEventListener([this](Ref* pSender, ui::Widget::TouchEventType eType) {
        onTouchChooseOre(pSender, static_cast<int>(eType));
    });
    auto* pResult = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(pPeifang, "ListViewGetRes"));
    CHECKF(pResult);
    pResult->setScrollBarEnabled(false);
    // Both go through the normal choice methods, so the name, results, time and cost are filled in
    // before the tab is first shown. The first call refreshes with ore still 0, and the second
    // corrects that.
    chooseTemp(kFirstTemp);
    chooseOre(kFirstOre);
    return true;
}

void LayerSmeltView::updateTabPeifang() {
    auto* pTemplate = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutPeifangTemplate"));
    CHECK(pTemplate);
    const float fWidth = pTemplate->getContentSize().width;
    // Guards the division by the card width below.
    CHECK(fWidth > 1);
    auto* pScroll = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewChooseTemp"));
    CHECK(pScroll);
    const int64_t i64Level = MoneyMgr::getInstance()->getMoney(kMoneyRecipeLevel);
    const unsigned unNew = SmeltMgr::getInstance()->getSmeltNewTemp();
    // Read every frame, because the choice follows the scroll position: a drag, its after-run and
    // a tap on a card all end up here.
    const float fX0 = pScroll->getInnerContainer()->getPositionX();
    Node* pBest = nullptr;
    float fBest = -1;
    // A copy: the z order below reorders the children.
    const std::vector<Node*> vecCard = pScroll->getInnerContainer()->getChildren();
    for (Node* pCard : vecCard) {
        // The card's centre measured in card widths from the left edge of the view; 2.5 is the
        // middle of five cards.
        const float h = (pCard->getPositionX() + fX0) / fWidth;
        float fScale = 0.49f, fGrey = 0.29f;
        // Size and brightness rise up to 2.5 and fall again after it. At h = 1.5 the scale is 0.8
        // and the brightness 0.72, at 2.5 both are 1.0, and at 3.5 they are 0.8 and 0.72 again.
        // Outside 0 to 5 the defaults apply, just below the values at the edge.
        if (h >= 0 && h < 2.5f) {
            fScale = 0.5f + 0.2f * h;
            fGrey = 0.3f + 0.28f * h;
        } else if (h >= 2.5f && h < 5) {
            fScale = 1.5f - 0.2f * h;
            fGrey = 1.7f - 0.28f * h;
        }
        pCard->setScale(fScale);
        const auto c = static_cast<uint8_t>(std::max(0.0f, std::min(1.0f, fGrey)) * 255);
        for (Node* pChild : pCard->getChildren()) pChild->setColor(Color3B(c, c, c));
        // Larger cards lie on top, so the middle one covers its neighbours where they overlap.
        pCard->setLocalZOrder(static_cast<int>(fScale * 100));
        const int nTag = pCard->getTag();
        UIHelper::setImageViewShaderEffect(pCard, "ImageViewBg",
                                           i64Level < nTag ? MY_SHADER_EFFECT_BLACK_AND_WHITE : MY_SHADER_EFFECT_NONE);
        UIHelper::setVisable(pCard, "ImageViewLock", i64Level < nTag);
        // The test for a new temperature above 0 keeps the empty cards, whose tag is 0, from
        // matching when there is none.
        UIHelper::setVisable(pCard, "ImageViewNew", unNew > 0 && static_cast<unsigned>(nTag) == unNew);
        // Strictly greater, so on an exact tie the card that comes first in the copy is kept.
        if (fScale > fBest) {
            fBest = fScale;
            pBest = pCard;
        }
    }
    // When the carousel is pulled so far that an empty card is nearest the middle, the tag is 0;
    // chooseTemp refuses it and the last recipe stays chosen.
    if (pBest) chooseTemp(static_cast<unsigned>(pBest->getTag()));
}

void LayerSmeltView::chooseTemp(unsigned unTemp) {
    CHECK(unTemp != 0);
    // Called every frame by updateTabPeifang, so an unchanged choice must end here; otherwise the
    // result list would be rebuilt each time.
    if (static_cast<int>(unTemp) == m_nChooseTemp) return;
    CHECK(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_smelt_temp, static_cast<int>(unTemp)));
    m_nChooseTemp = static_cast<int>(unTemp);
    refreshPeifangResult();
}

// Changes the ore amount, moves the icon and recalculates the recipe. A key not in the table
// changes nothing. The choice is stored before the icon is looked for, so a missing icon costs
// only the movement.
void LayerSmeltView::chooseOre(unsigned unOre) {
    CHECK(unOre != 0);
    if (static_cast<int>(unOre) == m_nChooseOre) return;
    CHECK(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_smelt_ore, static_cast<int>(unOre)));
    const int nOld = m_nChooseOre;
    m_nChooseOre = static_cast<int>(unOre);
    Node* pChooseOre = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutChooseOre");
    auto* pOre = pChooseOre ? dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pChooseOre, "ImageViewOre")) : nullptr;
    if (pOre) {
        // The old icon slides away to the side the amount went, the new one grows in.
        if (ui::Widget* pGone = pOre->clone()) {
            pGone->setLocalZOrder(1);
            pGone->setCascadeOpacityEnabled(true);
            pChooseOre->addChild(pGone);
            // A smaller amount pushes the old icon to the right and a larger one to the left,
            // which matches the swipe directions in onTouchChooseOre.
            const float fDx = static_cast<int>(unOre) < nOld ? 100.0f : -100.0f;
            // The copy removes itself when its slide and fade are over, so repeated changes do not
            // pile up icons.
            pGone->runAction(Sequence::create(Spawn::create(MoveBy::create(0.13f, Vec2(fDx, 0)), FadeOut::create(0.13f)),
                                              RemoveSelf::create()));
        }
        pOre->setCascadeOpacityEnabled(true);
        pOre->setOpacity(0);
        pOre->setScale(0.01f);
        pOre->runAction(Spawn::create(FadeIn::create(0.13f), ScaleTo::create(0.13f, 1.0f)));
    }
    refreshPeifangResult();
}

// Moves to the neighbouring key of the ore table, in the order EnumKey gives. The ends do not wrap
// round: with keys 40, 80 and 120 and 120 chosen, the next step does nothing.
void LayerSmeltView::stepOre(bool bNext) {
    std::vector<int64_t> vecKey;
    CHECK(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_smelt_ore, vecKey));
    CHECK(vecKey.size() >= 2);
    auto it = std::find(vecKey.begin(), vecKey.end(), static_cast<int64_t>(m_nChooseOre));
    if (it == vecKey.end()) return;
    if (bNext && it + 1 != vecKey.end()) chooseOre(static_cast<unsigned>(*(it + 1)));
    if (!bNext && it != vecKey.begin()) chooseOre(static_cast<unsigned>(*(it - 1)));
}

void LayerSmeltView::clickChoosePrev(Ref*) { stepOre(false); }

void LayerSmeltView::clickChooseNext(Ref*) { stepOre(true); }

// Recognises a sideways swipe by comparing where the touch began and ended. A cancelled touch
// counts too, since a finger that leaves the widget can end that way.
void LayerSmeltView::onTouchChooseOre(Ref* pSender, int eType) {
    auto* pWidget = dynamic_cast<ui::Widget*>(pSender);
    CHECK(pWidget);
    const auto eTouch = static_cast<ui::Widget::TouchEventType>(eType);
    if (eTouch != ui::Widget::TouchEventType::ENDED && eTouch != ui::Widget::TouchEventType::CANCELED) return;
    const float fDx = pWidget->getTouchEndPosition().x - pWidget->getTouchBeganPosition().x;
    // Shorter movements are taken as a tap or a tremble and leave the amount alone.
    if (std::fabs(fDx) < kOreSwipe) return;
    // A swipe to the left brings the next amount, a swipe to the right the previous one.
    if (fDx < 0)
        clickChooseNext(pSender);
    else
        clickChoosePrev(pSender);
}

// Redraws everything that depends on the chosen temperature and ore. Both choice methods call it,
// and setShowType calls it when the tab opens, because the held ore and the soldiers may have
// changed meanwhile.
void LayerSmeltView::refreshPeifangResult() {
    Node* pPeifang = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutPeifang");
    CHECK(pPeifang);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    SmeltMgr* pSmelt = SmeltMgr::getInstance();
    // The temperature is 0 until the first successful choice, and there is no name to look up for
    // it.
    if (m_nChooseTemp > 0)
        UIHelper::setStringText(pPeifang, "TextPeifangName", pTables->GetStrSingle(CONST_TABLE_TYPE_smelt_temp, m_nChooseTemp, 1));
    fillResultList(UIHelper::seekNodeByName(pPeifang, "ListViewGetRes"), m_nChooseTemp);

    const int64_t i64Need = pSmelt->calcSmeltNeedTime(m_nChooseTemp, m_nChooseOre);
    // Hours and minutes go into separate texts and odd seconds are dropped: 9000 seconds show as 2
    // and 30.
    UIHelper::setDataTextBMFont(pPeifang, "TextBMFontNeedHour", i64Need / 3600);
    UIHelper::setDataTextBMFont(pPeifang, "TextBMFontNeedMinute", i64Need / 60 % 60);

    const bool bSoldiers = pSmelt->getSoldierCount() > 0;
    // Soldiers double the cost. With 40 chosen the text reads 40x2, and the number turns red when
    // fewer than 80 whole ores are held.
    const int64_t i64OreNeed = bSoldiers ? static_cast<int64_t>(m_nChooseOre) * 2 : m_nChooseOre;
    const int64_t i64Held = wholeOre();
    Node* pChooseOre = UIHelper::seekNodeByName(pPeifang, "LayoutChooseOre");
    CHECK(pChooseOre);
    UIHelper::setStringTextBMFont(pChooseOre, "TextBMFontNeedOre", numberText(bSoldiers ? "%dx2" : "%d", m_nChooseOre));
    UIHelper::setColor(pChooseOre, "TextBMFontNeedOre", i64OreNeed > i64Held ? kRed : kGreen);
    const bool bGrey = m_nChooseOre > i64Held || m_nChooseTemp > MoneyMgr::getInstance()->getMoney(kMoneyRecipeLevel);
    UIHelper::setImageViewShaderEffect(pPeifang, "ImageViewOK", bGrey ? MY_SHADER_EFFECT_BLACK_AND_WHITE : MY_SHADER_EFFECT_NONE);
}

void LayerSmeltView::clickStartPeifang(Ref*) {
    // Both choices are 0 until their first success, and a start without either is refused before
    // anything is compared.
    CHECK(m_nChooseTemp > 0 && m_nChooseOre > 0);
    const int64_t i64Need = SmeltMgr::getInstance()->getSoldierCount() > 0 ? static_cast<int64_t>(m_nChooseOre) * 2 : m_nChooseOre;
    if (!MoneyMgr::getInstance()->isEnough(kMoneyOre, i64Need, true)) return;
    if (MoneyMgr::getInstance()->getMoney(kMoneyRecipeLevel) < m_nChooseTemp) {
        AddHint(ReadConfigText(kTextRecipeLocked), nullptr, false);
        return;
    }
    // With soldiers present nothing is sent from here; the choice is handed to a layer of its own,
    // and the message below is only for smelting without them.
    if (SmeltMgr::getInstance()->getSoldierCount() > 0) {
        SceneMain::addToMainScene(LayerSmeltDoubleOre::createWithOreCount(m_nChooseTemp, m_nChooseOre));
        return;
    }
    CMsgGameSmelt msg;
    CHECK(msg.CreateSmeltBegin(m_nChooseTemp, m_nChooseOre));
    NetworkServe::getInstance()->sendMsg(msg);
}

// Leaving the parent goes with cleanup, so the scheduled update and running actions of the view
// end with it.
void LayerSmeltView::removeFromParent() { removeFromParentAndCleanup(true); }
