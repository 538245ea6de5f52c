// The strategy-comment board against the scripted server: opened from the dungeon view and the
// card page, its list as the answers build it, likes counted only by the server's answers, the
// compose dialog's checks before a post goes out, the text kept across closings, a game master's
// hold and the delete confirmation.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Network/LoginWorld.h"
#include "Classes/Network/MsgBody.h"
#include "Global/UIHelper.h"
#include "Mgr/CommentMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Comment/MsgCommentOpt.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/LayerDelOperation.h"
#include "SceneMain/LayerStrategy.h"
#include "SceneMain/LayerStrategySend.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/SceneMain.h"
#include "scene/SpriteFrame.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextField.h"

using namespace testing_support;
using msg_body::apply;
using msg_body::Body;

namespace {

// The board, the compose dialog and the delete dialog are driven in two ways: by taps answered by
// the scripted server, and by message bodies applied directly where a test needs to choose ids,
// flags and order. Message 5051 carries lists and posts, 5050 carries likes and deletes. The
// board's rows follow the comments held by CommentMgr, with the top row at index 0. A received
// list opens the board by itself, so receiveList() has to come before row(). The helpers look
// layers up at each call, since these come and go.
constexpr uint32_t kDungeon = 10024;
// The attribute with the role's game master level, which the test of the long press rewrites for
// each case.
constexpr LOGIC_DATA kLogicGmLevel = 103;

// Appends one comment in the fixed layout of message 5051 and returns the body, so the call can be
// passed on to apply(). The fields before the text take 8 + 8 + 4 + 4 + 4 + 32 = 60 bytes, the
// offset used again when a sent post is read.
Body& commentRow(Body& b, int64_t idComment, int nGood, int nLiked, const std::string& strText) {
    return b.i64(idComment).zeros(8).i32(nGood).i32(nLiked).zeros(4).text("Bo", 32).text(strText, 192).u32(1);
}

class StrategyTest : public LoginWorld {
protected:
    void SetUp() override {
        LoginWorld::SetUp();
        gameserver::DefaultPlayer player;
        player.nGmLevel = 2;  // the server takes this role's deletes
        m_pMain = logInToMainScene("ann", player);
        ASSERT_NE(m_pMain, nullptr);
        stepFrames(2);
        GuideMgr::getInstance()->closeGuide(0);
        // Posting needs a month card, so the role starts with one and the test of the checks takes
        // it away.
        MoneyMgr::getInstance()->setMonthCardID(1);
        MoneyMgr::getInstance()->setMonthCardLeftCount(30);
    }

    // A whole list of one part for `idTarget`: the ids given, no likes.
    void receiveList(uint32_t idTarget, std::initializer_list<int64_t> ids, int16_t sReset = 1, int16_t sEnd = 1) {
        Body b;
        // The header takes 12 bytes: the kind 1 for a list, the count, the target, the reset flag
        // and the end flag. The count includes repeated ids, so {21, 22, 21} is sent as three
        // rows.
        b.i16(1).i16(static_cast<int16_t>(ids.size())).u32(idTarget).i16(sReset).i16(sEnd);
        // Each row starts with a like count of 2, none of it from this role. The text carries the
        // decimal id, which lets a test tell from the screen which comment a row shows.
        for (int64_t id : ids) commentRow(b, id, 2, 0, "row " + std::to_string(id));
        apply(5051, b);
    }
    LayerStrategy* board() const { return SceneMain::findOpenLayer<LayerStrategy>("LayerStrategy"); }
    LayerStrategySend* compose() const { return SceneMain::findOpenLayer<LayerStrategySend>("LayerStrategySend"); }
    engine::ui::ListView* list() const {
        // Null while no board is open, so rowCount() can be polled before the board exists.
        return board() ? dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(board(), "ListViewStrategy"))
                       : nullptr;
    }
    size_t rowCount() const { return list() ? list()->getItems().size() : 0; }
    // Not guarded against a missing board or row: check rowCount() or board() first.
    engine::ui::Widget* row(size_t n) const { return list()->getItem(static_cast<ssize_t>(n)); }
    static std::string textOf(engine::Node* pRoot, const std::string& strName) {
        auto* p = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pRoot, strName));
        return p ? p->getString() : "<none>";
    }
    static std::string pictureOf(engine::Node* pRoot, const std::string& strName) {
        auto* p = dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pRoot, strName));
        return p ? p->getRenderFile() : "<none>";
    }
    bool hintShown() const {
        engine::Node* p0 = UIHelper::seekNodeByName(board(), "TextHint");
        engine::Node* p1 = UIHelper::seekNodeByName(board(), "TextHint_1");
        // The hint consists of two nodes that have to be shown and hidden together; a mismatch is
        // reported on each call.
        EXPECT_TRUE(p0 && p1 && p0->isVisible() == p1->isVisible());
        return p0 && p0->isVisible();
    }
    engine::ui::TextField* field() const {
        return dynamic_cast<engine::ui::TextField*>(UIHelper::seekNodeByName(compose(), "TextFieldSentence"));
    }
    LayerStrategySend* openCompose(uint32_t idTarget) {
        // Opens the dialog directly, without a board behind it, so the target can be chosen
        // freely.
        LayerStrategySend* pLayer = LayerStrategySend::createWithCommentType(idTarget);
        if (pLayer) m_pMain->addChild(pLayer);
        advance(300);
        return pLayer;
    }
    // Runs until the closing pop-up of that name is gone.
    void closeAll(const char* pszName) {
        while (engine::Node* p = m_pMain->getChildByName(pszName)) p->removeFromParentAndCleanup(true);
    }

    SceneMain* m_pMain = nullptr;
};

