/*
 * Builds the page of one card type from a loaded layout and the constant tables, then keeps its
 * live values current. createWithPokerType() runs a chain of init steps that find widgets by name
 * and share m_idPokerType and the layout root; a required piece that is missing makes the page
 * fail. BOSS_POKER_TYPE is a special case in several steps, with its figure and name taken from
 * the player's data instead of the card table. Later, update() rereads the book count, presses on
 * the skill row put tips on the page until release, and taps send a comment query or open pop-ups
 * beside the page.
 */
#include "SceneMain/Poker/LayerPokerBook.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/NodeHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Network/Comment/MsgCommentOpt.h"
#include "Network/NetworkServe.h"
#include "SaveData/SaveData.h"
#include "SceneMain/Poker/LayerAlterUserName.h"
#include "SceneMain/Poker/LayerPokerRecall.h"
#include "SceneMain/Poker/WidgetMagic.h"
#include "SceneMain/Tip/NodeTipHeart.h"
#include "SceneMain/Tip/NodeTipMagic.h"
#include "SceneMain/Tip/NodeTipTogetherDetail.h"
#include "SceneMain/Tip/TipLayout.h"
#include "Spine/SpineModel.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr E_GUIDE_OPEN_TYPE kGuideOpenStrategy = 20;
constexpr E_GUIDE_OPEN_TYPE kGuideOpenRecall = 21;
constexpr LOGIC_DATA kLogicGmLevel = 103;
constexpr int64_t kGmLevelHigh = 2;
constexpr float kTipX = 540;
// Taken off the height of a skill tip when it is raised, so a tip 200 high goes up by 160. The
// weapon and heart tips are raised by their full height.
constexpr float kTipOverlap = 40;
constexpr float kMagicIconWidth = 118;
constexpr float kMagicBgPadding = 20;
constexpr int kMagicBgMaxIcons = 5;
// The holy shop lines of the page are shown from this colour value upwards.
constexpr int kHolyColorMin = 3;
constexpr int kVipLevels[] = {7, 8, 9};
constexpr int kVipColumnAwardType = 1;
// The debug field holds the figure's scale as a whole number in these units: a scale of 1.5 reads
// 15000.
constexpr float kDebugScaleUnit = 10000.0f;
}  // namespace

// Static, so all pages share one timestamp. A page opened 200 ms after another one's refresh waits
// for the rest of the 500 ms before it first rereads the count.
int64_t LayerPokerBook::s_i64LastRefresh = 0;

// The init call is evaluated as an argument, so finishCreate() receives the page together with the
// result of its whole setup.
LayerPokerBook* LayerPokerBook::createWithPokerType(uint32_t idPokerType, bool bRecall) {
    LayerPokerBook* pLayer = new (std::nothrow) LayerPokerBook();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithPokerType(idPokerType, bRecall));
}

// The order matters. The type is checked and stored before the layout is loaded because the later
// steps read m_idPokerType, and initSpine() must come before initDebugPanel() and initDetail(),
// which look its model up under the name "SpineModel".
bool LayerPokerBook::initWithPokerType(uint32_t idPokerType, bool bRecall) {
    const int nType = static_cast<int>(idPokerType);
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_poker_type, idPokerType));
    m_idPokerType = idPokerType;
    CHECKF(initPopupLayout("LayerPokerBook", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(initSpine());
    CHECKF(initTitle());
    CHECKF(initDebugPanel());
    CHECKF(initStars());
    // Returns nothing, unlike the steps around it: a flag or colour image absent from the layout
    // is skipped and the page still opens.
    initDetail();
    // Filled here as well as in refreshBookCount(), since the shared interval may hold back this
    // page's first refresh.
    UIHelper::setDataTextBMFont(m_pCsbWidget, "LayoutRecall", "TextBMFontChipNum",
                                PokerMgr::getInstance()->getBookCount(idPokerType));
    UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutStrategy", "ImageViewStrategy",
                                       [this](Ref* p) { clickStrategy(p); }, true, PRESS_EFFECT_SHRINK);
    CHECKF(initMagicRow());
    initRecall(bRecall);

    // Only asks for the number of comments. The text is written by refreshStrategyCount(), so the
    // page is usable before an answer comes and also if the message cannot be built.
    CMsgCommentOpt msg;
    if (msg.CreateQueryCount(idPokerType)) NetworkServe::getInstance()->sendMsg(msg);

    // The mark shows when at least one of the listed VIP rows awards this card type. Each row is
    // tested for existence first, so a table without one of these levels is no error.
    bool bVip = false;
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    for (int nLevel : kVipLevels)
        if (pTables->IsExistSingle(CONST_TABLE_TYPE_vip, nLevel) &&
            pTables->GetDataSingle(CONST_TABLE_TYPE_vip, nLevel, kVipColumnAwardType) == nType)
            bVip = true;
    UIHelper::setVisable(m_pCsbWidget, "vip", bVip);
    scheduleUpdate();
    return true;
}

