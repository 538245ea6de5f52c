/*
 * Runs a pop-up with a blessing tab and a sign-in tab: init() builds both and opens the one that
 * has something to do. Each tab asks the server for its data when its manager lacks it, and
 * otherwise fills itself at once; the load methods can run again and rebuild what depends on that
 * data. A tap sends one request under a hold, and the tab's button stays grey while the hold is
 * out or the manager refuses. update() polls managers and holds, so buttons and red dots follow by
 * themselves. Holds and time stamps are file statics, shared between instances.
 */
#include "SceneMain/Sign/LayerSign.h"

#include <cstdlib>

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/NodeHelper.h"
#include "Global/RequestHold.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/SignMgr.h"
#include "Network/Common/MsgGameBless.h"
#include "Network/Common/MsgGameSign.h"
#include "Network/NetworkServe.h"
#include "SceneMain/WidgetGoods.h"
#include "layout/ExtensionData.h"
#include "ui/ListView.h"
#include "ui/TextBMFont.h"

using namespace engine;

namespace {
constexpr USER_MONEY_TYPE kMoneyVas = 998;
constexpr USER_MONEY_TYPE kMoneyGold = 501;
constexpr USER_MONEY_TYPE kMoneyPokerExp = 502;
constexpr int kGoodsPokerChip = 119;
constexpr USER_MONEY_TYPE kMoneyBlessLev = 153;
constexpr int kTextCannotSign = 103;
constexpr int kTextCannotBless = 198;
// Tiles a sign-in row must have; updateSign() also divides by it to get from a tile's index to its
// slot, so both uses must agree.
constexpr int kSlotCount = 3;
constexpr int kSecondsPerDay = 86400;
constexpr int64_t kHiddenTipsMs = 3000;
constexpr float kCheckSignSeconds = 60.0f;
// Today's signed slots: one bit per slot.
constexpr EUSERMASKTYPE kSignMaskType = 3;
constexpr uint32_t kSignMaskKey = 30001;

const Color4B kTextToday(20, 120, 0, 255);  // reads on the cream rows
const Color3B kCostShort(254, 66, 2);
const Color3B kCostNormal(218, 202, 168);

// The requests out: they outlive the screen, so that reopening it does not free them.
RequestHold s_holdSign;
// Separate from the sign-in hold, so a sign-in waiting for its answer does not block a blessing.
RequestHold s_holdBless;
// The red dots: one stamp for every instance.
int64_t s_i64LastTipsSecond = 0;
int64_t s_i64LastHiddenTipsMs = 0;

// Makes a tile and centres it in the holder. Null when the holder is missing, the tile cannot be
// made or it cannot be added, so callers test the result before using it.
WidgetGoods* addGoods(Node* pHolder, int nType, int64_t i64Num) {
    CHECKF(pHolder);
    WidgetGoods* pGoods = WidgetGoods::create(nType, i64Num, false, true, false, false);
    CHECKF(pGoods);
    CHECKF(NodeHelper::addChildCentred(pHolder, pGoods));
    return pGoods;
}
}  // namespace

// The map holds a reference to each row beyond the list's own, which has to be given back here or
// the rows would outlive the screen.
LayerSign::~LayerSign() { clearBlessRows(); }

LayerSign* LayerSign::create() { return CreateAutoreleased<LayerSign>(); }

// The layout comes first because the later lookups search m_pCsbWidget. Both tabs are built before
// one is chosen, so switching tabs later only shows and hides pages.
bool LayerSign::init() {
    CHECKF(initPopupLayout("LayerSign", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutBlessBtn", "ImageViewText", [this](Ref*) { updateView("LayoutBless"); }, true,
        PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutSignBtn", "ImageViewText", [this](Ref*) { updateView("LayoutSign"); }, true,
        PRESS_EFFECT_SHRINK));
    CHECKF(initBless());
    CHECKF(initSign());
    m_bInit = true;
    // Blessing wins when both are open; sign-in opens first only when it is the one possible, and
    // with neither possible the blessing tab shows.
    if (BlessMgr::getInstance()->isCanBless())
        updateView("LayoutBless");
    else if (SignMgr::getInstance()->isCanSign())
        updateView("LayoutSign");
    else
        updateView("LayoutBless");
    updateGreenTips();
    scheduleUpdate();
    return true;
}

