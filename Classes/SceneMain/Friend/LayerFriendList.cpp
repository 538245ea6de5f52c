/*
 * Builds and runs the friends pop-up: its three tab pages, the sorted list of friends, the gift
 * and delete buttons in each row, and the small updates made when one friend changes. init binds
 * the buttons and takes the row model out of the list before loadFriendList fills it from
 * FriendMgr. Gift, fight and delete clicks send a message and leave the row as it is; addFriend,
 * delFriend, updateFriendGift and updateFriendInfo change the rows. m_mapFriendInfo ties a friend
 * id to its row and holds a reference on it, while m_bDeleteOperation decides which buttons the
 * rows show.
 */
#include "SceneMain/Friend/LayerFriendList.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ConstTable/ConfigNetworkMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Friend/MsgGameFriend.h"
#include "Network/NetMsg.h"
#include "Network/NetworkServe.h"
#include "Network/Poker/MsgGamePokerFightGroup.h"
#include "SceneMain/WidgetGoods.h"
#include "actions/Actions.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr USER_MONEY_TYPE kMoneyFriendPoint = 134;
constexpr const char* kPageMyFriend = "LayoutMyFriend";
constexpr const char* kPageAddFriend = "LayoutAddFriend";
constexpr const char* kPageRequestFriend = "LayoutRequestFriend";
// Each page and the layout holding its tab button.
const struct {
    const char* pszPage;
    const char* pszTab;
} kPages[] = {{kPageMyFriend, "LayoutMyFriendBtn"},
              {kPageAddFriend, "LayoutAddFriendBtn"},
              {kPageRequestFriend, "LayoutRequestFriendBtn"}};

// The add-friend page has a list of the same name, so the search has to start at the page. The
// result is null when the node is absent or is no ListView.
ui::ListView* friendListOf(Node* pPage) {
    return dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pPage, "ListViewFriendList"));
}
}  // namespace

// A strict order, as std::sort requires: equal entries compare false both ways. The zero test
// comes before the comparison of times because 0 means online and would otherwise sort as the
// oldest login. With equal gift flags, logins 0, 2000 and 1000 come out in that order; two online
// friends fall through to the id.
bool GetBatterFriendSort(const ST_SORT_FRIEND_INFO& a, const ST_SORT_FRIEND_INFO& b) {
    if (a.nGiftFlag != b.nGiftFlag) return a.nGiftFlag > b.nGiftFlag;
    if (a.unLastLogin != b.unLastLogin) {
        if (a.unLastLogin == 0 || b.unLastLogin == 0) return a.unLastLogin == 0;
        return a.unLastLogin > b.unLastLogin;
    }
    return a.idUser < b.idUser;
}

LayerFriendList* LayerFriendList::create() { return CreateAutoreleased<LayerFriendList>(); }

LayerFriendList::~LayerFriendList() {
    clearRows();
    if (m_pRecommendTemplate) m_pRecommendTemplate->release();
}

void LayerFriendList::clearRows() {
    for (auto& entry : m_mapFriendInfo)
        if (entry.second) entry.second->release();
    m_mapFriendInfo.clear();
}

Node* LayerFriendList::myFriendPage() const { return UIHelper::seekNodeByName(m_pCsbWidget, kPageMyFriend); }

