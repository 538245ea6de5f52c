/*
 * Fills one list view with either of two sets of servers and stores the one the player picks. Both
 * tabs empty and refill the same list, and m_bAllTabShown tells which set it holds, so pressing
 * the lit tab does nothing. Headers and entries are made from two node templates that the layer
 * retains for its whole life. A pick goes into the logic data first, then the login layer
 * refreshes its server name, and the pop-up closes a frame later.
 */
#include "SceneLogin/LayerLoginSelectServer.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/LayerLogin.h"
#include "SceneLogin/SceneLogin.h"
#include "SceneLogin/WidgetServerInfo.h"
#include "Sdk/SdkSupport.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "layout/LayoutReader.h"
#include "scene/SpriteFrame.h"

using namespace engine;

namespace {
constexpr int kServerOpenTime = 5;  // server_list.csv `open_time`, local YYMMDDHHMM
constexpr int kServerMask = 7;      // server_list.csv `mask`
constexpr int kTextRecommend = 7;   // header of the new servers
constexpr int kTextRecent = 8;      // header of the recently used servers
constexpr int kTextAll = 9;         // header of the all tab
constexpr LOGIC_DATA kLogicServerId = 0;
const char* const kBoxSheets[] = {"login_box_choose.plist", "login_box_normal.plist"};
const SAVE_DATA kRecentSlots[] = {SAVE_DATA_choose_server_id1, SAVE_DATA_choose_server_id2,
                                  SAVE_DATA_choose_server_id3};

// The current local minute as YYMMDDHHMM, in 64 bits: the packed form passes 2^31 from year 22
// on and 2^32 from year 43 on, and an opening time read from the table is compared whole.
int64_t currentOpenMinute() {
    // The clock is read once for both parts. With two readings around 14:59 and 15:00, the hour
    // could come from the first and the minute from the second, giving 14:00.
    const unsigned uNow = TimeGet(1);
    // The cast comes before the multiplication, so the product is already 64 bits wide: 14:07 on 5
    // March 2031 gives 31030514 * 100 + 7 = 3103051407, which is beyond a signed 32-bit value.
    return static_cast<int64_t>(UtcSecondConvert(uNow, 3)) * 100 + getTimeContent(uNow, 2);
}

// Every server id of the table, highest first; false (logged) when the table is not loaded.
bool serverIdsDescending(std::vector<int64_t>& vecId) {
    CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_server_list, vecId));
    std::sort(vecId.begin(), vecId.end(), std::greater<int64_t>());
    return true;
}
}  // namespace

bool IsServerListable(unsigned idServer) {
    ConstTableMgr* pTable = ConstTableMgr::getInstance();
    const int nId = static_cast<int>(idServer);
    if (idServer == 0 || !pTable->IsExistSingle(CONST_TABLE_TYPE_server_list, nId)) return false;
    // A negative time reads as a far future one, as the unsigned packed form would.
    const int64_t i64OpenTime = pTable->GetDataSingle(CONST_TABLE_TYPE_server_list, nId, kServerOpenTime);
    // A server opens in the very minute of its time: with 3103051407 in the table it is refused at
    // 14:06 and accepted at 14:07. Zero means no opening time and is refused.
    if (i64OpenTime <= 0 || i64OpenTime > currentOpenMinute()) return false;
    const int64_t i64Mask = pTable->GetDataSingle(CONST_TABLE_TYPE_server_list, nId, kServerMask);
    return SdkSupport::getInstance()->isCanLoginServer(i64Mask);
}

LayerLoginSelectServer* LayerLoginSelectServer::create() { return CreateAutoreleased<LayerLoginSelectServer>(); }

// init() can fail before the templates are taken, so either pointer may still be null here.
LayerLoginSelectServer::~LayerLoginSelectServer() {
    if (m_pCsbNodeServerSeparator) m_pCsbNodeServerSeparator->release();
    if (m_pCsbNodeServerInfo) m_pCsbNodeServerInfo->release();
}

