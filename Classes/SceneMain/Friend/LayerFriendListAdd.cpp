// The friends pop-up's add-friend page (recommendations, the search by user code and the
// auto-refuse switch) and its invitations page (the invite count, the prizes, the own code).
#include <string>
#include <vector>

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Network/Friend/MsgGameFriend.h"
#include "Network/NetworkServe.h"
#include "Sdk/SdkSupport.h"
#include "SceneMain/Friend/LayerFriendList.h"
#include "SceneMain/WidgetGoods.h"
#include "actions/Actions.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/TextField.h"

using namespace engine;

namespace {
constexpr const char* kPageAddFriend = "LayoutAddFriend";
constexpr const char* kPageRequestFriend = "LayoutRequestFriend";
constexpr const char* kRecommendTemplate = "LayoutAddFriendSingle";
constexpr USER_ATTR kAttrAutoRefuse = 8;
constexpr int kTextRefusesRequests = 163;
constexpr const char* kCheckOn = "res/Common/CheckOn.png";
constexpr const char* kCheckOff = "res/Common/CheckOff.png";

// Starts at the page because the my-friends page has a list of the same name; null when the node
// is missing or is no ListView.
ui::ListView* recommendListOf(Node* pPage) {
    return dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pPage, "ListViewFriendList"));
}

// The node under `pFrom` (itself included) whose parent is `pParent`.
Node* childOnPathTo(Node* pFrom, Node* pParent) {
    while (pFrom && pFrom->getParent() != pParent) pFrom = pFrom->getParent();
    return pFrom;
}
}  // namespace

Node* LayerFriendList::addFriendPage() const { return UIHelper::seekNodeByName(m_pCsbWidget, kPageAddFriend); }

// Runs once per pop-up, from init. It readies both the add-friend page and, through
// loadInviteInfo, the invitations page, so a failure in either makes init fail.
bool LayerFriendList::prepareAddPages() {
    Node* pPage = addFriendPage();
    CHECKF(pPage);
    auto* pField = dynamic_cast<ui::TextField*>(UIHelper::seekNodeByName(pPage, "TextFieldId"));
    CHECKF(pField);
    pField->setTextVerticalAlignment(TextVAlignment::CENTER);
    CHECKF(UIHelper::setImageViewButtonListen(
        pPage, "ImageViewFind", [this](Ref* p) { clickFind(p); }, true, PRESS_EFFECT_SHRINK));
    checkAutoSetupButton();
    CHECKF(UIHelper::setWidgetClickEventListener(pPage, "LayoutReqestSetup", [this](Ref* p) { clickAutoRefuse(p); }));
    CHECKF(UIHelper::setVisable(pPage, "LayoutSearch", "LayoutFindResult", false));

    ui::ListView* pList = recommendListOf(pPage);
    CHECKF(pList);
    auto* pTemplate = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(m_pCsbWidget, kRecommendTemplate));
    CHECKF(pTemplate);
    // The reference must be taken before removeAllItems, which could otherwise free the template
    // with the list's items. loadRecommendList clones it for every row and the destructor releases
    // it.
    pTemplate->retain();
    m_pRecommendTemplate = pTemplate;
    pList->removeAllItems();
    CHECKF(UIHelper::setVisable(pPage, "TextNullHint", true));
    return loadInviteInfo();
}

void LayerFriendList::clickFind(Ref*) {
    Node* pPage = addFriendPage();
    CHECK(pPage);
    auto* pField = dynamic_cast<ui::TextField*>(UIHelper::seekNodeByName(pPage, "TextFieldId"));
    CHECK(pField);
    const std::string strText = pField->getString();
    if (strText.empty()) return;
    CMsgGameFriend msg;
    CHECK(msg.CreateSearchMsg(strText.c_str()));
    NetworkServe::getInstance()->sendMsg(msg);
    pField->detachWithIME();
}

void LayerFriendList::clickAutoRefuse(Ref*) {
    // The switch changes when the server's answer comes.
    CMsgGameFriend msg;
    CHECK(msg.CreateOperationMsg(EMFA_AUTO_REFUSE_APPLY, 0));
    NetworkServe::getInstance()->sendMsg(msg);
}

// Reads the stored attribute instead of flipping the picture, so it serves the first display and
// can be called again after a change; any value above 0 counts as on.
void LayerFriendList::checkAutoSetupButton() {
    const bool bOn = UserAttrMgr::getInstance()->getAttr(kAttrAutoRefuse) > 0;
    CHECK(UIHelper::setImageViewTexturePlist(addFriendPage(), "ImageViewSetupOnOff", bOn ? kCheckOn : kCheckOff));
}

