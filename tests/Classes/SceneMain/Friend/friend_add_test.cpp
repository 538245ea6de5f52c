// The friends pop-up's add-friend and invitations pages against the scripted server: the
// recommendations the add tab asks for, the search by user code with its cut, the local refusals
// of a friend request, one request per tap, a recommendation row that leaves only once the
// server accepted, the auto-refuse switch that follows the server, and the invitation marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Network/LoginWorld.h"
#include "Classes/Network/MsgBody.h"
#include "Classes/SceneMain/ScreenLook.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/UIHelper.h"
#include "Mgr/FriendMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Network/Friend/MsgGameFriend.h"
#include "SceneMain/Friend/LayerFriendList.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/SceneMain.h"
#include "gameserver/DefaultScript.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextField.h"

using namespace testing_support;
using namespace screen_look;
using msg_body::apply;
using msg_body::Body;

namespace {

constexpr uint32_t kDi = 200004, kEd = 200005, kAnn = 200001;

// Each test starts logged in as "gus" with the pop-up already open over the main scene, reached by
// taps as a player would. The helpers look their nodes up again on each call, so a test may close
// and reopen the pop-up and go on using them. Outgoing messages are read back with sent(), and
// waits go through runUntil() because the server's answers arrive later than the taps.
class FriendAddTest : public LoginWorld {
protected:
    void SetUp() override {
        LoginWorld::SetUp();
        m_pMain = logInToMainScene("gus");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_pMain
        // without checking it again.
        ASSERT_NE(m_pMain, nullptr);
        advance(600);
        GuideMgr::getInstance()->closeGuide(0);
        stepFrames(1);
        tapIn(m_pMain->getLayerMain(), "ImageViewFriend");
        ASSERT_NE(friends(), nullptr);
        advance(300);
    }
    // Null once no pop-up is open. The closing loops rely on that to end, and a waiting test uses
    // it to see the pop-up come back.
    LayerFriendList* friends() const { return SceneMain::findOpenLayer<LayerFriendList>("LayerFriendList"); }
    engine::Node* addPage() const { return UIHelper::seekNodeByName(friends(), "LayoutAddFriend"); }
    engine::Node* invitePage() const { return UIHelper::seekNodeByName(friends(), "LayoutRequestFriend"); }
    // A row's tag is the user id, so the tags in list order are the ids in display order. A
    // missing list gives the same empty vector as a list without rows, which lets runUntil poll
    // this before the page is filled.
    std::vector<uint32_t> recommended() const {
        std::vector<uint32_t> vec;
        auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(addPage(), "ListViewFriendList"));
        if (pList)
            for (engine::ui::Widget* pRow : pList->getItems()) vec.push_back(static_cast<uint32_t>(pRow->getTag()));
        return vec;
    }
    engine::ui::TextField* searchField() const {
        return dynamic_cast<engine::ui::TextField*>(UIHelper::seekNodeByName(addPage(), "TextFieldId"));
    }
    static bool hasHint(const std::string& strText) {
        // One copy is searched, so that begin and end belong to the same vector even if hints()
        // builds a new one per call.
        const std::vector<std::string> v = hints();
        return std::find(v.begin(), v.end(), strText) != v.end();
    }
    // The requests are counted before the tap, so the helper works for a second tap too: with one
    // request sent earlier it waits for two. A failed ASSERT leaves this helper but not the test
    // that called it.
    void openAddTab() {
        const size_t nAsked = sent(5109, EMFA_RECOMMEND).size();
        tapIn(friends(), "LayoutAddFriendBtn");
        ASSERT_TRUE(runUntil([&] { return sent(5109, EMFA_RECOMMEND).size() == nAsked + 1; }));
        ASSERT_TRUE(runUntil([&] { return !recommended().empty(); }));
    }
    // A search answer as the server sends it.
    static void searchAnswer(uint32_t idTarget, int32_t nRefuse, const std::string& strName) {
        // The message is applied straight to the client without a request going out, so a test can
        // choose the target and the refuse flag freely. Order and widths of the fields are the
        // wire layout, with the name in a fixed 32 bytes; a change in either shifts what the
        // client reads after it.
        apply(5109, Body().i16(EMFA_SEARCH).i16(0).i32(1).u32(idTarget).i32(1001).u32(0).i32(nRefuse).text(strName, 32));
    }
    // Puts a friend into the manager without the server. The record starts zeroed, and snprintf
    // keeps the name within its array.
    static void addFriendRecord(uint32_t idFriend) {
        ST_FRIEDN_INFO info{};
        info.idTarget = idFriend;
        info.nLookFace = 1001;
        snprintf(info.szName, sizeof(info.szName), "F%u", idFriend);
        FriendMgr::getInstance()->addFriendInfo(info);
    }

