// The login messages: what each builder puts on the wire and what each received body changes.
#include <cstring>
#include <string>
#include <vector>

#include "Global/TimeHelper.h"
#include "LoginWorld.h"
#include "Network/Login/MsgGameLoginQuery.h"
#include "Network/Login/MsgGameUserInfo.h"
#include "Network/Login/MsgGameUserMac.h"
#include "Network/Login/MsgKickReason.h"
#include "Network/Login/MsgLoginAction.h"
#include "Network/Login/MsgLoginConnect.h"
#include "Network/Login/MsgLoginCreateNewUser.h"
#include "Network/Login/MsgLoginUserList.h"
#include "Network/Login/MsgReqLogin.h"
#include "SceneLogin/LayerLoginLoad.h"

using namespace testing_support;

namespace {

// The bytes are copied out, so the result stays valid after the message is changed or destroyed.
std::vector<uint8_t> bodyBytes(CNetMsg& msg) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(msg.GetBufferData());
    return std::vector<uint8_t>(p, p + msg.GetSize());
}

// A body of little-endian fields, written at their offsets.
class Body {
public:
    // All bytes start at zero, so a test writes only the fields it cares about and the rest read
    // as 0 or as empty text.
    explicit Body(size_t nSize) : m_bytes(nSize, 0) {}
    // Callers name T explicitly because it sets how many bytes are written; a bare literal would
    // be written as an int. memcpy allows any offset regardless of alignment. Nothing checks the
    // range, so the offset plus the size must stay within the body.
    template <class T>
    Body& at(size_t nOffset, T value) {
        memcpy(m_bytes.data() + nOffset, &value, sizeof(T));
        return *this;
    }
    // No terminator is written. A shorter text ends at the zero fill, and one as long as its field
    // runs right up to the next field.
    Body& text(size_t nOffset, const std::string& s) {
        memcpy(m_bytes.data() + nOffset, s.data(), s.size());
        return *this;
    }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

gameserver::RoleInfo role(uint32_t idRole, const std::string& strName, int32_t nLook = 1001) {
    gameserver::RoleInfo info;
    info.idRole = idRole;
    info.strName = strName;
    info.nLookface = nLook;
    return info;
}

class LoginMsgBuildTest : public GameWorld {};

TEST_F(LoginMsgBuildTest, AccountConnectCutsEachTextToItsField) {
    CMsgLoginConnect msg;
    // Each text is one byte or more too long for its field and keeps its last byte for the
    // terminator: 70 characters become 63 in the 64-byte field, and 130 become 127 in the 128-byte
    // field.
    ASSERT_TRUE(msg.CreateAccountConnect(std::string(70, 'a').c_str(), std::string(130, 'b').c_str()));
    EXPECT_EQ(msg.GetType(), 1001);
    std::vector<uint8_t> body = bodyBytes(msg);
    ASSERT_EQ(body.size(), 192u);
    EXPECT_EQ(textAt(body, 0, 64), std::string(63, 'a'));
    EXPECT_EQ(textAt(body, 64, 128), std::string(127, 'b'));

    CMsgLoginConnect empty;
    // Null texts are accepted and leave both fields zero; the create-role message below refuses
    // them instead.
    ASSERT_TRUE(empty.CreateAccountConnect(nullptr, nullptr));
    EXPECT_EQ(bodyBytes(empty), std::vector<uint8_t>(192, 0));
}

TEST_F(LoginMsgBuildTest, ChooseUserCarriesTheRoleAndRefusesRoleZero) {
    CMsgLoginAction msg;
    ASSERT_TRUE(msg.CreateChooseUser(0xA1B2C3D4u));
    EXPECT_EQ(msg.GetType(), 1002);
    // The action takes two bytes at offset 0 and the role id starts at 4; comparing whole bodies
    // also proves that the two bytes between them stay zero.
    EXPECT_EQ(bodyBytes(msg), Body(12).at<int16_t>(0, 1).at<uint32_t>(4, 0xA1B2C3D4u).bytes());

    LogRecorder log;
    CMsgLoginAction refused;
    // Role 0 is refused while the message is being built, so there is nothing to send.
    EXPECT_FALSE(refused.CreateChooseUser(0));
    EXPECT_EQ(log.count("CHECKF(idUser)"), 1u);
}

TEST_F(LoginMsgBuildTest, CreateNewPlayerRefusesNullTextsAndCutsTheName) {
    LogRecorder log;
    CMsgLoginCreateNewUser msg;
    // Taken before the refused calls, to show that a failed build leaves the message bytes
    // untouched.
    const std::vector<uint8_t> before = bodyBytes(msg);
    EXPECT_FALSE(msg.createCreateNewPlayer(nullptr, "Ann", 1, 2));
    // An empty invite code passes its check, so this call fails on the null name alone and each
    // check logs once.
    EXPECT_FALSE(msg.createCreateNewPlayer("", nullptr, 1, 2));
    EXPECT_EQ(log.count("CHECKF(pszPollCode)"), 1u);
    EXPECT_EQ(log.count("CHECKF(pszName)"), 1u);
    EXPECT_EQ(bodyBytes(msg), before);

    // The 40-character name is cut to 31 plus a terminator in its 32-byte field.
    ASSERT_TRUE(msg.createCreateNewPlayer("INVITE", std::string(40, 'n').c_str(), 3001, 7));
    EXPECT_EQ(msg.GetType(), 1004);
    std::vector<uint8_t> body = bodyBytes(msg);
    ASSERT_EQ(body.size(), 116u);
    EXPECT_EQ(textAt(body, 0, 64), "INVITE");
    EXPECT_EQ(textAt(body, 64, 32), std::string(31, 'n'));
    EXPECT_EQ(fieldAt<int32_t>(body, 100), 3001);
    EXPECT_EQ(fieldAt<int32_t>(body, 104), 7);
    // Offset 108 carries the result in the server's reply to this message, so the request leaves
    // it at zero.
    EXPECT_EQ(fieldAt<int32_t>(body, 108), 0);
}

TEST_F(LoginMsgBuildTest, QueryMacAndEmptyRequest) {
    CMsgGameLoginQuery query;
    ASSERT_TRUE(query.CreateLoginQuery(113, 0, -5, 70000));
    EXPECT_EQ(query.GetType(), 5001);
    // The negative value must survive as a signed 32-bit number, and 70000 would not fit in 16
    // bits.
    EXPECT_EQ(bodyBytes(query), Body(12).at<int16_t>(0, 113).at<int32_t>(4, -5).at<int32_t>(8, 70000).bytes());

    CMsgGameUserMac mac;
    ASSERT_TRUE(mac.CreateGmMac(std::string(80, 'm')));
    EXPECT_EQ(mac.GetType(), 5104);
    std::vector<uint8_t> body = bodyBytes(mac);
    ASSERT_EQ(body.size(), 64u);
    EXPECT_EQ(textAt(body, 0, 64), std::string(63, 'm'));

    CMsgReqLogin req;
    ASSERT_TRUE(req.CreateEmpty());
    EXPECT_EQ(req.GetType(), 101);
    EXPECT_EQ(bodyBytes(req), std::vector<uint8_t>(24, 0));
}

class LoginMsgTest : public LoginWorld {};

TEST_F(LoginMsgTest, RoleListReplacesTheStoredRolesInTheServersOrder) {
    runLoginScene();
    // A role stored beforehand shows that the list is replaced: if the new roles were appended,
    // the count below would be 3.
    USER_LOGIN_SNAP old{};
    old.nUserID = 5;
    logic()->addLoginSnap(old);
    // Role 300 is sent before 100, so an order sorted by id would put them the other way round.
    received(1003, gameserver::roleListBody({role(300, "Zed", 2001), role(100, "Amy", 1001)}))->Process();

    ASSERT_EQ(logic()->getLoginSnapCount(), 2u);
    USER_LOGIN_SNAP snap{};
    ASSERT_TRUE(logic()->queryLoginSnap(0, snap));
    EXPECT_EQ(snap.nUserID, 300u);
    EXPECT_STREQ(snap.szName, "Zed");
    EXPECT_EQ(snap.nLookface, 2001u);
    ASSERT_TRUE(logic()->queryLoginSnap(1, snap));
    EXPECT_EQ(snap.nUserID, 100u);
    EXPECT_EQ(logic()->getConnectStatus(), 3);
}

TEST_F(LoginMsgTest, RoleListsThatCannotBeTrustedAreIgnoredWhole) {
    // Four roles are one more than the cases here treat as acceptable; the body itself is
    // complete, so only the check on the count can refuse it.
    std::vector<uint8_t> four = gameserver::roleListBody({role(1, "A"), role(2, "B"), role(3, "C"), role(4, "D")});
    // The count still says three after the cut below, so the first two roles are intact yet must
    // not be stored either.
    std::vector<uint8_t> cut = gameserver::roleListBody({role(1, "A"), role(2, "B"), role(3, "C")});
    cut.resize(cut.size() - 1);  // the third role lacks its last byte
    struct CASE {
        const char* pszWhat;
        std::vector<uint8_t> body;
        const char* pszLine;
    };
    const CASE cases[] = {
        {"four roles", four, "CHECK(m_pInfo->nCount >= 0 && m_pInfo->nCount <= MAX_USER_AMOUNT)"},
        {"count beyond the body", cut, "CHECK(GetFitCount("},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        logic()->clearLoginSnap();
        USER_LOGIN_SNAP kept{};
        kept.nUserID = 77;
        // Role 77 and status 2 are markers set anew for each case; finding both unchanged
        // afterwards shows that the message touched neither the list nor the login state.
        logic()->addLoginSnap(kept);
        logic()->setConnectStatus(2);
        LogRecorder log;
        received(1003, c.body)->Process();
        EXPECT_EQ(log.count(c.pszLine), 1u);
        // The absence of this line shows that the handler gave up before passing the roles on to
        // the login manager.
        EXPECT_EQ(log.count("LoginMgr::processUserSnap"), 0u);
        ASSERT_EQ(logic()->getLoginSnapCount(), 1u);
        USER_LOGIN_SNAP snap{};
        ASSERT_TRUE(logic()->queryLoginSnap(0, snap));
        EXPECT_EQ(snap.nUserID, 77u);
        EXPECT_EQ(logic()->getConnectStatus(), 2);
    }
}

TEST_F(LoginMsgTest, CreatedRoleIsStoredAndChosen) {
    SceneLogin* pScene = runLoginScene();
    // The link has to be up because handling the reply sends a role choice back to the server.
    ASSERT_TRUE(connectLink());
    Body reply(116);
    // The name fills bytes 64 to 95 and the next field starts at once with 42, the byte for '*',
    // so a read running past the name would add a character to it. The result at 108 stays 0,
    // which means the role was created.
    reply.text(64, std::string(32, 'R')).at<int32_t>(96, 42).at<int32_t>(100, 3001).at<uint32_t>(112, 900123u);
    received(1004, reply.bytes())->Process();

    EXPECT_EQ(logic()->GetMemoryDataAttr(106), 42);
    EXPECT_EQ(logic()->GetMemoryDataAttr(107), 3001);
    EXPECT_EQ(logic()->GetMemoryDataAttr(101), 900123);
    // A name that fills its field has no terminator: it ends at the field.
    EXPECT_EQ(logic()->GetMemoryStringAttr(2), std::string(32, 'R'));
    EXPECT_NE(dynamic_cast<LayerLoginLoad*>(pScene->getChildByName("LayerLoginLoad")), nullptr);
    EXPECT_EQ(pScene->getChildByName("LayerLogin"), nullptr);
    // The server receives on its own side of the link, so the frame is waited for before the
    // recorded ones are read.
    ASSERT_TRUE(server().waitForFrames(1, 5000));
    std::vector<gameserver::ClientFrame> chosen = sent(1002);
    ASSERT_EQ(chosen.size(), 1u);
    // The choice must name the role just created, which the reply carried at offset 112.
    EXPECT_EQ(fieldAt<uint32_t>(chosen[0].body, 4), 900123u);
}

TEST_F(LoginMsgTest, RefusedCreationOnlyShowsWhy) {
    runLoginScene();
    // Results 2 and 4 have texts of their own; the others tried here, 3 and the negative one,
    // share text 74.
    const struct {
        int32_t nResult;
        int nText;
    } cases[] = {{2, 75}, {4, 78}, {3, 74}, {-1, 74}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nResult);
        // The refused reply still carries a role id, so key 101 staying absent shows that the
        // result is looked at before anything is stored.
        received(1004, Body(116).at<int32_t>(108, c.nResult).at<uint32_t>(112, 55u).bytes())->Process();
        std::vector<std::string> shown = hints();
        ASSERT_FALSE(shown.empty());
        // Hints from earlier cases may still be on show, so only the latest one is compared.
        EXPECT_EQ(shown.back(), ReadConfigText(c.nText));
        EXPECT_FALSE(logic()->IsExistMemoryData(101));
        EXPECT_FALSE(logic()->IsExistMemoryString(2));
    }
}

