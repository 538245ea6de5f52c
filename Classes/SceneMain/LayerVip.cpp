/*
 * Shows the VIP rewards on two tabs and lets the player claim them. initTq() and initQd() build
 * tiles and buttons once from the VIP table; after that update() refreshes buttons, marks and
 * level from GreenTipsMgr, so a claim's result shows without a call into this layer. Both kinds of
 * tap meet in claim(), which uses one RequestHold for them. The refresh stamps are static and
 * carry over from one opening of the screen to the next.
 */
#include "SceneMain/LayerVip.h"

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/RequestHold.h"
#include "Global/TextFormat.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/GreenTipsMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "SceneMain/WidgetGoods.h"
#include "layout/LayoutReader.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kCardFirst = 7;
constexpr int kLevelLast = 9;
constexpr int kTextVipTooLow = 4804;
// Columns of vip.csv.
constexpr int kColCardType = 1;
// Three pairs of type column and count column: a level's second daily award has its type in column
// 5 and its count in column 6.
constexpr int kColDaily[3][2] = {{3, 4}, {5, 6}, {7, 8}};

constexpr TIME_TYPE kUtcSecond = 1;

Node* wj(Node* pRoot) { return UIHelper::seekNodeByName(UIHelper::seekNodeByName(pRoot, "LayoutTq"), "LayoutWj"); }
// The level layouts are taken as direct children of the scroll view. Null when the view or the
// layout is missing.
Node* qdLevel(Node* pRoot, int nLevel) {
    Node* pScroll = UIHelper::seekNodeByName(UIHelper::seekNodeByName(pRoot, "LayoutQd"), "ScrollView");
    return pScroll ? pScroll->getChildByName(FormatTableText("Layout%d", nLevel)) : nullptr;
}
}  // namespace

unsigned LayerVip::s_unLastGreenTips = 0;
int64_t LayerVip::s_i64LastHidden = 0;

LayerVip* LayerVip::create() { return CreateAutoreleased<LayerVip>(); }

LayerVip::~LayerVip() = default;

RequestHold& LayerVip::claimHold() {
    static RequestHold s_hold;
    return s_hold;
}

bool LayerVip::init() {
    CHECKF(initPopupLayout("LayerVip", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutTqBtn", "ImageViewText", [this](Ref*) { updateView("LayoutTq"); }, true,
        PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutQdBtn", "ImageViewText", [this](Ref*) { updateView("LayoutQd"); }, true,
        PRESS_EFFECT_SHRINK));
    CHECKF(initTq());
    CHECKF(initQd());
    // The looping animation is optional: without a timeline the screen still opens.
    if (ActionTimeline* pTimeline = CSLoader::createTimeline("LayerVip.csb")) {
        m_pCsbWidget->runAction(pTimeline);
        pTimeline->play("round", true);
    }
    updateView("LayoutTq");
    updateGreenTips();
    scheduleUpdate();
    return true;
}

bool LayerVip::initTq() {
    Node* pWj = wj(m_pCsbWidget);
    CHECKF(pWj);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // A level whose place, table entry or tile is missing loses its picture, and the others go on.
    // The buttons below are stricter: one that cannot be bound stops the whole screen.
    for (int n = kCardFirst; n <= kLevelLast; ++n) {
        Node* pHolder = UIHelper::seekNodeByName(pWj, FormatTableText("Poker%d", n));
        CHECKC(pHolder);
        const int64_t i64Type = pTables->GetDataSingle(CONST_TABLE_TYPE_vip, n, kColCardType);
        CHECKC(i64Type != 0);
        WidgetGoods* pTile = WidgetGoods::create(static_cast<int>(i64Type), 0, true, true, false, false);
        CHECKC(pTile);
        const Size& holder = pHolder->getContentSize();
        const Vec2& anchor = pTile->getAnchorPoint();
        const Size& tile = pTile->getContentSize();
        // Centres the tile whatever its anchor is. In a holder 100 wide, a tile 80 wide with
        // anchor x 0 is put at 50 - 40 = 10 and covers 10 to 90; with anchor x 0.5 it is put at
        // 50.
        pTile->setPosition(Vec2(holder.width * 0.5f + (anchor.x - 0.5f) * tile.width,
                                holder.height * 0.5f + (anchor.y - 0.5f) * tile.height));
        pHolder->addChild(pTile);
    }
    for (int n = kCardFirst; n <= kLevelLast; ++n)
        CHECKF(UIHelper::setImageViewButtonListen(
            pWj, FormatTableText("ImageViewGet%d", n), [this, n](Ref*) { clickGetPoker(n); }, true,
            PRESS_EFFECT_SHRINK));
    updateTqButton();
    return true;
}

bool LayerVip::initQd() {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    for (int n = 1; n <= kLevelLast; ++n) {
        Node* pLevel = qdLevel(m_pCsbWidget, n);
        CHECKF(pLevel);
        auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pLevel, "ListViewAward"));
        CHECKF(pList);
        pList->setScrollBarEnabled(false);
        for (const auto& cols : kColDaily) {
            const int64_t i64Type = pTables->GetDataSingle(CONST_TABLE_TYPE_vip, n, cols[0]);
            const int64_t i64Num = pTables->GetDataSingle(CONST_TABLE_TYPE_vip, n, cols[1]);
            // Type 0 marks an unused award slot. A type with a count of 0 gets no tile either.
            if (i64Type == 0) continue;
            CHECKC(i64Num != 0);
            WidgetGoods* pTile = WidgetGoods::create(static_cast<int>(i64Type), i64Num, false, true, false, false);
            CHECKC(pTile);
            pList->pushBackCustomItem(pTile);
        }
        CHECKF(UIHelper::setImageViewButtonListen(
            pLevel, "ImageViewSign", [this, n](Ref*) { clickQd(n); }, true, PRESS_EFFECT_SHRINK));
    }
    updateQdButton();
    return true;
}

