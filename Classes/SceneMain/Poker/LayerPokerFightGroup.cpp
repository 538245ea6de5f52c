/*
 * Shows one fight group at a time as a grid of card tiles and turns taps, holds and swipes on it
 * into requests to the server. Cards are added, swapped, taken down or reordered by sending a
 * message; the grid itself is only rebuilt from the card manager by refreshPokerList, which also
 * records where the member slots lie. Dragging works on those recorded slots and on each tile's
 * 1-based index, and endDrag either restores the starting order or sends the new one. Switching
 * groups slides a cloned grid in while the old one leaves, and m_bSliding makes the touch handlers
 * ignore input meanwhile.
 */
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/Poker/LayerPokerChange.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/NodeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Common/MsgGameAlterName.h"
#include "Network/Poker/MsgGamePokerOpt.h"
#include "SceneMain/Poker/LayerAlterFightGroupName.h"
#include "SceneMain/Poker/LayerPoker4AttrInstruction.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "actions/Actions.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "layout/LayoutReader.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kTextLastCard = 92;
// The page dots that the layout itself holds; init clones the fourth to make the fifth.
constexpr int kDotCount = 4;
constexpr float kDotShift = 15;
constexpr float kDotPitch = 35;
// The connection status that a finished drag needs to be kept; with any other value the cards go
// back to their starting slots.
constexpr int kLoggedIn = 5;
const char* const kPageSelect = "res/Common/PageSelect.png";
const char* const kPageUnSelect = "res/Common/PageUnSelect.png";

// Each action uses its own arguments: a swap puts the selected card in idPoker and its replacement
// in i64Data, a group switch puts the group number in i64Data, and adding or sorting cards passes
// the ids in vecEx. If one id cannot be added, nothing is sent, so the server is not handed a
// partial list.
bool sendPokerOpt(MSG_POKER_OPT_ACTION eAction, int64_t idPoker, int64_t i64Data, const std::vector<int64_t>& vecEx) {
    CMsgGamePokerOpt msg;
    CHECKF(msg.CreatePokerOpt(eAction, idPoker, i64Data));
    for (int64_t id : vecEx) {
        if (!msg.AddExData(id)) {
            LOG_MSG("%s(%u): CHECK(%s)", __FILE__, __LINE__, "msgUp.AddExData(idPoker)");
            return false;
        }
    }
    return NetworkServe::getInstance()->sendMsg(msg);
}
}  // namespace

LayerPokerFightGroup* LayerPokerFightGroup::create() { return CreateAutoreleased<LayerPokerFightGroup>(); }

LayerPokerFightGroup::~LayerPokerFightGroup() = default;

// Looks the grid up by name on every call, because switchGroup gives the name "LayoutPokerList" to
// a new node. A pointer kept across a switch would still lead to the outgoing grid, which is
// removed when its slide ends.
Node* LayerPokerFightGroup::getPokerListLayout() const {
    return m_pCsbWidget ? UIHelper::seekNodeByName(m_pCsbWidget, "LayoutPokerList") : nullptr;
}