bool LayerFriendList::init() {
    CHECKF(initPopupLayout("LayerFriendList", TOUCH_LAYER_POP_MODE_LEFT));
    Node* pRoot = m_pCsbWidget;
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "LayoutMyFriendBtn", "ImageViewText", [this](Ref* p) { clickTabMyFriend(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "LayoutAddFriendBtn", "ImageViewText", [this](Ref* p) { clickTabAddFriend(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "LayoutRequestFriendBtn", "ImageViewText", [this](Ref* p) { clickTabRequestFriend(p); }, true,
        PRESS_EFFECT_SHRINK));
    CHECKF(updateRuleView(kPageMyFriend));

    Node* pPage = myFriendPage();
    CHECKF(pPage);
    CHECKF(UIHelper::setImageViewButtonListen(
        pPage, "ImageViewDelOperation", [this](Ref*) { updateDeleteOperation(); }, true, PRESS_EFFECT_SHRINK));
    m_bDeleteOperation = false;
    CHECKF(UIHelper::setStringText(pPage, "TextID", LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserCode)));
    CHECKF(UIHelper::setDataText(pPage, "TextFriendCount", 0));
    CHECKF(UIHelper::setDataText(pPage, "TextFriendMaxCount", FRIEND_MAX_NUMBER));
    ui::ListView* pList = friendListOf(pPage);
    CHECKF(pList);
    ui::Widget* pTemplate = pList->getItem(0);
    CHECKF(pTemplate && pTemplate->getName() == "LayoutFriend");
    // The first item is the pattern for insertDefaultItem. It has to become the model while it is
    // still in the list; loadFriendList then builds its rows from the model alone.
    pList->setItemModel(pTemplate);
    pList->removeItem(0);

    CHECKF(loadFriendList());
    CHECKF(updateFriendPoint());

    CHECKF(prepareAddPages());
    // The invitations page is not offered while the client is under review.
    if (ConfigNetworkMgr::getInstance()->verify) {
        CHECKF(UIHelper::setVisable(pRoot, "LayoutRequestFriendBtn", false));
        CHECKF(UIHelper::setVisable(pRoot, kPageRequestFriend, false));
    }
    return true;
}

void LayerFriendList::clickTabMyFriend(Ref*) { updateRuleView(kPageMyFriend); }
void LayerFriendList::clickTabAddFriend(Ref*) {
    updateRuleView(kPageAddFriend);
    CMsgGameFriend msg;
    CHECK(msg.CreateOperationMsg(EMFA_RECOMMEND, 0));
    NetworkServe::getInstance()->sendMsg(msg);
}
void LayerFriendList::clickTabRequestFriend(Ref*) { updateRuleView(kPageRequestFriend); }

// Shows one page and hides the others, keeping each tab button in step. An unknown name is caught
// before the loop and returns true with nothing changed; without that test the loop would hide all
// three pages.
bool LayerFriendList::updateRuleView(const std::string& strPage) {
    const auto* pEnd = std::end(kPages);
    if (std::find_if(std::begin(kPages), pEnd, [&](const auto& page) { return strPage == page.pszPage; }) == pEnd)
        return true;
    for (const auto& page : kPages) {
        const bool bShown = strPage == page.pszPage;
        CHECKF(UIHelper::setVisable(m_pCsbWidget, page.pszPage, bShown));
        CHECKF(updateButtonState(page.pszTab, bShown));
    }
    return true;
}

bool LayerFriendList::updateButtonState(const std::string& strTab, bool bSelected) {
    CHECKF(UIHelper::setVisable(m_pCsbWidget, strTab, "ImageViewEnable", bSelected));
    CHECKF(UIHelper::setVisable(m_pCsbWidget, strTab, "ImageViewDisable", !bSelected));
    return true;
}

bool LayerFriendList::loadFriendList() {
    ui::ListView* pList = friendListOf(myFriendPage());
    CHECKF(pList);
    pList->removeAllItems();
    clearRows();

    const FriendMgr* pMgr = FriendMgr::getInstance();
    std::vector<ST_SORT_FRIEND_INFO> vecSort;
    for (const auto& kv : pMgr->getFriends()) {
        const int32_t nGift = pMgr->checkCanSendGift(kv.first) || pMgr->checkCanRecvGift(kv.first) ? 1 : 0;
        vecSort.push_back({kv.first, nGift, kv.second.unLastLogin});
    }
    std::sort(vecSort.begin(), vecSort.end(), GetBatterFriendSort);

    for (const ST_SORT_FRIEND_INFO& sort : vecSort) {
        const ssize_t nIndex = static_cast<ssize_t>(pList->getItems().size());
        pList->insertDefaultItem(nIndex);
        ui::Widget* pRow = pList->getItem(nIndex);
        CHECKC(pRow);
        // A friend whose data cannot be shown loses the blank row just inserted and does not enter
        // the map, so the next friend takes the same index.
        if (!loadFriendListInfo(pRow, sort.idUser)) {
            pList->removeItem(nIndex);
            continue;
        }
        // The map's own reference, given back by clearRows or delFriend. It keeps the row alive
        // while updateFriendGift has it out of the list.
        pRow->retain();
        m_mapFriendInfo[sort.idUser] = pRow;
    }
    return updateFriendCount();
}

bool LayerFriendList::showRowButtons(ui::Widget* pRow) {
    CHECKF(UIHelper::setVisable(pRow, "ImageViewDelete", m_bDeleteOperation));
    CHECKF(UIHelper::setVisable(pRow, "ImageViewFight", !m_bDeleteOperation));
    CHECKF(UIHelper::setVisable(pRow, "ImageViewGift", !m_bDeleteOperation));
    return true;
}

bool LayerFriendList::loadFriendListInfo(ui::Widget* pRow, uint32_t idFriend) {
    CHECKF(pRow && idFriend);
    // clickGift finds the friend through this tag, so it has to equal the key under which the row
    // is stored.
    pRow->setTag(static_cast<int>(idFriend));
    ST_FRIEDN_INFO stInfo;
    CHECKF(FriendMgr::getInstance()->getFriendInfo(idFriend, stInfo));
    CHECKF(stInfo.nLookFace > 0);
    CHECKF(loadFriendInfo(pRow, idFriend));
    CHECKF(showRowButtons(pRow));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRow, "ImageViewDelete",
        [idFriend](Ref*) {
            CMsgGameFriend msg;
            CHECK(msg.CreateOperationMsg(EMFA_DELETE, static_cast<int>(idFriend)));
            NetworkServe::getInstance()->sendMsg(msg);
        },
        true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRow, "ImageViewFight",
        [idFriend](Ref*) {
            CMsgGamePokerFightGroup msg;
            CHECK(msg.CreateMsg(EMPFGA_QUERY, idFriend));
            NetworkServe::getInstance()->sendMsg(msg);
        },
        true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRow, "ImageViewGift", [this](Ref* p) { clickGift(p); }, true, PRESS_EFFECT_SHRINK));
    // The result is no measure of success here: false can simply mean that no gift action is open,
    // and the row is still complete.
    checkGiftState(pRow, idFriend);
    return true;
}

