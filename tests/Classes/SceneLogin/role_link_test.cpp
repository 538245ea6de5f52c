// Role creation and role choice over a real link to the scripted game server: what the screens
// send, the server's answers to a creation, the saved role on a reconnect, and the login from the
// scene through role choice or creation to the main scene.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Classes/Network/LoginWorld.h"
#include "Common/LayerWaitting.h"
#include "Global/ConfigText.h"
#include "Mgr/CommentMgr.h"
#include "Network/Comment/MsgCommentList.h"
#include "Network/NetworkServe.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/LayerCreateNew.h"
#include "SceneLogin/LayerLoginChoosePlayer.h"
#include "SceneLogin/WidgetUserShap.h"
#include "SceneMain/SceneMain.h"
#include "ServerRoleWorld.h"
#include "sdk/FakeSdk.h"
#include "ui/EditBox.h"
#include "ui/Text.h"

using namespace testing_support;
using server_role::findDeep;
using server_role::listOf;

namespace {

// These tests drive the role screens against the scripted server and then read back the frames the
// client sent and the state it ended in. Control runs from the login scene through its own login
// call to role choice or role creation, and from there to the loading screen and the main scene.
// The script, or the single answer a test needs, has to be installed before the step that triggers
// it. The frames sent pile up over a whole test, so later counts include the earlier ones.
constexpr uint32_t kFirstRole = 100001;  // the default script's first role id

// A 1004 answer as the server writes it.
std::vector<uint8_t> createAnswer(const std::string& strName, int32_t nResult, uint32_t idUser) {
    std::vector<uint8_t> body(116, 0);
    memcpy(body.data() + 64, strName.data(), strName.size() < 31 ? strName.size() : 31);
    const int32_t nLook = 99;
    memcpy(body.data() + 100, &nLook, 4);
    memcpy(body.data() + 108, &nResult, 4);
    memcpy(body.data() + 112, &idUser, 4);
    return body;
}

class RoleLinkTest : public LoginWorld {
protected:
    void SetUp() override {
        LoginWorld::SetUp();
        m_pFake = engine::FakeSdk::install();
        // The creation request carries this code in its first 64 bytes, where the first test looks
        // for it.
        m_pFake->setDeviceCode("device-7");
    }

    SceneLogin* loginScene() {
        // Time is moved on for four seconds after the start, so that taps and screen changes meet
        // a scene that has settled.
        SceneLogin* pScene = server_role::startLoginScene();
        advance(4000);
        return pScene;
    }
    // The scene's own login against the scripted server, chosen as server 1 of the list.
    void loginFromScene(SceneLogin* pScene, const std::string& strAccount) {
        // The port is known only at run time, so the list line is built here. An ASSERT leaves
        // just this helper, and a caller that has to stop as well needs ASSERT_NO_FATAL_FAILURE
        // around the call.
        ASSERT_TRUE(server_role::useServers(writablePath(), "1,S1,Local,127.0.0.1," + std::to_string(server().port()) +
                                                                ",2601010000,0,1,here\n"));
        // The 1 is the id in the first field of the list line above; the two must agree for the
        // login to reach the scripted server.
        logic()->SetMemoryDataAttr(0, 1);
        login()->setLoginMode(0);
        pScene->callbackStartLogin(strAccount, "pw");
    }
    bool loggedIn() {
        // Without the check for an existing main scene, the comparison would also hold when both
        // it and the running scene are null.
        return logic()->getConnectStatus() == 5 && Root::getInstance()->getSceneMain() &&
               engine::Director::getInstance()->getRunningScene() == Root::getInstance()->getSceneMain();
    }
    // The role ids of the 1002 choices sent, in order.
    std::vector<uint32_t> choicesSent() {
        std::vector<uint32_t> vecId;
        // The role id is read at byte 4 of each body. The result covers every choice since the
        // test began, so a reconnect adds to it and does not start a new list.
        for (const gameserver::ClientFrame& f : sent(1002)) vecId.push_back(fieldAt<uint32_t>(f.body, 4));
        return vecId;
    }
    // Gives null when the screen has no such node or the node is of another type.
    static engine::ui::EditBox* nameBox(engine::Node* pLayer) {
        return dynamic_cast<engine::ui::EditBox*>(findDeep(pLayer, "editBoxName"));
    }
    // An account without roles logs in from the scene, names its new role on the creation
    // screen (which replaces the login screen) and enters the game.
    void createRoleAndEnter(const gameserver::DefaultPlayer& player, const std::string& strAccount,
                            const std::string& strName) {
        // The script goes in before the login starts, so that the first account message already
        // finds its answer.
        gameserver::installDefaultScript(server(), player);
        SceneLogin* pScene = loginScene();
        ASSERT_NE(pScene, nullptr);
        loginFromScene(pScene, strAccount);
        LayerCreateNew* pCreate = nullptr;
        // The lambda stores the screen in pCreate on each try, so the pointer is set once the wait
        // has succeeded.
        ASSERT_TRUE(runUntil([&] {
            pCreate = dynamic_cast<LayerCreateNew*>(pScene->getChildByName("LayerCreateNew"));
            return pCreate != nullptr;
        }));
        EXPECT_EQ(pScene->getChildByName("LayerLogin"), nullptr);
        advance(1000);
        // The screen opens with a random name in the field, and this text replaces it.
        nameBox(pCreate)->setText(strName);
        tap(findDeep(pCreate, "ImageViewCreate"));
        ASSERT_TRUE(runUntil([&] { return loggedIn(); }));
    }