    SceneMain* m_pMain = nullptr;
};

TEST_F(FriendAddTest, TheAddTabAsksForRecommendationsAndListsThemByUserId) {
    openAddTab();
    EXPECT_TRUE(shown(friends(), "LayoutAddFriend"));
    EXPECT_FALSE(shown(friends(), "LayoutMyFriend"));
    // Ascending by id: 200004 stands before 200005.
    EXPECT_EQ(recommended(), (std::vector<uint32_t>{kDi, kEd}));
    EXPECT_FALSE(shown(addPage(), "TextNullHint"));
    ASSERT_NE(friends()->getRecommendRow(kDi), nullptr);
    EXPECT_EQ(textOf(friends()->getRecommendRow(kDi), "TextFriendName"), "Di");
    // A second tap asks again; the answer rebuilds the list whole.
    openAddTab();
    // If the second answer were added to the old rows, this would read Di, Ed, Di, Ed.
    EXPECT_EQ(recommended(), (std::vector<uint32_t>{kDi, kEd}));
}

TEST_F(FriendAddTest, ClosedBeforeTheAnswerThePopUpComesBackOnTheAddPage) {
    // There is no wait after this tap, so the pop-up is closed while the recommendation request is
    // still open. The loop removes pop-ups until none is found.
    tapIn(friends(), "LayoutAddFriendBtn");
    while (LayerFriendList* pOld = friends()) pOld->removeFromParentAndCleanup(true);
    // The pop-up must be tested first: recommended() searches below it, and the && keeps that
    // search from running while it is closed.
    ASSERT_TRUE(runUntil([&] { return friends() != nullptr && !recommended().empty(); }));
    EXPECT_TRUE(shown(friends(), "LayoutAddFriend"));
    EXPECT_EQ(recommended(), (std::vector<uint32_t>{kDi, kEd}));
}

TEST_F(FriendAddTest, AnEmptySearchSendsNothingAndALongNameIsCutOnACharacter) {
    openAddTab();
    searchField()->setString("");
    tapIn(addPage(), "ImageViewFind");
    // A message that must not be sent cannot be waited for, so a few frames pass in which a wrong
    // one would show up.
    stepFrames(3);
    EXPECT_TRUE(sent(5109, EMFA_SEARCH).empty());

    std::string strLong;
    for (int i = 0; i < 20; ++i) strLong += "\xc3\xa9";  // 40 bytes of two-byte characters
    searchField()->setString(strLong);
    // The field may keep less than it was given, so the checks below compare with what it really
    // holds.
    const std::string strTyped = searchField()->getString();
    tapIn(addPage(), "ImageViewFind");
    ASSERT_TRUE(runUntil([&] { return sent(5109, EMFA_SEARCH).size() == 1; }));
    const std::string strSent = textAt(sent(5109, EMFA_SEARCH)[0].body, 4, 32);
    // 31 bytes leave room for a terminator in the 32-byte field. As 31 is odd and each character
    // takes two bytes, the cut has to fall at 30, which is 15 whole characters. The four checks
    // together allow just that length when the field kept 30 bytes or more, and the whole text
    // when it kept less.
    EXPECT_LE(strSent.size(), 31u);
    EXPECT_EQ(strSent.size() % 2, 0u) << "no half character";
    EXPECT_EQ(strSent, strTyped.substr(0, strSent.size()));
    EXPECT_GE(strSent.size(), std::min<size_t>(30, strTyped.size()));
}