// The leader's figure follows the lookface of the player's own leader card, so that card must
// exist for the page to open; for other cards the type itself selects the model.
bool LayerPokerBook::initSpine() {
    SpineModel* pSpineModel = nullptr;
    if (m_idPokerType == BOSS_POKER_TYPE) {
        Poker* pPokerData = PokerMgr::getInstance()->getBossPoker();
        CHECKF(pPokerData);
        pSpineModel = SpineModel::createWithSpineType(static_cast<unsigned>(pPokerData->getPokerLookface()), false, false);
    } else {
        pSpineModel = SpineModel::createWithSpineType(m_idPokerType, false, false);
    }
    CHECKF(pSpineModel);
    Node* pLayoutSpine = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutPokerSpine");
    CHECKF(pLayoutSpine);
    const Size& size = pLayoutSpine->getContentSize();
    pSpineModel->setPosition(Vec2(size.width / 2, size.height / 2));
    pSpineModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
    // initDetail() and the debug panel find the model by this name, so a change here has to be
    // made there too.
    pSpineModel->setName("SpineModel");
    // Multiplies the scale the model was created with instead of replacing it. For the leader,
    // initDetail() multiplies again, giving 1.66 * 1.2 = 1.992 times the original.
    pSpineModel->setScale(pSpineModel->getScale() * kSpineScale);
    pLayoutSpine->addChild(pSpineModel);
    return true;
}

// The leader has no slogan but can be renamed, so the rename button and the two slogan texts are
// shown in opposite cases. The button is required only on the leader's page.
bool LayerPokerBook::initTitle() {
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nType = static_cast<int>(m_idPokerType);
    const bool bLeader = m_idPokerType == BOSS_POKER_TYPE;
    const std::string strName = bLeader ? LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName)
                                        : pTables->GetStrSingle(CONST_TABLE_TYPE_poker_type, nType, POKER_TYPE_DATA_name);
    UIHelper::setVisable(m_pCsbWidget, "ImageViewAlterName", bLeader);
    if (bLeader)
        CHECKF(UIHelper::setImageViewButtonListen(
            m_pCsbWidget, "ImageViewAlterName",
            [this](Ref*) {
                // The pop-up becomes a sibling of this page, not its child, so removing the page
                // does not take the pop-up with it.
                Node* pParent = getParent();
                CHECK(pParent);
                LayerAlterUserName* pLayer = LayerAlterUserName::create();
                CHECK(pLayer);
                pParent->addChild(pLayer);
            },
            true, PRESS_EFFECT_SHRINK));
    UIHelper::setVisable(m_pCsbWidget, "TextTitleSlogan0", !bLeader);
    UIHelper::setVisable(m_pCsbWidget, "TextTitleSlogan", !bLeader);
    UIHelper::setStringText(m_pCsbWidget, "LayoutDetail", "TextTitleName", strName);
    UIHelper::setStringText(m_pCsbWidget, "LayoutDetail", "TextTitleSlogan",
                            pTables->GetStrSingle(CONST_TABLE_TYPE_poker_type, nType, POKER_TYPE_DATA_slogan));
    return true;
}