    engine::FakeSdk* m_pFake = nullptr;
};

TEST_F(RoleLinkTest, CreationSendsTheNameWithTheBossLookAndTheDeviceCode) {
    SceneLogin* pScene = loginScene();
    ASSERT_NE(pScene, nullptr);
    // Only the link is made here, without an account login, and the creation screen is opened by
    // hand. This keeps the test to the one message it checks.
    ASSERT_TRUE(connectLink());
    pScene->popLayerCreateNew();
    auto* pLayer = dynamic_cast<LayerCreateNew*>(pScene->getChildByName("LayerCreateNew"));
    ASSERT_NE(pLayer, nullptr);
    advance(1000);
    nameBox(pLayer)->setText("Newbie");
    tap(findDeep(pLayer, "ImageViewCreate"));
    EXPECT_TRUE(LayerWaitting::isWaitting(pScene));

    ASSERT_TRUE(pollUntil([&] { return sent(1004).size() == 1; }));
    const std::vector<uint8_t> body = sent(1004)[0].body;
    ASSERT_EQ(body.size(), 116u);
    EXPECT_EQ(textAt(body, 0, 64), "device-7");
    EXPECT_EQ(textAt(body, 64, 32), "Newbie");
    // The look is 99, the same figure the creation screen shows, and the player has no part in
    // choosing it.
    EXPECT_EQ(fieldAt<int32_t>(body, 100), 99);
    EXPECT_EQ(fieldAt<int32_t>(body, 104), 0);
}

TEST_F(RoleLinkTest, RefusedCreationsKeepTheScreenAndTheAcceptedOneLoads) {
    // The server refuses three times (2, 4, 3), then accepts as role 555.
    int nAnswer = 0;
    // The counter picks the answer and the index stops at 3: requests one to three get 2, 4 and 3,
    // the fourth and later ones get 0 with role 555. A refusal carries role id 0. The name is
    // echoed from the request, as each try uses another one.
    server().answer(1004, gameserver::kAnyAction, [&nAnswer](const gameserver::ClientFrame& request) {
        const int32_t arrResult[] = {2, 4, 3, 0};
        const int32_t nResult = arrResult[nAnswer < 3 ? nAnswer : 3];
        ++nAnswer;
        return std::vector<gameserver::Step>{
            gameserver::frame(1004, createAnswer(textAt(request.body, 64, 32), nResult, nResult ? 0 : 555))};
    });
    SceneLogin* pScene = loginScene();
    ASSERT_NE(pScene, nullptr);
    ASSERT_TRUE(connectLink());
    logic()->setConnectStatus(3);  // the role list has come: answers are applied
    pScene->popLayerCreateNew();
    auto* pLayer = dynamic_cast<LayerCreateNew*>(pScene->getChildByName("LayerCreateNew"));
    ASSERT_NE(pLayer, nullptr);
    advance(1000);

    // The hints follow the order of the results above: 2 gives 75, 4 gives 78 and 3 gives 74.
    // Changing one list means changing the other.
    for (int nHint : {75, 78, 74}) {
        SCOPED_TRACE(nHint);
        nameBox(pLayer)->setText("Try" + std::to_string(nHint));
        tap(findDeep(pLayer, "ImageViewCreate"));
        ASSERT_TRUE(runUntil([&] { return !server_role::hints().empty(); }));
        EXPECT_EQ(server_role::hints(), std::vector<std::string>{ReadConfigText(nHint)});
        EXPECT_EQ(pScene->getChildByName("LayerCreateNew"), pLayer);
        advance(1000);
        EXPECT_FALSE(LayerWaitting::isWaitting(pScene));
        // A refused creation has no role to enter with, so no role choice may follow it.
        EXPECT_TRUE(choicesSent().empty());
        // The next round waits for a hint to appear, and one left over from this round would end
        // that wait before the new answer came.
        advance(3000);  // the hint fades
    }

    nameBox(pLayer)->setText("Fourth");
    tap(findDeep(pLayer, "ImageViewCreate"));
    ASSERT_TRUE(runUntil([&] { return pScene->getChildByName("LayerLoginLoad") != nullptr; }));
    EXPECT_EQ(pScene->getChildByName("LayerCreateNew"), nullptr);
    // The client sends the choice by itself after the accepted creation, with the id taken from
    // the answer.
    ASSERT_TRUE(pollUntil([&] { return choicesSent().size() == 1; }));
    EXPECT_EQ(choicesSent(), std::vector<uint32_t>{555});
    EXPECT_EQ(logic()->GetMemoryStringAttr(LOGIC_STRING_UserName), "Fourth");
}

TEST_F(RoleLinkTest, ThreeRolesFromTheSceneToTheMainSceneAndTheSavedRoleOnAReconnect) {
    gameserver::DefaultPlayer player;
    player.nRoles = 3;
    // The server's clock stands at the client's (the heartbeat has not set an offset yet).
    const uint32_t unNow = static_cast<uint32_t>(clock().utcMs() / 1000);
    // The time is captured by value, so the server keeps this second as its present however far
    // the test moves the client's clock.
    player.fnNow = [unNow] { return unNow; };
    gameserver::installDefaultScript(server(), player);
    SceneLogin* pScene = loginScene();
    ASSERT_NE(pScene, nullptr);
    loginFromScene(pScene, "ann");

    LayerLoginChoosePlayer* pChoose = nullptr;
    ASSERT_TRUE(runUntil([&] {
        pChoose = dynamic_cast<LayerLoginChoosePlayer*>(pScene->getChildByName("LayerLoginChoosePlayer"));
        return pChoose != nullptr;
    }));
    advance(1000);
    // Played an hour, a day and two days ago: the latest first, and chosen; each says when.
    engine::ui::ListView* pList = listOf(pChoose, "ListViewUserList");
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->getItems().size(), 3u);
    std::vector<unsigned> vecShown;
    // Equal texts fall together in a set, so a size of 3 proves that the three entries differ.
    std::set<std::string> setWhen;
    for (engine::ui::Widget* pItem : pList->getItems()) {
        vecShown.push_back(dynamic_cast<WidgetUserShap*>(pItem)->getUserID());
        auto* pWhen = dynamic_cast<engine::ui::Text*>(findDeep(pItem, "TextLastLoginTime"));
        ASSERT_NE(pWhen, nullptr);
        setWhen.insert(pWhen->getString());
    }
    EXPECT_EQ(vecShown, (std::vector<unsigned>{kFirstRole, kFirstRole + 1, kFirstRole + 2}));
    EXPECT_EQ(setWhen.size(), 3u) << "three different last-login times";
    EXPECT_EQ(pChoose->getChooseUserID(), kFirstRole);
    // The first role is already marked as chosen, but with several roles nothing goes out until
    // the player presses the enter button.
    EXPECT_TRUE(choicesSent().empty());

