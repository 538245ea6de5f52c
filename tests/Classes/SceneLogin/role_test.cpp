// Role creation and role choice on the login scene: the name checks, the random name, the
// screen's part of the creation answers, the role list's order and its chosen role.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Common/LayerWaitting.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/ConfigText.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/WordFilterMgr.h"
#include "SceneLogin/LayerCreateNew.h"
#include "SceneLogin/LayerLoginChoosePlayer.h"
#include "SceneLogin/WidgetUserShap.h"
#include "ServerRoleWorld.h"
#include "Spine/SpineModel.h"
#include "ui/EditBox.h"
#include "ui/Layout.h"
#include "ui/Text.h"

using namespace server_role;

namespace {

// These tests fill the role records or set up a creation screen directly, act on it through taps
// or calls, and compare what the screen, the hints and the log show afterwards. The fixture runs a
// login scene and each screen is added to it as a child, while waiting is tracked on the scene
// itself. Role records must be in place before the role list is created, because the list is built
// from them. Creation results are handed straight to the screen's handler instead of coming from a
// server answer.
USER_LOGIN_SNAP snapOf(uint32_t idUser, const char* pszName, uint32_t uLastLogin, uint32_t uLook = 1001,
                       int32_t nScore = 4200) {
    USER_LOGIN_SNAP stSnap{};
    stSnap.nUserID = idUser;
    // The record was zeroed above and one byte is held back, so a name that is too long is cut and
    // still ends in a zero.
    strncpy(stSnap.szName, pszName, sizeof(stSnap.szName) - 1);
    stSnap.nLastLoginTime = uLastLogin;
    stSnap.nLookface = uLook;
    stSnap.nScore = nScore;
    return stSnap;
}

class RoleTest : public ServerRoleWorld {
protected:
    void SetUp() override {
        ServerRoleWorld::SetUp();
        // Every screen of a test hangs on this scene, so a test cannot go on without it.
        m_pScene = runLoginScene();
        ASSERT_NE(m_pScene, nullptr);
        // "bad" is the only banned word.
        WordFilterMgr::getInstance()->setWordSource([](std::vector<std::string>& vecWords) {
            vecWords = {"bad"};
            return true;
        });
    }
    void TearDown() override {
        // The filter is a singleton that outlives the test, and the word source would otherwise
        // stay in place for the tests that follow.
        WordFilterMgr::getInstance()->setWordSource(nullptr);
        ServerRoleWorld::TearDown();
    }

    template <class T>
    T* show(T* pLayer) {
        // A failed creation is passed through as null, so callers assert on the result. The second
        // that follows gives the screen time to come in before it is tapped.
        if (pLayer) m_pScene->addChild(pLayer);
        advance(1000);
        return pLayer;
    }
    static engine::ui::EditBox* nameBox(engine::Node* pLayer) {
        return dynamic_cast<engine::ui::EditBox*>(findDeep(pLayer, "editBoxName"));
    }
    static SpineModel* lookOf(engine::Node* pEntry) { return dynamic_cast<SpineModel*>(findDeep(pEntry, "SpinePoker")); }
    // The role ids of the list, in order.
    static std::vector<unsigned> rolesShown(LayerLoginChoosePlayer* pLayer) {
        std::vector<unsigned> vecId;
        engine::ui::ListView* pList = listOf(pLayer, "ListViewUserList");
        if (!pList) return vecId;
        for (engine::ui::Widget* pItem : pList->getItems()) {
            auto* pEntry = dynamic_cast<WidgetUserShap*>(pItem);
            // An entry of the wrong type counts as role 0 instead of being skipped, so it shows up
            // as a difference in the expected list.
            vecId.push_back(pEntry ? pEntry->getUserID() : 0);
        }
        return vecId;
    }
    // Which roles show chosen: animated idle in colour; the others still and black and white.
    static std::vector<unsigned> rolesChosen(LayerLoginChoosePlayer* pLayer) {
        std::vector<unsigned> vecId;
        engine::ui::ListView* pList = listOf(pLayer, "ListViewUserList");
        if (!pList) return vecId;
        for (engine::ui::Widget* pItem : pList->getItems()) {
            SpineModel* pLook = lookOf(pItem);
            if (!pLook) continue;
            // Animation and colour have to agree. An entry with only one of them switched matches
            // neither state and fails the expectation below, even if the test at hand looks only
            // at the ids.
            const bool bChosen = pLook->getAnimation() == SPINE_ANIMATION_IDLE &&
                                 pLook->getShaderEffect() == MY_SHADER_EFFECT_NONE;
            const bool bNotChosen = pLook->getAnimation() == SPINE_ANIMATION_NONE &&
                                    pLook->getShaderEffect() == MY_SHADER_EFFECT_BLACK_AND_WHITE;
            EXPECT_TRUE(bChosen || bNotChosen) << "a look half chosen";
            if (bChosen) vecId.push_back(dynamic_cast<WidgetUserShap*>(pItem)->getUserID());
        }
        return vecId;
    }
    static void setRoles(const std::vector<USER_LOGIN_SNAP>& vecSnap) {
        // The records are added in the order given, which stands for the server's order when play
        // times are equal. Clearing first keeps roles of an earlier call out.
        LogicDataMgr::getInstance()->clearLoginSnap();
        for (const USER_LOGIN_SNAP& stSnap : vecSnap) LogicDataMgr::getInstance()->addLoginSnap(stSnap);
    }