TEST_F(StrategyTest, TheDungeonViewOpensTheBoardWhereLikesAndPostsGoThroughTheServer) {
    ASSERT_TRUE(m_pMain->loadMainView("LayoutInstance", true));
    stepFrames(2);
    auto* pView = SceneMain::findOpenLayer<LayerInstanceView>("LayerInstanceView");
    ASSERT_NE(pView, nullptr);
    tap(UIHelper::seekNodeByName(pView, "ImageViewStrategy"));
    // The script sends three comments in two parts: the board opens at the last one.
    ASSERT_TRUE(runUntil([&] { return board() != nullptr; }));
    advance(400);
    const uint32_t idTarget = InstanceMgr::getInstance()->getCurInstanceID();
    EXPECT_EQ(board()->getidCommentType(), idTarget);
    // The second part was added to the first instead of replacing it.
    ASSERT_EQ(rowCount(), 3u);
    EXPECT_EQ(textOf(row(0), "TextUserName"), "Ann");
    EXPECT_EQ(textOf(row(0), "TextDetail"), "Put the healer in the last slot.");
    EXPECT_EQ(pictureOf(board(), "ImageViewStrategyText"), "res/Text/InstanceStrategySay.png");
    EXPECT_FALSE(hintShown());

    // Each tap asks; the server toggles this role's like and the row follows its answers.
    const size_t nLikes = sent(5050, 2).size();
    tap(UIHelper::seekNodeByName(row(0), "ImageViewGood"));
    // The row starts at 3 likes. Waiting for 4 before the next tap makes sure that the second
    // request takes this like back and is not sent before the first answer.
    EXPECT_TRUE(runUntil([&] { return textOf(row(0), "TextGoodNum") == "4"; }));
    EXPECT_EQ(pictureOf(row(0), "ImageViewGood"), "res/Common/Good.png");
    tap(UIHelper::seekNodeByName(row(0), "ImageViewGood"));
    EXPECT_TRUE(runUntil([&] { return textOf(row(0), "TextGoodNum") == "3"; }));
    EXPECT_EQ(pictureOf(row(0), "ImageViewGood"), "res/Common/GoodCancel.png");
    // Both taps send the same action, 2; whether it adds or removes a like is decided by the
    // server.
    EXPECT_EQ(sent(5050, 2).size(), nLikes + 2);

    // A post shows when the server sends it back, at the top, under its 64-bit id.
    advance(400);
    tap(UIHelper::seekNodeByName(board(), "ImageViewSend"));
    ASSERT_NE(compose(), nullptr);
    advance(400);
    field()->insertText("Open with the shield card.");
    tap(UIHelper::seekNodeByName(compose(), "ImageViewSend"));
    ASSERT_TRUE(runUntil([&] { return rowCount() == 4; }));
    EXPECT_EQ(textOf(row(0), "TextDetail"), "Open with the shield card.");
    // An id above 0xFFFFFFFF proves that the new post's id was not cut to 32 bits on its way into
    // the manager.
    EXPECT_GT(int64_t{CommentMgr::getInstance()->queryInfo(0).idComment}, int64_t{0xFFFFFFFF});
    // The kept draft is emptied once the post has gone out.
    EXPECT_EQ(InstanceMgr::getInstance()->getStrategyText(), "");
}

