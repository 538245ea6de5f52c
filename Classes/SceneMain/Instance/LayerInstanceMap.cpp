/*
 * Builds a scrolling list with one cell per chapter in the instance table and keeps the cells in
 * step with the best score and InstanceMgr. LayerInstanceMap::init creates the cells, stores them
 * by chapter in m_mapCell and marks the chapter of the current instance; checkMap later moves that
 * mark, scrolls to it and refreshes the cells. Within a cell, checkState stores the result of
 * checkMapType in m_eMapType, and clickMap acts on this stored value, so a tap follows the last
 * checkState. As checkState masks the score of a locked cell, the layer's viewOpenScore has to run
 * after it.
 */
#include "SceneMain/Instance/LayerInstanceMap.h"

#include <string>
#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "SceneMain/Instance/LayerInstanceOpen.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/SceneMain.h"
#include "Spine/SpineModel.h"
#include "layout/LayoutReader.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kTextCannotExplore = 101;
constexpr USER_ATTR kAttrBestScore = 1;
// setSearching finds the animation it added earlier by this tag, so no pointer to it is kept.
constexpr int kSearchingTag = 968765;
constexpr int kSpineSearching = 13;
// Indexed by mode - 1, so the order must follow the mode values from easy to difficulty.
const char* const kModeStar[] = {"ImageViewStarEasy", "ImageViewStarNormal", "ImageViewStarDifficulty"};

int64_t instanceData(uint32_t idInstance, INSTANCE_DATA eColumn) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_instance, static_cast<int>(idInstance), eColumn);
}
}  // namespace

// --- one chapter ---------------------------------------------------------------------------

WidgetInstanceMapInfo* WidgetInstanceMapInfo::create(Node* pCsbNode, int nChapter) {
    auto* p = new (std::nothrow) WidgetInstanceMapInfo();
    if (!p) return nullptr;
    return finishCreate(p, p->init(pCsbNode, nChapter));
}

// pCsbNode serves only as a template: its Layout is cloned, so one loaded node can supply all the
// cells. The chapter, opening instance and open score are set before checkState, which reads them,
// and checkState runs before the button is registered, because the last argument there depends on
// m_eMapType.
bool WidgetInstanceMapInfo::init(Node* pCsbNode, int nChapter) {
    CHECKF(Widget::init());
    CHECKF(pCsbNode);
    CHECKF(nChapter);
    auto* pTemplate = UIHelper::seekWidgetByName(pCsbNode, "Layout");
    CHECKF(pTemplate);
    ui::Widget* pLayout = pTemplate->clone();
    CHECKF(pLayout);
    pLayout->setPosition(Vec2(0, 0));
    pLayout->setAnchorPoint(Vec2(0, 0));
    addChild(pLayout);
    setContentSize(pLayout->getContentSize());
    m_nChapter = nChapter;
    Node* textBMFontNum = UIHelper::seekNodeByName(this, "TextBMFontNum");
    CHECKF(textBMFontNum);
    UIHelper::setDataTextBMFont(this, "TextBMFontNum", nChapter);
    // The first easy instance stands for the whole chapter: its row supplies the open score and
    // the chapter name, and its presence in InstanceMgr is what makes the chapter open.
    m_idOpenInstance = static_cast<uint32_t>(InstanceMgr::getInstanceKey(E_INSTANCE_MODE_TYPE_EASY, nChapter, 1));
    // The key is computed, not taken from the table, so its row is confirmed before anything is
    // read from it.
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_instance, static_cast<int>(m_idOpenInstance)));
    m_i64OpenScore = instanceData(m_idOpenInstance, INSTANCE_DATA_OPEN_SCORE);
    checkState();
    CHECKF(UIHelper::setImageViewButtonListen(this, "ImageViewBack", [this](Ref* p) { clickMap(p); }, false,
                                              m_eMapType == WIDGET_INSTANCE_MAP_TYPE_LOCK ? 0 : 1));
    return true;
}