    SceneLogin* m_pScene = nullptr;
};

TEST_F(RoleTest, CreationScreenShowsTheBossFigureAndARandomName) {
    LayerCreateNew* pLayer = show(LayerCreateNew::create());
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->getName(), "LayerCreateNew");

    engine::Node* pLayoutSpine = findDeep(pLayer, "LayoutSpine");
    ASSERT_NE(pLayoutSpine, nullptr);
    SpineModel* pFigure = nullptr;
    // The layout may hold other children, so the first one that is a model is taken.
    for (engine::Node* pChild : pLayoutSpine->getChildren())
        if (!pFigure) pFigure = dynamic_cast<SpineModel*>(pChild);
    ASSERT_NE(pFigure, nullptr);
    EXPECT_EQ(pFigure->getPokerType(), 99u);
    EXPECT_EQ(pFigure->getAnimation(), SPINE_ANIMATION_IDLE);
    EXPECT_FLOAT_EQ(pFigure->getScale(), pFigure->getInitScale() * 1.66f);

    // The name field stands where its picture was, and starts with a name of the name table.
    engine::ui::EditBox* pBox = nameBox(pLayer);
    ASSERT_NE(pBox, nullptr);
    engine::Node* pBg = findDeep(pLayer, "ImageViewNameBg");
    ASSERT_NE(pBg, nullptr);
    EXPECT_FALSE(pBg->isVisible());
    EXPECT_EQ(pBox->getPosition(), pBg->getPosition());
    EXPECT_EQ(pBox->getPlaceHolder(), ReadConfigText(114));
    EXPECT_EQ(pBox->getFontSize(), 40);

    // The name is random, so the test can only ask whether it is one of the table's names, not
    // which one.
    std::set<std::string> setNames;
    std::vector<int64_t> vecKey;
    ASSERT_TRUE(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_name_library, vecKey));
    for (int64_t i64Key : vecKey)
        setNames.insert(ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_name_library, static_cast<int>(i64Key), 1));
    EXPECT_EQ(setNames.count(pBox->getText()), 1u) << pBox->getText();

    // The random button replaces whatever was typed.
    pBox->setText("typed");
    testing_support::tap(findDeep(pLayer, "ImageViewRandom"));
    EXPECT_EQ(setNames.count(pBox->getText()), 1u) << pBox->getText();
}

TEST_F(RoleTest, NamesAreCheckedBeforeTheCreationGoesOut) {
    // Eleven characters of three bytes each make 33 bytes. The count of characters is well below
    // the limit, so a refusal shows that bytes are counted.
    const std::string str11Chinese = "\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d"
                                     "\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d";
    ASSERT_EQ(str11Chinese.size(), 33u);
    // An empty name has a hint of its own, 176; the other refusals share 76. The limit lies
    // between 31 bytes, accepted, and 32, refused. A banned word is refused too, and it alone
    // changes the field: "badguy" becomes "***guy", so the player sees which part was at fault.
    struct {
        std::string strName;
        int nHint;  // 0: accepted
        std::string strFieldAfter;
    } cases[] = {
        {"", 176, ""},
        {std::string(32, 'a'), 76, std::string(32, 'a')},
        {str11Chinese, 76, str11Chinese},
        {"badguy", 76, "***guy"},
        {std::string(31, 'a'), 0, std::string(31, 'a')},
    };
    for (const auto& c : cases) {
        // Each case gets a new screen, so a masked name or a pending creation cannot carry over
        // into the next one.
        LayerCreateNew* pLayer = show(LayerCreateNew::create());
        ASSERT_NE(pLayer, nullptr);
        engine::ui::EditBox* pBox = nameBox(pLayer);
        ASSERT_NE(pBox, nullptr);
        pBox->setText(c.strName);
        testing_support::tap(findDeep(pLayer, "ImageViewCreate"));

        const std::vector<std::string> vecHints = hints();
        if (c.nHint) {
            EXPECT_EQ(vecHints, std::vector<std::string>{ReadConfigText(c.nHint)}) << c.strName;
            EXPECT_FALSE(LayerWaitting::isWaitting(m_pScene)) << c.strName;
        } else {
            EXPECT_TRUE(vecHints.empty()) << c.strName;
            // The waiting state is the sign that the name passed the checks, since the screen
            // itself looks the same in both cases.
            EXPECT_TRUE(LayerWaitting::isWaitting(m_pScene)) << "the creation went out: " << c.strName;
        }
        EXPECT_EQ(pBox->getText(), c.strFieldAfter);
        // The screen stays either way.
        EXPECT_EQ(m_pScene->getChildByName("LayerCreateNew"), pLayer);

        // The waiting state belongs to the scene, so removing the screen would not end it, and
        // after an accepted name it would spoil any case that followed.
        LayerWaitting::clearWaitting(m_pScene);
        m_pScene->removeChild(pLayer);
        advance(3000);  // the hints fade
    }
}