TEST_F(LoginMsgTest, KickReasonPicksItsText) {
    // Reasons 0, 1, 10 and 12 use the text numbered ten higher. Reason 11 builds its text from the
    // parameter as whole hours plus one: 7199 / 3600 is 1, giving 2, and 7200 / 3600 is 2, giving
    // 3. Reasons 13 and -4 fall back to text 10.
    const struct {
        int32_t nReason;
        int32_t nParam;
        std::string strText;
    } cases[] = {
        {0, 0, ReadConfigText(10)},
        {1, 0, ReadConfigText(11)},
        {10, 0, ReadConfigText(20)},
        {11, 7199, "You are banned for 2 hour(s)."},
        {11, 7200, "You are banned for 3 hour(s)."},
        {12, 0, ReadConfigText(22)},
        {13, 0, ReadConfigText(10)},
        {-4, 0, ReadConfigText(10)},
    };
    // Both message types carry the same body and must lead to the same result, so every reason
    // runs through each.
    for (unsigned short usType : {1005, 5002}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(usType) + " reason " + std::to_string(c.nReason));
            // A new recorder for every case keeps its count apart from the other type's run with
            // the same reason.
            LogRecorder log;
            received(usType, Body(8).at<int32_t>(0, c.nReason).at<int32_t>(4, c.nParam).bytes())->Process();
            EXPECT_EQ(logic()->GetMemoryDataAttr(9), c.nReason);
            EXPECT_EQ(logic()->GetMemoryStringAttr(5), c.strText);
            EXPECT_EQ(log.count("KickReason Process [" + std::to_string(c.nReason) + "]"), 1u);
        }
    }
}