TEST_F(FriendAddTest, ASearchResultIsRefusedLocallyAndTheFormComesBack) {
    openAddTab();
    // Twenty friends already: nothing goes out.
    for (uint32_t id = 300001; FriendMgr::getInstance()->getFriendCount() < FRIEND_MAX_NUMBER; ++id) addFriendRecord(id);
    const struct {
        uint32_t idTarget;
        int32_t nRefuse;
        // The list is full in all three cases, so the texts also fix the order of the checks. Ed's
        // refuse flag gives 163 and Ann gives 160, both ahead of the full list; Di, with the same
        // flag as Ann, is the one who gets 161.
        int nText;
    } kCases[] = {{kEd, 1, 163}, {kAnn, 0, 160}, {kDi, 0, 161}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nText);
        searchAnswer(c.idTarget, c.nRefuse, "Who");
        EXPECT_FALSE(shown(addPage(), "LayoutFind"));
        EXPECT_TRUE(shown(addPage(), "LayoutFindResult"));
        // Counting first proves that the tap gave exactly one hint, and that back() is this case's
        // hint and not one from the case before.
        const size_t nHints = hints().size();
        // The button is sought below the result panel because the recommendation rows on the same
        // page have an ImageViewRequest as well.
        tapIn(UIHelper::seekNodeByName(addPage(), "LayoutFindResult"), "ImageViewRequest");
        ASSERT_EQ(hints().size(), nHints + 1);
        EXPECT_EQ(hints().back(), ConstTableMgr::getInstance()->GetConfigText(c.nText));
        advance(300);
        EXPECT_TRUE(shown(addPage(), "LayoutFind"));
        EXPECT_FALSE(shown(addPage(), "LayoutFindResult"));
    }
    // Checked once after the three cases, with some frames for a late request to appear.
    stepFrames(3);
    EXPECT_TRUE(sent(5109, EMFA_ADD).empty());
}

TEST_F(FriendAddTest, ARecommendedPlayerLeavesOnlyWhenAcceptedAndADoubleTapSendsOne) {
    openAddTab();
    // Ed refuses every request: the server says so and his row stays.
    engine::Node* pEd = nullptr;
    for (engine::Node* p : dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(addPage(), "ListViewFriendList"))->getItems())
        if (static_cast<uint32_t>(p->getTag()) == kEd) pEd = p;
    ASSERT_NE(pEd, nullptr);
    tapIn(pEd, "ImageViewRequest");
    // The text is the one a search result with the refuse flag gets locally. Here a request did go
    // out, as the count of two further down shows.
    ASSERT_TRUE(runUntil([&] { return hasHint(ConstTableMgr::getInstance()->GetConfigText(163)); }));
    EXPECT_FALSE(FriendMgr::getInstance()->isAddRequestHeld()) << "the refusal frees the request";
    advance(300);
    EXPECT_EQ(recommended(), (std::vector<uint32_t>{kDi, kEd}));

    // Di accepts; two quick taps send one request.
    engine::ui::Widget* pDi = friends()->getRecommendRow(kDi);
    ASSERT_NE(pDi, nullptr);
    // Nothing waits for the answer between the two taps, so the second one comes while the first
    // request is still under way.
    tapIn(pDi, "ImageViewRequest");
    tapIn(pDi, "ImageViewRequest");
    ASSERT_TRUE(runUntil([&] { return FriendMgr::getInstance()->IsFriend(kDi); }));
    advance(300);
    EXPECT_EQ(sent(5109, EMFA_ADD).size(), 2u) << "one for Ed, one for Di";
    // The sent messages are in order, so index 1 is the request after Ed's. The target id stands
    // at byte 4 of the body.
    EXPECT_EQ(fieldAt<uint32_t>(sent(5109, EMFA_ADD)[1].body, 4), kDi);
    EXPECT_EQ(recommended(), (std::vector<uint32_t>{kEd}));
    EXPECT_NE(friends()->getFriendRow(kDi), nullptr) << "Di is on the my-friends page";
}

