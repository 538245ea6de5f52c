/*
 * Gives card list layers a shared tile grid, a single selection and a detail panel. A derived init
 * sets its name, loads m_pCsbWidget and calls setBaseListener; its refresh then calls prepareGrid
 * once and addPokerTile per card. The selection lives in the tiles: selectPokerWidgetEvent marks
 * one, and refreshSelectedPokerDetail rebuilds the panel and its entry list from it. A tap on an
 * entry passes through tappedEntry to a show method, which resets the explanation area with
 * setExplain before filling it. m_idShowMagicType holds the explained skill, or 0, and decides
 * whether a hold opens a tip.
 */
#include "SceneMain/Poker/LayerPokerBase.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/IconHelper.h"
#include "Global/NodeHelper.h"
#include "Global/TextFormat.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerHeartMgr.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/LayerBossWeapon.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/Poker/LayerPokerHeadInfo.h"
#include "SceneMain/Poker/LayerPokerHeartFight.h"
#include "SceneMain/Poker/WidgetMagic.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "SceneMain/Strengthen/LayerPokerUpStar.h"
#include "SceneMain/Tip/NodeTipTogetherDetail.h"
#include "SceneMain/Tip/TipLayout.h"
#include "SceneMain/WidgetGoods.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kMagicColumnName = 1;
constexpr int kMagicColumnDetail = 38;
// Skill ids from 1 up to this one are shown by their bare name: 12 gets no prefix, 13 gets the
// skill or combo word in front.
constexpr uint32_t kLeaderWeaponLast = 12;
constexpr int kTextNoMagicName = 88;
constexpr int kTextNoMagicDetail = 89;
constexpr int kTextSkill = 93;
constexpr int kTextComboSkill = 94;
constexpr int kTextWeapon = 95;
constexpr int kTextWeaponDetail = 146;
constexpr int kTextBreakName = 147;
constexpr int kTextBreakDetail = 148;
constexpr int kTextHeartName = 149;
constexpr int kTextGrowName = 158;
constexpr int kTextGrowDetail = 159;
constexpr int kTextMakeWeaponFirst = 179;
constexpr int kConfigMaxGrowFruit = 41;
constexpr int kDefaultMaxGrowFruit = 20;
constexpr int kGuideOpenLeaderWeapon = 16;
constexpr int kGuideOpenHeart = 17;
constexpr int kMoneyGrowFruit = 152;
constexpr int kStrengthenCapLeader = 10;
constexpr int kStrengthenCap = 50;
constexpr int kHeartFloors = 3;
constexpr float kGridPitch = 1.08f;
constexpr float kGridMargin = 12;
constexpr int kGridColumns = 5;
constexpr float kTipX = 540;
constexpr float kTipRaise = 70;
const char* const kNoWeaponIcon = "res/ColorFrame/MagicFrameBg.png";

std::string configText(int nId) { return ReadConfigText(nId); }

// pszFormat must take exactly two %lld values. Each needs at most 20 characters, so two of them
// with a slash fit well within the 64 bytes.
std::string format2(const char* pszFormat, long long a, long long b) {
    char szText[64];
    std::snprintf(szText, sizeof(szText), pszFormat, a, b);
    return szText;
}

// The tiles of a container; a scroll view holds them in its inner container.
const std::vector<Node*>& tilesOf(const Node* pContainer) {
    if (auto* pScroll = dynamic_cast<const ui::ScrollView*>(pContainer)) return pScroll->getChildren();
    return pContainer->getChildren();
}

// Looked up afresh on each use, and null when the node is missing or is not a list view.
ui::ListView* findMagicList(Node* pRoot) {
    return dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pRoot, "ListViewMagic"));
}
}  // namespace

// Zero means not measured yet. Being static, the value is shared by the layers derived from this
// class, so a later layer uses the width measured by the first one.
float LayerPokerBase::s_fMagicDetailWidth = 0;

// --- grid ---------------------------------------------------------------------------------------

Vec2 LayerPokerBase::getGridPos(size_t n, const Size& sizeTile, float fTop) {
    // Gives the centre of tile n, counted from 0 along rows of five. For n = 7 and a 100 by 100
    // tile, the column is 2 and the row is 1, so x is 2.5 * 108 + 12 = 282 and y is fTop - (1.5 *
    // 108 + 12) = fTop - 174.
    const float x = (static_cast<float>(n % kGridColumns) + 0.5f) * sizeTile.width * kGridPitch + kGridMargin;
    const float y = fTop - ((static_cast<float>(n / kGridColumns) + 0.5f) * sizeTile.height * kGridPitch + kGridMargin);
    return Vec2(x, y);
}