// The panel needs both GM level 2 exactly and the saved debug switch. The scale field is looked up
// before that test, so the layout must contain it even for players who never see the panel.
bool LayerPokerBook::initDebugPanel() {
    const bool bShow = LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicGmLevel) == kGmLevelHigh &&
                       GetSaveData(SAVE_DATA_debuginfo) != 0;
    UIHelper::setVisable(m_pCsbWidget, "LayoutPokerSpineDebug", bShow);
    auto* pTextFieldScale = dynamic_cast<ui::TextField*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextFieldScale"));
    CHECKF(pTextFieldScale);
    if (!bShow) return true;
    Node* pSpine = UIHelper::seekNodeByName(m_pCsbWidget, "SpineModel");
    char szText[64];
    std::snprintf(szText, sizeof(szText), "%d", static_cast<int>((pSpine ? pSpine->getScale() : 1.0f) * kDebugScaleUnit));
    pTextFieldScale->setString(szText);
    std::snprintf(szText, sizeof(szText), "GM: card type %u", m_idPokerType);
    UIHelper::setStringText(m_pCsbWidget, "TextPokerType", szText);
    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewChange",
        [this, pTextFieldScale](Ref*) {
            // The model is looked up anew on each tap, so the handler holds no pointer to it. The
            // typed value replaces the whole scale: 20000 sets 2.0, whatever factors were applied
            // before.
            Node* pModel = UIHelper::seekNodeByName(m_pCsbWidget, "SpineModel");
            CHECK(pModel);
            pModel->setScale(static_cast<float>(std::atoi(pTextFieldScale->getString().c_str())) / kDebugScaleUnit);
        },
        true, PRESS_EFFECT_SHRINK);
    return true;
}

bool LayerPokerBook::initStars() {
    auto* pListViewStar = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewStar"));
    CHECKF(pListViewStar);
    ui::Widget* pImageViewStarTemplate = UIHelper::seekWidgetByName(pListViewStar, "ImageViewStarTemp");
    CHECKF(pImageViewStarTemplate);
    const int64_t i64MaxStar = ConstTableMgr::getInstance()->GetDataSingle(
        CONST_TABLE_TYPE_poker_type, static_cast<int>(m_idPokerType), POKER_TYPE_DATA_max_star);
    // The template already in the list is the first star, so counting starts at 2: a maximum of 5
    // adds four clones, and a maximum of 1 adds none.
    for (int64_t n = 2; n <= i64MaxStar; ++n) {
        ui::Widget* pClone = pImageViewStarTemplate->clone();
        CHECKF(pClone);
        pListViewStar->pushBackCustomItem(pClone);
    }
    // Done after the clones are in, as the centring has to take account of the final number of
    // stars.
    UIHelper::setListViewCenterAlign(pListViewStar, "ListViewStar", false, Size(0, 0));
    return true;
}

// Fills the texts and images from the card's table row. It must run once only, after initSpine(),
// because the leader's figure is scaled and moved relative to its current state.
void LayerPokerBook::initDetail() {
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nType = static_cast<int>(m_idPokerType);
    auto data = [&](POKER_TYPE_DATA eColumn) { return pTables->GetDataSingle(CONST_TABLE_TYPE_poker_type, nType, eColumn); };
    Node* pDetail = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutDetail");
    UIHelper::setStringText(pDetail, "TextGrow", pTables->GetStrSingle(CONST_TABLE_TYPE_poker_type, nType, POKER_TYPE_DATA_grade));
    UIHelper::setStringText(pDetail, "TextLottery",
                            pTables->GetStrSingle(CONST_TABLE_TYPE_poker_type, nType, POKER_TYPE_DATA_lottery_text));
    // The image name is built from the origin id, so 5 gives "res/Flag/5.png". PLIST means a frame
    // of a sprite sheet, not a loose file, so a new origin needs a frame of that name.
    if (auto* pFlag = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewFlag")))
        pFlag->loadTexture("res/Flag/" + std::to_string(data(POKER_TYPE_DATA_come_from_id)) + ".png",
                           ui::TextureResType::PLIST);

    // A price of 0 means the card has no holy shop price: the "Not" text replaces the other two.
    // Otherwise the maximum shown is twice the base price, 600 for a base of 300.
    const int64_t i64HolyPrice = data(POKER_TYPE_DATA_holy_base_price);
    UIHelper::setVisable(pDetail, "TextStaticCallShop", i64HolyPrice != 0);
    UIHelper::setVisable(pDetail, "TextHolyMax", i64HolyPrice != 0);
    UIHelper::setVisable(pDetail, "TextStaticCallShopNot", i64HolyPrice == 0);
    if (i64HolyPrice != 0) UIHelper::setDataText(pDetail, "TextHolyMax", 2 * i64HolyPrice);

    const int64_t i64Color = data(POKER_TYPE_DATA_color);
    if (auto* pColor = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pDetail, "ImageViewColor")))
        pColor->loadTexture("res/TextBtn/Color" + std::to_string(i64Color) + ".png", ui::TextureResType::PLIST);
    const bool bLeader = m_idPokerType == BOSS_POKER_TYPE;
    // Has to follow the price block, whose choice it overrides: a card of colour 2 with a price of
    // 300 gets its two price texts switched on above and hidden again here.
    if (i64Color < kHolyColorMin || bLeader)
        for (const char* pszName : {"TextStaticCallShop", "TextHolyMax", "TextStaticCallShopNot"})
            UIHelper::setVisable(pDetail, pszName, false);
    UIHelper::setVisable(pDetail, "TextGrowNotNeedGhost", !bLeader && data(POKER_TYPE_DATA_grow_book) == 0);
    UIHelper::setVisable(m_pCsbWidget, "TextBossPoker", bLeader);
    if (bLeader) {
        if (Node* pSpine = UIHelper::seekNodeByName(m_pCsbWidget, "SpineModel")) {
            pSpine->setScale(pSpine->getScale() * kLeaderSpineScale);
            pSpine->setPositionY(pSpine->getPositionY() - kLeaderSpineDown);
        }
    }
}