// Shared by the cloned recommendation rows and the single search result, which is why the click
// handler comes in as a parameter. It sets no tag: loadRecommendList does that for its rows, and
// the search result takes its id from the manager.
bool LayerFriendList::loadRecommendInfo(ui::Widget* pRow, const ST_FRIEDN_RECOMMEND_INFO& info,
                                        const std::function<void(Ref*)>& fnRequest) {
    CHECKF(pRow && info.idTarget);
    Node* pLook = UIHelper::seekNodeByName(pRow, "LayoutLookface");
    CHECKF(pLook);
    // The search result is the same node each time, so the previous player's portrait has to go
    // before the new one is added.
    pLook->removeAllChildren();
    CHECKF(info.nLookFace > 0);
    CHECKF(WidgetGoods::addPortrait(pLook, static_cast<uint32_t>(info.nLookFace)));
    CHECKF(UIHelper::setStringText(pRow, "TextFriendName", CNetMsg::GetFixedText(info.szName)));
    CHECKF(loadLoginTime(pRow, info.unLastLogin));
    CHECKF(UIHelper::setImageViewButtonListen(pRow, "ImageViewRequest", fnRequest, true, PRESS_EFFECT_SHRINK));
    return true;
}

bool LayerFriendList::loadRecommendList() {
    Node* pPage = addFriendPage();
    CHECKF(pPage && m_pRecommendTemplate);
    ui::ListView* pList = recommendListOf(pPage);
    CHECKF(pList);
    pList->removeAllItems();
    LOG_MSG("LayerFriendList::loadRecommendList [%u]",
            static_cast<unsigned>(FriendMgr::getInstance()->getRecommends().size()));
    for (const auto& kv : FriendMgr::getInstance()->getRecommends()) {
        auto* pRow = dynamic_cast<ui::Widget*>(m_pRecommendTemplate->clone());
        CHECKC(pRow);
        // A row that cannot be filled is skipped before it joins the list, so the empty hint below
        // counts only rows that were added.
        if (!loadRecommendInfo(pRow, kv.second, [this](Ref* p) { clickRequestByRecommend(p); })) continue;
        // getRecommendRow and clickRequestByRecommend read the player's id back from this tag.
        pRow->setTag(static_cast<int>(kv.first));
        pRow->setVisible(true);
        pList->pushBackCustomItem(pRow);
    }
    CHECKF(UIHelper::setVisable(pPage, "TextNullHint", pList->getItems().empty()));
    return updateRuleView(kPageAddFriend);
}

// A row with a running action is already sliding out and counts as gone. A second call for the
// same player during the slide therefore finds nothing and does not start the slide again.
ui::Widget* LayerFriendList::getRecommendRow(uint32_t idTarget) const {
    ui::ListView* pList = recommendListOf(addFriendPage());
    if (!pList) return nullptr;
    for (ui::Widget* pRow : pList->getItems())
        if (static_cast<uint32_t>(pRow->getTag()) == idTarget && pRow->getNumberOfRunningActions() == 0) return pRow;
    return nullptr;
}

void LayerFriendList::clickRequestByRecommend(Ref* pSender) {
    ui::ListView* pList = recommendListOf(addFriendPage());
    CHECK(pList);
    // The rows are children of the list's inner container and not of the list itself, so the climb
    // from the button has to stop below that container to reach the tagged row.
    Node* pRow = childOnPathTo(dynamic_cast<Node*>(pSender), pList->getInnerContainer());
    CHECK(pRow);
    // The row stays until the server accepts the request (removeRecommendRow); a refusal leaves it.
    FriendMgr::getInstance()->requestAddFriend(static_cast<uint32_t>(pRow->getTag()));
}

// False when the player has no row here, which is normal for a friend who was not recommended;
// addFriend ignores it. The list drops the row itself when the slide ends.
bool LayerFriendList::removeRecommendRow(uint32_t idTarget) {
    ui::Widget* pRow = getRecommendRow(idTarget);
    if (!pRow) return false;
    return slideOutOfList(recommendListOf(addFriendPage()), pRow, kRequestSlideSeconds);
}