TEST_F(StrategyTest, TheCardPageOpensTheBoardOfItsCardType) {
    LayerPokerBook* pBook = LayerPokerBook::createWithPokerType(3001, true);
    ASSERT_NE(pBook, nullptr);
    m_pMain->addChild(pBook);
    advance(400);
    tap(UIHelper::seekNodeByName(pBook, "ImageViewStrategy"));
    ASSERT_TRUE(runUntil([&] { return board() != nullptr; }));
    EXPECT_EQ(board()->getidCommentType(), 3001u);
    EXPECT_EQ(rowCount(), 3u);
    EXPECT_EQ(pictureOf(board(), "ImageViewStrategyText"), "res/Text/PokerStrategySay.png");
}

TEST_F(StrategyTest, AListWithOrWithoutItsResetFlagShowsWhatTheManagerHolds) {
    // The cases run on one board and build on each other: the part without the reset flag is added
    // to the 13 left by the case before. Its id does not fit in 32 bits and would read as 20 if it
    // were cut.
    const struct {
        int16_t sReset;
        std::initializer_list<int64_t> ids;
        std::vector<int64_t> vecShown;  // top first
    } kCases[] = {
        {1, {11, 12}, {11, 12}},
        {1, {13}, {13}},                      // a fresh list: nothing of the last one stays
        {0, {0x100000014LL}, {13, 0x100000014LL}},  // a further part: added after, each row once
        {1, {21, 22, 21}, {21, 22}},  // an id sent twice: one row
        {1, {}, {}},
    };
    for (const auto& c : kCases) {
        receiveList(kDungeon, c.ids, c.sReset);
        ASSERT_NE(board(), nullptr);
        std::vector<int64_t> vecShown;
        for (engine::ui::Widget* pRow : list()->getItems()) {
            const std::string strText = textOf(pRow, "TextDetail");
            // Skips the four characters of "row " and reads the id behind them.
            vecShown.push_back(std::stoll(strText.substr(4)));
        }
        EXPECT_EQ(vecShown, c.vecShown) << "reset " << c.sReset;
        EXPECT_EQ(hintShown(), c.vecShown.empty());
    }
    // The first new post hides the empty hints; deleting the last row leaves them hidden.
    Body b;
    // Kind 2 is a new post, here with one comment in it.
    b.i16(2).i16(1).u32(kDungeon).i16(0).i16(0);
    // commentRow() appends to b itself, so b then holds the whole message and can be applied a
    // second time below.
    apply(5051, commentRow(b, 77, 0, 0, "row 77"));
    EXPECT_EQ(rowCount(), 1u);
    EXPECT_FALSE(hintShown());
    apply(5051, b);  // the same post again
    // The repeated post is recognised by its id and adds no row.
    EXPECT_EQ(rowCount(), 1u);
    // Action 6 is the server's word that a comment is deleted.
    apply(5050, Body().i32(6).u32(kDungeon).i64(77));
    EXPECT_EQ(rowCount(), 0u);
    EXPECT_FALSE(hintShown());
}

TEST_F(StrategyTest, LikeAnswersChangeOnlyTheRowTheyName) {
    receiveList(kDungeon, {0x100000005LL, 6});
    ASSERT_EQ(rowCount(), 2u);
    // The counts carry over from case to case, starting at 2 and 2. Action 3 adds a like and 4
    // takes one away, so the rows go 3/2, stay, then 2/2 and 2/1, and the unknown id leaves them
    // there.
    const struct {
        int32_t nAction;
        int64_t idComment;
        const char* pszFirst;  // likes shown on each row after the answer
        const char* pszSecond;
        const char* pszFirstPicture;
    } kCases[] = {
        {3, 0x100000005LL, "3", "2", "res/Common/Good.png"},
        {3, 5, "3", "2", "res/Common/Good.png"},  // the low half alone is another comment
        {4, 0x100000005LL, "2", "2", "res/Common/GoodCancel.png"},
        {4, 6, "2", "1", "res/Common/GoodCancel.png"},
        {3, 999, "2", "1", "res/Common/GoodCancel.png"},  // unknown: nothing
    };
    for (const auto& c : kCases) {
        apply(5050, Body().i32(c.nAction).u32(kDungeon).i64(c.idComment));
        EXPECT_EQ(textOf(row(0), "TextGoodNum"), c.pszFirst) << c.nAction << " " << c.idComment;
        EXPECT_EQ(textOf(row(1), "TextGoodNum"), c.pszSecond) << c.nAction << " " << c.idComment;
        EXPECT_EQ(pictureOf(row(0), "ImageViewGood"), c.pszFirstPicture);
    }
    // Answers of another target change nothing on the board.
    COMMENT_INFO info = CommentMgr::getInstance()->queryInfo(0);
    // A count far from the real one, so it would show at once if it reached the row.
    info.nGoodCount = 50;
    EXPECT_FALSE(board()->updateStrategyGood(kDungeon + 1, info));
    EXPECT_FALSE(board()->delStrategy(kDungeon + 1, 6));
    // The target is right this time, but 5 is just the low half of the first row's id, so no row
    // matches.
    EXPECT_FALSE(board()->delStrategy(kDungeon, 5));
    EXPECT_TRUE(logs().contains("CHECKF(m_idCommentType == idCommentType)"));
    EXPECT_EQ(rowCount(), 2u);
    EXPECT_EQ(textOf(row(0), "TextGoodNum"), "2");
}

