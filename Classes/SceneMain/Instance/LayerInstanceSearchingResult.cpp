/*
 * Shows exploration results as a list of slots, the awards first and empty slots after them,
 * together with the current count and the cap. init turns the slot from the layout into the list's
 * item model and has to succeed before any loading, because makeSlot clones that model.
 * loadDefaultList and loadAwardList rebuild the list, while updateSearchingMaxCount only adds to
 * it. An empty slot is built like an award, with goods type 0 and count 0.
 */
#include "SceneMain/Instance/LayerInstanceSearchingResult.h"

#include <algorithm>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/NodeHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/InstanceMgr.h"
#include "SceneMain/Instance/LayerInstanceSearchingBuy.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

LayerInstanceSearchingResult* LayerInstanceSearchingResult::create() {
    auto* p = new (std::nothrow) LayerInstanceSearchingResult();
    if (!p) return nullptr;
    return finishCreate(p, p->init());
}

LayerInstanceSearchingResult::~LayerInstanceSearchingResult() = default;

bool LayerInstanceSearchingResult::init() {
    CHECKF(initPopupLayout("LayerInstanceSearchingResult", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewAdd", [this](Ref* pSender) { clickAdd(pSender); },
                                              false, 1));
    // The slot template leaves the list: the list copies it.
    ui::ListView* pList = resultList();
    CHECKF(pList);
    ui::Widget* pTemplate = UIHelper::seekWidgetByName(pList, "LayoutResult");
    CHECKF(pTemplate);
    // The model has to be set before the list is cleared, since the template is itself one of the
    // items that removeAllItems takes out.
    pList->setItemModel(pTemplate);
    pList->removeAllItems();
    return true;
}

// Searched by name on each call, so no pointer to the list is stored; the result is null if the
// node is missing or is not a list view, and callers test for that.
ui::ListView* LayerInstanceSearchingResult::resultList() const {
    return dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewResult"));
}

// Clones the item model and centres a goods widget in it. The slot comes back without a parent,
// and the caller puts it into the list. Null means that the list, the model, the holder or the
// widget was not available.
ui::Widget* LayerInstanceSearchingResult::makeSlot(int nGoodsType, int64_t i64Count) const {
    ui::ListView* pList = resultList();
    if (!pList || !pList->getItemModel()) return nullptr;
    ui::Widget* pSlot = pList->getItemModel()->clone();
    if (!pSlot) return nullptr;
    Node* pHolder = UIHelper::seekNodeByName(pSlot, "LayoutResultView");
    WidgetGoods* pGoods = WidgetGoods::create(nGoodsType, i64Count, true, true, false, false);
    if (!pHolder || !pGoods) return nullptr;
    if (!NodeHelper::addChildCentred(pHolder, pGoods)) return nullptr;
    return pSlot;
}

void LayerInstanceSearchingResult::showCounts() {
    InstanceMgr* pInstanceMgr = InstanceMgr::getInstance();
    UIHelper::setDataText(m_pCsbWidget, "TextSearchingMaxCount", pInstanceMgr->getSearchingMaxCount());
    UIHelper::setDataText(m_pCsbWidget, "TextSearchingCount", pInstanceMgr->getSearchingCount());
}

bool LayerInstanceSearchingResult::loadDefaultList() {
    ui::ListView* pList = resultList();
    CHECKF(pList && pList->getItemModel());
    pList->removeAllItems();
    // kMaxEmptySlots bounds the number of widgets, so for a larger cap the list is shorter than
    // the number shown by showCounts.
    const int nSlots = std::min(InstanceMgr::getInstance()->getSearchingMaxCount(), kMaxEmptySlots);
    for (int i = 0; i < nSlots; ++i) {
        ui::Widget* pSlot = makeSlot(0, 0);
        CHECKC(pSlot);
        pList->pushBackCustomItem(pSlot);
    }
    showCounts();
    return true;
}

// An empty result, or one with more awards than the cap, is refused before the list is touched, so
// its earlier contents stay.
bool LayerInstanceSearchingResult::loadAwardList(const std::vector<ST_AWARD_INFO>& vecInfo) {
    CHECKF(vecInfo.size() > 0);
    const int nSearchingMaxCount = InstanceMgr::getInstance()->getSearchingMaxCount();
    const int nAwardSize = static_cast<int>(vecInfo.size());
    CHECKF(nSearchingMaxCount >= nAwardSize);
    ui::ListView* pList = resultList();
    CHECKF(pList && pList->getItemModel());
    showCounts();
    pList->removeAllItems();
    for (const ST_AWARD_INFO& stAward : vecInfo) {
        // Packed record: read by value.
        const int nType = static_cast<int>(stAward.nAwardType);
        const int64_t i64Count = stAward.i64Count;
        ui::Widget* pSlot = makeSlot(nType, i64Count);
        CHECKC(pSlot);
        CHECKC(UIHelper::setStringText(pSlot, "TextName", WidgetGoods::getTypeName(nType)) &&
               UIHelper::setStringText(pSlot, "TextDetail", WidgetGoods::getTypeDetail(nType)));
        pList->pushBackCustomItem(pSlot);
    }
    // The earlier check against the cap keeps this from going negative. With a cap of 10 and 4
    // awards, 6 empty slots follow, or fewer if kMaxEmptySlots is smaller; the bound applies to
    // the empty slots and never shortens the awards.
    const int nEmpty = std::min(nSearchingMaxCount - nAwardSize, kMaxEmptySlots);
    for (int i = 0; i < nEmpty; ++i) {
        ui::Widget* pSlot = makeSlot(0, 0);
        CHECKC(pSlot);
        pList->pushBackCustomItem(pSlot);
    }
    return true;
}

// Brings the counts up to date and appends empty slots, leaving the awards already listed in
// place. The list only grows here: if it has enough slots, the loop does not run.
bool LayerInstanceSearchingResult::updateSearchingMaxCount() {
    ui::ListView* pList = resultList();
    CHECKF(pList && pList->getItemModel());
    showCounts();
    const size_t nWant = static_cast<size_t>(std::min(InstanceMgr::getInstance()->getSearchingMaxCount(), kMaxEmptySlots));
    while (pList->getItems().size() < nWant) {
        ui::Widget* pSlot = makeSlot(0, 0);
        // A failed slot has to end the method: the list would not grow, and the loop's condition
        // would stay true.
        CHECKF(pSlot);
        pList->pushBackCustomItem(pSlot);
    }
    return true;
}

// The purchase dialog becomes a sibling under the same parent, so this layer stays open.
void LayerInstanceSearchingResult::clickAdd(Ref*) {
    LayerInstanceSearchingBuy* layer = LayerInstanceSearchingBuy::create();
    CHECK(layer);
    CHECK(getParent());
    getParent()->addChild(layer);
}

// Gives one entry per slot in list order. A slot in which no goods widget is found counts as -1
// and is not left out, so the indexes still match the list; a missing list gives an empty vector.
std::vector<int> LayerInstanceSearchingResult::getSlotTypes() const {
    std::vector<int> vecType;
    ui::ListView* pList = resultList();
    if (!pList) return vecType;
    for (ui::Widget* pSlot : pList->getItems()) {
        auto* pGoods = dynamic_cast<WidgetGoods*>(UIHelper::seekNodeByName(pSlot, "WidgetGoods"));
        vecType.push_back(pGoods ? pGoods->getGoodsType() : -1);
    }
    return vecType;
}
