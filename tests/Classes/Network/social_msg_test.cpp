// The social messages: builders, and every action applied from a packed body to its manager.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/CommentMgr.h"
#include "Mgr/FriendMgr.h"
#include "Mgr/GiftMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/ToplistMgr.h"
#include "MsgBody.h"
#include "Network/Comment/MsgCommentList.h"
#include "Network/Comment/MsgCommentOpt.h"
#include "Network/Comment/MsgGameBbs.h"
#include "Network/Comment/MsgGameBbsReply.h"
#include "Network/Comment/MsgGameTickling.h"
#include "Network/Common/MsgGameToplist.h"
#include "Network/Friend/MsgGameBarrage.h"
#include "Network/Friend/MsgGameFriend.h"
#include "Network/Friend/MsgGameGift.h"
#include "SceneMain/Toplist/LayerToplistView.h"

using msg_body::apply;
using msg_body::Body;
using testing_support::PlayerStateWorld;

namespace {

// An unsigned copy of exactly GetSize() bytes, ready to compare with a hand-packed Body.
std::vector<uint8_t> bodyOf(const CNetMsg& msg) {
    const auto* p = reinterpret_cast<const uint8_t*>(msg.GetBufferData());
    return std::vector<uint8_t>(p, p + msg.GetSize());
}

// Body is taken by value and returned, so calls nest to append several records; the innermost call
// packs the first one. A record is 60 bytes, and the count in the head has to be set by the
// caller.
Body friendRecord(Body body, uint32_t id, const std::string& strName, uint32_t unRecvDay = 0) {
    return body.u32(id).i32(1001).u32(0).u32(unRecvDay).i32(0).u32(0).zeros(4).text(strName, 32);
}
// A shorter record than a friend's, 48 bytes, with no receive day.
Body recommendRecord(Body body, uint32_t id, const std::string& strName) {
    return body.u32(id).i32(1001).u32(0).zeros(4).text(strName, 32);
}
// One comment is 256 bytes. Its text starts at offset 60 and its last field at 252, the offsets
// that the builder test reads.
Body commentRecord(Body body, int64_t id, const std::string& strText) {
    return body.i64(id).zeros(8).i32(0).i32(0).zeros(4).text("Ann", 32).text(strText, 192).u32(1);
}
// One gift is 8 + 96 + 4 + 8 + 4 + 4 = 124 bytes.
Body giftRecord(Body body, int64_t id, uint32_t nType, int64_t i64Count) {
    return body.i64(id).text("A gift", 96).u32(nType).i64(i64Count).u32(0).i32(0);
}
// One barrage is 184 bytes, with the text as a fixed field of 128.
Body barrageRecord(Body body, const std::string& strText) {
    return body.u32(1).u32(1001).i32(1).text("Bo", 32).text(strText, 128).zeros(4).i32(142).zeros(4);
}

class SocialMsgTest : public PlayerStateWorld {
protected:
    // The base set-up has to come first; the running scene is then kept because takeHints removes
    // the hints from it.
    void SetUp() override {
        PlayerStateWorld::SetUp();
        m_pScene = runMainScene();
    }
    // The texts are read before their layers are removed, so a second call returns just the hints
    // shown since the first.
    std::vector<std::string> takeHints() {
        std::vector<std::string> vecText = hints();
        // The loop walks a copy of the child list, since removeFromParent changes the scene's own
        // list and would upset the iteration.
        for (engine::Node* pChild : std::vector<engine::Node*>(m_pScene->getChildren()))
            if (dynamic_cast<LayerHint*>(pChild)) pChild->removeFromParent();
        return vecText;
    }
    static std::string text(int nId) { return ConstTableMgr::getInstance()->GetConfigText(nId); }
    SceneMain* m_pScene = nullptr;
};

TEST_F(SocialMsgTest, FriendAnswersByActionAndTheirRefusals) {
    FriendMgr* pMgr = FriendMgr::getInstance();
    apply(5109, friendRecord(friendRecord(Body().i16(1).i16(0).i32(2), 7, "Ann"), 8, "Bo"));
    EXPECT_EQ(pMgr->getFriends().size(), 2u);
    EXPECT_EQ(CNetMsg::GetFixedText(pMgr->getFriends().at(8).szName), "Bo");

    // The cases run in order on one manager and build on each other. The failed search must leave
    // target 10 from the search before it, and the refused gift must leave day 1300615 from the
    // gift sent, not the 1 in its own record.
    const struct {
        const char* what;
        Body body;
        std::function<void()> check;
        int nText;  // the refusal's hint, 0 none
    } kCases[] = {
        {"recommendations", recommendRecord(Body().i16(3).i16(0).i32(1), 9, "Cy"),
         [&] { EXPECT_EQ(pMgr->getRecommends().count(9), 1u); }, 0},
        {"a search", recommendRecord(Body().i16(5).i16(0).i32(0), 10, "Di"),
         [&] { EXPECT_EQ(pMgr->getSearchingInfo().idTarget, 10u); }, 0},
        {"a search that found nobody", Body().i16(5).i16(5).i32(0), [&] { EXPECT_EQ(pMgr->getSearchingInfo().idTarget, 10u); },
         163},
        {"a friend added", friendRecord(Body().i16(6).i16(0).i32(0), 9, "Cy"), [&] { EXPECT_TRUE(pMgr->IsFriend(9)); },
         189},
        {"already a friend: taken", Body().i16(6).i16(13).i32(0), [] {}, 168},
        {"a friend removed", Body().i16(7).i16(0).i32(8), [&] { EXPECT_FALSE(pMgr->IsFriend(8)); }, 0},
        {"a gift sent", friendRecord(Body().i16(8).i16(0).i32(0), 7, "Ann", 1300615),
         [&] { EXPECT_EQ(pMgr->getFriends().at(7).unRecvDay, 1300615u); }, 0},
        {"a gift refused shows nothing", friendRecord(Body().i16(9).i16(4).i32(0), 7, "Ann", 1),
         [&] { EXPECT_EQ(pMgr->getFriends().at(7).unRecvDay, 1300615u); }, 0},
        {"an invitation counted", Body().i16(11).i16(0).i32(4), [&] { EXPECT_EQ(pMgr->getInviteCount(), 4); }, 0},
        {"an unknown result shows nothing", Body().i16(6).i16(99).i32(0), [] {}, 0},
        {"one friend cut short", Body().i16(2).i16(0).i32(0).u32(7), [&] {
             // The body stops after the four bytes of the id, far short of the 60-byte record.
             EXPECT_TRUE(logs().contains("CHECK(bFriendFits)"));
         }, 0},
    };
    for (const auto& c : kCases) {
        // Hints left by the case before, or by the list applied at the start, would otherwise be
        // counted against this one.
        takeHints();
        apply(5109, c.body);
        SCOPED_TRACE(c.what);
        c.check();
        // The full list is compared, so a case whose nText is 0 fails if any hint appears.
        EXPECT_EQ(takeHints(), c.nText ? std::vector<std::string>{text(c.nText)} : std::vector<std::string>{});
    }
}

TEST_F(SocialMsgTest, FriendBuildersCutTextsAtACharacterBoundary) {
    CMsgGameFriend msg;
    ASSERT_TRUE(msg.CreateOperationMsg(EMFA_ADD, 0x01020304));
    // The id takes the first four of the 64 bytes after the action and result; the other 60 are
    // zero.
    EXPECT_EQ(bodyOf(msg), Body().i16(6).i16(0).i32(0x01020304).zeros(60).bytes());
    // Eleven 3-byte characters are 33 bytes: ten fit the 31 bytes before the field's zero.
    std::string strName;
    // A plain cut at 31 bytes would keep one byte of the eleventh character and leave broken
    // UTF-8. The cut falls back to 30 bytes, ten whole characters.
    for (int i = 0; i < 11; ++i) strName += "\xE5\x90\x8D";
    ASSERT_TRUE(msg.CreateSearchMsg(strName.c_str()));
    EXPECT_EQ(msg.GetSize(), 68);
    // The name starts at offset 4, where an add request has its id, and so the size stays 68.
    EXPECT_EQ(CNetMsg::GetFixedText(msg.GetBufferData() + 4, 32), strName.substr(0, 30));
    ASSERT_TRUE(msg.CreateInviteAwardMsg("CODE42"));
    // The same object held the longer name just before; the zeros after the code show that none of
    // it remains.
    EXPECT_EQ(bodyOf(msg), Body().i16(11).i16(0).text("CODE42", 32).zeros(32).bytes());
    EXPECT_FALSE(msg.CreateSearchMsg(nullptr));
    EXPECT_FALSE(msg.CreateInviteAwardMsg(nullptr));
    EXPECT_TRUE(logs().contains("CHECKF(pSearchId)"));
}

TEST_F(SocialMsgTest, ACommentListIsCompleteAfterItsLastPart) {
    CommentMgr* pMgr = CommentMgr::getInstance();
    pMgr->resetData(1005);
    // This entry has to disappear when the first part arrives for target 10024; otherwise the
    // count below would be 7.
    pMgr->addData(COMMENT_INFO{}, false);  // comments of another target
    // Every part carries two comments, with ids idFirst and idFirst + 1; sReset starts a list and
    // sEnd closes it.
    auto part = [](int16_t sReset, int16_t sEnd, int64_t idFirst) {
        return commentRecord(commentRecord(Body().i16(1).i16(2).u32(10024).i16(sReset).i16(sEnd), idFirst, "a"),
                             idFirst + 1, "b");
    };
    apply(5051, part(1, 0, 0x100000001LL));
    apply(5051, part(0, 0, 3));
    // The layer is looked up when the list is complete. Until then there must be neither the layer
    // nor the failed check for it.
    EXPECT_FALSE(logs().contains("CHECK(pLayer)") || m_pScene->getChildByName("LayerStrategy"));
    apply(5051, part(0, 1, 5));
    EXPECT_EQ(pMgr->getCommentType(), 10024u);
    // Three parts of two comments each, added up across the messages.
    EXPECT_EQ(pMgr->getCount(), 6);
    EXPECT_EQ(int64_t{pMgr->queryInfo(0).idComment}, 0x100000001LL);
    // Either sign is accepted: the layer is on the scene, or the check for it was logged.
    EXPECT_TRUE(logs().contains("CHECK(pLayer)") || m_pScene->getChildByName("LayerStrategy"));

    // A list of another target without its reset flag still starts afresh.
    apply(5051, commentRecord(Body().i16(1).i16(1).u32(1005).i16(0).i16(0), 9, "c"));
    EXPECT_EQ(pMgr->getCommentType(), 1005u);
    EXPECT_EQ(pMgr->getCount(), 1);

    // A new comment goes to the front; likes and deletions by the whole 64-bit id.
    apply(5051, commentRecord(Body().i16(2).i16(1).u32(1005).i16(0).i16(0), 0x700000001LL, "new"));
    // The first list entry had id 9 and is now second. The new id needs more than 32 bits, so the
    // like, its withdrawal and the deletion below must match it whole.
    EXPECT_EQ(int64_t{pMgr->queryInfo(0).idComment}, 0x700000001LL);
    apply(5050, Body().i32(3).u32(1005).i64(0x700000001LL));
    EXPECT_EQ(int32_t{pMgr->queryInfo(0).nGoodCount}, 1);
    apply(5050, Body().i32(4).u32(1005).i64(0x700000001LL));
    EXPECT_EQ(int32_t{pMgr->queryInfo(0).nGoodCount}, 0);
    apply(5050, Body().i32(6).u32(1005).i64(0x700000001LL));
    EXPECT_EQ(pMgr->getCount(), 1);
    // Action 5 carries a count, 3 here, where the other actions have the low half of the id. The
    // target 0 makes it refused although the count is valid.
    apply(5050, Body().i32(5).u32(0).i32(3).i32(0));
    EXPECT_TRUE(logs().contains("CHECK(idCommentType && nCount >= 0)"));
}

TEST_F(SocialMsgTest, CommentBuilders) {
    CMsgCommentOpt opt;
    ASSERT_TRUE(opt.CreateCommentOpt(MSG_COMMENT_OPT_ACTION_del, 10024, 0x700000001LL));
    EXPECT_EQ(bodyOf(opt), Body().i32(6).u32(10024).i64(0x700000001LL).bytes());
    ASSERT_TRUE(opt.CreateQueryCount(1005));
    // The object still held a deletion with a 64-bit id; a count query must write 0 over it.
    EXPECT_EQ(bodyOf(opt), Body().i32(5).u32(1005).i64(0).bytes());

    // Set before the comment is built, because the builder copies this value into the record's
    // last field, checked at the end.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(5, 3);  // the player's server group
    CMsgCommentList list;
    EXPECT_FALSE(list.CreateNewComment(0, "x"));
    EXPECT_FALSE(list.CreateNewComment(1005, nullptr));
    EXPECT_TRUE(logs().contains("CHECKF(idCommentType && pszText)"));
    // The 192-byte field has room for 191 bytes before its zero. After 190 letters the first
    // two-byte character would end at 192, so it is dropped whole, and the second with it.
    const std::string strLong = std::string(190, 'a') + "\xC3\xA9\xC3\xA9";  // 194 bytes
    ASSERT_TRUE(list.CreateNewComment(1005, strLong.c_str()));
    // A 12-byte head and one comment of 256 bytes.
    EXPECT_EQ(list.GetSize(), 268);
    const std::vector<uint8_t> body = bodyOf(list);
    EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.begin() + 12), Body().i16(2).i16(1).u32(1005).zeros(4).bytes());
    EXPECT_EQ(CNetMsg::GetFixedText(list.GetBufferData() + 12 + 60, 192), std::string(190, 'a'))
        << "the character that does not fit whole is left out";
    // Offset 252 in the record is the low byte of its last 32-bit field, where the server group 3
    // is expected.
    EXPECT_EQ(body[12 + 252], 3);
}