TEST_F(StrategyTest, TheTitleSaysDungeonOrCardByTheTarget) {
    // The minute cache clean drops the frames no screen holds; the board still finds its own.
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    // Cleared after the frames are dropped, so a missing frame found in the log must come from
    // building the board.
    logs().clear();
    receiveList(kDungeon, {1});
    ASSERT_NE(board(), nullptr);
    EXPECT_FALSE(logs().contains("CHECK(frame)"));
    // The targets lie on both sides of the two limits: 10000 to 99999 show the dungeon title, the
    // values next to that range the card title.
    const struct {
        unsigned idTarget;
        const char* pszPicture;
    } kCases[] = {{9999, "res/Text/PokerStrategySay.png"},
                  {10000, "res/Text/InstanceStrategySay.png"},
                  {99999, "res/Text/InstanceStrategySay.png"},
                  {100000, "res/Text/PokerStrategySay.png"}};
    for (const auto& c : kCases) {
        EXPECT_TRUE(board()->updateStrategy(c.idTarget));
        EXPECT_EQ(pictureOf(board(), "ImageViewStrategyText"), c.pszPicture) << c.idTarget;
    }
    EXPECT_FALSE(board()->updateStrategy(0));
    // The refused target 0 leaves the last accepted one in place.
    EXPECT_EQ(board()->getidCommentType(), 100000u);
}

TEST_F(StrategyTest, APostIsCheckedBeforeItIsSent) {
    logic()->SetMemoryStringAttr(LOGIC_STRING_UserCode, "AB12CD");
    // The cases tell the checks apart. A forbidden word is starred out in the field and the tap
    // sends nothing, so the same text passes when tapped again. The user code AB12CD is found in
    // lower case and with dashes between its characters. A missing month card stops even a
    // harmless text, and an empty text is dropped without a hint.
    const struct {
        const char* pszText;
        bool bMonthCard;
        const char* pszHint;  // null: none
        const char* pszShown;  // the field after the tap
        bool bSent;
    } kCases[] = {
        {"", true, nullptr, "", false},
        {"no cheat here", true, "That text contains words that are not allowed.", "no ***** here", false},
        {"no ***** here", true, nullptr, nullptr, true},  // the filtered text goes on a second tap
        {"mail me: a-b-1-2-c-d", true, "A text may not contain your user code.", "mail me: a-b-1-2-c-d", false},
        {"a clean tip", false, "Buy a month card first.", "a clean tip", false},
        {"a clean tip", true, nullptr, nullptr, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszText);
        MoneyMgr::getInstance()->setMonthCardID(c.bMonthCard ? 1 : 0);
        ASSERT_NE(openCompose(kDungeon), nullptr);
        // Replaces whatever draft the dialog brought along from an earlier case.
        field()->setString(c.pszText);
        // Frames and hints pile up over the cases, so each case compares with the counts taken
        // just before its tap.
        const size_t nSent = sent(5051, 2).size();
        const size_t nHints = hints().size();
        tap(UIHelper::seekNodeByName(compose(), "ImageViewSend"));
        if (c.pszHint) {
            ASSERT_EQ(hints().size(), nHints + 1);
            EXPECT_EQ(hints().back(), c.pszHint);
        } else {
            EXPECT_EQ(hints().size(), nHints);
        }
        if (c.pszShown) {
            EXPECT_EQ(field()->getString(), c.pszShown);
        }
        if (c.bSent) {
            ASSERT_TRUE(runUntil([&] { return sent(5051, 2).size() == nSent + 1; }));
            const gameserver::ClientFrame f = sent(5051, 2).back();
            EXPECT_EQ(fieldAt<uint32_t>(f.body, 4), kDungeon);
            // The text starts after the 12 bytes of the header and the 60 bytes of the comment's
            // other fields.
            EXPECT_EQ(textAt(f.body, 12 + 60, 192), c.pszText);
            EXPECT_TRUE(compose()->isClosing());
            EXPECT_EQ(InstanceMgr::getInstance()->getStrategyText(), "");
        } else {
            // Lets a few frames pass, so a request sent by mistake would have arrived before the
            // count is compared.
            stepFrames(3);
            EXPECT_EQ(sent(5051, 2).size(), nSent);
            EXPECT_FALSE(compose()->isClosing());
        }
        // A closing dialog is still a child of the scene and is still found by name, so it is
        // removed before the next case opens its own.
        closeAll("LayerStrategySend");
    }
}