TEST_F(LoginMsgTest, HeartbeatAnswerSetsTheServerClock) {
    clock().advance(5000);
    received(5001, Body(12).at<int16_t>(0, 1).at<int32_t>(4, 1907755200).at<int32_t>(8, 9).bytes())->Process();
    EXPECT_EQ(logic()->GetMemoryDataAttr(3), 1907755200);
    // Key 4 keeps the local time at which the answer came. The running server clock is reckoned
    // from it, and since the test clock has not moved since, getHeartbeat() equals the time sent.
    EXPECT_EQ(logic()->GetMemoryDataAttr(4), TimeGet(1));
    EXPECT_EQ(logic()->GetMemoryDataAttr(8), 9);
    EXPECT_EQ(login()->getHeartbeat(), 1907755200u);

    // A server time of 0 changes nothing.
    LogRecorder log;
    // Offset 4 is left at zero while offset 8 holds 3, so key 8 staying at 9 shows that the answer
    // is dropped whole and not just its time.
    received(5001, Body(12).at<int16_t>(0, 1).at<int32_t>(8, 3).bytes())->Process();
    EXPECT_EQ(log.count("CHECK(unServerUtcSecond > 0)"), 1u);
    EXPECT_EQ(logic()->GetMemoryDataAttr(3), 1907755200);
    EXPECT_EQ(logic()->GetMemoryDataAttr(8), 9);
}