// Empties the grid and sizes its scroll area. It must run before the first addPokerTile, which
// takes its index from the tiles present and hangs them from the top of this area.
void LayerPokerBase::prepareGrid(ui::ScrollView* pScrollView, size_t nCount) {
    CHECK(pScrollView);
    UIHelper::setWhiteScrollBar(pScrollView, 4);
    pScrollView->removeAllChildren();
    Node* pTemplate = PokerMgr::getInstance()->getPokerCsbNode();
    Node* pLayout = pTemplate ? pTemplate->getChildByName("Layout") : nullptr;
    const float fTileHeight = pLayout ? pLayout->getContentSize().height : 0;
    // Rounds up to whole rows, with at least one for an empty list: 11 cards give (11 + 4) / 5 = 3
    // rows. With tiles 100 high the area is then 3 * 108 + 24 = 348 high.
    const size_t nRows = std::max<size_t>(1, (nCount + kGridColumns - 1) / kGridColumns);
    const float fHeight = static_cast<float>(nRows) * fTileHeight * kGridPitch + 2 * kGridMargin;
    pScrollView->setInnerContainerSize(Size(pScrollView->getContentSize().width, fHeight));
}

// Adds a tile at the next free grid place and selects it if it is the remembered card, or if
// nothing was remembered and it is the first tile.
void LayerPokerBase::addPokerTile(WidgetPoker* pTile, int64_t idRemembered) {
    Node* pokerListLayout = getPokerListLayout();
    CHECK(pokerListLayout);
    CHECK(pTile);
    const size_t nTiles = tilesOf(pokerListLayout).size();
    const bool bFirst = nTiles == 0;
    auto* pScroll = dynamic_cast<ui::ScrollView*>(pokerListLayout);
    // y grows upwards, so rows are counted down from the container's height; a plain layout uses
    // its own height instead of a scroll area.
    const float fTop = pScroll ? pScroll->getInnerContainerSize().height : pokerListLayout->getContentSize().height;
    pTile->setAnchorPoint(Vec2(0.5f, 0.5f));
    pTile->setPosition(getGridPos(nTiles, pTile->getContentSize(), fTop));
    pTile->addClickEventListener([this](Ref* pSender) { selectPokerWidgetEvent(pSender); });
    // Must come before the selection below: both the marking of tiles and the later lookup of the
    // selected card walk the container's children, and would miss a tile not yet in it.
    pokerListLayout->addChild(pTile);
    if ((idRemembered != 0 && pTile->getPokerID() == idRemembered) || (idRemembered == 0 && bFirst))
        selectPokerWidgetEvent(pTile);
}

// --- listeners ----------------------------------------------------------------------------------

bool LayerPokerBase::setBaseListener() {
    initTouchPriority(getName(), this);
    setCloseOutsideListener();

    // The search for the icon starts at "NodeMagic" because entries in the list also carry a child
    // called "ImageViewIcon".
    Node* bossMagicNode = UIHelper::seekNodeByName(m_pCsbWidget, "NodeMagic");
    CHECKF(bossMagicNode);
    auto* pImageViewBossMagic1 = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(bossMagicNode, "ImageViewIcon"));
    CHECKF(pImageViewBossMagic1);
    pImageViewBossMagic1->addClickEventListener([this](Ref* p) { clickBossMagic(p); });
    WidgetPress::setImageViewPress(pImageViewBossMagic1, true, PRESS_EFFECT_NONE);
    auto* pImageViewBossMagic2 = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewBossWeaponBg"));
    CHECKF(pImageViewBossMagic2);
    pImageViewBossMagic2->addClickEventListener([this](Ref* p) { clickBossMagic(p); });
    WidgetPress::setImageViewPress(pImageViewBossMagic2, true, PRESS_EFFECT_NONE);

    UIHelper::setWidgetClickEventListener(m_pCsbWidget, "LayoutTitle", "TextName", [this](Ref* p) { clickPokerName(p); });
    UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutTitle", "ImageViewBook",
                                       [this](Ref* p) { clickPokerName(p); }, false, PRESS_EFFECT_SHRINK);

    Node* layoutDetail = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutDetail");
    CHECKF(layoutDetail);
    auto* imageviewMagic = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewBg1"));
    CHECKF(imageviewMagic);
    // Holding opens the combo tip and letting go removes it; the two handlers work as a pair.
    WidgetPress::setPressing(
        imageviewMagic, [this](ui::Widget* p) { pressingTogetherDetail(p); }, nullptr,
        [this](ui::Widget* p, Touch* t) { relaxTipLayer(p, t); }, 0);

    ui::ListView* pListViewMagic = findMagicList(m_pCsbWidget);
    CHECKF(pListViewMagic);
    pListViewMagic->setScrollBarEnabled(false);

    UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutMagicDetail", "ImageViewEnterHeart",
                                       [this](Ref* p) { clickEnterHeart(p); }, false, PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutDetail", "ImageViewInfo",
                                       [this](Ref* p) { clickPokerInfo(p); }, true, PRESS_EFFECT_NONE);
    UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutMagicDetail", "ImageViewUpGrow",
                                       [this](Ref* p) { clickEnterGrow(p); }, true, PRESS_EFFECT_NONE);
    return true;
}

// --- selection ----------------------------------------------------------------------------------

int64_t LayerPokerBase::getSelectPokerID() const {
    CHECKF(m_pCsbWidget);
    Node* pokerListLayout = getPokerListLayout();
    CHECKF(pokerListLayout);
    for (Node* pChild : tilesOf(pokerListLayout)) {
        auto* pTile = dynamic_cast<WidgetPoker*>(pChild);
        if (pTile && pTile->isSelected()) return pTile->getPokerID();
    }
    return 0;
}