bool LayerLoginSelectServer::init() {
    CHECKF(Layer::init());
    setName("LayerLoginSelectServer");
    // clickRecommond() returns at once unless the all tab counts as shown. This value lets the
    // call further down fill the list for the first time.
    m_bAllTabShown = true;

    m_pCsbWidget = CSLoader::createNode("LayerLoginSelectServer.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);

    Node* pSeparator = CSLoader::createNode("NodeServerSeparator.csb");
    Node* pInfo = CSLoader::createNode("NodeServerInfo.csb");
    // Both templates are tested before either is stored, so a failure leaves both members null and
    // the destructor has nothing to release.
    CHECKF(pSeparator && pInfo);
    m_pCsbNodeServerSeparator = pSeparator;
    // The template is never added to a parent, so this reference is what keeps it alive after the
    // autorelease pool is drained. The destructor gives it back.
    m_pCsbNodeServerSeparator->retain();
    m_pCsbNodeServerInfo = pInfo;
    m_pCsbNodeServerInfo->retain();
    // The box pictures of the entries (dropped again by the release of unused frames).
    for (const char* pszSheet : kBoxSheets) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(pszSheet);

    if (initTouchPriority("LayerLoginSelectServer", this)) {
        // The two callbacks below are separate lambdas that each hold a copy of this pointer, so
        // they see one flag, which lives as long as the listener keeps them.
        auto bBeganOutside = std::make_shared<bool>(false);
        EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
        pListener->setSwallowTouches(true);
        pListener->onTouchBegan = [this, bBeganOutside](Touch* pTouch, Event*) {
            *bBeganOutside = !isInTouchRect(pTouch->getLocation());
            // Touches inside the panel are declined here, which leaves them to the list and the
            // buttons.
            return *bBeganOutside;
        };
        pListener->onTouchEnded = [this, bBeganOutside](Touch* pTouch, Event*) {
            // A touch that starts outside and is dragged onto the panel before it is lifted leaves
            // the pop-up open.
            if (*bBeganOutside && !isInTouchRect(pTouch->getLocation())) removeFromParent();
        };
        setTouchListener(pListener);
    }

    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutTabRecommand", "ImageViewRecommanServer", [this](Ref* pSender) { clickRecommond(pSender); },
        true, PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutTabAll", "ImageViewAllServer", [this](Ref* pSender) { clickAll(pSender); }, true,
        PRESS_EFFECT_SHRINK);

    auto* serverListView = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewServerList"));
    CHECKF(serverListView);
    serverListView->addEventListener(
        [this](Ref* pSender, ui::ListView::EventType eType) { selectedServerListEvent(pSender, eType); });

    clickRecommond(nullptr);

    setCloseImageView("ImageViewClose");
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_TOP);
    AddBlurScreen(this, true);
    return true;
}

// Each tab holds a lit and an unlit picture in the same place. The four calls keep exactly one of
// them visible per tab, with opposite states for the two tabs.
void LayerLoginSelectServer::showTab(bool bRecommend) {
    UIHelper::setVisable(m_pCsbWidget, "LayoutTabRecommand", "ImageViewDisable", !bRecommend);
    UIHelper::setVisable(m_pCsbWidget, "LayoutTabRecommand", "ImageViewEnable", bRecommend);
    UIHelper::setVisable(m_pCsbWidget, "LayoutTabAll", "ImageViewDisable", bRecommend);
    UIHelper::setVisable(m_pCsbWidget, "LayoutTabAll", "ImageViewEnable", !bRecommend);
}

bool LayerLoginSelectServer::appendSeparator(ui::ListView* pListView, int nTextId) {
    WidgetServerSeparator* pSeparator = WidgetServerSeparator::create(m_pCsbNodeServerSeparator, ReadConfigText(nTextId));
    if (!pSeparator) return false;
    pListView->pushBackCustomItem(pSeparator);
    return true;
}

void LayerLoginSelectServer::appendServer(ui::ListView* pListView, unsigned idServer) {
    WidgetServerInfo* pInfo = WidgetServerInfo::create(m_pCsbNodeServerInfo, idServer);
    if (pInfo) pListView->pushBackCustomItem(pInfo);
}