bool LayerPokerFightGroup::init() {
    CHECKF(Layer::init());
    setName("LayerPokerFightGroup");
    setCascadeOpacityEnabled(true);
    // The stored group number is used only from 1 to MAX_POKER_FIGHT_GROUP; anything else, such as
    // 0, opens group 1.
    const int nGroup = static_cast<int>(UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index));
    m_nShowFightGroup = nGroup >= 1 && nGroup <= MAX_POKER_FIGHT_GROUP ? nGroup : 1;
    m_pDragPoker = nullptr;
    m_nSwipeState = 0;
    m_bSliding = false;
    // Set before refreshPokerList runs below, so that the first card is the one picked when the
    // grid is built.
    m_nSelectedIndex = 1;

    m_pCsbWidget = CSLoader::createNode("LayerPokerFightGroup.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    CHECKF(this->setBaseListener());

    Node* pImageViewBtnChange = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewBtnChange");
    CHECKF(pImageViewBtnChange);
    UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewBtnChange", [this](Ref* p) { clickChange(p); }, true,
                                       PRESS_EFFECT_SHRINK);
    Node* pImageViewBtnDown = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewBtnDown");
    CHECKF(pImageViewBtnDown);
    UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewBtnDown", [this](Ref* p) { clickDown(p); }, true,
                                       PRESS_EFFECT_SHRINK);

    auto* pImageViewListBg = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewListBg"));
    CHECKF(pImageViewListBg);
    // The background has no hold action. It passes on moves so that a swipe can also start between
    // the tiles, and its release resets the swipe.
    WidgetPress::setPressing(
        pImageViewListBg, nullptr, [this](ui::Widget* p, Touch* t) { movePokerListBgWidgetEvent(p, t); },
        [this](ui::Widget* p, Touch* t) { relaxPokerListBgWidgetEvent(p, t); }, 0);

    // Unlike the nodes checked around it, this one is optional: without it the pop-up still opens,
    // just with no way to the attribute help.
    auto* pImageViewAttrBg = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewAttrBg"));
    if (pImageViewAttrBg) {
        pImageViewAttrBg->addClickEventListener([this](Ref* p) { clickAttrInstruction(p); });
        pImageViewAttrBg->setTouchEnabled(true);
        pImageViewAttrBg->setEnabled(true);
        WidgetPress::setImageViewPress(pImageViewAttrBg, true, PRESS_EFFECT_NONE);
    }

    Node* pLayoutTail = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutTail");
    CHECKF(pLayoutTail);
    UIHelper::setImageViewButtonListen(pLayoutTail, "ImageViewArrowLeft", [this](Ref*) { movePrev(); }, true,
                                       PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(pLayoutTail, "ImageViewArrowRight", [this](Ref*) { moveNext(); }, true,
                                       PRESS_EFFECT_SHRINK);
    UIHelper::setWidgetClickEventListener(pLayoutTail, "LayoutAlterName", [this](Ref*) {
        openOnParent(LayerAlterFightGroupName::create(), "layer");
    });

    // Makes room for a fifth dot by moving the four existing ones left. The clone is placed after
    // this shift, so it follows the moved fourth dot: if that stood at x = 200, it is now at 185
    // and the fifth goes to 220.
    for (int i = 1; i <= kDotCount; ++i) {
        Node* pImageViewPage = UIHelper::seekNodeByName(pLayoutTail, "ImageViewPage" + std::to_string(i));
        CHECKC(pImageViewPage);
        pImageViewPage->setPositionX(pImageViewPage->getPositionX() - kDotShift);
    }
    Node* pImageViewPage4 = UIHelper::seekNodeByName(pLayoutTail, "ImageViewPage4");
    CHECKF(pImageViewPage4);
    Node* pImageViewPage5 = ui::cloneNode(pImageViewPage4);
    CHECKF(pImageViewPage5);
    pImageViewPage5->setName("ImageViewPage5");
    pImageViewPage5->setPosition(pImageViewPage4->getPosition() + Vec2(kDotPitch, 0));
    pImageViewPage4->getParent()->addChild(pImageViewPage5);

    refreshPokerList();
    updateFightGroupIndex();
    scheduleUpdate();
    setCloseImageView("ImageViewClose");
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_LEFT);
    AddBlurScreen(this, true);
    return true;
}

bool LayerPokerFightGroup::setBaseListener() { return LayerPokerBase::setBaseListener(); }

void LayerPokerFightGroup::onEnter() {
    LayerPokerBase::onEnter();
    // A second finger that lands anywhere while a card is dragged cancels the drag; it watches
    // before every widget and takes nothing.
    if (m_pSecondFinger) return;
    m_pSecondFinger = EventListenerTouchOneByOne::create();
    // The listener must not swallow touches, and its began handler returns false, so the widgets
    // still receive every touch it sees.
    m_pSecondFinger->setSwallowTouches(false);
    m_pSecondFinger->onTouchBegan = [this](Touch* pTouch, Event*) {
        // m_nDragTouchId stays -1 until the dragged card's first move, and no finger is compared
        // before then.
        if (m_pDragPoker && pTouch && m_nDragTouchId >= 0 && pTouch->getId() != m_nDragTouchId) cancelDrag();
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_pSecondFinger, kSecondFingerPriority);
}

void LayerPokerFightGroup::update(float) { updateAttr(); }

void LayerPokerFightGroup::onExit() {
    // The screen leaving mid-drag keeps the group as it was.
    if (m_pDragPoker) endDrag(false);
    // The listener is registered by priority, not tied to this node, and its callback captures
    // this, so it has to be removed here before the layer goes away.
    if (m_pSecondFinger) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pSecondFinger);
    m_pSecondFinger = nullptr;
    LayerPokerBase::onExit();
}