// Null both for no selection and for an id that PokerMgr does not find.
Poker* LayerPokerBase::getSelectPoker() const {
    const int64_t idPoker = getSelectPokerID();
    return idPoker ? PokerMgr::getInstance()->getPoker(idPoker) : nullptr;
}

// Keeps the selection single by passing true to the tapped tile and false to the others, then
// rebuilds the panel once.
void LayerPokerBase::selectPokerWidgetEvent(Ref* pSender) {
    auto* pPokerWidget = dynamic_cast<WidgetPoker*>(pSender);
    CHECK(pPokerWidget);
    // Tapping the selected card again leaves the panel as it is, including the entry the player
    // has opened; a rebuild would go back to the first skill.
    if (pPokerWidget->isSelected()) return;
    Node* pokerListLayout = getPokerListLayout();
    CHECK(pokerListLayout);
    for (Node* pChild : tilesOf(pokerListLayout))
        if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild)) pTile->selectPoker(pTile == pPokerWidget);
    refreshSelectedPokerDetail();
}

// Reloads a card whose data has changed without rebuilding the grid, so the tiles keep their
// places and order. The panel is redrawn after the loop, and only if the changed card is the
// selected one.
void LayerPokerBase::refreshPokerData(int64_t idPoker) {
    CHECK(idPoker);
    Node* pokerListLayout = getPokerListLayout();
    CHECK(pokerListLayout);
    bool bSelected = false;
    for (Node* pChild : tilesOf(pokerListLayout)) {
        auto* pTile = dynamic_cast<WidgetPoker*>(pChild);
        if (!pTile || pTile->getPokerID() != idPoker) continue;
        pTile->loadByPokerID(idPoker);
        bSelected = bSelected || pTile->isSelected();
    }
    if (bSelected) refreshSelectedPokerDetail();
}

// --- the panel ----------------------------------------------------------------------------------

bool LayerPokerBase::appendEntry(WidgetMagic* pEntry, void (LayerPokerBase::*fnClick)(Ref*)) {
    ui::ListView* pListViewMagic = findMagicList(m_pCsbWidget);
    CHECKF(pListViewMagic && pEntry);
    CHECKF(UIHelper::setImageViewButtonListen(pEntry, "ImageViewIcon", [this, fnClick](Ref* p) { (this->*fnClick)(p); },
                                              true, PRESS_EFFECT_NONE));
    pListViewMagic->pushBackCustomItem(pEntry);
    return true;
}