bool LayerVip::updateButtonState(const std::string& strLayoutName, bool bOn) {
    Node* pLayout = UIHelper::seekNodeByName(m_pCsbWidget, strLayoutName);
    CHECKF(pLayout);
    Node* pEnable = pLayout->getChildByName("ImageViewEnable");
    Node* pDisable = pLayout->getChildByName("ImageViewDisable");
    CHECKF(pEnable && pDisable);
    pEnable->setVisible(bOn);
    pDisable->setVisible(!bOn);
    return true;
}

void LayerVip::updateView(const std::string& strName) {
    if (strName != "LayoutTq" && strName != "LayoutQd") return;
    // One flag drives both tabs, so lighting one and showing its page darkens the other and hides
    // its page.
    const bool bTq = strName == "LayoutTq";
    CHECK(updateButtonState("LayoutTqBtn", bTq));
    CHECK(UIHelper::setVisable(m_pCsbWidget, "LayoutTq", bTq));
    CHECK(updateButtonState("LayoutQdBtn", !bTq));
    CHECK(UIHelper::setVisable(m_pCsbWidget, "LayoutQd", !bTq));
}

// The claim flag chooses between the button and the completed mark, while the level decides
// whether the button is enabled. At VIP 8 the buttons of 7 and 8 are enabled and that of 9 is not.
void LayerVip::updateTqButton() {
    Node* pWj = wj(m_pCsbWidget);
    CHECK(pWj);
    const int nVip = GreenTipsMgr::getVipLevel();
    for (int n = kCardFirst; n <= kLevelLast; ++n) {
        Node* pGood = UIHelper::seekNodeByName(pWj, FormatTableText("Good%d", n));
        Node* pGet = UIHelper::seekNodeByName(pWj, FormatTableText("ImageViewGet%d", n));
        Node* pComplete = UIHelper::seekNodeByName(pWj, FormatTableText("Complete%d", n));
        CHECKC(pGood && pGet && pComplete);
        const bool bClaimed = GreenTipsMgr::isVipCardClaimed(n);
        pGet->setVisible(!bClaimed);
        pComplete->setVisible(bClaimed);
        CHECKC(UIHelper::setImageViewEnable(pWj, FormatTableText("ImageViewGet%d", n), n <= nVip));
    }
}

// Follows the same two rules as updateTqButton(), but from level 1 on and with the daily claim
// flags.
void LayerVip::updateQdButton() {
    const int nVip = GreenTipsMgr::getVipLevel();
    for (int n = 1; n <= kLevelLast; ++n) {
        Node* pLevel = qdLevel(m_pCsbWidget, n);
        CHECKC(pLevel);
        Node* pSign = pLevel->getChildByName("ImageViewSign");
        Node* pComplete = pLevel->getChildByName("Complete");
        CHECKC(pSign && pComplete);
        const bool bClaimed = GreenTipsMgr::isVipDailyClaimed(n);
        pSign->setVisible(!bClaimed);
        pComplete->setVisible(bClaimed);
        CHECKC(UIHelper::setImageViewEnable(pLevel, "ImageViewSign", n <= nVip));
    }
}

void LayerVip::updateGreenTips() {
    const unsigned unNow = TimeGet(kUtcSecond);
    // Skips a repeat within the same second: with a stamp of 100, a call at 100 returns and one at
    // 101 goes on. A clock set back to 90 also goes on, and the stamp follows it.
    if (unNow >= s_unLastGreenTips && unNow - s_unLastGreenTips < 1) return;
    s_unLastGreenTips = unNow;
    CHECK(UIHelper::setVisable(m_pCsbWidget, "LayoutTqBtn", "ImageViewMark", GreenTipsMgr::isVipCardToClaim()));
    CHECK(UIHelper::setVisable(m_pCsbWidget, "LayoutQdBtn", "ImageViewMark", GreenTipsMgr::isVipDailyToClaim()));
}

void LayerVip::update(float dt) {
    LayerTouchPriorityBase::update(dt);
    // The interval is tested just while the layer is hidden, as the first condition already
    // settles it for a visible one. The limit is 2999 + 1 = 3000 ms.
    if (!isVisible() && !passInterval(s_i64LastHidden, kHiddenRefreshMs + 1)) return;
    updateGreenTips();
    updateTqButton();
    updateQdButton();
    CHECK(UIHelper::setDataText(m_pCsbWidget, "TextVipLevel", GreenTipsMgr::getVipLevel()));
}

// The order decides the reaction: a claimed reward ends silently, a level too high ends with a
// hint, and what is left goes to the shared hold. As the hold is common to both kinds, an
// unanswered card claim also stops a daily one.
void LayerVip::claim(int nAction, int nLevel, bool bClaimed) {
    if (bClaimed) return;
    if (nLevel > GreenTipsMgr::getVipLevel()) {
        AddConfigTextHint(kTextVipTooLow);
        return;
    }
    CMsgGameSmallAction msg;
    CHECK(msg.createVip(nAction, nLevel));
    // While a claim is unanswered a tap sends nothing.
    claimHold().send(msg);
}

void LayerVip::clickGetPoker(int nLevel) {
    claim(MSG_SMALL_ACTION_VipAward, nLevel, GreenTipsMgr::isVipCardClaimed(nLevel));
}

void LayerVip::clickQd(int nLevel) { claim(MSG_SMALL_ACTION_VipSign, nLevel, GreenTipsMgr::isVipDailyClaimed(nLevel)); }