// Relies on the enum order: the five attributes shown are those directly after
// USER_ATTR_fight_index, so TextAttr3 shows USER_ATTR_fight_index + 3. It runs on every frame
// through update, so changed values appear without a separate refresh call.
void LayerPokerFightGroup::updateAttr() {
    UserAttrMgr* pAttr = UserAttrMgr::getInstance();
    for (int i = 1; i <= 5; ++i)
        UIHelper::setDataText(m_pCsbWidget, "TextAttr" + std::to_string(i),
                              pAttr->getAttr(static_cast<USER_ATTR>(USER_ATTR_fight_index + i)));
}

void LayerPokerFightGroup::updateFightGroupIndex() {
    for (int i = 1; i <= MAX_POKER_FIGHT_GROUP; ++i)
        UIHelper::setImageViewTexturePlist(m_pCsbWidget, "LayoutTail", "ImageViewPage" + std::to_string(i),
                                           i == m_nShowFightGroup ? kPageSelect : kPageUnSelect);
    updateFightGroupName();
}

void LayerPokerFightGroup::updateFightGroupName() {
    UIHelper::setStringText(m_pCsbWidget, "TextGroupName", PokerMgr::getInstance()->getFightGroupName());
}

// Only sends the request. The label keeps its old text until updateFightGroupName is called again.
void LayerPokerFightGroup::setFightGroupName(const std::string& strName) {
    CMsgGameAlterName msg;
    CHECK(msg.CreateBase(2, strName.c_str()));
    NetworkServe::getInstance()->sendMsg(msg);
}

// --- the grid -----------------------------------------------------------------------------------

void LayerPokerFightGroup::refreshPokerList() {
    // Builds the tiles in a fixed order: the members, then an empty tile for each open place left,
    // then one lock tile if there is still room under kMaxTiles. With 3 members and 5 open places
    // that gives three cards, two empty tiles and a lock. The members have to come first, because
    // a tile's index and its recorded slot both follow from its place among the children.
    Node* layoutList = getPokerListLayout();
    CHECK(layoutList);
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    std::vector<int64_t> vecId;
    pPokerMgr->queryPokerVectorByFightGroup(vecId, m_nShowFightGroup);
    // A drag in progress belongs to the tiles about to go.
    if (m_pDragPoker) {
        // The pointer is dropped before the children are removed, since it would otherwise dangle.
        // No order is sent for the interrupted drag.
        m_pDragPoker = nullptr;
        m_vecDragStartSlot.clear();
    }
    layoutList->removeAllChildren();
    const int nMembers = static_cast<int>(vecId.size());
    // Also serves callbackUpPoker, which sets an index past the end on purpose: with 8 wanted and
    // 5 members it becomes 5, the last card. An empty group gives 0, which no card matches, as
    // indexes start at 1.
    if (m_nSelectedIndex > nMembers) m_nSelectedIndex = nMembers;

    const float fTop = layoutList->getContentSize().height;
    auto place = [layoutList, fTop](WidgetPoker* pTile) {
        // The child count before adding is the tile's 0-based grid place. The centred anchor makes
        // the tile's position its middle, which is what the drag later measures distances from.
        const size_t k = layoutList->getChildren().size();
        pTile->setAnchorPoint(Vec2(0.5f, 0.5f));
        pTile->setPosition(getGridPos(k, pTile->getContentSize(), fTop));
        layoutList->addChild(pTile);
        pTile->setTouchEnabled(true);
    };
    auto moved = [this](ui::Widget* p, Touch* t) { movePokerWidgetEvent(p, t); };
    auto ended = [this](ui::Widget* p, Touch* t) { relaxPokerWidgetEvent(p, t); };
    WidgetPoker* pSelected = nullptr;
    for (int64_t idPoker : vecId) {
        WidgetPoker* pokerWidget = WidgetPoker::createWithPokerID(idPoker, POKER_SORT_TYPE_color, 0);
        CHECKC(pokerWidget);
        place(pokerWidget);
        pokerWidget->addClickEventListener([this](Ref* p) { selectPokerWidgetEvent(p); });
        WidgetPress::setPressing(
            pokerWidget, [this](ui::Widget* p) { holdPokerWidgetEvent(p); }, moved, ended, kHoldDragMs,
            [this](ui::Widget*, Touch*) { cancelDrag(); });
        // Taken after the tile was added, so the first card gets 1. A card whose tile could not be
        // created leaves no gap in the numbering.
        const int nIndex = static_cast<int>(layoutList->getChildren().size());
        pokerWidget->setIndex(nIndex);
        if (nIndex == m_nSelectedIndex) pSelected = pokerWidget;
    }
    const int nOpen = pPokerMgr->getPokerFightMax();
    for (int i = nMembers; i < nOpen && static_cast<int>(layoutList->getChildren().size()) < kMaxTiles; ++i) {
        WidgetPoker* pEmpty = WidgetPoker::createWithEmpty();
        CHECKC(pEmpty);
        place(pEmpty);
        pEmpty->addClickEventListener([this](Ref* p) { selectPokerWidgetEvent(p); });
        // Empty tiles have a hold action that does nothing, but they share the move and release
        // handlers, so a swipe may begin on them.
        WidgetPress::setPressing(pEmpty, [](ui::Widget*) {}, moved, ended, kHoldEmptyMs);
    }
    if (layoutList->getChildren().size() < static_cast<size_t>(kMaxTiles)) {
        int nChapter = 0;
        int nStage = 0;
        pPokerMgr->getPokerNextFightOpen(nChapter, nStage);
        WidgetPoker* pLock = WidgetPoker::createWithLockBlock(nChapter, nStage);
        if (pLock) {
            place(pLock);
            WidgetPress::setPressing(pLock, [](ui::Widget*) {}, moved, ended, kHoldEmptyMs);
        }
    }
    if (pSelected) selectPokerWidgetEvent(pSelected);
    if (nMembers == 0) clearPokerDetail();
    // Must come last, when all tiles stand at their resting places.
    refreshBasePokerWorldPos();
}