TEST_F(RoleTest, CreationAnswersClearTheWaitingAndExplainARefusal) {
    LayerCreateNew* pLayer = show(LayerCreateNew::create());
    ASSERT_NE(pLayer, nullptr);
    // Results 2 and 4 have their own hints, while 3 and a value outside the known ones, here -7,
    // both end in 74.
    struct {
        int nResult;
        int nHint;  // 0: none
    } cases[] = {{0, 0}, {2, 75}, {4, 78}, {3, 74}, {-7, 74}};
    for (const auto& c : cases) {
        // Waiting is started anew for every result, so that each one has to clear it by itself.
        LayerWaitting::startWaitting(m_pScene, true);
        ASSERT_TRUE(LayerWaitting::isWaitting(m_pScene));
        EXPECT_EQ(LayerCreateNew::processCreateResult(c.nResult), c.nResult == 0) << c.nResult;
        EXPECT_FALSE(LayerWaitting::isWaitting(m_pScene)) << c.nResult;
        EXPECT_EQ(hints(), c.nHint ? std::vector<std::string>{ReadConfigText(c.nHint)} : std::vector<std::string>{})
            << c.nResult;
        // Even a success leaves the screen where it is; the handler only reports it through its
        // return value, and taking the screen down is up to the caller's side.
        EXPECT_EQ(m_pScene->getChildByName("LayerCreateNew"), pLayer) << c.nResult;
        advance(3000);
    }
}

TEST_F(RoleTest, RoleListStartsOnTheLatestPlayedAndFollowsTaps) {
    const uint32_t uNow = static_cast<uint32_t>(clock().utcMs() / 1000);
    // The records go in with the oldest first, so the expected order 13, 12, 11 can come only from
    // sorting by play time: five minutes, two hours and three days ago.
    setRoles({snapOf(11, "Old", uNow - 3 * 86400, 1001, 1234567), snapOf(12, "Middle", uNow - 2 * 3600, 2001),
              snapOf(13, "Latest", uNow - 5 * 60, 3001)});
    LayerLoginChoosePlayer* pLayer = show(LayerLoginChoosePlayer::create());
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(rolesShown(pLayer), (std::vector<unsigned>{13, 12, 11}));
    EXPECT_EQ(pLayer->getChooseUserID(), 13u);
    EXPECT_EQ(rolesChosen(pLayer), std::vector<unsigned>{13});

    // An entry shows its role.
    engine::ui::ListView* pList = listOf(pLayer, "ListViewUserList");
    ASSERT_NE(pList, nullptr);
    // Index 2 is role 11, the one with a score large enough to be shortened and a play time of
    // whole days.
    engine::Node* pOld = pList->getItem(2);
    auto text = [&](const char* pszName) {
        auto* pText = dynamic_cast<engine::ui::Text*>(findDeep(pOld, pszName));
        return pText ? pText->getString() : std::string("(missing)");
    };
    EXPECT_EQ(text("TextUserName"), "Old");
    EXPECT_EQ(text("TextUserScore"), MoneyMgr::getBigForamt(1234567));
    // 3 * 86400 seconds ago is shown as 3 days; the second that passes while the screen opens does
    // not change the count.
    EXPECT_EQ(text("TextLastLoginTime"), FormatConfigText(110, 3));
    EXPECT_EQ(lookOf(pOld)->getPokerType(), 1001u);
    auto* pTime = findDeep(pOld, "TextLastLoginTime");
    // The caption has to begin where the time text ends, as the width of that text changes with
    // its value.
    EXPECT_FLOAT_EQ(findDeep(pOld, "TextLastLoginTimeText1")->getPositionX(),
                    pTime->getPositionX() + pTime->getContentSize().width);

    testing_support::tap(pList->getItem(2));
    EXPECT_EQ(pLayer->getChooseUserID(), 11u);
    EXPECT_EQ(rolesChosen(pLayer), std::vector<unsigned>{11});
    // A choice made by code must move the highlight just as a tap does, and take it away from the
    // entry before.
    pLayer->selectUser(12);
    EXPECT_EQ(rolesChosen(pLayer), std::vector<unsigned>{12});
    // 0 chooses nothing.
    pLayer->selectUser(0);
    EXPECT_TRUE(logs().contains("CHECK(idUser)"));
    // The refused call leaves the earlier choice as it was.
    EXPECT_EQ(pLayer->getChooseUserID(), 12u);
}