// Rebuilds the panel from the selected card: title and numbers first, then the entries in the
// order skills, equipment, breakthrough, growth fruit, heart. A skill that cannot be created is
// skipped, whereas a failure in one of the later entries ends the method and leaves out those
// after it.
void LayerPokerBase::refreshSelectedPokerDetail() {
    Poker* pPokerData = getSelectPoker();
    CHECK(pPokerData);
    const int64_t idPoker = pPokerData->GetMemoryDataAttr(POKER_ATTR_id);
    const bool bLeader = pPokerData->isBossPoker();
    // The entry list and the leader's weapon area are alternatives: one is shown exactly when the
    // other is hidden.
    UIHelper::setVisable(m_pCsbWidget, "ListViewMagic", !bLeader);
    UIHelper::setVisable(m_pCsbWidget, "LayoutBossEquip", bLeader);

    // The leader card bears the player's own name; other cards take theirs from the card type.
    const std::string strName = bLeader ? LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName)
                                        : pPokerData->getTypeStr(POKER_TYPE_DATA_name);
    UIHelper::setStringText(m_pCsbWidget, "LayoutTitle", "TextName", strName);
    UIHelper::setStringTextBMFont(
        m_pCsbWidget, "ImageViewInfo", "TextBMFontUpStrengthen",
        format2("%lld/%lld", pPokerData->GetMemoryDataAttr(POKER_ATTR_strengthen), bLeader ? kStrengthenCapLeader : kStrengthenCap));
    UIHelper::setStringTextBMFont(m_pCsbWidget, "LayoutTitle", "TextBMFontScore",
                                  MoneyMgr::getDivisionForamt(pPokerData->getScore()));
    UIHelper::setDataTextBMFont(m_pCsbWidget, "ImageViewInfo", "TextBMFontUpLev", pPokerData->GetMemoryDataAttr(POKER_ATTR_level));
    const int64_t i64MaxStar = pPokerData->getTypeData(POKER_TYPE_DATA_max_star);
    UIHelper::setStringTextBMFont(m_pCsbWidget, "ImageViewInfo", "TextBMFontUpStar",
                                  format2("%lld/%lld", pPokerData->GetMemoryDataAttr(POKER_ATTR_star), i64MaxStar));

    ui::ListView* pListViewMagic = findMagicList(m_pCsbWidget);
    CHECK(pListViewMagic);
    // Entries belong to the previously selected card and must go before new ones are appended, or
    // the list would grow with each selection.
    pListViewMagic->removeAllItems();
    uint32_t idFirstMagic = 0;
    for (POKER_TYPE_DATA eColumn : {POKER_TYPE_DATA_magic1, POKER_TYPE_DATA_magic2, POKER_TYPE_DATA_magic3}) {
        const uint32_t idMagic = static_cast<uint32_t>(pPokerData->getTypeData(eColumn));
        // A zero column means no skill in that slot, so the first skill shown may come from the
        // second or third column.
        if (idMagic == 0) continue;
        WidgetMagic* pNodeMagic = WidgetMagic::createWithMagicType(idMagic, getShowFightGroup());
        CHECKC(pNodeMagic);
        CHECKC(appendEntry(pNodeMagic, &LayerPokerBase::clickMagic));
        if (idFirstMagic == 0) {
            idFirstMagic = idMagic;
            // Only after appendEntry, since the highlight is set by walking the items already in
            // the list.
            setMagicHighlight(pNodeMagic);
        }
    }

    Node* bossMagicNode = UIHelper::seekNodeByName(m_pCsbWidget, "NodeMagic");
    auto* pBossIcon = dynamic_cast<ui::ImageView*>(bossMagicNode ? UIHelper::seekNodeByName(bossMagicNode, "ImageViewIcon") : nullptr);
    auto* pBossBg = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewBossWeaponBg"));
    if (bLeader) {
        // A leader explains the weapon now in use instead of a skill. With none, w is 0:
        // showMagic(0) gives the "no skill" texts, the name is blank and the icon falls back to
        // the empty frame.
        const uint32_t w = static_cast<uint32_t>(pPokerData->getBossNowWeapon());
        showMagic(w);
        const std::string strWeapon =
            w ? ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_magic_type, static_cast<int>(w), kMagicColumnName) : "";
        UIHelper::setStringText(m_pCsbWidget, "TextBossWeaponName", strWeapon);
        if (pBossIcon) pBossIcon->loadTexture(w ? getMagicIconFileName(w) : kNoWeaponIcon, ui::TextureResType::PLIST);
    } else if (idFirstMagic != 0) {
        showMagic(idFirstMagic);
    }
    // Off for other cards, so that only a leader can open the weapon layer through these two
    // images.
    if (pBossIcon) pBossIcon->setTouchEnabled(bLeader);
    if (pBossBg) pBossBg->setTouchEnabled(bLeader);

    if (pPokerData->getTypeData(POKER_TYPE_DATA_equip_icon) != 0) {
        WidgetMagic* pNodeEquip = WidgetMagic::createWithEquip(idPoker);
        CHECK(pNodeEquip);
        CHECK(appendEntry(pNodeEquip, &LayerPokerBase::clickEquip));
    }
    // A maximum of 5 stars or more is needed here and for growth fruit, but the leader is left out
    // of breakthrough only. showBreakThoughAttr and showGrowFruit test the same limits again, so a
    // change here has to be made there too.
    if (!bLeader && i64MaxStar > 4) {
        WidgetMagic* pNodeBreakThough = WidgetMagic::createWithBreakthough(idPoker);
        CHECK(pNodeBreakThough);
        CHECK(appendEntry(pNodeBreakThough, &LayerPokerBase::clickBreakThoughAttr));
    }
    if (i64MaxStar > 4) {
        WidgetMagic* pNodeGrowFruit = WidgetMagic::createWithGrowFruit(idPoker);
        CHECK(pNodeGrowFruit);
        CHECK(appendEntry(pNodeGrowFruit, &LayerPokerBase::clickGrowFruit));
    }
    const int nType = static_cast<int>(pPokerData->GetMemoryDataAttr(POKER_ATTR_type));
    // A card type has a heart entry only if the table holds a row for the key pair (type, 1);
    // showHeart relies on the same test.
    if (ConstTableMgr::getInstance()->IsExistDouble(CONST_TABLE_TYPE_poker_heart, nType, 1)) {
        WidgetMagic* pNodeHeart = WidgetMagic::createWithHeart(idPoker);
        CHECK(pNodeHeart);
        CHECK(appendEntry(pNodeHeart, &LayerPokerBase::clickHeart));
    }
}

// Puts the panel into its state for no known card: the entry list area instead of the leader's,
// question marks for name, score and level, and zero counts. showMagic(0) also clears
// m_idShowMagicType, so a hold on the panel opens no tip.
void LayerPokerBase::clearPokerDetail() {
    UIHelper::setVisable(m_pCsbWidget, "ListViewMagic", true);
    UIHelper::setVisable(m_pCsbWidget, "LayoutBossEquip", false);
    UIHelper::setStringText(m_pCsbWidget, "LayoutTitle", "TextName", "???");
    UIHelper::setStringTextBMFont(m_pCsbWidget, "LayoutTitle", "TextBMFontScore", "???");
    UIHelper::setStringTextBMFont(m_pCsbWidget, "ImageViewInfo", "TextBMFontUpLev", "???");
    UIHelper::setStringTextBMFont(m_pCsbWidget, "ImageViewInfo", "TextBMFontUpStar", FormatTableText("0/%d", 5));
    UIHelper::setStringTextBMFont(m_pCsbWidget, "ImageViewInfo", "TextBMFontUpStrengthen", FormatTableText("0/%d", 50));
    if (ui::ListView* pListViewMagic = findMagicList(m_pCsbWidget)) pListViewMagic->removeAllItems();
    showMagic(0);
    setMagicHighlight(nullptr);
}