void LayerPokerFightGroup::refreshBasePokerWorldPos() {
    // Records the slots' centres in world coordinates, the same space as touch locations; entry 0
    // belongs to slot 1. The list stays fixed during a drag while the tiles move between slots, so
    // it must not be rebuilt from tiles that are away from their places.
    m_vecBasePokerWorldPos.clear();
    Node* layoutList = getPokerListLayout();
    CHECK(layoutList);
    for (Node* pChild : layoutList->getChildren()) {
        auto* pTile = dynamic_cast<WidgetPoker*>(pChild);
        if (!pTile || pTile->getPokerID() == 0 || pTile->getTag() == kTempPokerTag) continue;
        m_vecBasePokerWorldPos.push_back(NodeHelper::getNodeWorldPosition(pTile));
    }
}

Vec2 LayerPokerFightGroup::getBaseWorldPos(int nIndex) const {
    // Slots count from 1. An index outside the recorded ones is logged and yields (0, 0).
    if (!(nIndex > 0 && static_cast<size_t>(nIndex) <= m_vecBasePokerWorldPos.size())) {
        LOG_MSG("%s(%u): IF_NOT(%s)", __FILE__, __LINE__, "nIndex > 0 && nIndex <= m_vecBasePokerWorldPos.size()");
        return Vec2(0, 0);
    }
    return m_vecBasePokerWorldPos[static_cast<size_t>(nIndex - 1)];
}

int LayerPokerFightGroup::getNearestBaseIndex(const Vec2& pos) const {
    // Returns 0 when no slot is closer than kDropRadius; a distance of exactly the radius does not
    // count. On a tie the earlier slot wins: distances of 40, 25 and 25, all within the radius,
    // give slot 2.
    int nNearest = 0;
    float fBest = kDropRadius;
    for (size_t i = 0; i < m_vecBasePokerWorldPos.size(); ++i) {
        const float d = pos.distance(m_vecBasePokerWorldPos[i]);
        if (d < fBest) {
            fBest = d;
            nNearest = static_cast<int>(i + 1);
        }
    }
    return nNearest;
}

// Tiles with an index of 0 are left out, as is the drag placeholder by its tag. The result is in
// child order, not slot order; after a drag the two differ, which is why endDrag sorts before
// sending.
std::vector<WidgetPoker*> LayerPokerFightGroup::memberTiles() const {
    std::vector<WidgetPoker*> vecTile;
    Node* layoutList = getPokerListLayout();
    if (!layoutList) return vecTile;
    for (Node* pChild : layoutList->getChildren()) {
        auto* pTile = dynamic_cast<WidgetPoker*>(pChild);
        if (pTile && pTile->getIndex() > 0 && pTile->getTag() != kTempPokerTag) vecTile.push_back(pTile);
    }
    return vecTile;
}