// Any other name returns false before a page or button has changed.
bool LayerSign::updateView(const std::string& strName) {
    const bool bBless = strName == "LayoutBless";
    if (!bBless && strName != "LayoutSign") return false;
    CHECKF(updateButtonState("LayoutBlessBtn", bBless));
    CHECKF(updateButtonState("LayoutSignBtn", !bBless));
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "LayoutBless", bBless));
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "LayoutSign", !bBless));
    return true;
}

bool LayerSign::updateButtonState(const std::string& strName, bool bOn) {
    CHECKF(UIHelper::setVisable(m_pCsbWidget, strName, "ImageViewEnable", bOn));
    return UIHelper::setVisable(m_pCsbWidget, strName, "ImageViewDisable", !bOn);
}

void LayerSign::update(float) {
    // A visible screen goes on every frame; a hidden one at most once in 3000 ms. With the last
    // pass at 10000, a call at 12999 returns and one at 13000 runs.
    if (!isVisible()) {
        const int64_t i64Now = GetUtcMillisecond();
        if (i64Now - s_i64LastHiddenTipsMs < kHiddenTipsMs) return;
        s_i64LastHiddenTipsMs = i64Now;
    }
    updateGreenTips();
    // A hold freed by a link break or its time-out gives the buttons back.
    refreshBlessButton();
    checkSign(0);
}

void LayerSign::updateGreenTips() {
    const int64_t i64Second = TimeGet(1);
    // update() comes here every frame, so the stamp lets the managers be asked and the dots set
    // only when the second has changed.
    if (i64Second == s_i64LastTipsSecond) return;
    s_i64LastTipsSecond = i64Second;
    UIHelper::setVisable(m_pCsbWidget, "LayoutBlessBtn", "ImageViewMark", BlessMgr::getInstance()->isCanBless());
    UIHelper::setVisable(m_pCsbWidget, "LayoutSignBtn", "ImageViewMark", SignMgr::getInstance()->isCanSign());
}

// --- bless tab -----------------------------------------------------------------------------------

void LayerSign::clearBlessRows() {
    // Gives back the one reference initBless() took for each row; emptying the map right after
    // keeps a later call from releasing a row twice.
    for (auto& kv : m_mapBlessRow) kv.second->release();
    m_mapBlessRow.clear();
}

bool LayerSign::initBless() {
    m_eSelectBlessType = 0;
    // Rows of an earlier run are released first, so running this again does not leak their
    // references.
    clearBlessRows();
    Node* pPage = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutBless");
    CHECKF(pPage);
    CHECKF(UIHelper::setImageViewButtonListen(pPage, "ImageViewBless", [this](Ref* pSender) { clickBless(pSender); },
                                              true, PRESS_EFFECT_SHRINK));
    Node* pGoodsHolder = UIHelper::seekNodeByName(pPage, "LayoutBlessGoods");
    CHECKF(pGoodsHolder);
    pGoodsHolder->removeAllChildren();
    // The count is 0 because the tile stands for the blessing level as such; loadBlessInfo()
    // writes the level itself into the detail texts.
    WidgetGoods* pGoods = addGoods(pGoodsHolder, kMoneyBlessLev, 0);
    CHECKF(pGoods);
    pGoods->setName("GoodsBless");

    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pPage, "ListViewBless"));
    CHECKF(pList);
    pList->setScrollBarEnabled(false);
    for (ui::Widget* pItem : pList->getItems()) {
        auto* pAwards = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pItem, "ListViewAward"));
        CHECKC(pAwards);
        // The prizes' own tiles show their tips; the rest of the row chooses the kind.
        pAwards->setTouchEnabled(false);
        // Touches on the prize list are handed up to the row, so that the list does not cover up
        // the choice of a kind.
        pAwards->setPropagateTouchEvents(true);
        pAwards->setScrollBarEnabled(false);
        const ComExtensionData* pData = ComExtensionData::get(pItem);
        CHECKC(pData);
        // The row's kind comes from the layout's custom property. Text that is no number gives 0,
        // which the next check turns away; 0 also means "nothing chosen" in m_eSelectBlessType.
        const BLESS_TYPE eType = std::atoi(pData->getCustomProperty().c_str());
        CHECKC(eType > 0);
        CHECKC(UIHelper::setImageViewButtonListen(
            pItem, "ImageViewBg", [this, eType](Ref*) { selectBless(eType, true); }, true, PRESS_EFFECT_NONE));
        // Hidden until loadBlessInfo() finds a prize for its kind, so a row is not seen empty
        // while the server's answer is awaited.
        pItem->setVisible(false);
        auto iter = m_mapBlessRow.find(eType);
        // When two layout rows name the same kind the later one takes the entry, and the earlier
        // one's reference is given back before its pointer is overwritten.
        if (iter != m_mapBlessRow.end()) iter->second->release();
        pItem->retain();
        m_mapBlessRow[eType] = pItem;
    }

    // With a query sent, the rows wait for a later loadBlessInfo(); otherwise the manager's data
    // is shown right away.
    if (BlessMgr::getInstance()->isNeedQuery()) {
        CMsgGameBless msg;
        CHECKF(msg.CreateMsg(EMBA_QUERY_BLESS_INFO, 0));
        NetworkServe::getInstance()->sendMsg(msg);
    } else {
        CHECKF(loadBlessInfo());
    }
    refreshBlessButton();
    return true;
}