bool LayerFriendList::loadFriendInfo(ui::Widget* pRow, uint32_t idFriend) {
    CHECKF(pRow);
    ST_FRIEDN_INFO stInfo;
    CHECKF(FriendMgr::getInstance()->getFriendInfo(idFriend, stInfo));
    Node* pLook = UIHelper::seekNodeByName(pRow, "LayoutLookface");
    CHECKF(pLook);
    // A row filled before already has a portrait named lookFace, which is refreshed in place; a
    // second addPortrait would put another one beside it. The name set below is what the next call
    // looks for.
    if (auto* pFace = dynamic_cast<WidgetGoods*>(pLook->getChildByName("lookFace"))) {
        CHECKF(pFace->refresh(stInfo.nLookFace, 0, false, false, false, false));
    } else {
        WidgetGoods* pIcon = WidgetGoods::addPortrait(pLook, static_cast<uint32_t>(stInfo.nLookFace));
        CHECKF(pIcon);
        pIcon->setName("lookFace");
    }
    CHECKF(UIHelper::setStringText(pRow, "TextFriendName", CNetMsg::GetFixedText(stInfo.szName)));
    return loadLoginTime(pRow, stInfo.unLastLogin);
}

bool LayerFriendList::loadLoginTime(ui::Widget* pRow, uint32_t unLastLogin) {
    CHECKF(pRow);
    const bool bOffline = unLastLogin > 0;
    CHECKF(UIHelper::setVisable(pRow, "TextOnLine", !bOffline));
    CHECKF(UIHelper::setVisable(pRow, "LayoutLoginTime", bOffline));
    if (!bOffline) return true;
    Node* pTime = UIHelper::seekNodeByName(pRow, "LayoutLoginTime");
    CHECKF(pTime);
    CHECKF(UIHelper::setStringText(pTime, "TextLastLoginTime",
                                   getIntervalTimeString(unLastLogin, LoginMgr::getInstance()->getHeartbeat())));
    Node* pAgo = UIHelper::seekNodeByName(pTime, "TextLastLoginTime");
    Node* pAgoText = UIHelper::seekNodeByName(pTime, "TextLastLoginTimeText");
    CHECKF(pAgo && pAgoText);
    // Placed only after the text is set, because the width follows from it: with the time at x 100
    // and 60 wide, the words after it start at x 160.
    pAgoText->setPositionX(pAgo->getPositionX() + pAgo->getContentSize().width);
    return true;
}