// --- selection and commands ---------------------------------------------------------------------

void LayerPokerFightGroup::selectPokerWidgetEvent(Ref* pSender) {
    if (m_bSliding) return;
    auto* pTile = dynamic_cast<WidgetPoker*>(pSender);
    CHECK(pTile);
    if (pTile->isSelected()) return;
    // A tile with a card is selected and shown by the base class. Past this block only an open
    // empty place reacts, by offering cards to fill it.
    if (pTile->getPokerID() != 0) {
        m_nSelectedIndex = pTile->getIndex();
        LayerPokerBase::selectPokerWidgetEvent(pTile);
        return;
    }
    if (pTile->getIndex() != 0 || pTile->getChildByName("ImageViewLock")) return;
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    const int n = pPokerMgr->getPokerFightCount(m_nShowFightGroup);
    const int m = pPokerMgr->getPokerFightMax();
    if (n >= m) return;
    // The chooser is limited to the free places: with 5 open and 3 filled it lets the player pick
    // 2.
    LayerPokerChange* pChooser = LayerPokerChange::createWithFightGroup(
        m_nShowFightGroup, m - n, [this](const std::vector<int64_t>& vecId) { callbackUpPoker(vecId); }, 0);
    CHECK(pChooser);
    CHECK(getParent());
    getParent()->addChild(pChooser);
}

bool LayerPokerFightGroup::isShownGroupActive() const {
    // The messages for adding, swapping and taking down cards carry no group number, so they are
    // held back unless the group on screen is also the active one in the user's attributes.
    if (m_nShowFightGroup != UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index)) {
        LOG_MSG("%s(%u): CHECK(%s)", __FILE__, __LINE__,
                "m_nShowFightGroup == UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index)");
        return false;
    }
    return true;
}

void LayerPokerFightGroup::callbackUpPoker(std::vector<int64_t> vecPokerID) {
    if (vecPokerID.empty()) return;
    if (!isShownGroupActive()) return;
    if (!sendPokerOpt(MSG_POKER_OPT_ACTION_goup, 0, 0, vecPokerID)) return;
    Node* layoutList = getPokerListLayout();
    const int nTiles = layoutList ? static_cast<int>(layoutList->getChildren().size()) : 0;
    // Deliberately at least as large as the new member count, so that the next refreshPokerList
    // cuts it down to the last card. It is set only once the request has gone out, so a failed
    // send keeps the current selection.
    m_nSelectedIndex = nTiles + static_cast<int>(vecPokerID.size());
}

void LayerPokerFightGroup::clickChange(Ref*) {
    const int64_t idNowPoker = getSelectPokerID();
    CHECK(idNowPoker);
    if (!isShownGroupActive()) return;
    LayerPokerChange* pChooser = LayerPokerChange::createWithFightGroup(
        m_nShowFightGroup, 1, [this](const std::vector<int64_t>& vecId) { callbackChangePoker(vecId); }, idNowPoker);
    CHECK(pChooser);
    CHECK(getParent());
    getParent()->addChild(pChooser);
}

void LayerPokerFightGroup::callbackChangePoker(std::vector<int64_t> vecPokerID) {
    if (vecPokerID.size() != 1) return;
    // Group and selection are looked at again here, because both may have changed while the
    // chooser was open. The replacement goes in for the card selected now, not the one selected
    // when the chooser was opened.
    if (!isShownGroupActive()) return;
    const int64_t idSelectedPoker = getSelectPokerID();
    CHECK(idSelectedPoker);
    sendPokerOpt(MSG_POKER_OPT_ACTION_swap, idSelectedPoker, vecPokerID[0], {});
}

void LayerPokerFightGroup::clickDown(Ref*) {
    const int64_t idNowPoker = getSelectPokerID();
    CHECK(idNowPoker);
    if (!isShownGroupActive()) return;
    Node* layoutList = getPokerListLayout();
    CHECK(layoutList);
    // Counts the tiles that hold a card, so empty and lock tiles do not matter. The last card of a
    // group cannot be taken down; the player gets a hint instead and nothing is sent.
    int nCards = 0;
    for (Node* pChild : layoutList->getChildren())
        if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild)) nCards += pTile->getPokerID() != 0 ? 1 : 0;
    if (nCards <= 1) {
        AddConfigTextHint(kTextLastCard);
        return;
    }
    sendPokerOpt(MSG_POKER_OPT_ACTION_godown, idNowPoker, 0, {});
}

