// The pop-ups the main menu opens and the main views, in their first form: each is created by
// its factory, named after its class, found by name on the main scene, takes a touch priority and
// closes through its close button after its closing slide. Also the long notice's text handling.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Global/CreateHelper.h"
#include "Global/LayerTouchPriorityBase.h"
#include "Global/TouchPriority.h"
#include "Global/UIHelper.h"
#include "Mgr/GreenTipsMgr.h"
#include "SaveData/SaveData.h"
#include "SceneMain/Achivement/LayerAchivement.h"
#include "SceneMain/Activity/LayerActivityView.h"
#include "SceneMain/Friend/LayerFriendList.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/LayerBossWeapon.h"
#include "SceneMain/LayerHomeView.h"
#include "SceneMain/LayerVip.h"
#include "SceneMain/Mail/LayerMail.h"
#include "SceneMain/Poker/LayerPokerView.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Setup/LayerNotify.h"
#include "SceneMain/Setup/LayerDeveloper.h"
#include "SceneMain/Setup/LayerPhoneBind.h"
#include "SceneMain/Setup/LayerSetup.h"
#include "SceneMain/Setup/LayerTicklingList.h"
#include "SceneMain/Shop/LayerMonthCardDetail.h"
#include "SceneMain/Shop/LayerShopRmb.h"
#include "SceneMain/Shop/LayerShopVas.h"
#include "scene/Node.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using testing_support::PlayerStateWorld;

// Opens the pop-ups and main views through their factories and follows them through layout, touch
// registration, taps and removal. A pop-up put on the main scene registers its name with
// TouchPriority, slides in, and on a closing tap slides out before it leaves both the scene and
// the register. The notice tests instead save a text first and then create LayerNotify, which
// reads it while being created. TouchPriority, GreenTipsMgr and the saved data are shared, so
// tests compare with counts taken beforehand or set the values anew for each case.
class PopupScreensTest : public PlayerStateWorld {
protected:
    // Searches the priority stack by name, so it finds a layer only if that layer registered under
    // the name the test passes in.
    static bool holdsPriority(const std::string& strName) {
        for (const TouchPriorityData& data : TouchPriority::getInstance()->getPriorityStack())
            if (data.strName == strName) return true;
        return false;
    }
    static engine::Node* seek(engine::Node* pRoot, const std::string& strName) {
        return UIHelper::seekNodeByName(pRoot, strName);
    }
    // A missing node or one that is not a Text gives a placeholder and never an empty string, so a
    // comparison with "" also proves that the text node exists.
    static std::string textOf(engine::Node* pRoot, const std::string& strName) {
        auto* pText = dynamic_cast<engine::ui::Text*>(seek(pRoot, strName));
        return pText ? pText->getString() : "<no text " + strName + ">";
    }
};

// Reaches the shared set-up from outside, for layouts that lack a part of it.
class ProbePopup : public LayerTouchPriorityBase {
public:
    using engine::Layer::init;
    // CreateAutoreleased passes the layout name to this overload, and a false from it has to come
    // out as a null layer. Declaring it would hide the init without arguments, which the using
    // line keeps visible.
    bool init(const std::string& strName) { return initPopupLayout(strName, TOUCH_LAYER_POP_MODE_LEFT); }
};