void LayerSign::refreshBlessButton() {
    const bool bOn = BlessMgr::getInstance()->isCanBless() && !s_holdBless.isHeld();
    UIHelper::setImageViewEnable(m_pCsbWidget, "LayoutBless", "ImageViewBless", bOn);
}

bool LayerSign::loadBlessInfo() {
    CHECKF(m_pCsbWidget);
    const BlessMgr* pBless = BlessMgr::getInstance();
    const bool bCanBless = pBless->isCanBless();
    const std::map<BLESS_TYPE, ST_BLESS_PRIZE>& mapPrize = pBless->getPrizes();
    for (auto& kv : m_mapBlessRow) {
        ui::Widget* pRow = kv.second;
        auto iterPrize = mapPrize.find(kv.first);
        // A kind the manager has no prize for is passed over and keeps its present look, which is
        // hidden after initBless().
        CHECKC(iterPrize != mapPrize.end());
        const ST_BLESS_PRIZE& stPrize = iterPrize->second;
        auto* pAwards = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pRow, "ListViewAward"));
        CHECKC(pAwards);
        pAwards->removeAllItems();
        const struct {
            int nType;
            int64_t i64Num;
        } kAwards[] = {{kMoneyPokerExp, stPrize.i64PokerExp}, {kMoneyGold, stPrize.i64Money},
                       {kGoodsPokerChip, stPrize.nPokerChip}};
        for (const auto& award : kAwards) {
            // An award of zero gets no tile: experience 500, gold 0 and 2 chips give two tiles,
            // experience first.
            if (award.i64Num <= 0) continue;
            WidgetGoods* pGoods = WidgetGoods::create(award.nType, award.i64Num, false, true, false, false);
            CHECKC(pGoods);
            pAwards->pushBackCustomItem(pGoods);
        }
        UIHelper::setDataText(pRow, "TextLev", stPrize.nLev);
        const int nCost = pBless->getCost(kv.first);
        // A free kind hides the icon, the number and their background together instead of showing
        // a price of 0.
        for (const char* pszName : {"ImageViewVas", "TextBMFontVas", "ImageViewVasBg"})
            UIHelper::setVisable(pRow, pszName, nCost > 0);
        UIHelper::setDataTextBMFont(pRow, "TextBMFontVas", nCost);
        // Holding exactly the cost is enough: at a cost of 50, 49 held gives the short colour and
        // 50 the normal one.
        const bool bShort = MoneyMgr::getInstance()->getMoney(kMoneyVas) < nCost;
        UIHelper::setColor(pRow, "TextBMFontVas", bShort ? kCostShort : kCostNormal);
        pRow->setVisible(true);
        UIHelper::setVisable(pRow, "ImageViewCheck", false);
        // Marks the kind already used, and only once blessing is no longer possible; until then no
        // row has this mark.
        UIHelper::setVisable(pRow, "ImageViewCheckBg", !bCanBless && kv.first == pBless->getBlessType());
    }

    Node* pDetail = UIHelper::seekNodeByName(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutBless"), "LayoutDetail");
    CHECKF(pDetail);
    const int64_t i64Lev = MoneyMgr::getInstance()->getMoney(kMoneyBlessLev);
    // At the top level or above, the number and its picture give way to the maximum picture.
    const bool bMax = i64Lev >= pBless->getBlessMaxLev();
    UIHelper::setDataText(pDetail, "TextLev", i64Lev);
    UIHelper::setVisable(pDetail, "TextLev", !bMax);
    UIHelper::setVisable(pDetail, "ImageViewLev", !bMax);
    UIHelper::setVisable(pDetail, "ImageViewMaxLev", bMax);
    // Comes after the loop, which clears every tick it reaches, so the tick of the kind already
    // used is set last and stays.
    if (!bCanBless) selectBless(pBless->getBlessType(), false);
    refreshBlessButton();
    return true;
}

