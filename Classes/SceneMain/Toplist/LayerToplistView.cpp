/*
 * Shows the player's rankings as an overview and each single ranking as a layer of its own. Both
 * layers send a query and stay empty until the rows are handed to loadToplistList or
 * loadToplistData. The overview rebuilds its rows on each call and stores the list type in the
 * row's tag, which the look button reads to open the matching layer. That layer appends pages
 * instead: a scroll to the end asks for the next one, guarded by the cursor of the last page
 * loaded and the highest rank already asked for.
 */
#include "SceneMain/Toplist/LayerToplistView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/TextFormat.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameToplist.h"
#include "Network/NetworkServe.h"
#include "Network/Poker/MsgGamePokerFightGroup.h"
#include "SceneMain/Challenge/ChallengeHelper.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kConfigCrossOpen = 26;
constexpr int kTextNotInRank = 102;
constexpr LOGIC_DATA kLogicLookface = 107;
constexpr int kServerShortName = 1;
// Upward shift of the value text on the own-server tab, where the server name is hidden.
constexpr float kDataLiftOwnServer = 15.0f;
constexpr int kTabOwn = 0;
constexpr int kTabCross = 1;
const char* const kMedalFormat = "res/Common/Rank_%d.png";

void sendToplist(EMSGTOPLISTACTION eAction, TOP_LIST_TYPE eType, int nStartRank) {
    CMsgGameToplist msg;
    // A message that cannot be built ends the call here, and nothing is sent.
    CHECK(msg.CreateBaseMsg(eAction, eType, nStartRank));
    NetworkServe::getInstance()->sendMsg(msg);
}

// The player's face in the row's "LayoutLookface"; a tap asks for that player's team.
bool addFace(Node* pRow, uint32_t unLookface, uint32_t idUser, bool bClick) {
    WidgetGoods* pFace = WidgetGoods::addPortrait(UIHelper::seekNodeByName(pRow, "LayoutLookface"), unLookface);
    CHECKF(pFace);
    // The user id is captured by value, so the tap does not depend on the row data, which is
    // replaced when the list is loaded again. Without bClick the face gets no listener here.
    if (bClick)
        pFace->setClickEventListener([idUser](Ref*) {
            CMsgGamePokerFightGroup msg;
            CHECK(msg.CreateMsg(EMPFGA_QUERY, idUser));
            NetworkServe::getInstance()->sendMsg(msg);
        });
    return true;
}

// The name is a fixed-size field that may be filled to its last byte without a terminator; strnlen
// keeps the read inside it.
std::string nameOf(const ST_TOPLIST_INFO& info) { return std::string(info.szName, strnlen(info.szName, sizeof(info.szName))); }

// A row's value in the list's own format (a table text, filled safely).
std::string valueText(TOP_LIST_TYPE eType, int64_t i64Value) {
    return FormatTableText(ToplistMgr::getInstance()->getCfgText(eType), MoneyMgr::getDivisionForamt(i64Value));
}

std::string serverShortName(int nServer) {
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // A server that is not in the table gives an empty name instead of failing the row.
    if (!pTables->IsExistSingle(CONST_TABLE_TYPE_server_list, nServer)) return "";
    return pTables->GetStrSingle(CONST_TABLE_TYPE_server_list, nServer, kServerShortName);
}

bool fillRank(Node* pRow, int nRank) {
    Node* pText = UIHelper::seekNodeByName(pRow, "TextRank");
    Node* pMedal = UIHelper::seekNodeByName(pRow, "ImageViewRankBack");
    CHECKF(pText && pMedal);
    // Ranks 1 to 3 show a medal picture and the others a number. Rank 0 and below also go to the
    // number.
    const bool bMedal = nRank >= 1 && nRank <= LayerToplistData::kLastMedalRank;
    // Both parts are set in either case, so the outcome does not depend on what the row model
    // shows.
    pText->setVisible(!bMedal);
    pMedal->setVisible(bMedal);
    if (!bMedal) return UIHelper::setDataText(pRow, "TextRank", nRank);
    char szFrame[64];
    snprintf(szFrame, sizeof(szFrame), kMedalFormat, nRank);
    return UIHelper::setImageViewTexturePlist(pRow, "ImageViewRankBack", szFrame);
}