// --- entries ------------------------------------------------------------------------------------

WidgetMagic* LayerPokerBase::tappedEntry(Ref* pSender, int eKind) {
    CHECKF(pSender);
    auto* pNode = dynamic_cast<Node*>(pSender);
    auto* pWidgetMagic = dynamic_cast<WidgetMagic*>(pNode ? pNode->getParent() : nullptr);
    CHECKF(pWidgetMagic);
    CHECKF(eKind == pWidgetMagic->getPokerMagicType());
    return pWidgetMagic;
}

void LayerPokerBase::clickMagic(Ref* pSender) {
    WidgetMagic* pWidgetMagic = tappedEntry(pSender, E_POKER_MAGIC_Magic);
    if (!pWidgetMagic) return;
    // Explaining and highlighting are separate steps, as showMagic is also used for a leader's
    // weapon, which has no highlighted entry.
    showMagic(pWidgetMagic->getMagicType());
    setMagicHighlight(pWidgetMagic);
}

void LayerPokerBase::clickEquip(Ref* pSender) {
    WidgetMagic* pWidgetMagic = tappedEntry(pSender, E_POKER_MAGIC_Equip);
    if (!pWidgetMagic) return;
    showEquip(pWidgetMagic->getPokerID());
    setMagicHighlight(pWidgetMagic);
}

void LayerPokerBase::clickBreakThoughAttr(Ref* pSender) {
    WidgetMagic* pWidgetMagic = tappedEntry(pSender, E_POKER_MAGIC_Breakthough);
    if (!pWidgetMagic) return;
    showBreakThoughAttr(pWidgetMagic->getPokerID());
    setMagicHighlight(pWidgetMagic);
}

void LayerPokerBase::clickGrowFruit(Ref* pSender) {
    WidgetMagic* pWidgetMagic = tappedEntry(pSender, E_POKER_MAGIC_GrowFruit);
    if (!pWidgetMagic) return;
    showGrowFruit(pWidgetMagic->getPokerID());
    setMagicHighlight(pWidgetMagic);
}

void LayerPokerBase::clickHeart(Ref* pSender) {
    WidgetMagic* pWidgetMagic = tappedEntry(pSender, E_POKER_MAGIC_Heart);
    if (!pWidgetMagic) return;
    showHeart(pWidgetMagic->getPokerID());
    setMagicHighlight(pWidgetMagic);
}

// Marks the given entry and unmarks the rest. With null no entry matches, so the whole list is
// unmarked.
void LayerPokerBase::setMagicHighlight(WidgetMagic* pWidgetMagic) {
    ui::ListView* pListViewMagic = findMagicList(m_pCsbWidget);
    CHECK(pListViewMagic);
    for (ui::Widget* pItem : pListViewMagic->getItems()) {
        auto* pChildMagic = dynamic_cast<WidgetMagic*>(pItem);
        CHECKC(pChildMagic);
        pChildMagic->setSelect(pChildMagic == pWidgetMagic);
    }
}

// --- explanations -------------------------------------------------------------------------------

bool LayerPokerBase::setExplain(bool bEquipAttr, bool bFloor, bool bUpGrow, const std::string& strName,
                                const std::string& strDetail) {
    CHECKF(m_pCsbWidget);
    Node* layoutMagicDetail = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMagicDetail");
    CHECKF(layoutMagicDetail);
    auto* textMagicDetail = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(layoutMagicDetail, "TextMagicDetail"));
    CHECKF(textMagicDetail);
    textMagicDetail->setVisible(true);
    // A caller that passes false can still end up with attribute lines: drawAttrLines makes the
    // row visible again when it has something to draw.
    UIHelper::setVisable(m_pCsbWidget, "LayoutEquipAttr", bEquipAttr);
    // Hidden for each new subject; showMagic turns it back on for combo skills once this method
    // has returned.
    UIHelper::setVisable(layoutMagicDetail, "TextTogetherDetail", false);
    UIHelper::setVisable(m_pCsbWidget, "LayoutFloorAttr", bFloor);
    UIHelper::setVisable(layoutMagicDetail, "ImageViewUpGrow", bUpGrow);
    clearAttr();
    UIHelper::setStringText(layoutMagicDetail, "TextMagicName", strName);
    // The width is taken once, the first time anything is explained.
    if (s_fMagicDetailWidth <= 0) s_fMagicDetailWidth = layoutMagicDetail->getContentSize().width;
    // The height of 0 leaves the text free to grow downwards with its content at a fixed width.
    textMagicDetail->setTextAreaSize(Size(s_fMagicDetailWidth, 0));
    textMagicDetail->setString(strDetail);
    return true;
}