TEST_F(LoginMsgTest, AnswersOutsideTheChainAreOnlyLogged) {
    LogRecorder log;
    // Connect status stays 0 throughout, so these answers must neither advance the login nor be
    // taken for a step of the load chain.
    for (int16_t sAction : {2, 0, 100, 119}) received(5001, Body(12).at<int16_t>(0, sAction).bytes())->Process();
    for (int nAction : {2, 0, 100, 119})
        EXPECT_EQ(log.count("CMsgGameLoginQuery::Process unkonw action[" + std::to_string(nAction) + "]"), 1u);
    EXPECT_EQ(logic()->getConnectStatus(), 0);
}

TEST_F(LoginMsgTest, UserInfoIsStoredThenTheChainStarts) {
    // Storing the user info sends queries at once, so the link must be up first.
    ASSERT_TRUE(connectLink());
    Body info(84);
    info.at<int32_t>(0, 100001).at<int32_t>(4, 7001).at<int32_t>(8, 2).at<int32_t>(12, 4).at<int32_t>(16, 6);
    // 0xFFFF at offset 36 must come out as -1 under key 5, which shows that the field is read as a
    // signed 16-bit number.
    info.at<int32_t>(20, 2001).at<uint16_t>(36, 0xFFFF).at<int16_t>(38, 12).at<int32_t>(40, 1700000000);
    info.text(44, "Hero").text(76, "AB12CD");
    received(5100, info.bytes())->Process();

    // Each pair is a key and the value expected there, taken from the body above; for example 2001
    // at offset 20 ends up under key 107.
    const std::pair<int, int64_t> stored[] = {{101, 100001}, {102, 7001}, {103, 2},          {104, 4}, {106, 6},
                                              {107, 2001},   {5, -1},     {6, 12},           {7, 1700000000}};
    for (const auto& kv : stored) EXPECT_EQ(logic()->GetMemoryDataAttr(kv.first), kv.second) << "key " << kv.first;
    EXPECT_EQ(logic()->GetMemoryStringAttr(2), "Hero");
    EXPECT_EQ(logic()->GetMemoryStringAttr(3), "AB12CD");
    EXPECT_EQ(logic()->getConnectStatus(), 4);
    ASSERT_TRUE(server().waitForFrames(2, 5000));
    // The heartbeat query goes out first and the first step of the chain follows it.
    EXPECT_EQ(queriesSent(), (std::vector<int>{1, 113}));
}

