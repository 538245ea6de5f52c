/*
 * Builds the pop-up for one card type and sends one of two requests for it: a recall paid with
 * chips and a book, or a creation paid with chips alone. The prices come from the card table
 * through static helpers, which refresh() and the click handlers share, so the colours on screen
 * and the tests behind the buttons use the same numbers. Init stores the type, draws once and then
 * schedules update(), which redraws at a limited rate. Nothing here deducts chips or books; the
 * totals change when the managers' data does.
 */
#include "SceneMain/Poker/LayerPokerRecall.h"

#include <cstdio>
#include <new>
#include <string>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Poker/MsgGamePokerOpt.h"
#include "SceneMain/Poker/WidgetPokerType.h"
#include "layout/LayoutReader.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kConfigCreateThousand = 107;
constexpr int kDefaultCreateThousand = 5;
constexpr int kTextChipsShort = 543;
constexpr int kTextBookShort = 544;
constexpr int kTextStorageFull = 70;
const Color3B kColorShort(255, 0, 0);
const Color3B kColorHeld(209, 192, 159);

int64_t typeData(uint32_t idPokerType, POKER_TYPE_DATA eColumn) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_poker_type, static_cast<int>(idPokerType), eColumn);
}

int64_t chipsHeld() { return MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_poker_chip); }

// The message is sent only after CreatePokerOpt() has accepted the values, so a request that could
// not be built never reaches the network.
void send(MSG_POKER_OPT_ACTION eAction, int64_t idPoker, int64_t i64Data) {
    CMsgGamePokerOpt msg;
    CHECK(msg.CreatePokerOpt(eAction, idPoker, i64Data));
    NetworkServe::getInstance()->sendMsg(msg);
}
}  // namespace

int64_t LayerPokerRecall::s_i64LastRefresh = 0;

LayerPokerRecall* LayerPokerRecall::createWithPokerType(uint32_t idPokerType) {
    LayerPokerRecall* pLayer = new (std::nothrow) LayerPokerRecall();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithPokerType(idPokerType));
}

// The table's dismantling price doubled: a type that yields 150 chips costs 300 to recall.
int64_t LayerPokerRecall::getRecallPrice(uint32_t idPokerType) {
    return 2 * typeData(idPokerType, POKER_TYPE_DATA_resolve_price);
}

int64_t LayerPokerRecall::getCreatePrice(uint32_t idPokerType) { return typeData(idPokerType, POKER_TYPE_DATA_create_count); }

bool LayerPokerRecall::isCreateType(uint32_t idPokerType) {
    // The config value counts in thousands, so a value of 5 makes 5000 the first type that can be
    // created and leaves 4999 out. The product is taken in 64 bits.
    const int64_t i64First =
        static_cast<int64_t>(ConstTableMgr::getInstance()->GetConfigData(kConfigCreateThousand, kDefaultCreateThousand)) * 1000;
    return static_cast<int64_t>(idPokerType) >= i64First;
}

bool LayerPokerRecall::initWithPokerType(uint32_t idPokerType) {
    CHECKF(idPokerType);
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_poker_type, idPokerType));
    // Stored before the layout is filled, because refresh() and both click handlers read the type
    // from here.
    m_idPokerType = idPokerType;
    CHECKF(initPopupLayout("LayerPokerRecall", TOUCH_LAYER_POP_MODE_SCALE));
    // A type that is too old or has no creation price gets the panel hidden. For the others the
    // panel's animation is played once, if the layout has a timeline.
    if (!isCreateType(idPokerType) || getCreatePrice(idPokerType) <= 0) {
        UIHelper::setVisable(m_pCsbWidget, "ImageViewCreateBg", false);
    } else if (ActionTimeline* pAction = CSLoader::createTimeline("LayerPokerRecall.csb")) {
        runAction(pAction);
        pAction->play("animation_showcreate", false);
    }
    Node* pLayoutPoker = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutPoker");
    CHECKF(pLayoutPoker);
    WidgetPokerType* pWidgetPokerType = WidgetPokerType::createWithPokerTypeOnlyIcon(idPokerType, false);
    CHECKF(pWidgetPokerType);
    const Size& size = pLayoutPoker->getContentSize();
    pWidgetPokerType->setAnchorPoint(Vec2(0.5f, 0.5f));
    pWidgetPokerType->setPosition(Vec2(size.width / 2, size.height / 2));
    // The icon is there to be looked at; it must not take touches itself.
    pWidgetPokerType->setTouchEnabled(false);
    pLayoutPoker->addChild(pWidgetPokerType);
    // The creation price is written once here; refresh() only changes its colour.
    UIHelper::setStringTextBMFont(m_pCsbWidget, "TextBMFontNeed119", MoneyMgr::getBigForamt(getCreatePrice(idPokerType)));
    UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewOK", [this](Ref* p) { clickOK(p); }, true,
                                       PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewCreate", [this](Ref* p) { clickCreate(p); }, true,
                                       PRESS_EFFECT_SHRINK);
    // Called directly, not through update(), so the numbers are filled in at once even if another
    // pop-up refreshed a moment ago.
    refresh();
    scheduleUpdate();
    return true;
}