TEST_F(StrategyTest, AUserCodeOfPatternSignsIsFoundAsPlainText) {
    // The server's code is never read as a pattern: its signs only match themselves.
    logic()->SetMemoryStringAttr(LOGIC_STRING_UserCode, "A(1+.Z");
    // With a month card in place, the user code is the one reason left for a refusal.
    MoneyMgr::getInstance()->setMonthCardID(1);
    for (const char* pszText : {"see a ( 1 + . z", "see ab1xyz"}) {
        SCOPED_TRACE(pszText);
        // The bracket occurs only in the text that spells out the code, in lower case and with
        // spaces, so it decides which result is expected.
        const bool bHasCode = std::string(pszText).find('(') != std::string::npos;
        ASSERT_NE(openCompose(kDungeon), nullptr);
        field()->setString(pszText);
        const size_t nSent = sent(5051, 2).size();
        const size_t nHints = hints().size();
        tap(UIHelper::seekNodeByName(compose(), "ImageViewSend"));
        if (bHasCode) {
            ASSERT_EQ(hints().size(), nHints + 1);
            EXPECT_EQ(hints().back(), "A text may not contain your user code.");
            stepFrames(3);
            EXPECT_EQ(sent(5051, 2).size(), nSent);
        } else {
            EXPECT_EQ(hints().size(), nHints);
            EXPECT_TRUE(runUntil([&] { return sent(5051, 2).size() == nSent + 1; }));
        }
        closeAll("LayerStrategySend");
    }
}

TEST_F(StrategyTest, TheTypedTextOutlivesATapOutsideAndShowsForAnyTarget) {
    ASSERT_NE(openCompose(kDungeon), nullptr);
    EXPECT_TRUE(field()->isAttached());
    const int nMax = field()->getMaxLength();
    // The three letters typed next have to fit, or the remaining count would not come out as
    // expected.
    ASSERT_GT(nMax, 3);
    field()->insertText("abc");
    // The label counts down the characters still free: three typed take 3 off the maximum, and
    // deleting one gives one back.
    EXPECT_EQ(textOf(compose(), "TextNum"), std::to_string(nMax - 3));
    field()->deleteBackward();
    EXPECT_EQ(textOf(compose(), "TextNum"), std::to_string(nMax - 2));
    tapAt(540, 1880);  // outside the dialog
    EXPECT_TRUE(compose()->isClosing());
    // Closing also ends the text input, besides keeping the draft.
    EXPECT_FALSE(field()->isAttached());
    EXPECT_EQ(InstanceMgr::getInstance()->getStrategyText(), "ab");
    closeAll("LayerStrategySend");

    ASSERT_NE(openCompose(1005), nullptr);
    // The draft is not tied to its target: text typed for a dungeon appears for target 1005.
    EXPECT_EQ(field()->getString(), "ab");
    EXPECT_EQ(textOf(compose(), "TextNum"), std::to_string(nMax - 2));
    // Cancel keeps it too.
    field()->insertText("!");
    tap(UIHelper::seekNodeByName(compose(), "ImageViewCancel"));
    EXPECT_EQ(InstanceMgr::getInstance()->getStrategyText(), "ab!");
}