TEST_F(RoleTest, RolesPlayedAtTheSameTimeKeepTheServersOrder) {
    // Role 22 played last and leads. The other three share the time 500 and must stay as 21, 23,
    // 24, which an unstable sort would not guarantee.
    setRoles({snapOf(21, "A", 500), snapOf(22, "B", 900), snapOf(23, "C", 500), snapOf(24, "D", 500)});
    LayerLoginChoosePlayer* pLayer = show(LayerLoginChoosePlayer::create());
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(rolesShown(pLayer), (std::vector<unsigned>{22, 21, 23, 24}));
}

TEST_F(RoleTest, PlayWithoutAChosenRoleOnlyLogs) {
    setRoles({});
    LayerLoginChoosePlayer* pLayer = show(LayerLoginChoosePlayer::create());
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(rolesShown(pLayer).empty());
    // With no records there is no preselected role, so the button has nothing to enter with: the
    // screen stays and no loading begins.
    testing_support::tap(findDeep(pLayer, "ImageViewEnterBtn"));
    EXPECT_TRUE(logs().contains("CHECK(idChooseUser)"));
    EXPECT_EQ(m_pScene->getChildByName("LayerLoginChoosePlayer"), pLayer);
    EXPECT_EQ(m_pScene->getChildByName("LayerLoginLoad"), nullptr);
}

TEST_F(RoleTest, RoleEntriesRefuseWhatTheyCannotShow) {
    engine::Node* pNoLayout = engine::Node::create();
    engine::Node* pNoLook = engine::Node::create();
    auto* pLayout = engine::ui::Layout::create();
    // The name lets this template pass the check for the layout, so that it fails one step later,
    // at the missing place for the look.
    pLayout->setName("Layout");
    pNoLook->addChild(pLayout);
    // Each case passes the checks before the one it names. The second has a usable template, so
    // only its role id of 0 can be the reason, although it logs the same text as the first.
    struct {
        engine::Node* pTemplate;
        USER_LOGIN_SNAP stSnap;
        const char* logged;
    } cases[] = {
        {nullptr, snapOf(1, "a", 0), "CHECKF(pCsbNode && info.nUserID)"},
        {pNoLook, snapOf(0, "a", 0), "CHECKF(pCsbNode && info.nUserID)"},
        {pNoLayout, snapOf(1, "a", 0), "CHECKF(csbLayout)"},
        {pNoLook, snapOf(1, "a", 0), "CHECKF(pLayoutLookface)"},
    };
    for (const auto& c : cases) {
        // The first two cases expect the same text, so without clearing, the second could pass on
        // the message of the first.
        logs().clear();
        EXPECT_EQ(WidgetUserShap::create(c.pTemplate, c.stSnap), nullptr) << c.logged;
        EXPECT_TRUE(logs().contains(c.logged)) << c.logged;
    }
    // A role whose look the card table lacks is left out of the list.
    setRoles({snapOf(31, "Ghost", 10, 4242), snapOf(32, "Real", 5, 1001)});
    logs().clear();
    LayerLoginChoosePlayer* pLayer = show(LayerLoginChoosePlayer::create());
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(rolesShown(pLayer), std::vector<unsigned>{32});
    EXPECT_TRUE(logs().contains("CHECKC(userShapInfo)"));
    // The latest record is the chosen role even without an entry to show it.
    EXPECT_EQ(pLayer->getChooseUserID(), 31u);
    // The choice comes from the records and the highlight from the entries, so role 32 does not
    // take over the highlight from the missing one.
    EXPECT_TRUE(rolesChosen(pLayer).empty());
}

}  // namespace