TEST_F(PopupScreensTest, EachPopUpOpensOnTheMainSceneAndItsCloseButtonClosesItAfterTheSlide) {
    // The pop-ups are made in different ways: by create(), by CreateAutoreleased or by a factory
    // with an argument. The lambdas bring them all to the common base pointer, so one loop can
    // drive them.
    const struct {
        const char* pszName;
        std::function<LayerTouchPriorityBase*()> fnCreate;
    } kCases[] = {
        {"LayerActivityView", [] { return LayerActivityView::create(); }},
        {"LayerMonthCardDetail", [] { return CreateAutoreleased<LayerMonthCardDetail>(); }},
        {"LayerShopRmb", [] { return LayerShopRmb::create(); }},
        {"LayerShopVas", [] { return CreateAutoreleased<LayerShopVas>(); }},
        {"LayerVip", [] { return LayerVip::create(); }},
        {"LayerBossWeapon", [] { return CreateAutoreleased<LayerBossWeapon>(); }},
        {"LayerAchivement", [] { return LayerAchivement::create(); }},
        {"LayerMail", [] { return LayerMail::create(); }},
        {"LayerFriendList", [] { return LayerFriendList::create(); }},
        {"LayerSetup", [] { return CreateAutoreleased<LayerSetup>(); }},
        {"LayerNotify", [] { return LayerNotify::create(); }},
        {"LayerDeveloper", [] { return LayerDeveloper::create(); }},
        {"LayerPhoneBind", [] { return LayerPhoneBind::createWithStatus(0); }},
        {"LayerTicklingList", [] { return LayerTicklingList::create(); }},
    };
    addLeaderCard();  // the weapon chooser needs it
    SceneMain* pScene = runMainScene();
    TouchPriority* pPriority = TouchPriority::getInstance();
    // Taken once the main scene runs, so names registered by then are part of the base. Each case
    // must add exactly one name and give it back, or the next case starts from a wrong count.
    const size_t nPopNames = pPriority->getPopNameCount();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        LayerTouchPriorityBase* pLayer = c.fnCreate();
        ASSERT_NE(pLayer, nullptr);
        // The scene lookup and the priority lookup below both go by this name, so it must match
        // the class name exactly.
        EXPECT_EQ(pLayer->getName(), c.pszName);
        pScene->addChild(pLayer);
        EXPECT_EQ(pScene->getChildByName(c.pszName), pLayer);
        EXPECT_LT(pLayer->getTouchPriority(), 0);
        EXPECT_TRUE(holdsPriority(c.pszName));
        EXPECT_EQ(pLayer->getPopLayoutMode(), TOUCH_LAYER_POP_MODE_LEFT);
        EXPECT_EQ(pPriority->getPopNameCount(), nPopNames + 1);
        advance(400);  // the slide in ends

        testing_support::tap(seek(pLayer, "ImageViewClose"));
        // Closing takes two steps: the tap marks the layer as closing but leaves it on the scene,
        // and only the end of the slide removes it. ASSERT stops the case if the layer has already
        // left, before isClosing() is called on it.
        ASSERT_EQ(pScene->getChildByName(c.pszName), pLayer) << "still sliding out";
        EXPECT_TRUE(pLayer->isClosing());
        advance(400);
        // pLayer may no longer exist here, so the remaining checks go by name and do not touch the
        // pointer.
        EXPECT_EQ(pScene->getChildByName(c.pszName), nullptr);
        EXPECT_FALSE(holdsPriority(c.pszName));
        EXPECT_EQ(pPriority->getPopNameCount(), nPopNames);
    }
}

TEST_F(PopupScreensTest, ATapOutsideThePanelClosesAPopUpAndOneInsideDoesNot) {
    SceneMain* pScene = runMainScene();
    LayerVip* pVip = LayerVip::create();
    ASSERT_NE(pVip, nullptr);
    pScene->addChild(pVip);
    advance(400);

    // The wait afterwards is as long as a closing slide, so a pop-up that wrongly reacted to this
    // tap would be gone by the time of the check.
    testing_support::tap(seek(pVip, "TextTitle"));
    advance(400);
    ASSERT_EQ(pScene->getChildByName("LayerVip"), pVip) << "inside the panel";
    EXPECT_FALSE(pVip->isClosing());

    testing_support::tapAt(540, 100);  // below the panel
    advance(400);
    EXPECT_EQ(pScene->getChildByName("LayerVip"), nullptr);
}