void showEmpty(Node* pRoot, ui::ListView* pList) {
    // The hint follows the rows really in the list, so it also appears when every entry was
    // skipped by a failed check.
    UIHelper::setVisable(pRoot, "TextNullHint", pList->getItems().empty());
}
}  // namespace

// --- overview ------------------------------------------------------------------------------------

LayerToplistView::~LayerToplistView() = default;

LayerToplistView* LayerToplistView::create() { return CreateAutoreleased<LayerToplistView>(); }

bool LayerToplistView::init() {
    CHECKF(initPopupLayout("LayerToplistView", TOUCH_LAYER_POP_MODE_LEFT));
    // The row layout becomes the list's item model here; loadToplistList clones it and fails
    // without it.
    CHECKF(takeItemModel(m_pCsbWidget, "ListViewToplist", "LayoutToplist"));
    CHECKF(updateRuleView("Selft"));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutSelfBtn", "ImageViewText", [this](Ref*) { updateRuleView("Selft"); }, true,
        PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutCrossBtn", "ImageViewText", [this](Ref*) { updateRuleView("Cross"); }, true,
        PRESS_EFFECT_SHRINK));
    // The cross-server button is shown if its config value is anything but 0; 0 is also the
    // default passed along.
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "LayoutCrossBtn",
                                ConstTableMgr::getInstance()->GetConfigData(kConfigCrossOpen, 0) != 0));
    m_nTab = kTabOwn;
    sendToplist(EMTOPLISTA_QUERY_ALL_SELF_LIST, TOP_LIST_TYPE_NONE, 0);
    // The list is empty at this point, but the hint stays hidden until rows have been delivered
    // and showEmpty decides.
    UIHelper::setVisable(m_pCsbWidget, "TextNullHint", false);
    return true;
}

bool LayerToplistView::updateRuleView(const std::string& strName) {
    const bool bCross = strName == "Cross";
    // An unknown name leaves before the buttons, the tab or the network are touched.
    if (!bCross && strName != "Selft") return false;
    CHECKF(updateButtonState("LayoutSelfBtn", !bCross));
    CHECKF(updateButtonState("LayoutCrossBtn", bCross));
    // The tab is stored before the query goes out, because loadToplistList reads it to choose the
    // row format.
    m_nTab = bCross ? kTabCross : kTabOwn;
    sendToplist(bCross ? EMTOPLISTA_QUERY_ALL_CROSS_LIST : EMTOPLISTA_QUERY_ALL_SELF_LIST, TOP_LIST_TYPE_NONE, 0);
    return true;
}

bool LayerToplistView::updateButtonState(const std::string& strLayoutName, bool bEnable) {
    // Each button has one picture for the lit and one for the unlit state, and exactly one of them
    // is to be visible.
    CHECKF(UIHelper::setVisable(m_pCsbWidget, strLayoutName, "ImageViewEnable", bEnable));
    return UIHelper::setVisable(m_pCsbWidget, strLayoutName, "ImageViewDisable", !bEnable);
}

bool LayerToplistView::loadToplistList(std::vector<ST_TOPLIST_INFO>& vecInfo) {
    // Keeps a copy for getRows. It holds all entries, including those whose row is skipped below.
    m_vecRow = vecInfo;
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewToplist"));
    CHECKF(pList && pList->getItemModel());
    // The overview is replaced as a whole, so loading it twice does not double the rows.
    pList->removeAllItems();
    const bool bCross = m_nTab == kTabCross;
    for (const ST_TOPLIST_INFO& info : vecInfo) {
        ui::Widget* pRow = pList->getItemModel()->clone();
        // A failed check in this loop drops the row it concerns and goes on with the next entry.
        CHECKC(pRow);
        // The tag carries the list type to clickToplist, which has no other link to the entry.
        pRow->setTag(info.nType);
        CHECKC(UIHelper::setImageViewTexturePlist(pRow, "ImageViewType",
                                                  getToplistIconFileName(static_cast<unsigned>(info.nType))));
        CHECKC(addFace(pRow, info.nLookface, info.idUser, true));
        CHECKC(UIHelper::setStringText(pRow, "TextName", nameOf(info)));
        // Each overview row belongs to another list, so the value is formatted by the entry's type
        // and not by a common one.
        CHECKC(UIHelper::setStringText(pRow, "TextData", valueText(info.nType, info.i64Value)));
        Node* pServer = UIHelper::seekNodeByName(pRow, "TextServerGroupName");
        Node* pData = UIHelper::seekNodeByName(pRow, "TextData");
        CHECKC(pServer && pData);
        if (bCross) {
            CHECKC(UIHelper::setStringText(pRow, "TextServerGroupName", serverShortName(info.nServer)));
            pServer->setVisible(true);
        } else {
            pServer->setVisible(false);
            // The shift starts from the model's position, because every row is a fresh clone; it
            // does not add up over reloads.
            pData->setPositionY(pData->getPositionY() + kDataLiftOwnServer);
        }
        CHECKC(UIHelper::setImageViewButtonListen(pRow, "ImageViewLook", [this](Ref* pSender) { clickToplist(pSender); },
                                                  false, PRESS_EFFECT_SHRINK));
        pList->pushBackCustomItem(pRow);
    }
    showEmpty(m_pCsbWidget, pList);
    return true;
}