// Fills the row in a fixed order: up to three skills, then the weapon, then the heart entry, each
// only if the tables have it. A card with none of them still opens, with an empty row and its
// background hidden.
bool LayerPokerBook::initMagicRow() {
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nType = static_cast<int>(m_idPokerType);
    auto* pListViewMagic = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewMagic"));
    CHECKF(pListViewMagic);
    // One release handler serves all the icons, since it clears the tips of the page without
    // regard to the icon.
    auto relax = [this](ui::Widget* p, Touch* t) { relaxTipLayer(p, t); };
    for (POKER_TYPE_DATA eColumn : {POKER_TYPE_DATA_magic1, POKER_TYPE_DATA_magic2, POKER_TYPE_DATA_magic3}) {
        const int64_t i64Magic = pTables->GetDataSingle(CONST_TABLE_TYPE_poker_type, nType, eColumn);
        // A column holding 0 is an unused skill slot; it is passed over and leaves no gap in the
        // row.
        if (i64Magic == 0) continue;
        WidgetMagic* pNodeMagic = WidgetMagic::createWithMagicType(static_cast<uint32_t>(i64Magic), 0);
        CHECKF(pNodeMagic);
        ui::Widget* pImageViewMagic = UIHelper::seekWidgetByName(pNodeMagic, "ImageViewIcon");
        CHECKF(pImageViewMagic);
        // The press is set on the inner icon, and pressingMagic() gets back to the entry through
        // the icon's direct parent. A node put between the two would break that lookup.
        WidgetPress::setPressing(pImageViewMagic, [this](ui::Widget* p) { pressingMagic(p); }, nullptr, relax, 0);
        pListViewMagic->pushBackCustomItem(pNodeMagic);
    }
    if (pTables->GetDataSingle(CONST_TABLE_TYPE_poker_type, nType, POKER_TYPE_DATA_equip_icon) != 0) {
        WidgetMagic* pNodeEquip = WidgetMagic::createWithEquip(m_idPokerType);
        CHECKF(pNodeEquip);
        ui::Widget* pImageViewEquip = UIHelper::seekWidgetByName(pNodeEquip, "ImageViewIcon");
        CHECKF(pImageViewEquip);
        WidgetPress::setPressing(pImageViewEquip, [this](ui::Widget* p) { pressingEquip(p); }, nullptr, relax, 0);
        pListViewMagic->pushBackCustomItem(pNodeEquip);
    }
    // Row 1 of the card's heart table stands for the whole: without it the card gets no heart
    // entry.
    if (pTables->IsExistDouble(CONST_TABLE_TYPE_poker_heart, nType, 1)) {
        WidgetMagic* pNodeHeart = WidgetMagic::createWithHeart(m_idPokerType);
        CHECKF(pNodeHeart);
        ui::Widget* pImageViewHeart = UIHelper::seekWidgetByName(pNodeHeart, "ImageViewIcon");
        CHECKF(pImageViewHeart);
        WidgetPress::setPressing(pImageViewHeart, [this](ui::Widget* p) { pressingHeartIcon(p); }, nullptr, relax, 0);
        pListViewMagic->pushBackCustomItem(pNodeHeart);
    }
    UIHelper::setListViewCenterAlign(pListViewMagic, "ListViewMagic", false, Size(0, 0));
    Node* pImageViewMagicBg = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewMagicBg");
    CHECKF(pImageViewMagicBg);
    const int n = static_cast<int>(pListViewMagic->getItems().size());
    pImageViewMagicBg->setVisible(n > 0);
    // Fits the background to the icons, the gaps between them and the padding. With three icons
    // and a margin of 10 the width is 3 * 118 + 2 * 10 + 20 = 394. Above five icons the layout's
    // own width is kept.
    if (n >= 1 && n <= kMagicBgMaxIcons) {
        const float fWidth = n * kMagicIconWidth + (n - 1) * pListViewMagic->getItemsMargin() + kMagicBgPadding;
        pImageViewMagicBg->setContentSize(Size(fWidth, pImageViewMagicBg->getContentSize().height));
    }
    return true;
}