// Sending is tested before taking, as in clickGift, so the picture shown and the message sent
// agree when both are possible.
bool LayerFriendList::checkGiftState(ui::Widget* pRow, uint32_t idFriend) {
    CHECKF(pRow);
    const FriendMgr* pMgr = FriendMgr::getInstance();
    const char* pszPicture = nullptr;
    if (pMgr->checkCanSendGift(idFriend))
        pszPicture = kGiftSendPicture;
    else if (pMgr->checkCanRecvGift(idFriend))
        pszPicture = kGiftRecvPicture;
    // With no action open the icon turns grey and keeps its last picture. The shader is reset on
    // the other path because the same row may have been grey before.
    if (!pszPicture) {
        CHECKF(UIHelper::setImageViewShaderEffect(pRow, "ImageViewGift", MY_SHADER_EFFECT_BLACK_AND_WHITE));
        return false;
    }
    CHECKF(UIHelper::setImageViewShaderEffect(pRow, "ImageViewGift", MY_SHADER_EFFECT_NONE));
    CHECKF(UIHelper::setImageViewTexturePlist(pRow, "ImageViewGift", pszPicture));
    return true;
}

void LayerFriendList::clickGift(Ref* pSender) {
    // The gift icon sits in its row, which carries the friend's id.
    auto* pIcon = dynamic_cast<Node*>(pSender);
    CHECK(pIcon);
    // The icon need not be a direct child of the row, so the climb stops at the first ancestor
    // whose tag is a key in the map, and ends with null if there is none.
    Node* pRow = pIcon->getParent();
    while (pRow && m_mapFriendInfo.count(static_cast<uint32_t>(pRow->getTag())) == 0) pRow = pRow->getParent();
    CHECK(pRow);
    const uint32_t idFriend = static_cast<uint32_t>(pRow->getTag());
    const FriendMgr* pMgr = FriendMgr::getInstance();
    // Decided from the manager's state at the time of the click, not from the picture; with
    // neither action open nothing is sent.
    short sAction = 0;
    if (pMgr->checkCanSendGift(idFriend))
        sAction = EMFA_SEND_GIFT;
    else if (pMgr->checkCanRecvGift(idFriend))
        sAction = EMFA_RECV_GIFT;
    if (sAction == 0) return;
    CMsgGameFriend msg;
    CHECK(msg.CreateOperationMsg(sAction, static_cast<int>(idFriend)));
    NetworkServe::getInstance()->sendMsg(msg);
}

ui::Widget* LayerFriendList::getFriendRow(uint32_t idFriend) const {
    auto it = m_mapFriendInfo.find(idFriend);
    return it == m_mapFriendInfo.end() ? nullptr : it->second;
}

bool LayerFriendList::updateFriendGift(uint32_t idFriend) {
    CHECKF(idFriend);
    ui::Widget* pRow = getFriendRow(idFriend);
    CHECKF(pRow);
    if (checkGiftState(pRow, idFriend)) return true;
    // Nothing left to do with this friend today: the row goes to the end.
    ui::ListView* pList = friendListOf(myFriendPage());
    CHECKF(pList);
    const ssize_t nIndex = pList->getIndex(pRow);
    CHECKF(nIndex >= 0);
    // removeItem drops the list's reference, so the row relies on the one held by the map. Rows A,
    // B, C become B, C, A when A has no gift action left.
    pList->removeItem(nIndex);
    pList->pushBackCustomItem(pRow);
    return true;
}

bool LayerFriendList::updateFriendPoint() {
    Node* pPage = myFriendPage();
    CHECKF(pPage);
    CHECKF(UIHelper::setDataText(pPage, "TextFriendPoint", MoneyMgr::getInstance()->getMoney(kMoneyFriendPoint)));
    CHECKF(UIHelper::setDataText(pPage, "TextCanAwardNum", FriendMgr::getInstance()->getCanAwardPoint()));
    return true;
}