TEST_F(StrategyTest, AGameMasterHoldsARowForHalfASecondToAskForItsDelete) {
    // Level 1 is enough to delete and level 0 is not, while a press of 499 ms falls just short of
    // the half second.
    const struct {
        int64_t i64GmLevel;
        int64_t i64HoldMs;
        bool bOpens;
    } kCases[] = {{2, 499, false}, {2, 600, true}, {1, 600, true}, {0, 600, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "gm " << c.i64GmLevel << " held " << c.i64HoldMs);
        logic()->SetMemoryDataAttr(kLogicGmLevel, c.i64GmLevel);
        receiveList(kDungeon, {0x100000007LL, 8});
        ASSERT_EQ(rowCount(), 2u);
        advance(400);
        hold(row(0), c.i64HoldMs);
        stepFrames(2);
        int nDialogs = 0;
        // The scene's children are counted, since a lookup by name would not notice two dialogs
        // opened by one press.
        for (engine::Node* pChild : m_pMain->getChildren())
            if (pChild->getName() == "LayerDelOperation") ++nDialogs;
        EXPECT_EQ(nDialogs, c.bOpens ? 1 : 0);
        if (auto* pDel = SceneMain::findOpenLayer<LayerDelOperation>("LayerDelOperation")) {
            EXPECT_EQ(pDel->getDelOperationType(), E_DEL_OPERATION_TYPE_comment);
            EXPECT_EQ(pDel->getIdParam1(), kDungeon);
            EXPECT_EQ(pDel->getIdParam2(), 7u);  // the id's low 32 bits
        }
        closeAll("LayerDelOperation");
    }
}

TEST_F(StrategyTest, TheDeleteDialogSendsOneRequestOnConfirmOnly) {
    const size_t nBefore = sent(5050, 6).size();
    // The two ways out of the dialog that must close it without sending a request.
    for (const char* pszWay : {"ImageViewCancel", "outside"}) {
        LayerDelOperation* pDel = LayerDelOperation::createWithType(E_DEL_OPERATION_TYPE_comment, kDungeon, 8);
        ASSERT_NE(pDel, nullptr);
        m_pMain->addChild(pDel);
        advance(400);
        if (std::string(pszWay) == "outside")
            tapAt(540, 1880);
        else
            tap(UIHelper::seekNodeByName(pDel, pszWay));
        EXPECT_TRUE(pDel->isClosing()) << pszWay;
        advance(400);
        closeAll("LayerDelOperation");
    }
    // Gives a wrongly sent delete time to arrive before the count is compared.
    stepFrames(3);
    EXPECT_EQ(sent(5050, 6).size(), nBefore);

    // Confirmed: one request, the id widened with a zero upper half, and the close starts at once;
    // the row goes when the server answers with the whole id.
    CMsgCommentOpt query;
    // Asks for the server's own list, so the comment to delete is one that the server knows.
    ASSERT_TRUE(query.CreateCommentOpt(MSG_COMMENT_OPT_ACTION_querylist, kDungeon, 0));
    NetworkServe::getInstance()->sendMsg(query);
    ASSERT_TRUE(runUntil([&] { return rowCount() == 3; }));
    const int64_t idLast = CommentMgr::getInstance()->queryInfo(2).idComment;
    // The dialog takes a 32-bit id, so the upper half is dropped here.
    LayerDelOperation* pDel = LayerDelOperation::createWithType(E_DEL_OPERATION_TYPE_comment, kDungeon,
                                                                static_cast<unsigned>(idLast));
    ASSERT_NE(pDel, nullptr);
    m_pMain->addChild(pDel);
    advance(400);
    tap(UIHelper::seekNodeByName(pDel, "ImageViewOk"));
    EXPECT_TRUE(pDel->isClosing());
    ASSERT_TRUE(runUntil([&] { return sent(5050, 6).size() == nBefore + 1; }));
    const gameserver::ClientFrame f = sent(5050, 6).back();
    // 16 bytes: a 32-bit action, the 32-bit target and the 64-bit id.
    EXPECT_EQ(f.body.size(), 16u);
    EXPECT_EQ(fieldAt<uint32_t>(f.body, 4), kDungeon);
    // The expected value is cut to 32 bits and widened without a sign, which leaves zeros in the
    // upper half.
    EXPECT_EQ(fieldAt<int64_t>(f.body, 8), static_cast<int64_t>(static_cast<uint32_t>(idLast)));
    // The board goes from three rows to two only through the server's answer, not through the tap.
    EXPECT_TRUE(runUntil([&] { return rowCount() == 2; }));
    stepFrames(3);
    EXPECT_EQ(sent(5050, 6).size(), nBefore + 1);
}

}  // namespace