void LayerPokerFightGroup::clickAttrInstruction(Ref*) {
    openOnParent(LayerPoker4AttrInstruction::create(), "layer");
}

// Adds the pop-up beside this layer rather than inside it, so it is not part of this layer's own
// node tree. pszWhat is only the text logged when creation failed.
void LayerPokerFightGroup::openOnParent(Node* pLayer, const char* pszWhat) {
    if (!pLayer) {
        LOG_MSG("%s(%u): CHECK(%s)", __FILE__, __LINE__, pszWhat);
        return;
    }
    Node* pParent = getParent();
    CHECK(pParent);
    pParent->addChild(pLayer);
}

// --- switching groups ---------------------------------------------------------------------------

void LayerPokerFightGroup::movePrev() {
    if (m_bSliding) return;
    switchGroup(-1);
}

void LayerPokerFightGroup::moveNext() {
    if (m_bSliding) return;
    switchGroup(+1);
}

void LayerPokerFightGroup::switchGroup(int nStep) {
    Node* layoutList = getPokerListLayout();
    CHECK(layoutList);
    // Has to happen before the renaming below, because endDrag finds the grid by its name.
    if (m_pDragPoker) endDrag(false);
    Node* pParent = layoutList->getParent();
    CHECK(pParent);
    // The previous group slides out to the right, the next to the left.
    const float fOut = nStep < 0 ? kSlideDistance : -kSlideDistance;
    // Frees the name for the new grid, so that from then on getPokerListLayout, and with it
    // refreshPokerList, works on the incoming one.
    layoutList->setName("OldLayoutPokerList");
    layoutList->runAction(Sequence::create(Spawn::create(FadeOut::create(kSlideSeconds), MoveBy::create(kSlideSeconds, Vec2(fOut, 0))),
                                           CallFunc::create([this, layoutList]() {
                                               layoutList->removeFromParent();
                                               // Input is accepted again only here, when the old
                                               // grid has finished sliding out. The swipe state is
                                               // cleared too, as a release during the slide leaves
                                               // it untouched.
                                               m_bSliding = false;
                                               m_nSwipeState = 0;
                                           })));
    m_bSliding = true;
    auto* newLayoutList = dynamic_cast<ui::Widget*>(ui::cloneNode(layoutList));
    if (!newLayoutList) {
        LOG_MSG("%s(%u): CHECK(%s)", __FILE__, __LINE__, "newLayoutList");
        return;
    }
    // The clone is wanted for its size and settings only; the copied tiles would show the old
    // group.
    newLayoutList->removeAllChildren();
    newLayoutList->setName("LayoutPokerList");
    newLayoutList->setCascadeOpacityEnabled(true);
    newLayoutList->setOpacity(0);
    pParent->addChild(newLayoutList);

    // Wraps at both ends: one step back from group 1 leads to MAX_POKER_FIGHT_GROUP, one step on
    // from there to 1.
    int nGroup = m_nShowFightGroup + nStep;
    if (nGroup < 1) nGroup = MAX_POKER_FIGHT_GROUP;
    if (nGroup > MAX_POKER_FIGHT_GROUP) nGroup = 1;
    m_nShowFightGroup = nGroup;
    m_nSelectedIndex = 1;
    // Written locally without waiting for the server, so that isShownGroupActive already holds for
    // the new group.
    UserAttrMgr::getInstance()->updateAttr(USER_ATTR_fight_index, nGroup);
    // The grid is rebuilt where it will rest, so the slots' positions are the final ones.
    const Vec2 posRest = layoutList->getPosition();
    newLayoutList->setPosition(posRest);
    refreshPokerList();
    updateFightGroupIndex();
    // Starts one slide distance away on the side opposite to the old grid's exit. For the previous
    // group fOut is positive, so the new grid starts on the left and moves right by the same
    // amount, ending exactly at posRest.
    newLayoutList->setPosition(posRest - Vec2(fOut, 0));
    newLayoutList->runAction(
        Spawn::create(FadeIn::create(kSlideSeconds), MoveBy::create(kSlideSeconds, Vec2(fOut, 0))));
    sendPokerOpt(MSG_POKER_OPT_ACTION_setfightgroup, 0, nGroup, {});
}