void LayerPokerBase::addAttrLines(const std::vector<ST_ATTR_INFO>& vecAttr) {
    // With no attributes the row keeps the visibility that setExplain gave it.
    if (vecAttr.empty()) return;
    Node* layoutDetail = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutDetail");
    CHECK(layoutDetail);
    Node* layoutEquipAttr = UIHelper::seekNodeByName(layoutDetail, "LayoutEquipAttr");
    CHECK(layoutEquipAttr);
    Node* layoutMagicDetail = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMagicDetail");
    CHECK(layoutMagicDetail);
    Node* textMagicDetail = UIHelper::seekNodeByName(layoutMagicDetail, "TextMagicDetail");
    CHECK(textMagicDetail);
    drawAttrLines(vecAttr, layoutEquipAttr, textMagicDetail, layoutMagicDetail);
}

// Draws one attribute per column, side by side in a single row. The first uses layoutEquipAttr
// itself and the rest are clones of it, so pCloneParent must share its coordinate space for the
// columns to line up.
void LayerPokerBase::drawAttrLines(const std::vector<ST_ATTR_INFO>& vecAttr, Node* layoutEquipAttr, Node* pTextAbove,
                                   Node* pCloneParent) {
    if (vecAttr.empty()) return;
    CHECK(layoutEquipAttr && pTextAbove && pCloneParent);
    layoutEquipAttr->setVisible(true);
    // The lines stand under the text, whatever the anchors of both.
    const float fTextBottom =
        pTextAbove->getPositionY() - pTextAbove->getAnchorPoint().y * pTextAbove->getContentSize().height;
    // Aligns the row's top edge with the text's bottom edge. A text at y 200 with anchor 1 and
    // height 60 ends at 140; a row of height 30 with anchor 0 is then put at y 110, and its top is
    // 110 + 30 = 140.
    layoutEquipAttr->setPositionY(fTextBottom - (1 - layoutEquipAttr->getAnchorPoint().y) *
                                                    layoutEquipAttr->getContentSize().height);
    const Vec2 pos = layoutEquipAttr->getPosition();
    const float fWidth = layoutEquipAttr->getContentSize().width;
    for (size_t i = 0; i < vecAttr.size(); ++i) {
        Node* pLine = layoutEquipAttr;
        if (i > 0) {
            pLine = ui::cloneNode(layoutEquipAttr);
            CHECKC(pLine);
            // Columns are one row width apart: with a width of 120, the third line starts 240 to
            // the right of the first.
            pLine->setPosition(Vec2(pos.x + static_cast<float>(i) * fWidth, pos.y));
            // The tag is how clearAttr finds the clones later; an untagged clone would stay on
            // screen under the next explanation.
            pLine->setTag(WidgetGoods::kTipTag);
            pCloneParent->addChild(pLine);
        }
        const ST_ATTR_INFO& stAttr = vecAttr[i];
        auto* pIcon = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pLine, "ImageViewAttrIcon"));
        CHECKC(pIcon);
        pIcon->loadTexture(getAttrIconFileName(stAttr.nAttrType), ui::TextureResType::PLIST);
        CHECKC(UIHelper::setStringTextBMFont(pLine, "TextBMFontAttrLine", stAttr.i64Value > 0 ? "+" : "-"));
        // The sign is drawn by its own label above, so the number goes in without one: -35 becomes
        // "-" and 35.
        CHECKC(UIHelper::setDataTextBMFont(pLine, "TextBMFontAttr", stAttr.i64Value < 0 ? -stAttr.i64Value : stAttr.i64Value));
    }
}

// Removes the clones but not the original row, which carries no such tag here and is reused for
// the next subject. The tag is searched afresh after each removal, so the child list is not
// changed during an iteration.
void LayerPokerBase::clearAttr() {
    Node* layoutMagicDetail = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMagicDetail");
    CHECK(layoutMagicDetail);
    while (Node* pLine = layoutMagicDetail->getChildByTag(WidgetGoods::kTipTag)) pLine->removeFromParentAndCleanup(true);
}

// Explains a skill, or states that there is none for id 0. Text comes from the skill table,
// attributes from PokerMgr.
void LayerPokerBase::showMagic(uint32_t idMagicType) {
    // Stored before the early returns, so that 0 also switches off the hold tip of the skill shown
    // before.
    m_idShowMagicType = idMagicType;
    if (idMagicType == 0) {
        setExplain(false, false, false, configText(kTextNoMagicName), configText(kTextNoMagicDetail));
        return;
    }
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    CHECK(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_magic_type, idMagicType));
    const int nMagic = static_cast<int>(idMagicType);
    const bool bCombo = PokerMgr::getInstance()->IsComboMagic(idMagicType);
    std::string strPrefix = configText(bCombo ? kTextComboSkill : kTextSkill);
    if (idMagicType <= kLeaderWeaponLast) strPrefix.clear();
    if (!setExplain(false, false, false, strPrefix + pTables->GetStrSingle(CONST_TABLE_TYPE_magic_type, nMagic, kMagicColumnName),
                    pTables->GetStrSingle(CONST_TABLE_TYPE_magic_type, nMagic, kMagicColumnDetail)))
        return;
    std::vector<ST_ATTR_INFO> vecAttr;
    PokerMgr::getInstance()->getMagicAttr(idMagicType, vecAttr);
    // After setExplain, whose text height decides where the lines go.
    addAttrLines(vecAttr);
    if (bCombo) UIHelper::setVisable(m_pCsbWidget, "LayoutMagicDetail", "TextTogetherDetail", true);
}