    // Index 2 is the third entry, role 100003. Taking one that was not preselected shows that the
    // tap, and not the default, decides what is sent.
    tap(pList->getItem(2));
    tap(findDeep(pChoose, "ImageViewEnterBtn"));
    EXPECT_NE(pScene->getChildByName("LayerLoginLoad"), nullptr);
    // The role is saved as soon as the button is pressed, before the login has finished; the
    // reconnect below relies on it.
    EXPECT_EQ(GetSaveData(SAVE_DATA_choose_user_id_last), kFirstRole + 2);
    ASSERT_TRUE(runUntil([&] { return loggedIn(); }));
    EXPECT_EQ(choicesSent(), std::vector<uint32_t>{kFirstRole + 2});
    EXPECT_EQ(logic()->GetMemoryDataAttr(101), kFirstRole + 2);

    // The link is made again while the main scene stays: the saved role is chosen at once.
    net()->closeSocket();
    logic()->SetMemoryDataAttr(10, 1);
    ASSERT_TRUE(startLogin(0, "ann", "pw"));
    // The main scene is still running from the first login, so the second choice is what ties this
    // wait to the reconnect.
    ASSERT_TRUE(runUntil([&] { return choicesSent().size() == 2 && loggedIn(); }));
    EXPECT_EQ(choicesSent().back(), kFirstRole + 2);
}