// The leader never gets the recall entry, even when the caller asks for it.
void LayerPokerBook::initRecall(bool bRecall) {
    if (!bRecall || m_idPokerType == BOSS_POKER_TYPE) {
        removeRecall();
        return;
    }
    UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutRecall", "ImageViewRecallBg",
                                       [this](Ref* p) { clickRecall(p); }, false, PRESS_EFFECT_SHRINK);
    // The guide is offered only if the player owns a book of this card. It is scheduled instead of
    // called directly because the page is still being built here and is not yet in the scene.
    if (PokerMgr::getInstance()->getBookCount(m_idPokerType) > 0)
        scheduleOnce([](float) { GuideMgr::getInstance()->addGuide(kGuideRecall); }, 0, "Guide Poker Recall");
}

// Other cards take their name from the card table, which a rename does not touch, so their pages
// ignore the call.
void LayerPokerBook::updateName() {
    if (m_idPokerType != BOSS_POKER_TYPE) return;
    UIHelper::setStringText(m_pCsbWidget, "LayoutDetail", "TextTitleName",
                            LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName));
}

// Type 0 is rejected as an error, while a count for another card is quietly ignored, so a caller
// may pass any count to whichever page is open.
void LayerPokerBook::refreshStrategyCount(uint32_t idPokerType, int nCount) {
    CHECK(idPokerType);
    if (idPokerType != m_idPokerType) return;
    UIHelper::setDataTextBMFont(m_pCsbWidget, "LayoutStrategy", "TextBMFontStrategyNum", nCount);
}

// The entry is hidden, not taken out of the tree, so the later book count refreshes still find
// their text under it.
bool LayerPokerBook::removeRecall() {
    Node* pLayoutRecall = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutRecall");
    CHECKF(pLayoutRecall);
    pLayoutRecall->setVisible(false);
    return true;
}

void LayerPokerBook::refreshBookCount() {
    UIHelper::setDataTextBMFont(m_pCsbWidget, "LayoutRecall", "TextBMFontChipNum",
                                PokerMgr::getInstance()->getBookCount(m_idPokerType));
}

void LayerPokerBook::update(float) {
    if (!passInterval(s_i64LastRefresh, kRefreshMs)) return;
    refreshBookCount();
}

// The callback is moved into a local before it is called, which leaves the member empty. A second
// exit therefore does not call it again, and the function object stays alive while it runs, even
// if it sets a new callback or releases the page.
void LayerPokerBook::onExit() {
    LayerTouchPriorityBase::onExit();
    std::function<void()> callback;
    callback.swap(m_exitCallback);
    if (callback) callback();
}

// --- tips ---------------------------------------------------------------------------------------

bool LayerPokerBook::placeTip(Node* pTip, ui::Widget* pSender, float fRaise) {
    // The tip is first added at the icon's world position so that its y is converted to the page's
    // coordinates. Only that y is kept; x is then fixed, so tips line up whichever icon is
    // pressed.
    CHECKF(NodeHelper::addChildWithWorldPosition(this, pTip, NodeHelper::getNodeWorldPosition(pSender)));
    pTip->setPosition(Vec2(kTipX, pTip->getPositionY() + fRaise));
    return true;
}