// The hint follows the rows on screen, the number follows the manager. They can differ when a
// friend's row could not be filled.
bool LayerFriendList::updateFriendCount() {
    Node* pPage = myFriendPage();
    CHECKF(pPage);
    CHECKF(UIHelper::setVisable(pPage, "TextNullHint", m_mapFriendInfo.empty()));
    CHECKF(UIHelper::setDataText(pPage, "TextFriendCount", FriendMgr::getInstance()->getFriendCount()));
    return true;
}

// Toggles delete mode. It cannot be entered without rows but can be left without them, which
// delFriend relies on after removing the last friend.
bool LayerFriendList::updateDeleteOperation() {
    if (!m_bDeleteOperation && m_mapFriendInfo.empty()) return true;
    m_bDeleteOperation = !m_bDeleteOperation;
    for (auto& entry : m_mapFriendInfo) CHECKF(showRowButtons(entry.second));
    Node* pPage = myFriendPage();
    CHECKF(pPage);
    CHECKF(UIHelper::setVisable(pPage, "ImageViewDelOperation", "ImageViewDelText", !m_bDeleteOperation));
    CHECKF(UIHelper::setVisable(pPage, "ImageViewDelOperation", "ImageViewReturnText", m_bDeleteOperation));
    if (!m_bDeleteOperation) {
        ui::ListView* pList = friendListOf(pPage);
        CHECKF(pList);
        pList->doLayout();
    }
    return true;
}

bool LayerFriendList::playClearAction(ui::Widget* pRow) { return slideOutOfList(friendListOf(myFriendPage()), pRow, kClearSeconds); }

bool LayerFriendList::slideOutOfList(ui::ListView* pList, ui::Widget* pRow, float fSeconds) {
    CHECKF(pList && pRow);
    pRow->stopAllActions();
    pRow->runAction(Sequence::create(
        Spawn::create(MoveBy::create(fSeconds, Vec2(-pRow->getContentSize().width, 0)), FadeOut::create(fSeconds), nullptr),
        CallFunc::create([pList, pRow] {
            // The index is looked up when the slide ends, since rows may have been added or
            // removed meanwhile: a friend added at the top moves this row from index 2 to 3. A row
            // already gone gives a negative index and is skipped.
            const ssize_t nIndex = pList->getIndex(pRow);
            if (nIndex >= 0) pList->removeItem(nIndex);
        }),
        nullptr));
    return true;
}

bool LayerFriendList::delFriend(uint32_t idFriend) {
    CHECKF(idFriend);
    auto it = m_mapFriendInfo.find(idFriend);
    CHECKF(it != m_mapFriendInfo.end());
    ui::Widget* pRow = it->second;
    // The slide starts before the map lets go: after the release below, the list's reference keeps
    // the row alive until the callback removes it. Erasing the entry at once makes getFriendRow
    // return null during the slide, so a friend added again gets a fresh row.
    CHECKF(playClearAction(pRow));
    m_mapFriendInfo.erase(it);
    pRow->release();
    if (m_mapFriendInfo.empty() && m_bDeleteOperation) CHECKF(updateDeleteOperation());
    return updateFriendCount();
}

bool LayerFriendList::addFriend(uint32_t idFriend) {
    CHECKF(idFriend);
    // The result does not matter, as a new friend need not be among the recommendations.
    removeRecommendRow(idFriend);
    // A friend who already has a row keeps it, refreshed, rather than getting a second one.
    if (getFriendRow(idFriend)) return loadFriendListInfo(getFriendRow(idFriend), idFriend);
    ui::ListView* pList = friendListOf(myFriendPage());
    CHECKF(pList);
    // A new friend goes to the top whatever the sort order says; the sorting is done in
    // loadFriendList.
    pList->insertDefaultItem(0);
    ui::Widget* pRow = pList->getItem(0);
    CHECKF(pRow);
    if (!loadFriendListInfo(pRow, idFriend)) {
        pList->removeItem(0);
        return true;
    }
    pRow->retain();
    m_mapFriendInfo[idFriend] = pRow;
    return updateFriendCount();
}

bool LayerFriendList::updateFriendInfo(uint32_t idFriend) {
    CHECKF(idFriend);
    ui::Widget* pRow = getFriendRow(idFriend);
    CHECKF(pRow);
    return loadFriendInfo(pRow, idFriend);
}