// Explains a card's equipment, with its name in the title and its attributes below. The attributes
// are looked up by card type, so two cards of one type show the same values.
void LayerPokerBase::showEquip(int64_t idPoker) {
    CHECK(idPoker);
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(idPoker);
    CHECK(pPokerData);
    if (!setExplain(true, false, false, configText(kTextWeapon) + pPokerData->getTypeStr(POKER_TYPE_DATA_equip_name),
                    configText(kTextWeaponDetail)))
        return;
    std::vector<ST_ATTR_INFO> vecAttr;
    PokerMgr::getInstance()->getPokerTypeEquipAttr(static_cast<uint32_t>(pPokerData->GetMemoryDataAttr(POKER_ATTR_type)),
                                                   vecAttr);
    addAttrLines(vecAttr);
    // Equipment is not a skill, so a hold must not open the combo tip of the skill explained
    // before. The other show methods below end the same way for the same reason.
    m_idShowMagicType = 0;
}

void LayerPokerBase::showBreakThoughAttr(int64_t idPoker) {
    CHECK(idPoker);
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(idPoker);
    CHECK(pPokerData);
    if (pPokerData->isBossPoker() || pPokerData->getTypeData(POKER_TYPE_DATA_max_star) <= 4) return;
    if (!setExplain(true, false, false, configText(kTextBreakName), configText(kTextBreakDetail))) return;
    // There is a single attribute, so it is written straight into the original row, without
    // drawAttrLines and its clones.
    Node* layoutEquipAttr = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutEquipAttr");
    CHECK(layoutEquipAttr);
    auto* pIcon = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(layoutEquipAttr, "ImageViewAttrIcon"));
    CHECK(pIcon);
    pIcon->loadTexture(getAttrIconFileName(static_cast<int>(pPokerData->GetMemoryDataAttr(POKER_ATTR_randomAttrType))),
                       ui::TextureResType::PLIST);
    UIHelper::setStringTextBMFont(layoutEquipAttr, "TextBMFontAttrLine", "+");
    UIHelper::setDataTextBMFont(layoutEquipAttr, "TextBMFontAttr", pPokerData->GetMemoryDataAttr(POKER_ATTR_randomAttrData));
    m_idShowMagicType = 0;
}

// Explains growth fruit with three numbers: how many the card has eaten, the limit and how many
// the player holds.
void LayerPokerBase::showGrowFruit(int64_t idPoker) {
    CHECK(idPoker);
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(idPoker);
    CHECK(pPokerData);
    if (pPokerData->getTypeData(POKER_TYPE_DATA_max_star) <= 4) return;
    const int64_t i64Eaten = pPokerData->GetMemoryDataAttr(POKER_ATTR_growFruit);
    const int nMax = ConstTableMgr::getInstance()->GetConfigData(kConfigMaxGrowFruit, kDefaultMaxGrowFruit);
    const int64_t i64Held = MoneyMgr::getInstance()->getMoney(kMoneyGrowFruit);
    // The button needs room below the limit and a present star level of 5 or more. With the
    // default limit of 20, a card at 20 has no button, and neither does a card still at 4 stars,
    // although both get the text.
    const bool bUpGrow = i64Eaten < nMax && pPokerData->GetMemoryDataAttr(POKER_ATTR_star) > 4;
    setExplain(false, false, bUpGrow, configText(kTextGrowName),
               FormatTableText(configText(kTextGrowDetail), i64Eaten, nMax, i64Held));
    m_idShowMagicType = 0;
}

// Explains the three heart floors. Each has its own layout node, so the detail text is left empty
// and no attribute lines are drawn.
void LayerPokerBase::showHeart(int64_t idPoker) {
    CHECK(idPoker);
    Poker* pPokerData = PokerMgr::getInstance()->getPoker(idPoker);
    CHECK(pPokerData);
    const int nType = static_cast<int>(pPokerData->GetMemoryDataAttr(POKER_ATTR_type));
    if (!ConstTableMgr::getInstance()->IsExistDouble(CONST_TABLE_TYPE_poker_heart, nType, 1)) return;
    if (!setExplain(false, true, false, configText(kTextHeartName), "")) return;
    // Zeroed first, so a floor that getHeartInfo leaves untouched counts as having no attribute.
    ST_HEART_INFO stHeart{};
    PokerHeartMgr::getInstance()->getHeartInfo(idPoker, stHeart);
    for (int f = 1; f <= kHeartFloors; ++f) {
        Node* pLayoutFloor = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutFloor_" + std::to_string(f));
        CHECKC(pLayoutFloor);
        // One number carries both parts: the thousands are the attribute type and the remainder is
        // its value, so 3045 is type 3 with value 45. Anything below 1 shows the "none" tip in
        // place of icon, sign and number.
        const int a = stHeart.stFloor[f - 1].nAttr;
        UIHelper::setVisable(pLayoutFloor, "TextNoneTip", a < 1);
        for (const char* pszName : {"ImageViewAttrIcon", "TextBMFontAttrLine", "TextBMFontAttr"})
            UIHelper::setVisable(pLayoutFloor, pszName, a >= 1);
        auto* pIcon = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pLayoutFloor, "ImageViewAttrIcon"));
        if (pIcon && a / 1000 >= 1 && a / 1000 <= 5) {
            pIcon->loadTexture(getAttrIconFileName(a / 1000), ui::TextureResType::PLIST);
            UIHelper::setDataTextBMFont(pLayoutFloor, "TextBMFontAttr", a % 1000);
        }
    }
    m_idShowMagicType = 0;
}