// Shows the skill's tip, plus a second one for a combination skill. The heights are read before
// placing because the raise depends on them.
void LayerPokerBook::pressingMagic(ui::Widget* pSender) {
    Node* pSenderNode = pSender;
    CHECK(pSenderNode);
    auto* pWidgetMagic = dynamic_cast<WidgetMagic*>(pSenderNode->getParent());
    CHECK(pWidgetMagic);
    CHECK(E_POKER_MAGIC_Magic == pWidgetMagic->getPokerMagicType());
    const uint32_t idMagicType = pWidgetMagic->getMagicType();
    CHECK(idMagicType);
    NodeTipMagic* tipMagic = NodeTipMagic::createWithMagicType(idMagicType);
    CHECK(tipMagic);
    const float fMagicRaise = getTipBgHeight(tipMagic) - kTipOverlap;
    if (!PokerMgr::getInstance()->IsComboMagic(idMagicType)) {
        placeTip(tipMagic, pSender, fMagicRaise);
        return;
    }
    NodeTipTogetherDetail* tipCombo = NodeTipTogetherDetail::createWithMagicType(idMagicType);
    // Without the combination tip the press still shows the skill's own tip, at the height it has
    // when alone.
    if (!tipCombo) {
        GAME_CHECK_LINE("CHECK", "tipCombo");
        placeTip(tipMagic, pSender, fMagicRaise);
        return;
    }
    // Both tips get the same raise, which includes the second one's height. With a skill tip of
    // 200 and a combination tip of 150 it is 200 - 40 + 150 = 310, against 160 for the skill tip
    // alone.
    const float fRaise = fMagicRaise + getTipBgHeight(tipCombo);
    placeTip(tipMagic, pSender, fRaise);
    placeTip(tipCombo, pSender, fRaise);
}

void LayerPokerBook::pressingEquip(ui::Widget* pSender) {
    Node* pSenderNode = pSender;
    CHECK(pSenderNode);
    // The icon id serves only as a guard that the card has a weapon; the tip itself is built from
    // the card type.
    const int64_t idEquipIcon = ConstTableMgr::getInstance()->GetDataSingle(
        CONST_TABLE_TYPE_poker_type, static_cast<int>(m_idPokerType), POKER_TYPE_DATA_equip_icon);
    CHECK(idEquipIcon);
    NodeTipMagic* tipEquip = NodeTipMagic::createWithEquip(m_idPokerType);
    CHECK(tipEquip);
    placeTip(tipEquip, pSender, getTipBgHeight(tipEquip));
}

void LayerPokerBook::pressingHeartIcon(ui::Widget* pSender) {
    Node* pSenderNode = pSender;
    CHECK(pSenderNode);
    NodeTipHeart* tipHeart = NodeTipHeart::createWithBook(m_idPokerType);
    CHECK(tipHeart);
    placeTip(tipHeart, pSender, getTipBgHeight(tipHeart));
}

void LayerPokerBook::relaxTipLayer(ui::Widget*, Touch*) {
    // placeTip() adds tips as children of the page, so clearing the page's tips removes both tips
    // of a combination skill at once.
    removeTips(this);
}

// --- buttons ------------------------------------------------------------------------------------

void LayerPokerBook::clickStrategy(Ref*) {
    // While the feature is not open the tap ends here and no query goes out. clickRecall() has the
    // same gate under its own id.
    if (!GuideOpenMgr::getInstance()->isOpen(kGuideOpenStrategy, true)) return;
    // The comment manager opens the board once the list has come.
    CMsgCommentOpt msg;
    CHECK(msg.CreateCommentOpt(MSG_COMMENT_OPT_ACTION_querylist, m_idPokerType, 0));
    NetworkServe::getInstance()->sendMsg(msg);
}

void LayerPokerBook::clickRecall(Ref*) {
    if (!GuideOpenMgr::getInstance()->isOpen(kGuideOpenRecall, true)) return;
    Node* pParent = getParent();
    CHECK(pParent);
    LayerPokerRecall* pLayer = LayerPokerRecall::createWithPokerType(m_idPokerType);
    CHECK(pLayer);
    // Added to the parent, like the rename pop-up, so it lies beside the page and does not depend
    // on the page staying open.
    pParent->addChild(pLayer);
}
