/*
 * Keeps a list view of feedback rows and a map from question id to row in step, so that later news
 * about one question reaches its row without a rebuild. init sets up the layout and calls
 * loadTicklingList, which clones the row model per record, fills it through loadTicklingInfo and
 * enters it in the map. After that newTicking, askTicking and viewTicking change single rows. isGM
 * decides which half of a row shows and whether an answer removes the row. The map holds its own
 * reference to each row, so leaving the list and leaving the map must go together.
 */
#include "SceneMain/Setup/LayerTicklingList.h"

#include <cstring>
#include <string>

#include "Common/ServerGroupLabel.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/TextHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "SceneMain/Setup/LayerTicklingQuestion.h"
#include "SceneMain/Setup/LayerTicklingSend.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace engine;

namespace {
constexpr int kTextDays = 110;
// The row shows this much of the question.
constexpr size_t kQuestionBytes = 9;

// strnlen stops at the array's size, so a text that fills its field without a closing zero is
// still read within bounds.
std::string fixedText(const char* psz, size_t nSize) { return std::string(psz, strnlen(psz, nSize)); }
}  // namespace

LayerTicklingList* LayerTicklingList::create() { return CreateAutoreleased<LayerTicklingList>(); }

// The map stores plain pointers with hand-counted references; without this call the rows would
// outlive the layer.
LayerTicklingList::~LayerTicklingList() { clearRows(); }

bool LayerTicklingList::init() {
    CHECKF(initPopupLayout("LayerTicklingList", TOUCH_LAYER_POP_MODE_LEFT));
    const bool bGm = LogicDataMgr::getInstance()->isGM();
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewNewTickling",
        [this](Ref*) {
            // The new layer becomes a sibling under the same parent, not a child, so closing the
            // list does not take it along.
            LayerTicklingSend* pLayer = LayerTicklingSend::create();
            CHECK(pLayer && getParent());
            getParent()->addChild(pLayer);
        },
        true, PRESS_EFFECT_SHRINK));
    // A game master answers; only players ask.
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "ImageViewNewTickling", !bGm));
    CHECKF(loadTicklingList());
    return true;
}

ui::ListView* LayerTicklingList::getList() const {
    return dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewQuestion"));
}

// Release comes before clear, because clear drops the only pointers through which these references
// can be given back.
void LayerTicklingList::clearRows() {
    for (auto& entry : m_mapTicklingInfo)
        if (entry.second) entry.second->release();
    m_mapTicklingInfo.clear();
}

// The reference taken here keeps the row valid even after the list view has let it go. Callers
// first make sure the id is not in the map, since overwriting an entry would lose the reference to
// the old row.
void LayerTicklingList::enterRow(int64_t idTickling, ui::Widget* pRow) {
    pRow->retain();
    m_mapTicklingInfo[idTickling] = pRow;
}

ui::Widget* LayerTicklingList::getRow(int64_t idTickling) const {
    auto it = m_mapTicklingInfo.find(idTickling);
    return it == m_mapTicklingInfo.end() ? nullptr : it->second;
}

void LayerTicklingList::checkNullHint() {
    ui::ListView* pList = getList();
    // A missing list view counts as an empty one, so the hint shows in that case too.
    UIHelper::setVisable(m_pCsbWidget, "TextNullHint", !pList || pList->getItems().empty());
}

bool LayerTicklingList::loadTicklingList() {
    ui::ListView* pList = getList();
    CHECKF(pList);
    // Only the first load takes item 0 as the row model, and it must do so before removeAllItems
    // empties the list. On later loads item 0 would be a question row or nothing, so the stored
    // model is used.
    if (!pList->getItemModel()) {
        ui::Widget* pTemplate = pList->getItem(0);
        CHECKF(pTemplate && pTemplate->getName() == "LayoutQuestion");
        pList->setItemModel(pTemplate);
    }
    // List and map are emptied together. An entry left in the map would make its id look repeated
    // below, and that question would get no row.
    pList->removeAllItems();
    clearRows();

    TicklingMgr* pMgr = TicklingMgr::getInstance();
    for (int i = 0; i < pMgr->getCount(); ++i) {
        const TICKLING_INFO& info = pMgr->queryInfo(i);
        // One row per question: a repeated id would leave a row no answer can reach.
        CHECKC(!m_mapTicklingInfo.count(int64_t{info.idTickling}));
        ui::Widget* pRow = pList->getItemModel()->clone();
        CHECKC(pRow);
        // The clone joins the list and the map only once it is filled, so a record that fails here
        // leaves no half-set row and the loop goes on with the next.
        CHECKC(loadTicklingInfo(pRow, info));
        pList->pushBackCustomItem(pRow);
        enterRow(info.idTickling, pRow);
    }
    checkNullHint();
    return true;
}