// Works as a radio choice: one pass over the rows ticks the matching one and unticks the others.
// Taps pass bCheck true and are ignored once blessing is not possible; loadBlessInfo() passes
// false to show the used kind even then.
void LayerSign::selectBless(BLESS_TYPE eType, bool bCheck) {
    if (bCheck && !BlessMgr::getInstance()->isCanBless()) return;
    m_eSelectBlessType = eType;
    for (auto& kv : m_mapBlessRow) UIHelper::setVisable(kv.second, "ImageViewCheck", kv.first == eType);
}

void LayerSign::clickBless(Ref*) {
    if (m_eSelectBlessType == 0) return;
    // One blessing at a time: a tap while one is out sends nothing.
    if (s_holdBless.isHeld()) return;
    const BlessMgr* pBless = BlessMgr::getInstance();
    // The cost is tested before whether blessing is possible, so a player short of it leaves here
    // without the hint below.
    if (!MoneyMgr::getInstance()->isEnough(kMoneyVas, pBless->getCost(m_eSelectBlessType), true)) return;
    if (!pBless->isCanBless()) {
        AddConfigTextHint(kTextCannotBless);
        return;
    }
    CMsgGameBless msg;
    CHECK(msg.CreateMsg(EMBA_BLESS, m_eSelectBlessType));
    // The hold is taken by the send, so the button is refreshed after it; refreshed earlier, it
    // would still look usable.
    CHECK(s_holdBless.send(msg));
    refreshBlessButton();
}

// --- sign-in tab ---------------------------------------------------------------------------------

bool LayerSign::initSign() {
    Node* pPage = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSign");
    CHECKF(pPage);
    CHECKF(UIHelper::setImageViewButtonListen(pPage, "ImageViewSign", [this](Ref* pSender) { clickSign(pSender); },
                                              true, PRESS_EFFECT_SHRINK));
    Node* pTemplate = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSignInfo");
    CHECKF(pTemplate);
    // The template serves only as the source of clones; loadSignInfo() makes each clone visible
    // again.
    pTemplate->setVisible(false);
    if (SignMgr::getInstance()->isNeedQueryPrize()) {
        CMsgGameSign msg;
        CHECKF(msg.CreateMsg(EMSA_QUERY_SIGN_INFO, EMSR_SUC, 0));
        NetworkServe::getInstance()->sendMsg(msg);
    } else {
        CHECKF(loadSignInfo());
    }
    checkSign(0);
    schedule([this](float fDelta) { checkSign(fDelta); }, kCheckSignSeconds, "checkSign");
    return true;
}

void LayerSign::checkSign(float) {
    // The time passed in is not used, so direct calls give 0 and the timer can share the method.
    // Picture and text take the same state.
    const bool bOn = SignMgr::getInstance()->isCanSign() && !s_holdSign.isHeld();
    UIHelper::setImageViewEnable(m_pCsbWidget, "LayoutSign", "ImageViewSign", bOn);
    UIHelper::setImageViewEnable(m_pCsbWidget, "LayoutSign", "ImageViewText", bOn);
}