TEST_F(SocialMsgTest, FeedbackBoardAndGiftLists) {
    // Feedback: the GM list in parts, a new question, an answer, a view.
    TicklingMgr* pTickling = TicklingMgr::getInstance();
    // One feedback record is 528 bytes. The asker's id and the view flag are parameters because
    // the answer and view cases depend on them.
    auto tickling = [](Body body, int64_t id, int64_t idAsker, int nView) {
        return body.i64(id).i64(1).text("Ann", 32).i64(0).zeros(64).text("Why?", 128).zeros(4).text("", 256).u32(0).i64(idAsker).i32(1).i32(nView);
    };
    // An entry from before the list: the count of 1 after the first message shows that it was
    // replaced, not added to.
    pTickling->addData(TICKLING_INFO{}, false);
    apply(5052, tickling(Body().i16(2).i16(1).i16(0).i16(1), 11, 0, 0));
    EXPECT_EQ(pTickling->getCount(), 1);
    apply(5052, tickling(Body().i16(3).i16(0).i16(0).i16(1), 12, 0, 0));
    EXPECT_EQ(int64_t{pTickling->queryInfo(0).idTickling}, 12);
    // An answer to question 12 turns the green tip on; the same record sent as action 5, with its
    // last field 1, turns it off.
    apply(5052, tickling(Body().i16(4).i16(0).i16(0).i16(1), 12, 9, 0));
    EXPECT_TRUE(pTickling->getTicklingGreenTips());
    apply(5052, tickling(Body().i16(5).i16(0).i16(0).i16(1), 12, 9, 1));
    EXPECT_FALSE(pTickling->getTicklingGreenTips());
    // Just 8 of the record's 528 bytes are present, so the fit count is 0 and the check fails.
    apply(5052, Body().i16(4).i16(0).i16(0).i16(1).i64(13));  // cut short
    EXPECT_TRUE(logs().contains("CHECK(GetFitCount(offsetof(MSG_Info, stInfo), sizeof(TICKLING_INFO), 1) == 1)"));
    CMsgGameTickling ask;
    ASSERT_TRUE(ask.CreateBaseMsg(EMTA_ASK));
    EXPECT_TRUE(ask.AppendInfo(TICKLING_INFO{}));
    // Two records would make 8 + 2 * 528 = 1064 bytes. The refusal leaves the size at one record.
    EXPECT_FALSE(ask.AppendInfo(TICKLING_INFO{})) << "a second record does not fit";
    EXPECT_EQ(ask.GetSize(), 8 + 528);

    // The board and a post's replies.
    BbsMgr* pBbs = BbsMgr::getInstance();
    apply(5300, Body().i16(1).i16(2).i16(1).i16(0).zeros(60).text("one", 192).zeros(60).text("two", 192));
    apply(5300, Body().i16(2).i16(1).i16(0).i16(0).zeros(60).text("new", 192));
    // Two posts from the list and the new one, which goes to the front as the next check shows.
    ASSERT_EQ(pBbs->getBbsCount(), 3);
    EXPECT_EQ(CNetMsg::GetFixedText(pBbs->getBbsInfo(0).szText), "new");
    // The post's 64-bit id belongs to the head, ahead of the replies, and is kept whole as the
    // post they answer.
    apply(5301, Body().i16(1).i16(1).i16(1).i16(0).i64(0x500000001LL).zeros(4).text("re", 160));
    EXPECT_EQ(pBbs->getReplyPost(), 0x500000001LL);
    EXPECT_EQ(pBbs->getReplyCount(), 1);
    CMsgGameBbs post;
    ASSERT_TRUE(post.CreateBbsBase(MSG_BBS_ACTION_POST));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(post.AppendBbsInfo(BBS_INFO{}));
    // Three posts of 252 bytes and the 8-byte head take 764 bytes; a fourth would bring them to
    // 1016.
    EXPECT_FALSE(post.AppendBbsInfo(BBS_INFO{}));
    CMsgGameBbsReply reply;
    ASSERT_TRUE(reply.CreateBbsReplyBase(MSG_BBS_REPLY_ACTION_REPLY, 0x500000001LL));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(reply.AppendBbsReplyInfo(BBS_REPLY_INFO{}));
    // With a 16-byte head and replies of 164 bytes, six take 1000 bytes and a seventh would need
    // 1164.
    EXPECT_FALSE(reply.AppendBbsReplyInfo(BBS_REPLY_INFO{}));

    // Gifts: a list with and without its clear flag, a new one, one taken.
    GiftMgr* pGifts = GiftMgr::getInstance();
    apply(5007, giftRecord(Body().i16(1).i16(1).i16(1).i16(0), 1, 501, 10));
    // The third field is 0 here, so gift 2 joins gift 1; with 1 in that field, gift 3 below is
    // left alone in the list.
    apply(5007, giftRecord(Body().i16(1).i16(1).i16(0).i16(0), 2, 501, 10));
    EXPECT_EQ(pGifts->getGifts().size(), 2u);
    apply(5007, giftRecord(Body().i16(1).i16(1).i16(1).i16(0), 3, 501, 10));
    EXPECT_EQ(pGifts->getGifts().size(), 1u) << "the clear flag starts the list afresh";
    apply(5007, giftRecord(Body().i16(2).i16(1).i16(0).i16(0), 0x600000001LL, 10001, 1));
    // Taking a gift needs its id alone, so the body ends after it without the rest of the record.
    apply(5007, Body().i16(3).i16(0).i16(0).i16(0).i64(0x600000001LL));
    EXPECT_TRUE(pGifts->isGet(0x600000001LL));
    EXPECT_FALSE(pGifts->isGet(3));
    CMsgGameGift take;
    ASSERT_TRUE(take.CreateGiftBase(MSG_GIFT_ACTION_getgift));
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(take.AppendGiftInfo(GIFT_INFO{}));
    // Eight gifts fill 8 + 8 * 124 = 1000 bytes; the ninth would make 1124.
    EXPECT_FALSE(take.AppendGiftInfo(GIFT_INFO{}));
}