// The score is tested first, so a chapter below its open score counts as locked even if its
// instance exists. Reaching the score exactly is enough: with an open score of 500, a best of 499
// gives LOCK and 500 gives READY or OPEN.
WIDGET_INSTANCE_MAP_TYPE WidgetInstanceMapInfo::checkMapType() const {
    if (UserAttrMgr::getInstance()->getAttr(kAttrBestScore) < m_i64OpenScore) return WIDGET_INSTANCE_MAP_TYPE_LOCK;
    return InstanceMgr::getInstance()->IsExist(m_idOpenInstance) ? WIDGET_INSTANCE_MAP_TYPE_OPEN
                                                                 : WIDGET_INSTANCE_MAP_TYPE_READY;
}

// Recomputes the state and redraws the cell to match. The result is true when the chapter is not
// locked, which checkMap uses to learn whether any chapter is unlocked; a missing background gives
// false too, but after m_eMapType has been updated.
bool WidgetInstanceMapInfo::checkState() {
    m_eMapType = checkMapType();
    auto* pBack = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(this, "ImageViewBack"));
    CHECKF(pBack);
    if (m_eMapType == WIDGET_INSTANCE_MAP_TYPE_LOCK) {
        for (const char* pszStar : kModeStar) UIHelper::setVisable(this, pszStar, false);
        for (const char* pszScore : {"TextOpenScoreLabel", "ImageViewOpenScore", "TextBMFontOpenScore"})
            UIHelper::setVisable(this, pszScore, true);
        // Each refresh of a locked cell goes back to the question marks; the number appears only
        // when the layer's viewOpenScore picks this chapter.
        viewOpenScore(false);
    } else {
        for (const char* pszStar : kModeStar) UIHelper::setVisable(this, pszStar, true);
        // An open chapter needs no score: neither the label nor its value.
        for (const char* pszScore : {"TextOpenScoreLabel", "ImageViewOpenScore", "TextBMFontOpenScore"})
            UIHelper::setVisable(this, pszScore, false);
        // The stars were made visible just before because updateModeThrough only hides them, for
        // state 0, and does not show one again.
        for (int nMode = E_INSTANCE_MODE_TYPE_EASY; nMode <= E_INSTANCE_MODE_TYPE_DIFFICULTY; ++nMode) updateModeThrough(nMode);
        UIHelper::setStringText(this, "TextChapterName",
                                ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_instance, static_cast<int>(m_idOpenInstance),
                                                                           INSTANCE_DATA_CHAPTER_NAME));
        viewOpenScore(true);
        UIHelper::setImageViewAttr(this, "ImageViewBack", true, true, false, 1);
    }
    // Ready and locked chapters are both darkened; they differ by the stars and name on the one
    // and the score on the other.
    UIHelper::setImageViewShaderEffect(this, "ImageViewBack",
                                       m_eMapType == WIDGET_INSTANCE_MAP_TYPE_OPEN ? MY_SHADER_EFFECT_NONE : MY_SHADER_EFFECT_DARKER);
    return m_eMapType != WIDGET_INSTANCE_MAP_TYPE_LOCK;
}

bool WidgetInstanceMapInfo::viewOpenScore(bool bView) {
    return UIHelper::setStringTextBMFont(this, "TextBMFontOpenScore", bView ? std::to_string(m_i64OpenScore) : "??????");
}

// The range test guards the index into kModeStar. State 0 hides the star, 2 gives it the lit
// texture and any other state the dark one.
bool WidgetInstanceMapInfo::updateModeThrough(int nMode) {
    if (nMode < E_INSTANCE_MODE_TYPE_EASY || nMode > E_INSTANCE_MODE_TYPE_DIFFICULTY) return false;
    auto* pStar = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(this, kModeStar[nMode - 1]));
    CHECKF(pStar);
    const int nState = InstanceMgr::getInstance()->getModeThroughState(m_nChapter, nMode);
    if (nState == 0) {
        pStar->setVisible(false);
        return true;
    }
    pStar->loadTexture(nState == 2 ? "res/Common/StarLight.png" : "res/Common/StarNight.png");
    return true;
}