void LayerLoginSelectServer::clickRecommond(Ref*) {
    CHECK(m_pCsbWidget);
    // Pressing the tab already shown keeps the list and its scroll position as they are.
    if (!m_bAllTabShown) return;
    m_bAllTabShown = false;

    auto* serverListView = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewServerList"));
    CHECK(serverListView);
    showTab(true);

    serverListView->removeAllItems();
    const bool sep1 = appendSeparator(serverListView, kTextRecommend);
    CHECK(sep1);

    std::vector<int64_t> vecId;
    CHECK(serverIdsDescending(vecId));
    for (int64_t i64Id : vecId) {
        const unsigned idServer = static_cast<unsigned>(i64Id);
        // New servers are not taken out of the recent group below, so a server that is both new
        // and recently used can stand under both headers.
        if (ConstTableMgr::getInstance()->IsNewServer(idServer)) appendServer(serverListView, idServer);
    }

    std::vector<unsigned> vecRecent;
    for (SAVE_DATA eSlot : kRecentSlots) {
        const int64_t i64Id = GetSaveData(eSlot);
        // Zero marks an unused slot, and the others keep the slot order: 12, 0, 7 gives 12 and
        // then 7.
        if (i64Id != 0) vecRecent.push_back(static_cast<unsigned>(i64Id));
    }
    // A player with no saved server gets no second header.
    if (!vecRecent.empty()) {
        const bool sep2 = appendSeparator(serverListView, kTextRecent);
        CHECK(sep2);
        for (unsigned idServer : vecRecent) appendServer(serverListView, idServer);
    }
    serverListView->jumpToTop();
}

void LayerLoginSelectServer::clickAll(Ref*) {
    // The flag changes before the list is rebuilt, as in clickRecommond(), so the two methods
    // always hand over to each other.
    if (m_bAllTabShown) return;
    m_bAllTabShown = true;
    CHECK(m_pCsbWidget);
    auto* serverListView = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewServerList"));
    CHECK(serverListView);
    showTab(false);

    serverListView->removeAllItems();
    const bool sep = appendSeparator(serverListView, kTextAll);
    CHECK(sep);

    std::vector<int64_t> vecId;
    CHECK(serverIdsDescending(vecId));
    // The whole table is offered to appendServer(), which leaves out ids for which no entry can be
    // made. The list can therefore be shorter than the table.
    for (int64_t i64Id : vecId) appendServer(serverListView, static_cast<unsigned>(i64Id));
    serverListView->jumpToTop();
}

void LayerLoginSelectServer::selectedServerListEvent(Ref* pSender, ui::ListView::EventType eType) {
    // The list also reports the start of a selection. Acting on the end alone handles a press
    // once.
    if (eType != ui::ListView::EventType::ON_SELECTED_ITEM_END) return;
    auto* serverList = dynamic_cast<ui::ListView*>(pSender);
    CHECK(serverList);
    // Headers and entries share the list and its indexes, so the type of the item decides whether
    // it can be chosen.
    auto* pInfo = dynamic_cast<WidgetServerInfo*>(serverList->getItem(serverList->getCurSelectedIndex()));
    if (!pInfo) return;  // a header
    const unsigned idServer = pInfo->getServerID();
    CHECK(idServer);

    // Stored before the login layer is called, because updateLoginServerName() is given no id. If
    // that layer is not found, the choice stays stored and the pop-up stays open.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(kLogicServerId, idServer);
    SceneLogin* sceneLogin = Root::getInstance()->getSceneLogin();
    CHECK(sceneLogin);
    auto* layerLogin = dynamic_cast<LayerLogin*>(sceneLogin->getChildByName("LayerLogin"));
    CHECK(layerLogin);
    layerLogin->updateLoginServerName();

    // Not from inside the list's own touch handling: on the next frame.
    scheduleOnce([this](float) { removeFromParent(); }, 0, kCloseKey);
}