TEST_F(PopupScreensTest, ALayoutWithoutItsPanelOrCloseButtonFailsTheSetUp) {
    // Each row breaks the set-up one stage later: no layout at all, a layout without the touch
    // panel, and a panel without a close button. The second string is what the log must contain,
    // so the failure has to come from the intended stage.
    const struct {
        const char* pszLayout;
        const char* pszCheck;
    } kCases[] = {
        {"LayerNoSuchScreen", "CHECKF(pWidget)"},
        {"LayerHomeView", "CHECKF(getTouchNode())"},  // no "LayoutTouch"
        {"LayerExit", "ImageViewClose"},              // a panel, but no close button
    };
    runMainScene();
    // A set-up that fails must leave no entry behind, so the stack has to keep this size after
    // each row.
    const size_t nPriorities = TouchPriority::getInstance()->getPriorityStack().size();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszLayout);
        // Emptied for each row, so a match cannot come from the message of an earlier layout.
        logs().clear();
        EXPECT_EQ(CreateAutoreleased<ProbePopup>(std::string(c.pszLayout)), nullptr);
        EXPECT_TRUE(logs().contains(c.pszCheck));
        EXPECT_EQ(TouchPriority::getInstance()->getPriorityStack().size(), nPriorities);
    }
}

TEST_F(PopupScreensTest, TheMainViewsCreateWithTheirLayouts) {
    // These views are created without a running main scene and are not attached to anything, so
    // their nodes must be there as soon as the factory returns.
    const struct {
        const char* pszName;
        std::function<engine::Node*()> fnCreate;
        std::vector<std::string> vecNodes;
    } kCases[] = {
        {"LayerHomeView",
         [] { return LayerHomeView::create(); },
         {"LayoutSpine", "TextNowFightScore", "TextNowFightName", "TextNowFightPercent", "TextName"}},
        {"LayerPokerView", [] { return LayerPokerView::create(); }, {"LayoutMenu", "LayoutLottery", "ImageViewBlessBg"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        engine::Node* pView = c.fnCreate();
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pView->getName(), c.pszName);
        for (const std::string& strNode : c.vecNodes) EXPECT_NE(seek(pView, strNode), nullptr) << strNode;
    }
}

TEST_F(PopupScreensTest, TheNoticeShowsItsFirstLineAsTitleAndTheRestAsBody) {
    // In the last row every \r is dropped first, which leaves "Maintenance\n\nServers restart\nat
    // noon.". The first line break ends the title, the further breaks right after it are skipped,
    // and the one inside the body stays.
    const struct {
        const char* pszSaved;
        const char* pszTitle;
        const char* pszBody;
    } kCases[] = {
        {"Maintenance\nServers restart at noon.", "Maintenance", "Servers restart at noon."},
        {"Maintenance\n\n\nServers restart at noon.", "Maintenance", "Servers restart at noon."},
        {"Maintenance\r\nServers restart at noon.", "Maintenance", "Servers restart at noon."},
        {"Main\rtenance\r\n\r\nServers\r restart\nat noon.", "Maintenance", "Servers restart\nat noon."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszSaved);
        // Text and flag have to be set before create(), because the row is checked straight
        // afterwards without a frame in between. The flag starts as true so that the last check of
        // the loop can show that opening the notice clears it.
        SetSaveStr(SAVE_DATA_notify_long, c.pszSaved);
        GreenTipsMgr::getInstance()->setNotifyTips(true);
        LayerNotify* pNotify = LayerNotify::create();
        ASSERT_NE(pNotify, nullptr);
        engine::Node* pRow = seek(pNotify, "LayoutSentence");
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(textOf(pRow, "TextTitle"), c.pszTitle);
        EXPECT_EQ(textOf(pRow, "TextSentence"), c.pszBody);
        EXPECT_TRUE(seek(pNotify, "ListViewNotify")->isVisible());
        EXPECT_FALSE(seek(pNotify, "TextHint")->isVisible());
        EXPECT_FALSE(GreenTipsMgr::getInstance()->getNotifyTips());
    }
}

TEST_F(PopupScreensTest, ALongNoticeBodyWrapsAndTheRowGrowsWithTheTitleAboveIt) {
    // The row as the layout gives it.
    SetSaveStr(SAVE_DATA_notify_long, "");
    // An empty notice leaves the row unfilled, so its size, title position and text width serve as
    // the base for the measurements below.
    LayerNotify* pEmpty = LayerNotify::create();
    ASSERT_NE(pEmpty, nullptr);
    engine::Node* pEmptyRow = seek(pEmpty, "LayoutSentence");
    const engine::Size rowSize = pEmptyRow->getContentSize();
    const float fTitleY = seek(pEmptyRow, "TextTitle")->getPositionY();
    const float fWidth = seek(pEmptyRow, "TextSentence")->getContentSize().width;

    std::string strBody;
    // 40 times 44 characters make 1760 without a single line break, so any further lines counted
    // below come from wrapping.
    for (int i = 0; i < 40; ++i) strBody += "The new season brings new cards and events. ";
    SetSaveStr(SAVE_DATA_notify_long, "Season two\n" + strBody);
    LayerNotify* pNotify = LayerNotify::create();
    ASSERT_NE(pNotify, nullptr);
    engine::Node* pRow = seek(pNotify, "LayoutSentence");
    auto* pSentence = dynamic_cast<engine::ui::Text*>(seek(pRow, "TextSentence"));
    ASSERT_NE(pSentence, nullptr);
    const float fBody = pSentence->getContentSize().height;
    EXPECT_FLOAT_EQ(pSentence->getContentSize().width, fWidth) << "keeps its width";
    EXPECT_GT(pSentence->getLines().size(), 3u) << "wrapped";
    // With a height of 0 the growth checks below would hold even if the row had not changed.
    EXPECT_GT(fBody, 0);
    // The row grows by the full height of the body. With a body 200 high, the row gets 200 higher
    // and the title's y rises by 200, so the title keeps its distance from the top edge and the
    // body fits beneath it.
    EXPECT_FLOAT_EQ(pRow->getContentSize().height, rowSize.height + fBody);
    EXPECT_FLOAT_EQ(pRow->getContentSize().width, rowSize.width);
    EXPECT_FLOAT_EQ(seek(pRow, "TextTitle")->getPositionY(), fTitleY + fBody);
}

TEST_F(PopupScreensTest, AnEmptyNoticeOpensWithTheHintAndANoticeWithoutBodyAsItsTitle) {
    GreenTipsMgr* pTips = GreenTipsMgr::getInstance();
    // The saved string is not empty, but nothing is left once the \r is dropped, so whether a
    // notice is empty has to be decided after that step.
    SetSaveStr(SAVE_DATA_notify_long, "\r");
    pTips->setNotifyTips(true);
    LayerNotify* pEmpty = LayerNotify::create();
    ASSERT_NE(pEmpty, nullptr);
    // Hint and list take turns: an empty notice shows the hint and hides the list, and the rows
    // further down expect the reverse.
    EXPECT_TRUE(seek(pEmpty, "TextHint")->isVisible());
    EXPECT_FALSE(seek(pEmpty, "ListViewNotify")->isVisible());
    EXPECT_FALSE(pTips->getNotifyTips()) << "cleared even for an empty notice";

    // A notice of one line opens with that line as its title, and it counts as read.
    const struct {
        const char* pszSaved;
        const char* pszTitle;
    } kCases[] = {
        {"Only a title", "Only a title"},
        {"A title\n", "A title"},
        {"A title\r\n\n\r\n", "A title"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszSaved);
        SetSaveStr(SAVE_DATA_notify_long, c.pszSaved);
        // Set again for each row, since opening the notice before has cleared it.
        pTips->setNotifyTips(true);
        LayerNotify* pNotify = LayerNotify::create();
        ASSERT_NE(pNotify, nullptr);
        engine::Node* pRow = seek(pNotify, "LayoutSentence");
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(textOf(pRow, "TextTitle"), c.pszTitle);
        EXPECT_EQ(textOf(pRow, "TextSentence"), "");
        // A title alone is enough to count as a notice, so the list is shown although the body is
        // empty.
        EXPECT_TRUE(seek(pNotify, "ListViewNotify")->isVisible());
        EXPECT_FALSE(seek(pNotify, "TextHint")->isVisible());
        EXPECT_FALSE(pTips->getNotifyTips());
    }
}

}  // namespace