void LayerPokerRecall::update(float) {
    // The time is static, so a pop-up opened right after another one waits out the rest of the
    // same interval.
    if (!passInterval(s_i64LastRefresh, kRefreshMs)) return;
    refresh();
}

void LayerPokerRecall::refresh() {
    const int64_t i64Need = getRecallPrice(m_idPokerType);
    const int64_t i64Chips = chipsHeld();
    const int64_t i64Books = PokerMgr::getInstance()->getBookCount(m_idPokerType);
    UIHelper::setStringTextBMFont(m_pCsbWidget, "TextBMFontChipNum",
                                  MoneyMgr::getBigForamt(i64Chips) + "/" + MoneyMgr::getBigForamt(i64Need));
    // The longest 64-bit number takes 20 characters; with "/1" and the end mark that is 23 of the
    // 32 bytes.
    char szBooks[32];
    std::snprintf(szBooks, sizeof(szBooks), "%lld/1", static_cast<long long>(i64Books));
    UIHelper::setStringTextBMFont(m_pCsbWidget, "TextBMFontBookNum", szBooks);
    UIHelper::setColor(m_pCsbWidget, "TextBMFontChipNum", i64Chips < i64Need ? kColorShort : kColorHeld);
    UIHelper::setColor(m_pCsbWidget, "TextBMFontBookNum", i64Books > 0 ? kColorHeld : kColorShort);
    // Having exactly the price is enough: at a price of 300, 299 chips grey the button and 300 do
    // not. Full storage is not shown here; clickOK() reports it.
    const bool bCanRecall = i64Chips >= i64Need && i64Books > 0;
    UIHelper::setImageViewShaderEffect(m_pCsbWidget, "ImageViewOK",
                                       bCanRecall ? MY_SHADER_EFFECT_NONE : MY_SHADER_EFFECT_BLACK_AND_WHITE);
    const bool bCanCreate = i64Chips >= getCreatePrice(m_idPokerType);
    UIHelper::setImageViewShaderEffect(m_pCsbWidget, "ImageViewCreate",
                                       bCanCreate ? MY_SHADER_EFFECT_NONE : MY_SHADER_EFFECT_BLACK_AND_WHITE);
    UIHelper::setColor(m_pCsbWidget, "TextBMFontNeed119", bCanCreate ? kColorHeld : kColorShort);
}

void LayerPokerRecall::clickOK(Ref*) {
    // A flag instead of an early return, so that a player who lacks both chips and the book sees
    // both hints.
    bool bShort = false;
    if (chipsHeld() < getRecallPrice(m_idPokerType)) {
        AddHint(ReadConfigText(kTextChipsShort), nullptr, false);
        bShort = true;
    }
    if (PokerMgr::getInstance()->getBookCount(m_idPokerType) <= 0) {
        AddHint(ReadConfigText(kTextBookShort), nullptr, false);
        bShort = true;
    }
    if (bShort) return;
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    // Tested only once the costs are covered. A count equal to the maximum already counts as full.
    if (pPokerMgr->getPokerCount() >= pPokerMgr->getPokerCountMax()) {
        AddHint(ReadConfigText(kTextStorageFull), nullptr, false);
        return;
    }
    // A recall passes 0 as the card id and the type as data, while a creation passes the type in
    // both places.
    send(MSG_POKER_OPT_ACTION_recall, 0, m_idPokerType);
}

void LayerPokerRecall::clickCreate(Ref*) {
    // refresh() only changes how the button looks, so the handler repeats the tests itself.
    if (!isCreateType(m_idPokerType)) return;
    const int64_t i64Price = getCreatePrice(m_idPokerType);
    if (chipsHeld() < i64Price) {
        AddHint(ReadConfigText(kTextChipsShort), nullptr, false);
        return;
    }
    // A price of 0 passes the chip test above, so it has to be stopped here.
    if (i64Price > 0) send(MSG_POKER_OPT_ACTION_create, m_idPokerType, m_idPokerType);
}