bool LayerTicklingList::loadTicklingInfo(ui::Widget* pRow, const TICKLING_INFO& info) {
    CHECKF(pRow);
    // The limit is in bytes, not characters: nine bytes are nine ASCII letters but only three
    // characters of three bytes each. The dots are added whatever the length of the question.
    CHECKF(UIHelper::setStringText(
        pRow, "TextQuestion", Utf8CutBytes(fixedText(info.szQuestion, sizeof(info.szQuestion)), kQuestionBytes) + "..."));
    // Every clone carries both halves, "LayoutUser" and "LayoutGm". Each branch fills the half it
    // needs and hides the other.
    if (LogicDataMgr::getInstance()->isGM()) {
        auto* pName = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pRow, "TextUserName"));
        CHECKF(pName);
        Node* pUser = UIHelper::seekNodeByName(pRow, "LayoutUser");
        CHECKF(pUser);
        pName->setString(fixedText(info.szUserName, sizeof(info.szUserName)));
        CHECKF(ShowServerGroupLabel(pRow, pName, info.nServerGroup));
        pUser->setVisible(false);
    } else {
        CHECKF(updateTicklingAskState(pRow, info));
        CHECKF(UIHelper::setVisable(pRow, "LayoutGm", false));
    }
    // The button keeps the id by value and looks the question up again when tapped, as the record
    // behind `info` need not live as long as the row.
    const int64_t idTickling = info.idTickling;
    CHECKF(UIHelper::setImageViewButtonListen(
        pRow, "ImageViewLook", [this, idTickling](Ref*) { openQuestion(idTickling); }, true, PRESS_EFFECT_SHRINK));
    return true;
}

// All five nodes are looked up before the first one changes, so a row that lacks one stays as it
// was. An asker id above 0 means answered; the mark also needs a view flag of 0 or less. It can be
// called again on the same row, since each visibility is set outright.
bool LayerTicklingList::updateTicklingAskState(ui::Widget* pRow, const TICKLING_INFO& info) {
    CHECKF(pRow);
    Node* pAskYes = UIHelper::seekNodeByName(pRow, "TextAskYes");
    Node* pAskNo = UIHelper::seekNodeByName(pRow, "TextAskNo");
    Node* pLeftText = UIHelper::seekNodeByName(pRow, "TextLeftTimeText");
    Node* pLeft = UIHelper::seekNodeByName(pRow, "TextLeftTime");
    Node* pMark = UIHelper::seekNodeByName(pRow, "ImageViewMark");
    CHECKF(pAskYes && pAskNo && pLeftText && pLeft && pMark);
    const bool bAnswered = info.i64AskerID > 0;
    pAskYes->setVisible(bAnswered);
    pAskNo->setVisible(!bAnswered);
    pLeftText->setVisible(bAnswered);
    pLeft->setVisible(bAnswered);
    pMark->setVisible(bAnswered && info.nViewFlag <= 0);
    if (!bAnswered) return true;

    const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
    // Times are in seconds and the sum is made in 64 bits so it cannot wrap. An answer given at
    // 1000000 ends at 1259200: at 1100000 there are 159200 seconds left, while at 1259200 the
    // other branch shows 259200 / 86400 = 3 days, the smallest number it can show.
    const uint64_t u64End = static_cast<uint64_t>(info.nAskTime) + CONST_TICKLING_INVIALD_TIME;
    std::string strLeft;
    if (unNow < u64End) {
        strLeft = getIntervalTimeString(unNow, static_cast<unsigned>(u64End));
    } else {
        // Past its time: how long ago it was given, in days, rather than a time left of none.
        strLeft = FormatConfigText(kTextDays, static_cast<int>((unNow - info.nAskTime) / 86400));
    }
    CHECKF(UIHelper::setStringText(pRow, "TextLeftTime", strLeft));
    return true;
}

// The question is loaded before the layer is added to the parent, so an id the feedback manager no
// longer holds opens nothing instead of an empty pop-up.
void LayerTicklingList::openQuestion(int64_t idTickling) {
    LayerTicklingQuestion* pLayer = LayerTicklingQuestion::create();
    CHECK(pLayer);
    CHECK(pLayer->loadTickling(idTickling));
    CHECK(getParent());
    getParent()->addChild(pLayer);
}

// Needs the row model that loadTicklingList has set. An id that already has a row is turned away,
// which keeps one row and one reference per question.
void LayerTicklingList::newTicking(const TICKLING_INFO& info) {
    ui::ListView* pList = getList();
    CHECK(pList && pList->getItemModel());
    CHECK(!m_mapTicklingInfo.count(int64_t{info.idTickling}));
    ui::Widget* pRow = pList->getItemModel()->clone();
    CHECK(pRow);
    CHECK(loadTicklingInfo(pRow, info));
    pList->insertCustomItem(pRow, 0);
    enterRow(info.idTickling, pRow);
    checkNullHint();
}

void LayerTicklingList::askTicking(const TICKLING_INFO& info) {
    // The iterator is kept, rather than using getRow, because the game master's branch erases the
    // entry through it.
    auto it = m_mapTicklingInfo.find(int64_t{info.idTickling});
    CHECK(it != m_mapTicklingInfo.end() && it->second);
    if (LogicDataMgr::getInstance()->isGM()) {
        ui::ListView* pList = getList();
        CHECK(pList);
        // The row leaves the list first and is released afterwards: the map's reference keeps the
        // pointer valid through getIndex and removeItem. A negative index means the list no longer
        // holds the row, and then only the map entry goes.
        const ssize_t nIndex = pList->getIndex(it->second);
        if (nIndex >= 0) pList->removeItem(nIndex);
        it->second->release();
        m_mapTicklingInfo.erase(it);
        checkNullHint();
        return;
    }
    updateTicklingAskState(it->second, info);
}

// The row's whole state is worked out again from the record, so the mark disappears once the view
// flag is above 0 and the time left is brought up to date as well.
void LayerTicklingList::viewTicking(const TICKLING_INFO& info) {
    ui::Widget* pRow = getRow(info.idTickling);
    CHECK(pRow);
    updateTicklingAskState(pRow, info);
}