// Can be repeated with the same value: the background is simply loaded again, and the animation is
// added only when no child carries the tag and removed only when one does.
bool WidgetInstanceMapInfo::setSearching(bool bSearching) {
    auto* pBack = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(this, "ImageViewBack"));
    CHECKF(pBack);
    Node* pMark = pBack->getChildByTag(kSearchingTag);
    if (bSearching) {
        pBack->loadTexture("res/NewUiFrame/BoxChoose.png");
        if (!pMark) {
            SpineModel* pModel = SpineModel::createWithSpineType(kSpineSearching);
            CHECKB(pModel);
            // A model that could not be created costs only the animation; the cell still gets its
            // chosen background and its flag.
            if (pModel) {
                pModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
                pModel->setScale(0.4f);
                // The position is a share of the background's size: on one of 400 by 200 the model
                // stands at (240, 10).
                pModel->setPosition(Vec2(pBack->getContentSize().width * 0.6f, pBack->getContentSize().height * 0.05f));
                pModel->setTag(kSearchingTag);
                pBack->addChild(pModel);
            }
        }
    } else {
        pBack->loadTexture("res/NewUiFrame/BoxNormal.png");
        if (pMark) pMark->removeFromParent();
    }
    m_bSearching = bSearching;
    return true;
}

void WidgetInstanceMapInfo::clickMap(Ref*) {
    SceneMain* sceneMain = SceneMain::getRegistered();
    CHECK(sceneMain);
    InstanceMgr* pInstanceMgr = InstanceMgr::getInstance();
    switch (m_eMapType) {
        case WIDGET_INSTANCE_MAP_TYPE_OPEN: {
            // The main view is loaded before the dungeon view is looked up, as the lookup searches
            // for an open layer. The map is removed last, because this cell belongs to it and may
            // not outlive the removal.
            sceneMain->loadMainView("LayoutInstance", true);
            auto* layerInstanceView = SceneMain::findOpenLayer<LayerInstanceView>("LayerInstanceView");
            CHECK(layerInstanceView);
            CHECK(layerInstanceView->updateMap(m_nChapter));
            if (auto* pMap = dynamic_cast<LayerTouchPriorityBase*>(sceneMain->getChildByName("LayerInstanceMap")))
                pMap->removeFromParent();
            break;
        }
        case WIDGET_INSTANCE_MAP_TYPE_READY:
            if (!pInstanceMgr->checkSearching(m_idOpenInstance)) {
                AddHint(ReadConfigText(kTextCannotExplore), nullptr, false);
                break;
            }
            if (LayerInstanceOpen* layer = LayerInstanceOpen::createWithOpenId(m_idOpenInstance)) sceneMain->addChild(layer);
            break;
        case WIDGET_INSTANCE_MAP_TYPE_LOCK:
            // A locked chapter offers the dialog only once the easy mode of the chapter before it
            // has state 2, so a tap on chapter 3 asks about chapter 2. Chapter 1 has none before
            // it, and a tap on it while locked does nothing. The dialog then compares the scores
            // itself.
            if (m_nChapter >= 2 && pInstanceMgr->getModeThroughState(m_nChapter - 1, E_INSTANCE_MODE_TYPE_EASY) == 2)
                if (LayerInstanceOpen* layer = LayerInstanceOpen::createWithOpenId(m_idOpenInstance)) sceneMain->addChild(layer);
            break;
    }
}

// --- the map -------------------------------------------------------------------------------

LayerInstanceMap* LayerInstanceMap::create() {
    auto* p = new (std::nothrow) LayerInstanceMap();
    if (!p) return nullptr;
    return finishCreate(p, p->init());
}

// Gives back the references init took: one for each cell in the map and one for the template node,
// which is still null if init stopped early.
LayerInstanceMap::~LayerInstanceMap() {
    for (auto& entry : m_mapCell) entry.second->release();
    if (m_pCsbMapInfo) m_pCsbMapInfo->release();
}

bool LayerInstanceMap::init() {
    CHECKF(initPopupLayout("LayerInstanceMap", TOUCH_LAYER_POP_MODE_LEFT));
    m_pCsbMapInfo = CSLoader::createNode("NodeInstanceMapInfo.csb");
    CHECKF(m_pCsbMapInfo);
    // The template is never added to a parent, so this reference is what keeps it alive while the
    // cells are cloned.
    m_pCsbMapInfo->retain();
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewMap"));
    CHECKF(pList);
    std::vector<int64_t> vecKey;
    ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_instance, vecKey);
    for (int64_t i64Key : vecKey) {
        const int nChapter = static_cast<int>(instanceData(static_cast<uint32_t>(i64Key), INSTANCE_DATA_CHAPTER));
        // Many instances can share one chapter; the first key builds the cell and the later ones
        // are skipped.
        if (m_mapCell.count(nChapter)) continue;
        WidgetInstanceMapInfo* pCell = WidgetInstanceMapInfo::create(m_pCsbMapInfo, nChapter);
        CHECKC(pCell);
        pList->pushBackCustomItem(pCell);
        // m_mapCell holds plain pointers, so each cell gets a reference of its own, apart from the
        // list's, until the destructor releases it.
        pCell->retain();
        m_mapCell[nChapter] = pCell;
    }
    viewOpenScore();
    const uint32_t idInstance = InstanceMgr::getInstance()->getCurInstanceID();
    CHECKF(idInstance);
    // Besides marking the cell, this records the chapter in m_nSerachingChapter, against which
    // checkMap later compares.
    CHECKF(setSearching(static_cast<int>(instanceData(idInstance, INSTANCE_DATA_CHAPTER)), true));
    return true;
}