void LayerFriendList::updateSearchInfo(const ST_FRIEDN_RECOMMEND_INFO& info) {
    Node* pSearch = UIHelper::seekNodeByName(addFriendPage(), "LayoutSearch");
    CHECK(pSearch);
    auto* pResult = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(pSearch, "LayoutFindResult"));
    CHECK(pResult);
    pResult->stopAllActions();
    CHECK(UIHelper::setVisable(pSearch, "LayoutFind", false));
    pResult->setVisible(true);
    CHECK(loadRecommendInfo(pResult, info, [this](Ref* p) { clickRequestBySearching(p); }));
    CHECK(updateRuleView(kPageAddFriend));
}

void LayerFriendList::clickRequestBySearching(Ref*) {
    Node* pSearch = UIHelper::seekNodeByName(addFriendPage(), "LayoutSearch");
    CHECK(pSearch);
    Node* pResult = UIHelper::seekNodeByName(pSearch, "LayoutFindResult");
    CHECK(pResult);
    if (pResult->getNumberOfRunningActions() > 0) return;  // already sliding out
    // The player comes from the manager's search data, since the result node carries no id. For a
    // player who refuses requests only a hint appears and no request is made, yet the result
    // slides away in both cases.
    const ST_FRIEDN_RECOMMEND_INFO info = FriendMgr::getInstance()->getSearchingInfo();
    if (info.nRefuse > 0)
        AddConfigTextHint(kTextRefusesRequests);
    else
        FriendMgr::getInstance()->requestAddFriend(info.idTarget);

    // The result slides away and the form comes back for the next search.
    const Vec2 home = pResult->getPosition();
    pResult->runAction(Sequence::create(
        Spawn::create(MoveBy::create(kRequestSlideSeconds, Vec2(-pResult->getContentSize().width, 0)),
                      FadeOut::create(kRequestSlideSeconds), nullptr),
        CallFunc::create([pSearch, pResult, home] {
            // MoveBy is relative and FadeOut ends at opacity 0, so both are undone once the node
            // is hidden. Without this a result 400 wide at x 0 would start the next search at x
            // -400 and be invisible.
            pResult->setVisible(false);
            pResult->setPosition(home);
            pResult->setOpacity(255);
            UIHelper::setVisable(pSearch, "LayoutFind", true);
        }),
        nullptr));
}

bool LayerFriendList::loadInviteInfo() {
    Node* pPage = UIHelper::seekNodeByName(m_pCsbWidget, kPageRequestFriend);
    CHECKF(pPage);
    auto* pAward = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pPage, "ListViewAward"));
    CHECKF(pAward);
    // Taken before the items change, so that the centring below works with the size the list had
    // until then.
    const Size room = pAward->getContentSize();
    pAward->removeAllItems();
    std::vector<ST_AWARD_INFO> vecPrize;
    FriendMgr::getInstance()->getInvitePrizes(vecPrize);
    for (const ST_AWARD_INFO& prize : vecPrize) {
        WidgetGoods* pGoods = WidgetGoods::create(static_cast<int>(prize.nAwardType), prize.i64Count, false, true);
        CHECKC(pGoods);
        pAward->pushBackCustomItem(pGoods);
    }
    CHECKF(UIHelper::setListViewCenterAlign(pPage, "ListViewAward", true, room));
    CHECKF(loadInviteCount());
    CHECKF(UIHelper::setStringText(pPage, "TextMyCard",
                                   LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserCode)));
    CHECKF(UIHelper::setImageViewButtonListen(
        pPage, "ImageViewShare", [](Ref*) { SdkSupport::getInstance()->share(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setVisable(pPage, "ImageViewShare", false));
    return true;
}

bool LayerFriendList::loadInviteCount() {
    Node* pPage = UIHelper::seekNodeByName(m_pCsbWidget, kPageRequestFriend);
    CHECKF(pPage);
    const int nCount = FriendMgr::getInstance()->getInviteCount();
    // The number shows the raw count while the marks are clamped: a count of 3 shows marks 1 to 3,
    // 7 shows 7 with all five marks, and -2 shows -2 with none.
    CHECKF(UIHelper::setDataText(pPage, "TextCurProcess", nCount));
    // More invitations than marks fill all five; a negative count from the server fills none.
    const int nMarks = nCount < 0 ? 0 : (nCount > kInviteMarks ? kInviteMarks : nCount);
    // The mark nodes are numbered from 1, and each is set either way, so marks lit by a higher
    // count go out again.
    for (int i = 1; i <= kInviteMarks; ++i)
        CHECKF(UIHelper::setVisable(pPage, "ImageViewProcess_" + std::to_string(i), i <= nMarks));
    return true;
}