TEST_F(SocialMsgTest, BarragesAndRankings) {
    BarrageMgr* pBarrage = BarrageMgr::getInstance();
    std::vector<ST_BARRAGE_INFO> vecHeld;
    apply(5120, barrageRecord(Body().i16(1).i16(0).i16(0).i16(1), "one"));
    apply(5120, barrageRecord(Body().i16(1).i16(0).i16(0).i16(1), "two"));
    pBarrage->getAllBarrage(vecHeld);
    EXPECT_EQ(vecHeld.size(), 2u) << "result 0 adds";
    // Result 1 drops the two held barrages before adding its own two, so two remain, not four.
    apply(5120, barrageRecord(barrageRecord(Body().i16(1).i16(1).i16(0).i16(2), "three"), "four"));
    // Emptied before each new read, so the size below counts just what the manager holds now.
    vecHeld.clear();
    pBarrage->getAllBarrage(vecHeld);
    ASSERT_EQ(vecHeld.size(), 2u) << "result 1 replaces";
    EXPECT_EQ(CNetMsg::GetFixedText(vecHeld[0].szText), "three");
    // Action 2 adds a single new barrage to the two held, whatever the list rule for results 0 and
    // 1.
    apply(5120, barrageRecord(Body().i16(2).i16(0).i16(0).i16(1), "five"));
    vecHeld.clear();
    pBarrage->getAllBarrage(vecHeld);
    EXPECT_EQ(vecHeld.size(), 3u);
    CMsgGameBarrage send;
    ASSERT_TRUE(send.CreateBaseMsg(EMBA_BARRAGE_NEW));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(send.AppendInfo(ST_BARRAGE_INFO{}));
    // Five barrages take 8 + 5 * 184 = 928 bytes and a sixth would need 1112.
    EXPECT_FALSE(send.AppendInfo(ST_BARRAGE_INFO{}));

    // Rankings: only a message whose flag is 1 is handed on.
    auto* pData = LayerToplistData::createWithType(5);
    ASSERT_NE(pData, nullptr);
    m_pScene->addChild(pData);
    // Both pages carry the same two rows; the flag is the one thing that differs, so it alone
    // explains the empty and the filled result.
    auto page = [](int16_t sFlag) {
        return Body().i16(1).i16(0).i16(sFlag).i16(2).i32(5).i32(1)
            .u32(1).u32(1001).i32(40).i32(1).i64(0x123456789A).text("Me", 32).i32(5)
            .u32(2).u32(1001).i32(1).i32(1).i64(99).text("Top", 32).i32(5);
    };
    apply(5119, page(0));
    EXPECT_TRUE(pData->getRows().empty());
    apply(5119, page(1));
    ASSERT_EQ(pData->getRows().size(), 2u);
    // The first row's value needs more than 32 bits and must reach the layer uncut.
    EXPECT_EQ(int64_t{pData->getRows()[0].i64Value}, 0x123456789A);
    CMsgGameToplist ask;
    ASSERT_TRUE(ask.CreateBaseMsg(EMTOPLISTA_QUERY_LIST, 150, 101));
    // A query is the 16-byte head alone: the flag and the row count are 0, and the two arguments
    // follow in the order given.
    EXPECT_EQ(bodyOf(ask), Body().i16(1).i16(0).i16(0).i16(0).i32(150).i32(101).bytes());
}

}  // namespace