void LayerPokerFightGroup::followSwipe(Touch* pTouch) {
    if (m_bSliding || !pTouch) return;
    // State 0 is idle, 1 follows a finger and 2 means a switch was triggered. State 2 blocks
    // further switches until a release or the end of the slide sets it back to 0.
    if (m_nSwipeState == 0) m_nSwipeState = 1;
    if (m_nSwipeState != 1) return;
    // Measures the movement since the last event, not since the touch began, so a slow drag does
    // not switch however far it goes. A quick move to the right brings the previous group, to the
    // left the next.
    const float dx = pTouch->getLocation().x - pTouch->getPreviousLocation().x;
    if (dx > kSwipeStep) {
        m_nSwipeState = 2;
        movePrev();
    } else if (dx < -kSwipeStep) {
        m_nSwipeState = 2;
        moveNext();
    }
}

void LayerPokerFightGroup::movePokerListBgWidgetEvent(Ref*, Touch* pTouch) { followSwipe(pTouch); }

void LayerPokerFightGroup::relaxPokerListBgWidgetEvent(Ref*, Touch*) {
    if (m_bSliding) return;
    m_nSwipeState = 0;
}

// --- dragging -----------------------------------------------------------------------------------

void LayerPokerFightGroup::holdPokerWidgetEvent(Ref* pSender) {
    if (m_bSliding) return;
    auto* pTile = dynamic_cast<WidgetPoker*>(pSender);
    CHECK(pTile);
    Node* layoutList = getPokerListLayout();
    if (!layoutList) {
        LOG_MSG("%s(%u): CHECK(%s)", __FILE__, __LINE__, "layoutList");
        return;
    }
    // A second held tile while one is dragged: the drag is cancelled.
    if (m_pDragPoker) {
        cancelDrag();
        return;
    }
    if (pTile->getPokerID() == 0) return;
    m_nSelectedIndex = pTile->getIndex();
    if (!pTile->isSelected()) LayerPokerBase::selectPokerWidgetEvent(pTile);
    m_pDragPoker = pTile;
    // The hold callback gets no touch, so the finger is unknown here; the first move of this tile
    // fills it in.
    m_nDragTouchId = -1;
    m_vecDragStartSlot.clear();
    // Remembers each card's slot by card id, so that endDrag can put every tile back if the drag
    // is given up.
    for (WidgetPoker* pMember : memberTiles()) m_vecDragStartSlot.emplace_back(pMember->getPokerID(), pMember->getIndex());
    pTile->runAction(createSelectedAction());
    pTile->setLocalZOrder(1);
    // An empty tile marks the slot where the card would land. Its tag keeps it out of memberTiles
    // and the recorded slots, and lets the move and end steps find it.
    WidgetPoker* pTempPoker = WidgetPoker::createWithEmpty();
    CHECK(pTempPoker);
    pTempPoker->setTag(kTempPokerTag);
    pTempPoker->setAnchorPoint(Vec2(0.5f, 0.5f));
    pTempPoker->setPosition(pTile->getPosition());
    layoutList->addChild(pTempPoker);
}

void LayerPokerFightGroup::movePokerWidgetEvent(Ref* pSender, Touch* pTouch) {
    if (m_bSliding) return;
    // Without a held card, a move over a tile counts as a swipe between groups.
    if (!m_pDragPoker) {
        followSwipe(pTouch);
        return;
    }
    if (pSender != m_pDragPoker || !pTouch) return;
    if (m_nDragTouchId < 0) m_nDragTouchId = pTouch->getId();
    if (pTouch->getId() != m_nDragTouchId) return;
    Node* layoutList = getPokerListLayout();
    if (!layoutList) {
        LOG_MSG("%s(%u): CHECK(%s)", __FILE__, __LINE__, "layoutList");
        return;
    }
    m_pDragPoker->setPosition(layoutList->convertToNodeSpace(pTouch->getLocation()));
    const int b = getNearestBaseIndex(pTouch->getLocation());
    const int c = m_pDragPoker->getIndex();
    // Away from every slot, or still nearest to its own, the card just follows the finger and the
    // order stays as it is.
    if (b < 1 || b == c) return;
    // Moves the card to slot b and closes the gap it left at c. Dragged from 4 to 2, the cards in
    // 2 and 3 go to 3 and 4; dragged from 2 to 4, those in 3 and 4 go to 2 and 3. Each slot number
    // is thus still used once, which the sorted list sent at the end depends on.
    m_pDragPoker->setIndex(b);
    for (WidgetPoker* pTile : memberTiles()) {
        if (pTile == m_pDragPoker) continue;
        const int nSlot = pTile->getIndex();
        if (b < c && nSlot >= b && nSlot < c) pTile->setIndex(nSlot + 1);
        if (b > c && nSlot > c && nSlot <= b) pTile->setIndex(nSlot - 1);
    }
    placeMembers();
    Node* pTempPoker = layoutList->getChildByTag(kTempPokerTag);
    if (!pTempPoker) {
        LOG_MSG("%s(%u): CHECK(%s)", __FILE__, __LINE__, "pTempPoker");
        return;
    }
    pTempPoker->setPosition(layoutList->convertToNodeSpace(getBaseWorldPos(b)));
}