// --- holds, pop-ups and outside updates ---------------------------------------------------------

void LayerPokerBase::pressingTogetherDetail(ui::Widget* pSender) {
    if (m_idShowMagicType == 0) return;
    // Needed again here because showMagic stores the id before it checks the table.
    CHECK(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_magic_type, static_cast<int>(m_idShowMagicType)));
    if (!PokerMgr::getInstance()->IsComboMagic(m_idShowMagicType)) return;
    NodeTipTogetherDetail* tip = NodeTipTogetherDetail::createWithMagicType(m_idShowMagicType);
    CHECK(tip);
    NodeHelper::addChildWithWorldPosition(this, tip, NodeHelper::getNodeWorldPosition(pSender));
    // The horizontal position is replaced by a fixed one, so only the height follows the held
    // widget, raised by 70.
    tip->setPosition(Vec2(kTipX, tip->getPositionY() + kTipRaise));
}

void LayerPokerBase::relaxTipLayer(ui::Widget*, Touch*) {
    removeTips(this);
}

// Adds the layer beside this one instead of inside it, so it does not go away together with this
// layer. A null layer is ignored, which lets callers pass the result of a create call directly.
void LayerPokerBase::openOnParent(Node* pLayer) {
    Node* scene = getParent();
    CHECK(scene);
    Node* layer = pLayer;
    CHECK(layer);
    scene->addChild(layer);
}

void LayerPokerBase::clickPokerName(Ref*) {
    Poker* pPokerData = getSelectPoker();
    CHECK(pPokerData);
    // The page is opened by card type, not by the id of the selected card.
    LayerPokerBook* pLayerPokerBook = LayerPokerBook::createWithPokerType(
        static_cast<uint32_t>(pPokerData->GetMemoryDataAttr(POKER_ATTR_type)), true);
    CHECK(pLayerPokerBook);
    openOnParent(pLayerPokerBook);
}

void LayerPokerBase::clickPokerInfo(Ref*) { openOnParent(LayerPokerHeadInfo::createWithPokerID(getSelectPokerID())); }

void LayerPokerBase::clickEnterGrow(Ref*) {
    // Opens the star layer directly on its growth fruit tab.
    openOnParent(LayerPokerUpStar::createWithPoker(getSelectPokerID(), POKER_UP_STAR_TAB_grow_fruit));
}

void LayerPokerBase::clickEnterHeart(Ref*) {
    if (!GuideOpenMgr::getInstance()->isOpen(kGuideOpenHeart, true)) return;
    Poker* pPokerData = getSelectPoker();
    CHECK(pPokerData);
    // The weapon has to exist before the heart layer opens; with a value of 0 the player gets a
    // hint instead. This comes after the feature gate, so the hint does not appear while the
    // feature is still closed.
    if (pPokerData->GetMemoryDataAttr(POKER_ATTR_weapon) == 0) {
        AddHint(configText(kTextMakeWeaponFirst), nullptr, false);
        return;
    }
    openOnParent(LayerPokerHeartFight::createWithPoker(getSelectPokerID()));
}

void LayerPokerBase::clickBossMagic(Ref*) {
    if (!GuideOpenMgr::getInstance()->isOpen(kGuideOpenLeaderWeapon, true)) return;
    openOnParent(LayerBossWeapon::create());
}

// Brings the panel up to date after a heart change. Changes to cards other than the selected one
// are ignored, as the panel does not show them. showHeart puts the heart text into the explanation
// area, then the heart entry in the list is refreshed in place, without a rebuild.
void LayerPokerBase::updatePokerHeart(int64_t idPoker) {
    CHECK(idPoker);
    if (idPoker != getSelectPokerID()) return;
    showHeart(idPoker);
    ui::ListView* pListViewMagic = findMagicList(m_pCsbWidget);
    if (!pListViewMagic) return;
    for (ui::Widget* pItem : pListViewMagic->getItems()) {
        auto* pWidgetMagic = dynamic_cast<WidgetMagic*>(pItem);
        CHECKC(pWidgetMagic);
        if (pWidgetMagic->getPokerMagicType() == E_POKER_MAGIC_Heart) pWidgetMagic->updateHeart(idPoker);
    }
}

void LayerPokerBase::updateName() {
    Poker* pPokerData = getSelectPoker();
    CHECK(pPokerData);
    // Only the leader's title depends on the player's name, so for other cards there is nothing to
    // redraw.
    if (pPokerData->isBossPoker())
        UIHelper::setStringText(m_pCsbWidget, "LayoutTitle", "TextName",
                                LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName));
}
