// The chapter map and the chapter opening dialog: each chapter's state by the best score and the
// server's list, which locked scores show, what a tap on a cell does, and the dialog's opening
// or its refusal by score; and the dungeon view's map button that offers a waiting chapter once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Mgr/GameModeWorld.h"
#include "Global/ConfigText.h"
#include "Global/UIHelper.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "SceneMain/Instance/LayerInstanceMap.h"
#include "SceneMain/Instance/LayerInstanceOpen.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/Instance/WidgetInstanceViewInfo.h"
#include "SceneMain/SceneMain.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

using testing_support::GameModeWorld;

namespace {

class ChapterMapTest : public GameModeWorld {
protected:
    void SetUp() override {
        GameModeWorld::SetUp();
        m_pScene = runMainScene();
    }
    static void setBest(int64_t i64Score) { UserAttrMgr::getInstance()->updateAttr(1, i64Score); }
    LayerInstanceMap* openMap() {
        LayerInstanceMap* p = LayerInstanceMap::create();
        if (p) m_pScene->addChild(p);
        return p;
    }
    static std::string score(WidgetInstanceMapInfo* pCell) {
        auto* p = dynamic_cast<engine::ui::TextBMFont*>(UIHelper::seekNodeByName(pCell, "TextBMFontOpenScore"));
        return p ? p->getString() : "<none>";
    }
    template <class T>
    T* onScene(const char* pszName) {
        return SceneMain::findOpenLayer<T>(pszName);
    }
    size_t sends() { return logs().count("CHECKF(NETWORK_STATUS_CONNECT == m_status)"); }

    SceneMain* m_pScene = nullptr;
};

TEST_F(ChapterMapTest, ChapterStatesByScoreAndListAsATable) {
    // Chapter 1 opens at 500, chapter 2 at 3500; chapter 1's first pass is listed in the states
    // marked so.
    struct Case {
        int64_t i64Best;
        bool bListed;
        WIDGET_INSTANCE_MAP_TYPE eFirst, eSecond;
        const char* pszSecondScore;
    };
    const Case kCases[] = {
        {0, false, WIDGET_INSTANCE_MAP_TYPE_LOCK, WIDGET_INSTANCE_MAP_TYPE_LOCK, "3500"},  // all locked: 1 to 3 shown
        {500, true, WIDGET_INSTANCE_MAP_TYPE_OPEN, WIDGET_INSTANCE_MAP_TYPE_LOCK, "3500"},  // equal score opens
        {500, false, WIDGET_INSTANCE_MAP_TYPE_READY, WIDGET_INSTANCE_MAP_TYPE_LOCK, "3500"},
        {3500, true, WIDGET_INSTANCE_MAP_TYPE_OPEN, WIDGET_INSTANCE_MAP_TYPE_READY, "3500"},
    };
    for (const Case& c : kCases) {
        InstanceMgr::getInstance()->clearData();
        if (c.bListed) listInstance(10011, 1, 0);
        setBest(c.i64Best);
        LayerInstanceMap* pMap = openMap();
        ASSERT_NE(pMap, nullptr);
        ASSERT_NE(pMap->getCell(1), nullptr);
        ASSERT_NE(pMap->getCell(2), nullptr);
        EXPECT_EQ(pMap->getCell(3), nullptr);
        EXPECT_EQ(pMap->getCell(1)->getMapType(), c.eFirst) << c.i64Best;
        EXPECT_EQ(pMap->getCell(2)->getMapType(), c.eSecond) << c.i64Best;
        EXPECT_EQ(score(pMap->getCell(2)), c.pszSecondScore) << c.i64Best;
        EXPECT_TRUE(pMap->getCell(1)->getSearching());  // the explored chapter
        pMap->removeFromParentAndCleanup(true);
    }
}

TEST_F(ChapterMapTest, TappingACellShowsOpensOrRefuses) {
    setBest(3500);
    listInstance(10011, 1, 0);
    LayerInstanceMap* pMap = openMap();
    ASSERT_NE(pMap, nullptr);

    // Chapter 2 may be opened by score, but chapter 1's easy passes are not all passed.
    pMap->getCell(2)->clickMap(nullptr);
    EXPECT_EQ(hints().back(), ReadConfigText(101));
    EXPECT_EQ(onScene<LayerInstanceOpen>("LayerInstanceOpen"), nullptr);
    for (uint32_t id : {10011u, 10012u, 10013u, 10014u}) listInstance(id, id == 10014u, 1);
    pMap->getCell(2)->clickMap(nullptr);
    ASSERT_NE(onScene<LayerInstanceOpen>("LayerInstanceOpen"), nullptr);

    // An open chapter is shown on the dungeon view and the map goes.
    pMap->getCell(1)->clickMap(nullptr);
    advance(500);
    EXPECT_EQ(onScene<LayerInstanceMap>("LayerInstanceMap"), nullptr);
    EXPECT_TRUE(onScene<LayerInstanceView>("LayerInstanceView")->isVisible());
}

TEST_F(ChapterMapTest, ARefreshMovesTheMarkerAndCentresItsCell) {
    setBest(3500);
    listInstance(10011, 1, 0);
    LayerInstanceMap* pMap = openMap();
    ASSERT_NE(pMap, nullptr);
    // A list lower than one cell, so that each cell can sit in its middle.
    auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pMap, "ListViewMap"));
    ASSERT_NE(pList, nullptr);
    pList->setContentSize(engine::Size(pList->getContentSize().width, 100));
    const auto middleOf = [pList](WidgetInstanceMapInfo* pCell) {
        return pList->getInnerContainerPosition().y + pCell->getBoundingBox().getMidY();
    };
    for (int nChapter : {2, 1}) {
        listInstance(static_cast<uint32_t>(InstanceMgr::getInstanceKey(1, nChapter, 1)), 1, 0);  // now explored
        ASSERT_TRUE(pMap->checkMap());
        EXPECT_TRUE(pMap->getCell(nChapter)->getSearching());
        EXPECT_FALSE(pMap->getCell(3 - nChapter)->getSearching());
        EXPECT_FLOAT_EQ(middleOf(pMap->getCell(nChapter)), 50) << nChapter;
    }
}