TEST_F(FriendAddTest, TheAutoRefuseSwitchFollowsTheServersAnswer) {
    openAddTab();
    EXPECT_EQ(pictureOf(addPage(), "ImageViewSetupOnOff"), "res/Common/CheckOff.png");
    tapIn(addPage(), "LayoutReqestSetup");
    EXPECT_EQ(pictureOf(addPage(), "ImageViewSetupOnOff"), "res/Common/CheckOff.png") << "not before the answer";
    ASSERT_TRUE(runUntil([&] { return sent(5109, EMFA_AUTO_REFUSE_APPLY).size() == 1; }));
    ASSERT_TRUE(runUntil([&] { return pictureOf(addPage(), "ImageViewSetupOnOff") == "res/Common/CheckOn.png"; }));
    // The stored attribute has to agree with the picture, not just the picture change.
    EXPECT_EQ(UserAttrMgr::getInstance()->getAttr(8), 1);
    // The second tap starts from the switched-on state and must bring it back to off, so the same
    // control works both ways.
    tapIn(addPage(), "LayoutReqestSetup");
    ASSERT_TRUE(runUntil([&] { return pictureOf(addPage(), "ImageViewSetupOnOff") == "res/Common/CheckOff.png"; }));
}

TEST_F(FriendAddTest, TheInvitationMarksClampToFive) {
    const struct {
        int nCount;
        // Only the marks are clamped: 7 lights five and -2 lights none, while the text beside them
        // still shows "7" and "-2".
        int nMarks;
    } kCases[] = {{0, 0}, {3, 3}, {7, 5}, {-2, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nCount);
        // The count is set before the old pop-up is removed and a new one opened, so each case
        // checks a page built with its own count.
        FriendMgr::getInstance()->updateInviteCount(c.nCount);
        while (LayerFriendList* pOld = friends()) pOld->removeFromParentAndCleanup(true);
        tapIn(m_pMain->getLayerMain(), "ImageViewFriend");
        ASSERT_NE(friends(), nullptr);
        tapIn(friends(), "LayoutRequestFriendBtn");
        EXPECT_TRUE(shown(friends(), "LayoutRequestFriend"));
        EXPECT_EQ(textOf(invitePage(), "TextCurProcess"), std::to_string(c.nCount));
        int nShown = 0;
        // The marks are numbered from 1, and the sum counts the visible ones. It does not check
        // which of them are lit.
        for (int i = 1; i <= 5; ++i) nShown += shown(invitePage(), "ImageViewProcess_" + std::to_string(i)) ? 1 : 0;
        EXPECT_EQ(nShown, c.nMarks);
        EXPECT_EQ(textOf(invitePage(), "TextMyCard"), logic()->GetMemoryStringAttr(LOGIC_STRING_UserCode));
    }
    // The prizes of sort 1 stand in the award list.
    auto* pAward = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(invitePage(), "ListViewAward"));
    ASSERT_NE(pAward, nullptr);
    std::vector<ST_AWARD_INFO> vecPrize;
    FriendMgr::getInstance()->getInvitePrizes(vecPrize);
    // Without this, an empty award list would match an empty prize list and the size check would
    // prove nothing.
    EXPECT_FALSE(vecPrize.empty());
    EXPECT_EQ(pAward->getItems().size(), vecPrize.size());
}

TEST_F(FriendAddTest, AnotherRoleIsFoundByItsCodeAndAdded) {
    // Di's user code, typed in lower case.
    std::string strCode = gameserver::userCodeOf(kDi);
    // The code is still found in lower case, so the search must not depend on the case typed.
    for (char& c : strCode) c = static_cast<char>(tolower(c));
    openAddTab();
    searchField()->setString(strCode);
    tapIn(addPage(), "ImageViewFind");
    // Here the answer comes from the scripted server, so the search, the request and the
    // acceptance run through the whole exchange.
    ASSERT_TRUE(runUntil([&] { return shown(addPage(), "LayoutFindResult"); }));
    engine::Node* pResult = UIHelper::seekNodeByName(addPage(), "LayoutFindResult");
    EXPECT_EQ(textOf(pResult, "TextFriendName"), "Di");
    tapIn(pResult, "ImageViewRequest");
    ASSERT_TRUE(runUntil([&] { return FriendMgr::getInstance()->IsFriend(kDi); }));
    advance(300);
    EXPECT_TRUE(shown(addPage(), "LayoutFind"));
    tapIn(friends(), "LayoutMyFriendBtn");
    EXPECT_NE(friends()->getFriendRow(kDi), nullptr);
    // Di is the fourth, next to the three friends the role already had.
    EXPECT_EQ(textOf(friends(), "TextFriendCount"), "4");
}

}  // namespace
