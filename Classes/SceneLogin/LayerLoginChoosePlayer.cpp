/*
 * Lists the account's roles, newest login first, lets the player mark one and sends that choice to
 * the server. init copies the login snapshots, sorts them and builds one entry per role from a
 * shared template node. The list view shows the entries, while a map by user ID holds a second
 * reference to them for updating the marks. The chosen ID starts at 0, meaning none; selectUser
 * sets it and clickPlay reads it.
 */
#include "SceneLogin/LayerLoginChoosePlayer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Network/Login/MsgLoginAction.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/SceneLogin.h"
#include "SceneLogin/WidgetUserShap.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "layout/LayoutReader.h"

using namespace engine;

LayerLoginChoosePlayer* LayerLoginChoosePlayer::create() { return CreateAutoreleased<LayerLoginChoosePlayer>(); }

LayerLoginChoosePlayer::~LayerLoginChoosePlayer() {
    clearUserShap();
    if (m_pCsbNodeUserShap) m_pCsbNodeUserShap->release();
}

// Gives back only the map's references; entries that the list view still holds stay alive.
void LayerLoginChoosePlayer::clearUserShap() {
    for (auto& kv : m_mapUserShap) kv.second->release();
    m_mapUserShap.clear();
}

bool LayerLoginChoosePlayer::init() {
    CHECKF(Layer::init());
    setName("LayerLoginChoosePlayer");
    m_idChooseUser = 0;

    m_pCsbWidget = CSLoader::createNode("LayerLoginChoosePlayer.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);

    Node* pTemplate = CSLoader::createNode("NodeUserShap.csb");
    m_pCsbNodeUserShap = pTemplate;
    CHECKF(m_pCsbNodeUserShap);
    // The template is not added to the scene, so this reference keeps it alive until the
    // destructor releases it.
    m_pCsbNodeUserShap->retain();

    if (initTouchPriority("LayerLoginChoosePlayer", this)) {
        EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
        pListener->setSwallowTouches(true);
        // A touch outside the panel is taken but closes nothing.
        pListener->onTouchBegan = [this](Touch* pTouch, Event*) { return !isInTouchRect(pTouch->getLocation()); };
        setTouchListener(pListener);
    }

    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewEnterBtn", [this](Ref* pSender) { clickPlay(pSender); }, true, PRESS_EFFECT_SHRINK));

    auto* listViewUserList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewUserList"));
    CHECKF(listViewUserList);
    listViewUserList->setScrollBarEnabled(false);
    listViewUserList->addEventListener(
        [this](Ref* pSender, ui::ListView::EventType eType) { selectedUserListEvent(pSender, eType); });
    // Drops whatever entries the layout file brings along, so that only real roles are listed.
    listViewUserList->removeAllItems();

    // Latest played first; roles played at the same second keep the server's order.
    std::vector<USER_LOGIN_SNAP> vecSnap;
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    for (size_t i = 0; i < pLogic->getLoginSnapCount(); ++i) {
        USER_LOGIN_SNAP stSnap{};
        // A snapshot that cannot be read is skipped and the others are still listed.
        if (pLogic->queryLoginSnap(static_cast<int>(i), stSnap)) vecSnap.push_back(stSnap);
    }
    // The sort must be stable to keep equal times in order: A at 100, B at 300 and C at 300 become
    // B, C, A.
    std::stable_sort(vecSnap.begin(), vecSnap.end(), [](const USER_LOGIN_SNAP& a, const USER_LOGIN_SNAP& b) {
        return a.nLastLoginTime > b.nLastLoginTime;
    });

    clearUserShap();
    for (const USER_LOGIN_SNAP& stSnap : vecSnap) {
        WidgetUserShap* userShapInfo = WidgetUserShap::create(m_pCsbNodeUserShap, stSnap);
        CHECKC(userShapInfo);
        listViewUserList->pushBackCustomItem(userShapInfo);
        // This reference belongs to the map and is released in clearUserShap or when a repeated ID
        // replaces the entry.
        userShapInfo->retain();
        auto it = m_mapUserShap.find(stSnap.nUserID);
        if (it != m_mapUserShap.end()) {
            // For a repeated user ID the map keeps the later entry and gives back its reference to
            // the earlier one.
            it->second->release();
            it->second = userShapInfo;
        } else {
            m_mapUserShap[stSnap.nUserID] = userShapInfo;
        }
    }
    // Must follow the loop, because selectUser sets the marks through the map. With no roles the
    // chosen ID stays 0 and clickPlay stops at its first check.
    if (!vecSnap.empty()) selectUser(vecSnap.front().nUserID);

    setCloseImageView("ImageViewClose");
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_SCALE);
    AddBlurScreen(this, true);
    return true;
}

void LayerLoginChoosePlayer::selectUser(unsigned idUser) {
    CHECK(idUser);
    m_idChooseUser = idUser;
    // Goes through all entries, so the mark on the previously chosen role is cleared in the same
    // pass that sets the new one.
    for (auto& kv : m_mapUserShap) {
        WidgetUserShap* userShapInfo = kv.second;
        CHECKC(userShapInfo);
        userShapInfo->setChoose(userShapInfo->getUserID() == idUser);
    }
}

void LayerLoginChoosePlayer::selectedUserListEvent(Ref* pSender, ui::ListView::EventType eType) {
    // Acts only when the selection ends; the other list events change nothing.
    if (eType != ui::ListView::EventType::ON_SELECTED_ITEM_END) return;
    auto* listViewUserList = dynamic_cast<ui::ListView*>(pSender);
    CHECK(listViewUserList);
    auto* userShapInfo =
        dynamic_cast<WidgetUserShap*>(listViewUserList->getItem(listViewUserList->getCurSelectedIndex()));
    if (userShapInfo) selectUser(userShapInfo->getUserID());
}

// The role and the scene are both checked before the loading screen opens, so a failure there
// leaves the list usable. The ID is copied to a local first because this object may be gone after
// that call.
void LayerLoginChoosePlayer::clickPlay(Ref*) {
    const unsigned idChooseUser = m_idChooseUser;
    CHECK(idChooseUser);
    SceneLogin* sceneLogin = Root::getInstance()->getSceneLogin();
    CHECK(sceneLogin);
    // This list goes with the loading screen: nothing below touches its members.
    sceneLogin->popLayerLoad();

    CMsgLoginAction msg;
    CHECK(msg.CreateChooseUser(idChooseUser));
    NetworkServe::getInstance()->sendMsg(msg);
    // The save value is a signed int, so an ID above 2147483647 is stored as a negative number:
    // 3000000000 becomes -1294967296. Converting it back to unsigned gives the same ID.
    SetSaveData(SAVE_DATA_choose_user_id_last, static_cast<int>(idChooseUser));
}