void LayerSign::clickSign(Ref*) {
    // Tested before isCanSign(), so a repeated tap while a sign-in is out ends silently and not
    // with the "cannot sign" hint.
    if (s_holdSign.isHeld()) return;
    if (!SignMgr::getInstance()->isCanSign()) {
        AddConfigTextHint(kTextCannotSign);
        return;
    }
    CMsgGameSign msg;
    CHECK(msg.CreateMsg(EMSA_SIGN, EMSR_SUC, 0));
    CHECK(s_holdSign.send(msg));
    checkSign(0);
}

bool LayerSign::loadSignInfo() {
    CHECKF(m_pCsbWidget);
    auto* pList = dynamic_cast<ui::ListView*>(
        UIHelper::seekNodeByName(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSign"), "ListViewSign"));
    auto* pTemplate = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSignInfo"));
    CHECKF(pList && pTemplate);
    pList->removeAllItems();
    // These are plain pointers to tiles inside the rows just removed, so they are dropped together
    // with the rows.
    m_vecTodayGoods.clear();
    const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
    for (const ST_SIGN_AWARD_INFO& info : SignMgr::getInstance()->getPrizeList()) {
        ui::Widget* pRow = pTemplate->clone();
        CHECKC(pRow);
        pRow->setVisible(true);
        // nDay counts days from today, so 0 is now and 2 is now + 172800 seconds. The product is
        // taken in 64 bits before narrowing, so it cannot overflow an int.
        const unsigned t = static_cast<unsigned>(static_cast<int64_t>(info.nDay) * kSecondsPerDay + unNow);
        CHECKC(UIHelper::setDataText(pRow, "TextMonthTime", getTimeContent(t, TIME_MONTH)));
        CHECKC(UIHelper::setDataText(pRow, "TextDayTime", getTimeContent(t, TIME_MONTH_DAY)));
        if (info.nDay == 0)
            for (const char* pszName : {"TextMonthTime", "TextMonthTimeText", "TextDayTime", "TextDayTimeText"})
                UIHelper::setTextColor(pRow, pszName, kTextToday);
        std::vector<WidgetGoods*> vecGoods;
        for (int k = 0; k < kSlotCount; ++k) {
            Node* pHolder = UIHelper::seekNodeByName(pRow, "LayoutAward" + std::to_string(k + 1));
            WidgetGoods* pGoods = addGoods(pHolder, info.stGoods[k].nGoodsType, info.stGoods[k].nGoodsCount);
            // Leaves only the slot loop; the size check after it then drops the whole row, since a
            // row with fewer than three tiles is not shown.
            if (!pGoods) break;
            vecGoods.push_back(pGoods);
        }
        CHECKC(vecGoods.size() == static_cast<size_t>(kSlotCount));
        // Tiles are added only in complete sets of three, which is what lets updateSign() read the
        // slot from the index.
        if (info.nDay == 0) m_vecTodayGoods.insert(m_vecTodayGoods.end(), vecGoods.begin(), vecGoods.end());
        pList->pushBackCustomItem(pRow);
    }
    return updateSign();
}

bool LayerSign::updateSign() {
    CHECKF(m_pCsbWidget);
    // Each slot marks its own tile: a missed morning leaves the first tile free.
    const MaskDataMgr* pMask = MaskDataMgr::getInstance();
    // The index modulo 3 is the slot and so the bit: tiles 0, 1, 2 read bits 0, 1, 2, and a second
    // row for today would start again, tile 4 reading bit 1.
    for (size_t i = 0; i < m_vecTodayGoods.size(); ++i)
        m_vecTodayGoods[i]->setChooseMask(
            pMask->ChkUserMaskData(kSignMaskType, kSignMaskKey, static_cast<int>(i % kSlotCount)));
    checkSign(0);
    return true;
}

// --- holds ---------------------------------------------------------------------------------------

bool LayerSign::isSignHeld() { return s_holdSign.isHeld(); }
bool LayerSign::isBlessHeld() { return s_holdBless.isHeld(); }
void LayerSign::releaseSignHold() { s_holdSign.release(); }
void LayerSign::releaseBlessHold() { s_holdBless.release(); }

// Besides freeing both requests, zero stamps let the next dot refresh and the next hidden pass run
// without waiting.
void LayerSign::resetStatics() {
    s_holdSign.release();
    s_holdBless.release();
    s_i64LastTipsSecond = 0;
    s_i64LastHiddenTipsMs = 0;
}
