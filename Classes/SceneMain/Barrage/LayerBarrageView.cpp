/*
 * Flies messages across the screen in horizontal lanes. init takes the item template out of the
 * layout and creates the lanes; addBarrage clones the template, puts the clone into a lane and
 * starts its flight. An item leaves through the callback at the end of its flight, through
 * clearFlying or with the destructor. Each lane list owns one reference per item, so whichever
 * path drops an item must give that reference back exactly once.
 */
#include "SceneMain/Barrage/LayerBarrageView.h"

#include <string>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/RandHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Network/NetMsg.h"
#include "Spine/SpineModel.h"
#include "actions/Actions.h"
#include "ui/Text.h"
#include "ui/Widget.h"

using namespace engine;

namespace {
constexpr float kFaceX = 60;
constexpr float kFaceY = 45;
// Takes the place of the text width when the travel of a face is worked out.
constexpr float kFaceWidth = 120;
constexpr float kFaceScale = 0.4f;
}  // namespace

LayerBarrageView* LayerBarrageView::create() { return CreateAutoreleased<LayerBarrageView>(); }

LayerBarrageView::~LayerBarrageView() {
    for (auto& lane : m_mapBarrageInfo)
        for (ui::Widget* pItem : lane.second) pItem->release();
    if (m_pTemplate) m_pTemplate->release();
}

int LayerBarrageView::laneCount(float fAreaHeight, float fItemHeight) {
    // A template without height gives no lanes rather than a division by zero.
    CHECKF(fItemHeight > 0);
    if (fAreaHeight <= 0) return 0;
    // The cast drops the fraction: an area 100 high with items 30 high gives 3 lanes, and the 10
    // left over stay empty at the bottom.
    return static_cast<int>(fAreaHeight / fItemHeight);
}

bool LayerBarrageView::init() {
    CHECKF(loadNamedLayout("LayerBarrageView"));
    setLocalZOrder(kLocalZOrder);
    m_pArea = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutBarrageView"));
    CHECKF(m_pArea);
    auto* pTemplate = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(m_pArea, "LayoutBarrage"));
    CHECKF(pTemplate);
    // Retained before it leaves its parent, which might hold the last reference and free it.
    pTemplate->retain();
    pTemplate->removeFromParent();
    m_pTemplate = pTemplate;

    const int nLanes = laneCount(m_pArea->getBoundingBox().size.height, m_pTemplate->getContentSize().height);
    // Indexing creates the empty list. addBarrage chooses only among lanes that exist, so without
    // lanes it adds nothing.
    for (int i = 0; i < nLanes; ++i) m_mapBarrageInfo[i];
    Node::setVisible(GuideOpenMgr::getInstance()->isOpen(E_GUIDE_OPEN_TYPE_barrage, false));
    return true;
}

void LayerBarrageView::setVisible(bool bVisible) {
    // Switched off, what flies goes at once and nothing waits to fly later.
    if (!bVisible) clearFlying();
    Node::setVisible(bVisible);
}

// Actions stop first, so that no end-of-flight callback runs for an item already dropped. The
// release comes last because it may destroy the item.
void LayerBarrageView::clearFlying() {
    for (auto& lane : m_mapBarrageInfo) {
        for (ui::Widget* pItem : lane.second) {
            pItem->stopAllActions();
            pItem->removeFromParent();
            pItem->release();
        }
        lane.second.clear();
    }
}

void LayerBarrageView::addBarrage(ST_BARRAGE_INFO& info) {
    if (!isVisible()) return;
    CHECK(m_pArea && m_pTemplate);
    auto iterBarrage = m_mapBarrageInfo.end();
    // The comparison is strict and the map is ordered, so a tie goes to the lowest lane number:
    // with 2, 1 and 1 items, lane 1 is taken.
    for (auto it = m_mapBarrageInfo.begin(); it != m_mapBarrageInfo.end(); ++it)
        if (iterBarrage == m_mapBarrageInfo.end() || it->second.size() < iterBarrage->second.size()) iterBarrage = it;
    CHECK(iterBarrage != m_mapBarrageInfo.end());

    const std::string strText = CNetMsg::GetFixedText(info.szText);
    const bool bFace = BarrageMgr::isFace(strText);
    const int nFaceType = bFace ? BarrageMgr::getFaceType(strText) : 0;
    // A face code without a valid type is dropped here, before anything is cloned.
    CHECK(!bFace || nFaceType > 0);
    auto* pItem = dynamic_cast<ui::Widget*>(m_pTemplate->clone());
    CHECK(pItem);
    auto* pText = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pItem, "TextBarrage"));
    CHECK(pText);
    float fTravel = 0;
    const float fRight = m_pArea->getContentSize().width;
    if (bFace) {
        SpineModel* pFace = SpineModel::createWithSpineType(static_cast<unsigned>(nFaceType), false, false);
        CHECK(pFace);
        pText->setVisible(false);
        pFace->setPosition(Vec2(kFaceX, kFaceY));
        // Multiplies the scale the model came with instead of replacing it.
        pFace->setScale(pFace->getScale() * kFaceScale);
        pItem->addChild(pFace);
        fTravel = fRight + kFaceWidth;
    } else {
        pText->setVisible(true);
        pText->setString(strText);
        pText->setTextColor(BarrageMgr::getColorByIndex(info.nColor));
        // The width is read after setString because it depends on the new text. In an area 600
        // wide, a text 200 wide travels 800, from x 600 to -200.
        fTravel = fRight + pText->getContentSize().width;
    }

    const int nLane = iterBarrage->first;
    const float fItemHeight = m_pTemplate->getContentSize().height;
    pItem->setVisible(true);
    // Lanes count from the top while y grows upwards: in an area 90 high with items 30 high, lane
    // 0 sits at y 60 and lane 2 at y 0.
    pItem->setPosition(Vec2(fRight, m_pArea->getContentSize().height - static_cast<float>(nLane + 1) * fItemHeight));
    m_pArea->addChild(pItem);
    // This is the lane list's own reference, besides the one the parent holds.
    pItem->retain();
    iterBarrage->second.push_back(pItem);

    // The time does not depend on the distance, so for the same random part a longer text flies
    // faster.
    const float fSeconds = static_cast<float>(10 + RandGetZT(10, 3.0, 3.0, false));
    pItem->runAction(Sequence::create(MoveBy::create(fSeconds, Vec2(-fTravel, 0)), CallFunc::create([this, nLane, pItem] {
                                          std::list<ui::Widget*>& lane = m_mapBarrageInfo[nLane];
                                          for (auto it = lane.begin(); it != lane.end(); ++it) {
                                              if (*it != pItem) continue;
                                              // The erase invalidates the iterator, so the
                                              // callback has to return without going on with the
                                              // loop.
                                              lane.erase(it);
                                              pItem->removeFromParent();
                                              // Its own action is still running: let it go at the end of the frame.
                                              pItem->autorelease();
                                              return;
                                          }
                                      }),
                                      nullptr));
}