void LayerPokerFightGroup::placeMembers() {
    Node* layoutList = getPokerListLayout();
    if (!layoutList) return;
    for (WidgetPoker* pTile : memberTiles())
        if (pTile != m_pDragPoker) pTile->setPosition(layoutList->convertToNodeSpace(getBaseWorldPos(pTile->getIndex())));
}

void LayerPokerFightGroup::relaxPokerWidgetEvent(Ref* pSender, Touch* pTouch) {
    if (m_bSliding) return;
    m_nSwipeState = 0;
    if (!m_pDragPoker) return;
    // The end of another finger's touch, or the link lost meanwhile: the drag is given up.
    const bool bOtherFinger = pSender != m_pDragPoker || (pTouch && m_nDragTouchId >= 0 && pTouch->getId() != m_nDragTouchId);
    const bool bLinked = LogicDataMgr::getInstance()->getConnectStatus() == kLoggedIn;
    endDrag(!bOtherFinger && bLinked);
}

void LayerPokerFightGroup::cancelDrag() {
    if (m_pDragPoker) endDrag(false);
}

void LayerPokerFightGroup::endDrag(bool bKeep) {
    WidgetPoker* pDrag = m_pDragPoker;
    if (!pDrag) return;
    Node* layoutList = getPokerListLayout();
    if (!bKeep) {
        // Restores the indexes first, while the remembered slots still exist; the positions
        // further down are then derived from them, whether the drag is kept or not.
        for (WidgetPoker* pTile : memberTiles())
            for (const auto& slot : m_vecDragStartSlot)
                if (slot.first == pTile->getPokerID()) pTile->setIndex(slot.second);
    }
    pDrag->setLocalZOrder(0);
    pDrag->stopAllActions();
    pDrag->setRotation(0);
    m_pDragPoker = nullptr;
    m_nDragTouchId = -1;
    m_vecDragStartSlot.clear();
    if (!layoutList) return;
    for (WidgetPoker* pTile : memberTiles())
        pTile->setPosition(layoutList->convertToNodeSpace(getBaseWorldPos(pTile->getIndex())));
    if (Node* pTempPoker = layoutList->getChildByTag(kTempPokerTag)) pTempPoker->removeFromParent();
    else LOG_MSG("%s(%u): CHECK(%s)", __FILE__, __LINE__, "pTempPoker");
    if (!bKeep) return;

    std::vector<WidgetPoker*> vecTile;
    bool bChanged = false;
    for (WidgetPoker* pTile : memberTiles()) {
        Poker* pPoker = pTile->getPoker();
        if (!pPoker) continue;
        vecTile.push_back(pTile);
        // The card's stored place in the shown group is compared with its tile's index; the
        // attributes lie in group order, so group 3 reads POKER_ATTR_fightGroup1 + 2. If every
        // card is back where it was, no message is sent.
        if (pPoker->GetMemoryDataAttr(static_cast<POKER_ATTR>(POKER_ATTR_fightGroup1 + m_nShowFightGroup - 1)) != pTile->getIndex())
            bChanged = true;
    }
    if (!bChanged) return;
    // The message conveys the order by the sequence of ids alone. If cards A, B and C ended in
    // slots 3, 1 and 2, it lists B, C, A.
    std::sort(vecTile.begin(), vecTile.end(), [](WidgetPoker* l, WidgetPoker* r) { return l->getIndex() < r->getIndex(); });
    std::vector<int64_t> vecId;
    for (WidgetPoker* pTile : vecTile) vecId.push_back(pTile->getPokerID());
    sendPokerOpt(MSG_POKER_OPT_ACTION_changesort, 0, 0, vecId);
}