void LayerToplistView::clickToplist(Ref* pSender) {
    auto* pButton = dynamic_cast<Node*>(pSender);
    CHECK(pButton && pButton->getParent());
    // The list type is the tag of the button's direct parent, so "ImageViewLook" has to stay an
    // immediate child of the row in the layout.
    const TOP_LIST_TYPE eType = pButton->getParent()->getTag();
    // The first page is asked for before the layer is created; the request is therefore sent even
    // if creation fails.
    sendToplist(EMTOPLISTA_QUERY_LIST, eType, 0);
    Node* pParent = getParent();
    CHECK(pParent);
    LayerToplistData* pData = LayerToplistData::createWithType(eType);
    CHECK(pData);
    // The list layer is added beside the overview, not inside it.
    pParent->addChild(pData);
}

// --- one list ------------------------------------------------------------------------------------

LayerToplistData::~LayerToplistData() = default;

LayerToplistData* LayerToplistData::createWithType(TOP_LIST_TYPE eType) {
    auto* pLayer = new (std::nothrow) LayerToplistData();
    // initWithType runs before autorelease, so a failed layer is still owned here and can be
    // deleted directly; deleting null does nothing.
    if (pLayer && pLayer->initWithType(eType)) {
        pLayer->autorelease();
        return pLayer;
    }
    delete pLayer;
    return nullptr;
}

bool LayerToplistData::initWithType(TOP_LIST_TYPE eType) {
    m_eSelectType = eType;
    CHECKF(initPopupLayout("LayerToplistData", TOUCH_LAYER_POP_MODE_SCALE));
    ui::ListView* pList = takeItemModel(m_pCsbWidget, "ListViewRank", "LayoutRankInfo");
    CHECKF(pList);
    // The cast selects the scroll-view listener, which reports scroll events; the list view's own
    // one reports item selection.
    static_cast<ui::ScrollView*>(pList)->addEventListener(
        [this](Ref* pSender, ui::ScrollView::EventType eEvent) { callbackScrollView(pSender, static_cast<int>(eEvent)); });
    CHECKF(UIHelper::setImageViewTexturePlist(m_pCsbWidget, "ImageViewTitle",
                                              getToplistTextFileName(static_cast<unsigned>(eType))));
    UIHelper::setVisable(m_pCsbWidget, "TextNullHint", false);
    return true;
}