TEST_F(LoginMsgTest, AShortUserInfoReadsTheMissingFieldsAsZero) {
    Body info(84);
    info.at<int32_t>(0, 100001).text(44, "Hero").text(76, "AB12CD");
    std::vector<uint8_t> body = info.bytes();
    // The name starts at offset 44, so 46 bytes leave it only "He"; the code at offset 76 is gone
    // entirely and reads as empty.
    body.resize(46);  // ends two bytes into the name
    received(5100, body)->Process();
    EXPECT_EQ(logic()->GetMemoryDataAttr(101), 100001);
    EXPECT_EQ(logic()->GetMemoryStringAttr(2), "He");
    EXPECT_EQ(logic()->GetMemoryStringAttr(3), "");
}

TEST_F(LoginMsgTest, ReceivedRequestsWithoutAnswersDoNothing) {
    LogRecorder log;
    received(101, std::vector<uint8_t>(24, 9))->Process();
    // This body is a well-formed role choice, so it is ignored because of its direction and not
    // because it is malformed.
    received(1002, Body(12).at<int16_t>(0, 1).at<uint32_t>(4, 5).bytes())->Process();
    // The message after << is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(matching(log, "").empty()) << matching(log, "").front();
    EXPECT_EQ(logic()->getConnectStatus(), 0);
}

}  // namespace