TEST_F(RoleLinkTest, AnAccountWithoutRolesCreatesOneFromTheSceneAndEntersTheGame) {
    gameserver::DefaultPlayer player;
    player.nRoles = 0;
    ASSERT_NO_FATAL_FAILURE(createRoleAndEnter(player, "bob", "Bobby"));
    // The new role gets the script's first id, and the client chooses it without showing the role
    // list.
    EXPECT_EQ(choicesSent(), std::vector<uint32_t>{kFirstRole});
    EXPECT_EQ(logic()->GetMemoryStringAttr(LOGIC_STRING_UserName), "Bobby");
}

TEST_F(RoleLinkTest, ANewCommentIsSignedWithTheCreatedRoleAndItsServerGroup) {
    gameserver::DefaultPlayer player;
    player.nRoles = 0;
    // The server's id in the list is 1, so a group of 2 lets the last check tell the two apart.
    player.sServerGroup = 2;
    ASSERT_NO_FATAL_FAILURE(createRoleAndEnter(player, "cid", "Cidra"));

    constexpr uint32_t kTarget = 10011;
    CommentMgr* pComments = CommentMgr::getInstance();
    pComments->resetData(kTarget);
    CMsgCommentList msg;
    ASSERT_TRUE(msg.CreateNewComment(kTarget, "Lead with the healer."));
    NetworkServe::getInstance()->sendMsg(msg);
    // Entry 0 may be read only once the list holds something, which takes the trip to the server
    // and back.
    ASSERT_TRUE(runUntil([&] { return pComments->getCount() > 0; }));
    const COMMENT_INFO& info = pComments->queryInfo(0);
    EXPECT_STREQ(info.szName, "Cidra");
    EXPECT_STREQ(info.szText, "Lead with the healer.");
    EXPECT_EQ(info.idServer, 2u);
}

}  // namespace