bool LayerToplistData::loadToplistData(TOP_LIST_TYPE eType, int nRank, std::vector<ST_TOPLIST_INFO>& vecInfo) {
    // Rows of another ranking are refused, for instance when a late answer meets a layer opened
    // for a different list.
    CHECKF(eType == m_eSelectType);
    CHECKF(!vecInfo.empty());
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewRank"));
    CHECKF(pList && pList->getItemModel());
    // A ranking is no longer than its length: a page past it (the player's own row aside) is refused.
    const size_t nHeldRanks = m_vecRow.empty() ? 0 : m_vecRow.size() - 1;
    // The check looks at what is held before the new page. With a maximum of 100, a page is taken
    // at 90 held rows and refused at 100. A negative maximum is raised to 0 first, as the cast
    // would turn it into a huge number.
    CHECKF(nHeldRanks < static_cast<size_t>(std::max(0, ToplistMgr::getInstance()->getMaxRank(m_eSelectType))));
    // The player's own row leads; each page adds the rows after it.
    if (m_vecRow.empty())
        m_vecRow.push_back(vecInfo.front());
    else
        m_vecRow.front() = vecInfo.front();
    // The vector was checked not to be empty, so begin() + 1 is valid; with the own entry alone
    // the range is empty.
    m_vecRow.insert(m_vecRow.end(), vecInfo.begin() + 1, vecInfo.end());

    // The cursor moves only if the page brought ranked players. A page with just the own entry
    // leaves it at the last real page.
    if (vecInfo.size() >= 2) m_nCursor = nRank;
    CHECKF(updateSelfRankInfo(vecInfo.front()));
    const bool bCross = ToplistMgr::isCrossList(m_eSelectType);
    // Index 0 is the own entry, already shown in its fixed place above the list.
    for (size_t i = 1; i < vecInfo.size(); ++i) {
        const ST_TOPLIST_INFO& info = vecInfo[i];
        ui::Widget* pRow = pList->getItemModel()->clone();
        CHECKC(pRow);
        CHECKC(addFace(pRow, info.nLookface, info.idUser, true));
        CHECKC(UIHelper::setStringText(pRow, "TextName", nameOf(info)));
        CHECKC(UIHelper::setStringText(pRow, "TextServerGroupName", bCross ? serverShortName(info.nServer) : ""));
        CHECKC(UIHelper::setVisable(pRow, "TextServerGroupName", bCross));
        CHECKC(UIHelper::setStringText(pRow, "TextData", valueText(m_eSelectType, info.i64Value)));
        CHECKC(fillRank(pRow, info.nRank));
        pList->pushBackCustomItem(pRow);
    }
    showEmpty(m_pCsbWidget, pList);
    const int nRows = static_cast<int>(pList->getItems().size());
    // The rows just added have to be laid out before the jump, which works on the height of the
    // whole content.
    pList->doLayout();
    // An empty list has nowhere to jump to.
    if (m_nCursor > kPageRows - 1 && nRows > 0)
        pList->jumpToPercentVertical(static_cast<float>((nRows / kPageRows) * 1000 / nRows));
    else
        pList->jumpToPercentVertical(0);
    return true;
}

bool LayerToplistData::updateSelfRankInfo(ST_TOPLIST_INFO& info) {
    Node* pSelf = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSelfRankInfo");
    CHECKF(pSelf);
    const LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    // A row without a face (0) falls back to the one in the player's local data.
    const uint32_t unLookface = info.nLookface >= 1 ? info.nLookface
                                                    : static_cast<uint32_t>(pLogic->GetMemoryDataAttr(kLogicLookface));
    Node* pHolder = UIHelper::seekNodeByName(pSelf, "LayoutLookface");
    CHECKF(pHolder);
    // This runs for every page, so the previous face is removed first; otherwise the faces would
    // pile up in the holder.
    pHolder->removeAllChildren();
    CHECKF(addFace(pSelf, unLookface, info.idUser, false));
    // The name comes from the local data, not from the entry.
    CHECKF(UIHelper::setStringText(pSelf, "TextName", pLogic->GetMemoryStringAttr(LOGIC_STRING_UserName)));
    CHECKF(UIHelper::setStringText(pSelf, "TextData", valueText(m_eSelectType, info.i64Value)));
    // An unranked player gets a text in place of the number.
    if (ToplistMgr::getInstance()->isNotInRank(m_eSelectType, info.nRank))
        return UIHelper::setStringText(pSelf, "TextRank", ReadConfigText(kTextNotInRank));
    return UIHelper::setDataText(pSelf, "TextRank", info.nRank);
}

void LayerToplistData::callbackScrollView(Ref*, int nEvent) {
    if (nEvent != static_cast<int>(ui::ScrollView::EventType::SCROLL_TO_BOTTOM)) return;
    const int nNext = m_nCursor + kPageRows;
    // From cursor 0 the next page starts at 10. With a maximum of 100, a cursor at 90 gives 100
    // and nothing more is asked for. The second test drops repeated end-of-list events while an
    // answer is still on its way.
    if (nNext >= ToplistMgr::getInstance()->getMaxRank(m_eSelectType) || nNext <= m_nAskedRank) return;
    // Stored before sending, so another event for the same page is already held back.
    m_nAskedRank = nNext;
    sendToplist(EMTOPLISTA_QUERY_LIST, m_eSelectType, nNext);
}