TEST_F(ChapterMapTest, TheOpeningDialogOpensWithEnoughScoreOnly) {
    for (uint32_t id : {10011u, 10012u, 10013u, 10014u}) listInstance(id, id == 10014u, 1);
    setBest(3499);
    LayerInstanceOpen* pShort = LayerInstanceOpen::createWithOpenId(10021);
    ASSERT_NE(pShort, nullptr);
    EXPECT_FALSE(pShort->isScoreEnough());
    auto* pNeed = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pShort, "TextNeedScore"));
    EXPECT_EQ(pNeed->getString(), "3,500");
    EXPECT_EQ(pNeed->getTextColor().g, 0);  // red
    // Its button leads to the card level-up list instead, and the dialog closes.
    m_pScene->addChild(pShort);
    const size_t nShortBefore = sends();
    pShort->clickOpen(nullptr);
    EXPECT_EQ(sends(), nShortBefore);
    EXPECT_NE(m_pScene->getChildByName("LayerPokerLevUpList"), nullptr);
    EXPECT_TRUE(pShort->isClosing());
    advance(500);
    EXPECT_EQ(onScene<LayerInstanceOpen>("LayerInstanceOpen"), nullptr);
    m_pScene->getChildByName("LayerPokerLevUpList")->removeFromParentAndCleanup(true);

    setBest(3500);
    LayerInstanceOpen* pOpen = LayerInstanceOpen::createWithOpenId(10021);
    ASSERT_NE(pOpen, nullptr);
    EXPECT_TRUE(pOpen->isScoreEnough());
    m_pScene->addChild(pOpen);
    LayerInstanceMap* pMap = openMap();
    ASSERT_NE(pMap, nullptr);
    const size_t nBefore = sends();
    pOpen->clickOpen(nullptr);
    EXPECT_EQ(sends(), nBefore + 1);  // the exploration request (no link in this test)
    advance(500);
    EXPECT_EQ(onScene<LayerInstanceOpen>("LayerInstanceOpen"), nullptr);
    EXPECT_EQ(onScene<LayerInstanceMap>("LayerInstanceMap"), nullptr);
    EXPECT_EQ(LayerInstanceOpen::createWithOpenId(0), nullptr);
}

TEST_F(ChapterMapTest, TheMapButtonOffersAWaitingChapterOnceThenOpensTheMap) {
    // Chapter 1's easy passes all passed, chapter 2 not yet listed: it waits.
    for (uint32_t id : {10011u, 10012u, 10013u, 10014u}) listInstance(id, id == 10014u, 1);
    setBest(3500);
    ASSERT_TRUE(m_pScene->loadMainView("LayoutInstance", true));
    auto* pView = onScene<LayerInstanceView>("LayerInstanceView");
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(pView->changeMode(1, true));
    ASSERT_EQ(pView->getInstanceViewInfo()->getTempNextOpenInstance(), 10021u);
    pView->clickMap(nullptr);
    EXPECT_NE(onScene<LayerInstanceOpen>("LayerInstanceOpen"), nullptr);
    EXPECT_EQ(onScene<LayerInstanceMap>("LayerInstanceMap"), nullptr);
    pView->clickMap(nullptr);
    EXPECT_NE(onScene<LayerInstanceMap>("LayerInstanceMap"), nullptr);
}

}  // namespace