// Gives null for a chapter without a cell, so callers test the result. The pointer stays owned by
// the map.
WidgetInstanceMapInfo* LayerInstanceMap::getCell(int nChapter) const {
    auto iter = m_mapCell.find(nChapter);
    return iter == m_mapCell.end() ? nullptr : iter->second;
}

// Reveals the open score of the locked chapters right after the highest unlocked one. If that is
// 4, chapters 5, 6 and 7 show their score; if none is unlocked, the count starts from 0 and
// chapters 1 to 3 do. The first number without a cell ends the run.
void LayerInstanceMap::viewOpenScore() {
    int nLastOpen = 0;
    for (const auto& entry : m_mapCell)
        if (entry.second->getMapType() != WIDGET_INSTANCE_MAP_TYPE_LOCK && entry.first > nLastOpen) nLastOpen = entry.first;
    for (int nChapter = nLastOpen + 1; nChapter <= nLastOpen + kShownLockedScores; ++nChapter) {
        WidgetInstanceMapInfo* pCell = getCell(nChapter);
        if (!pCell) break;
        CHECKC(pCell->getMapType() == WIDGET_INSTANCE_MAP_TYPE_LOCK);
        pCell->viewOpenScore(true);
    }
}

// A chapter without a cell is not an error, and when searching is switched on it is still
// recorded. Switching off leaves the record as it was.
bool LayerInstanceMap::setSearching(int nChapter, bool bSearching) {
    if (WidgetInstanceMapInfo* pCell = getCell(nChapter)) CHECKF(pCell->setSearching(bSearching));
    if (bSearching) m_nSerachingChapter = nChapter;
    return true;
}

bool LayerInstanceMap::checkMap() {
    const uint32_t idInstance = InstanceMgr::getInstance()->getCurInstanceID();
    CHECKF(idInstance);
    const int nChapter = static_cast<int>(instanceData(idInstance, INSTANCE_DATA_CHAPTER));
    if (nChapter != m_nSerachingChapter) {
        // The old mark goes first, because the second call overwrites m_nSerachingChapter and the
        // old chapter would then be lost.
        CHECKF(setSearching(m_nSerachingChapter, false));
        CHECKF(setSearching(nChapter, true));
    }
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewMap"));
    CHECKF(pList);
    // The explored chapter's cell in the middle of the list, as far as the list can scroll.
    if (WidgetInstanceMapInfo* pCell = getCell(m_nSerachingChapter)) {
        // The layout is brought up to date first, since the cell's position is read from it below,
        // and a scroll still in motion is stopped so that it does not move the list on from the
        // new position.
        pList->doLayout();
        pList->stopAutoScroll();
        // Shifts the container so that the cell's middle meets the list's middle: with a list 600
        // high and a cell centred at 1000, y becomes 300 - 1000 = -700, which puts the cell at
        // 300.
        pList->setInnerContainerPosition(Vec2(pList->getInnerContainerPosition().x,
                                              pList->getContentSize().height / 2 - pCell->getBoundingBox().getMidY()));
    }
    bool bAnyOpen = false;
    // checkState stands on the left of the || so that it runs for every cell; the other way round,
    // the refresh would stop after the first unlocked chapter.
    for (auto& entry : m_mapCell) bAnyOpen = entry.second->checkState() || bAnyOpen;
    // The refresh has just masked the scores of the locked cells, so the next few are revealed
    // again.
    if (bAnyOpen) viewOpenScore();
    return true;
}
