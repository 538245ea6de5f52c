// The network service against the scripted game server over real loopback sockets.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Mgr/LogicDataMgr.h"
#include "NetWorld.h"
#include "Network/MySocket.h"
#include "Network/NetworkServe.h"
#include "Root.h"

using namespace testing_support;
namespace gs = gameserver;

namespace {

// Index of the flag that the main thread sets to 1 when it learns of a lost link. It stays set
// until something clears it, so a test that loses several links has to reset it.
constexpr LOGIC_DATA kLinkBroken = 2;
// A successful connect resets this entry to 0, which the timer test uses to see that the new link
// was announced.
constexpr LOGIC_DATA kKickReason = 9;

// A loopback port with nobody listening on it.
uint16_t closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // The zeroed address leaves the port at 0, which makes bind() pick a free one; getsockname()
    // then tells which. The socket is not put into listening state and is closed again, so a
    // connect to that port is refused.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

class NetworkServeTest : public NetWorld {
protected:
    LogicDataMgr* logic() { return LogicDataMgr::getInstance(); }
};

TEST_F(NetworkServeTest, FramesGoOutInOrderNumberedFromOneOnEachLink) {
    ASSERT_TRUE(connectLink());
    // The smallest, a typical and the largest body a builder makes.
    for (size_t nSize : {0, 12, 1007}) ASSERT_TRUE(net()->sendMsg(messageOf(1002, bodyOf(nSize))));
    // Waiting before the close makes sure the three frames have arrived, so closing the link
    // cannot cut one off.
    ASSERT_TRUE(server().waitForFrames(3, 5000));

    net()->closeSocket();
    ASSERT_TRUE(connectLink());
    ASSERT_TRUE(net()->sendMsg(messageOf(5001, bodyOf(12, 40))));
    // The server's frame list runs on across links, so the first frame of the second link is the
    // fourth in total and sits at index 3, while its sequence number is 1 again.
    ASSERT_TRUE(server().waitForFrames(4, 5000));

    std::vector<gs::ClientFrame> frames = server().frames();
    ASSERT_EQ(frames.size(), 4u);
    const size_t sizes[] = {0, 12, 1007};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[i].nLink, 1);
        EXPECT_EQ(frames[i].nSequence, static_cast<uint32_t>(i + 1));
        EXPECT_EQ(frames[i].usType, 1002);
        EXPECT_EQ(frames[i].body, bodyOf(sizes[i]));
    }
    // 1007 bytes of body plus 12 around it: 2 for the length, 2 for the type, 4 for the sequence
    // number and 4 for the check word.
    EXPECT_EQ(frames[2].wire.size(), 1019u);
    EXPECT_EQ(frames[3].nLink, 2);
    EXPECT_EQ(frames[3].nSequence, 1u);
    EXPECT_EQ(frames[3].body, bodyOf(12, 40));
    // The server checked every length, sequence and check word (see TearDown).
}

TEST_F(NetworkServeTest, TheSameBodyTwiceDiffersOnTheWire) {
    ASSERT_TRUE(connectLink());
    ASSERT_TRUE(net()->sendMsg(messageOf(5001, bodyOf(12))));
    ASSERT_TRUE(net()->sendMsg(messageOf(5001, bodyOf(12))));
    ASSERT_TRUE(server().waitForFrames(2, 5000));
    std::vector<gs::ClientFrame> frames = server().frames();
    EXPECT_EQ(frames[0].body, frames[1].body);
    ASSERT_EQ(frames[0].wire.size(), frames[1].wire.size());
    // Same length word and, as every frame's keystream starts afresh, the same type and body
    // bytes; the sequence number and the check word tell the two apart.
    const size_t n = frames[0].wire.size();
    // The first 16 bytes are the length (2), the type (2) and the body (12). The other 8 hold the
    // sequence number, 1 against 2, and the check word computed from it.
    EXPECT_TRUE(std::equal(frames[0].wire.begin(), frames[0].wire.begin() + 16, frames[1].wire.begin()));
    EXPECT_NE(std::vector<uint8_t>(frames[0].wire.begin() + 16, frames[0].wire.end()),
              std::vector<uint8_t>(frames[1].wire.begin() + 16, frames[1].wire.begin() + n));
    EXPECT_NE(frames[0].nCheckWord, frames[1].nCheckWord);
}

TEST_F(NetworkServeTest, ReceivedMessagesAreAppliedInArrivalOrder) {
    ASSERT_TRUE(connectLink());
    // The bodies differ in length, and the applied line carries the length, so the log alone shows
    // which message was handled when.
    ASSERT_TRUE(server().push({gs::frame(1001, bodyOf(1)), gs::frame(1001, bodyOf(2)), gs::frame(1001, bodyOf(3))}));
    ASSERT_TRUE(applyUntil("CNetMsg::Process type[1001]", 3));
    std::vector<std::string> lines = matching(logs(), "CNetMsg::Process type[1001]");
    ASSERT_EQ(lines.size(), 3u);
    for (unsigned i = 0; i < 3; ++i) EXPECT_NE(lines[i].find(appliedLine(1001, i + 1)), std::string::npos) << lines[i];
}

TEST_F(NetworkServeTest, ServerFrameTotalsOutside5To1028DropTheLink) {
    struct Case {
        unsigned nTotal;
        bool bKept;
    };
    const Case cases[] = {{4, false}, {5, true}, {1028, true}, {1029, false}};
    const std::string& strKey = server().settings().strServerKey;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTotal);
        // Connecting needs an idle service, so every row has to end with its link gone: a kept
        // link is closed by the test, and a dropped one is idle again once the loss has been
        // handled.
        ASSERT_TRUE(connectLink());
        const size_t nBody = c.nTotal - 4;
        ASSERT_TRUE(server().push(
            {gs::bytes(gs::encodeFrameWithTotal(static_cast<uint16_t>(c.nTotal), 1001, bodyOf(nBody), strKey))}));
        if (c.bKept) {
            ASSERT_TRUE(applyUntil(appliedLine(1001, static_cast<unsigned>(nBody))));
            // The link reads on.
            ASSERT_TRUE(server().push({gs::frame(1001, bodyOf(9))}));
            ASSERT_TRUE(applyUntil(appliedLine(1001, 9)));
            EXPECT_EQ(net()->getStatus(), NETWORK_STATUS_CONNECT);
            net()->closeSocket();
        } else {
            // The next receive pass of the main thread learns of the loss.
            logic()->setConnectStatus(2);
            // The network thread finds the wrong total in its own time, and the flag changes only
            // in a receive pass, so recvMsg() has to be repeated inside the poll.
            ASSERT_TRUE(pollUntil([this] {
                net()->recvMsg();
                return logic()->GetMemoryDataAttr(kLinkBroken) == 1;
            }));
            EXPECT_EQ(logic()->getConnectStatus(), 0);
            EXPECT_EQ(net()->getStatus(), NETWORK_STATUS_IDLE);
            EXPECT_EQ(logs().count("MsgSize[" + std::to_string(c.nTotal) + "]"), 1u);
            // Left at 1, the flag would end the poll of the next refused row on its first pass,
            // before that loss had been noticed.
            logic()->SetMemoryDataAttr(kLinkBroken, 0);
        }
    }
}

TEST_F(NetworkServeTest, SilentAndUnregisteredTypesKeepTheLink) {
    ASSERT_TRUE(connectLink());
    std::vector<gs::Step> steps;
    for (uint16_t usType : {5010, 5012, 5401, 5407, 4242, 5104}) steps.push_back(gs::frame(usType, bodyOf(6)));
    // This frame is the end marker. Frames are read in order, so once it is applied the six before
    // it have been dealt with and the counts below are final. It also proves that the link
    // outlived them.
    steps.push_back(gs::frame(1001, bodyOf(3)));
    ASSERT_TRUE(server().push(steps));
    ASSERT_TRUE(applyUntil(appliedLine(1001, 3)));
    EXPECT_EQ(logs().count("not CNetMsg::Register"), 2u);
    EXPECT_EQ(logs().count("usMsgType[4242] not CNetMsg::Register"), 1u);
    EXPECT_EQ(logs().count("usMsgType[5104] not CNetMsg::Register"), 1u);
    EXPECT_EQ(logs().count("CNetMsg::Process"), 1u);
    EXPECT_EQ(net()->getStatus(), NETWORK_STATUS_CONNECT);
}

TEST_F(NetworkServeTest, ConnectTwiceIsRefused) {
    ASSERT_TRUE(net()->connect("127.0.0.1", server().port(), nullptr, nullptr));
    // The first refusal meets an attempt still under way, the one after deliverOutcome() a
    // finished link. Both fail the same check for an idle service, which is why its line is
    // expected twice.
    EXPECT_FALSE(net()->connect("127.0.0.1", server().port(), nullptr, nullptr));
    ASSERT_TRUE(deliverOutcome());
    EXPECT_FALSE(net()->connect("127.0.0.1", server().port(), nullptr, nullptr));
    EXPECT_EQ(logs().count("CHECKF(m_status == NETWORK_STATUS_IDLE)"), 2u);
    ASSERT_TRUE(server().waitForLinks(1, 5000));
    EXPECT_EQ(server().linkCount(), 1);
}

TEST_F(NetworkServeTest, NothingIsSentBeforeTheOutcomeIsDelivered) {
    EXPECT_FALSE(net()->sendMsg(messageOf(1002, bodyOf(12))));
    ASSERT_TRUE(net()->connect("127.0.0.1", server().port(), [this] { ++m_nOk; }, nullptr));
    EXPECT_FALSE(net()->sendMsg(messageOf(1002, bodyOf(12))));
    // Even once the link is made, until the tick has delivered it.
    ASSERT_TRUE(server().waitForLinks(1, 5000));
    EXPECT_FALSE(net()->sendMsg(messageOf(1002, bodyOf(12))));
    // One line for each stage: idle, attempt started, and link made but not yet delivered. The
    // status changes on the main thread's tick, not when the socket connects.
    EXPECT_EQ(logs().count("CHECKF(NETWORK_STATUS_CONNECT == m_status)"), 3u);

    ASSERT_TRUE(deliverOutcome());
    EXPECT_EQ(m_nOk, 1);
    ASSERT_TRUE(net()->sendMsg(messageOf(1002, bodyOf(4))));
    ASSERT_TRUE(server().waitForFrames(1, 5000));
    // The refused ones were not kept for later.
    ASSERT_EQ(server().frames().size(), 1u);
    EXPECT_EQ(server().frames()[0].body, bodyOf(4));
    // Refused sends use up no sequence number; had they done so, this frame would carry 4 and the
    // server's count would be out of step.
    EXPECT_EQ(server().frames()[0].nSequence, 1u);
}

TEST_F(NetworkServeTest, TheOutcomeIsDeliveredOnceByTheTimer) {
    logic()->SetMemoryDataAttr(kKickReason, 4);
    ASSERT_TRUE(net()->connect("127.0.0.1", server().port(), [this] { ++m_nOk; }, [this] { ++m_nFail; }));
    ASSERT_TRUE(server().waitForLinks(1, 5000));
    EXPECT_EQ(m_nOk, 0);
    ASSERT_TRUE(deliverOutcome());
    // A second tick after the delivery must find nothing to deliver, or the callback would run
    // twice.
    net()->onTimer();
    EXPECT_EQ(m_nOk, 1);
    EXPECT_EQ(m_nFail, 0);
    // The root object heard of the new link.
    EXPECT_EQ(logic()->GetMemoryDataAttr(kKickReason), 0);

    net()->closeSocket();
    // The connect call itself succeeds even though nobody listens: it only starts the attempt. The
    // refusal arrives later as an outcome, through the failure callback, and leaves the service
    // idle for a new attempt.
    ASSERT_TRUE(net()->connect("127.0.0.1", closedPort(), [this] { ++m_nOk; }, [this] { ++m_nFail; }));
    ASSERT_TRUE(deliverOutcome());
    net()->onTimer();
    EXPECT_EQ(m_nOk, 1);
    EXPECT_EQ(m_nFail, 1);
    EXPECT_EQ(net()->getStatus(), NETWORK_STATUS_IDLE);
    EXPECT_EQ(logs().count("connect error: "), 1u);
}

TEST_F(NetworkServeTest, AnAbandonedAttemptCallsNoCallback) {
    ASSERT_TRUE(net()->connect("127.0.0.1", server().port(), [this] { ++m_nOk; }, [this] { ++m_nFail; }));
    net()->closeSocket();
    // The attempt's pass is over once closeSocket() returns; no later tick delivers it.
    for (int i = 0; i < 5; ++i) net()->onTimer();
    EXPECT_EQ(net()->getStatus(), NETWORK_STATUS_IDLE);

    // The new attempt has a counter of its own, so a late call of the abandoned callbacks would
    // show in m_nOk or m_nFail and could not be mistaken for the new success.
    int nNewOk = 0;
    ASSERT_TRUE(net()->connect("127.0.0.1", server().port(), [&] { ++nNewOk; }, nullptr));
    ASSERT_TRUE(deliverOutcome());
    EXPECT_EQ(nNewOk, 1);
    EXPECT_EQ(m_nOk, 0);
    EXPECT_EQ(m_nFail, 0);
}

TEST_F(NetworkServeTest, CloseSocketAppliesWhatArrivedThenEmptiesTheQueues) {
    ASSERT_TRUE(connectLink());
    ASSERT_TRUE(server().push({gs::frame(1001, bodyOf(1)), gs::frame(1001, bodyOf(2)), gs::frame(1001, bodyOf(3))}));
    // Waits on the queue and not on the log, because receiving only stores the messages; they are
    // applied when the main thread asks for it. That leaves three pending for closeSocket().
    ASSERT_TRUE(pollUntil([this] { return net()->getRecvMsgCount() == 3; }));
    EXPECT_EQ(logs().count("CNetMsg::Process"), 0u);

    net()->closeSocket();
    std::vector<std::string> lines = matching(logs(), "CNetMsg::Process");
    ASSERT_EQ(lines.size(), 3u);
    for (unsigned i = 0; i < 3; ++i) EXPECT_NE(lines[i].find(appliedLine(1001, i + 1)), std::string::npos);
    EXPECT_EQ(net()->getRecvMsgCount(), 0u);
    EXPECT_EQ(net()->getStatus(), NETWORK_STATUS_IDLE);
    // Closing is not losing the link.
    EXPECT_EQ(logic()->GetMemoryDataAttr(kLinkBroken), 0);
    EXPECT_TRUE(server().waitForOpenLinks(0, 5000));
}

TEST_F(NetworkServeTest, ClosingUnderABlockedReadReportsNoBreak) {
    ASSERT_TRUE(connectLink());
    // The network thread waits inside a frame that never ends.
    ASSERT_TRUE(server().push({gs::frame(1001, bodyOf(5)), gs::cutFrame(1001, bodyOf(40), 10)}));
    // Once the first message is queued, the network thread has only the cut frame left to read and
    // cannot finish it. closeSocket() must therefore end a read that would otherwise wait forever.
    ASSERT_TRUE(pollUntil([this] { return net()->getRecvMsgCount() == 1; }));
    net()->closeSocket();
    EXPECT_EQ(logs().count(appliedLine(1001, 5)), 1u);
    // The queued message was applied by closeSocket() itself and not put aside for the break
    // handling. The extra receive pass below would raise the flag if the ended read had been
    // recorded as a loss.
    EXPECT_EQ(net()->getRecvMsgBreakCount(), 0u);
    net()->recvMsg();
    EXPECT_EQ(logic()->GetMemoryDataAttr(kLinkBroken), 0);
    EXPECT_EQ(logs().count("NetworkServe::onClosed"), 0u);
}

TEST_F(NetworkServeTest, OnClosedOnTheMainThreadMarksTheBreakAtOnce) {
    ASSERT_TRUE(connectLink());
    logic()->setConnectStatus(5);
    ASSERT_TRUE(server().push({gs::frame(1001, bodyOf(7))}));
    ASSERT_TRUE(pollUntil([this] { return net()->getRecvMsgCount() == 1; }));
    // Called on the main thread, this sets the flag and the status without waiting for a receive
    // pass. The queued message is not applied yet but moves to the break queue, where
    // recvMsgBreak() finds it.
    net()->onClosed();
    EXPECT_EQ(logic()->GetMemoryDataAttr(kLinkBroken), 1);
    EXPECT_EQ(logic()->getConnectStatus(), 0);
    EXPECT_EQ(net()->getStatus(), NETWORK_STATUS_IDLE);
    EXPECT_EQ(net()->getRecvMsgBreakCount(), 1u);
    net()->recvMsgBreak();
    EXPECT_EQ(logs().count("m_deqRecvMsgBreak size(1)"), 1u);
    EXPECT_EQ(logs().count(appliedLine(1001, 7)), 1u);
    EXPECT_TRUE(server().waitForOpenLinks(0, 5000));
}

TEST_F(NetworkServeTest, ShutdownWithAReadInsideAFrameAndMessagesQueued) {
    ASSERT_TRUE(connectLink());
    ASSERT_TRUE(server().push({gs::frame(1001, bodyOf(5)), gs::cutFrame(1001, bodyOf(40), 10)}));
    ASSERT_TRUE(pollUntil([this] { return net()->getRecvMsgCount() == 1; }));
    // Returns at once and frees what is queued (the sanitizer run checks the latter).
    NetworkServe::destroyInstance();
    EXPECT_EQ(logs().count("CNetMsg::Process"), 0u);
}

TEST_F(NetworkServeTest, AWriteToAClosedPeerFailsWithoutASignal) {
    CMySocket sock;
    ASSERT_TRUE(sock.Create("127.0.0.1", server().port()));
    ASSERT_TRUE(sock.Connect("127.0.0.1", server().port()));
    ASSERT_TRUE(server().waitForLinks(1, 5000));
    ASSERT_TRUE(server().push({gs::close()}));
    ASSERT_TRUE(server().waitForOpenLinks(0, 5000));
    // The first writes may still be taken; a broken pipe then fails the write, not the process.
    const char data[64] = {};
    // TCP accepts data until the peer's reset is known, so the number of writes that succeed is
    // not fixed and the test polls for the first -1.
    EXPECT_TRUE(pollUntil([&] { return sock.Send(data, sizeof(data), 0) == -1; }));
    char buf[4];
    EXPECT_EQ(sock.Recv(buf, sizeof(buf), 0), -1);
    // A null buffer or a length of 0 is answered with -1. For a receive this matters because 0 is
    // the socket call's sign for a peer that closed in order.
    EXPECT_EQ(sock.Send(nullptr, 4, 0), -1);
    EXPECT_EQ(sock.Recv(buf, 0, 0), -1);
}

// The root object's frames drive the service here, as in the running client.
class NetworkBreakTest : public NetWorld {
protected:
    void SetUp() override {
        NetWorld::SetUp();
        ASSERT_TRUE(Root::getInstance()->init());
    }
    // The one-second tick delivers the attempt.
    bool connectByFrames() {
        // The server counts links over the whole test, so the count is taken before connecting and
        // the wait asks for one more than that.
        const int nLinks = server().linkCount();
        if (!net()->connect("127.0.0.1", server().port(), nullptr, nullptr)) return false;
        return pollUntil([this] {
                   advance(1000);
                   // The status leaves CONNECTING on failure as well as on success. The wait for a
                   // further link after it is what tells the two apart.
                   return net()->getStatus() != NETWORK_STATUS_CONNECTING;
               }) &&
               server().waitForLinks(nLinks + 1, 5000);
    }
};

TEST_F(NetworkBreakTest, APeerClosingMidFrameTwiceKeepsEveryMessageForTheBreakHandling) {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    // Two links lost one after the other before any frame applies the first break.
    for (unsigned nSize : {5u, 6u}) {
        SCOPED_TRACE(nSize);
        ASSERT_TRUE(connectByFrames());
        // A whole message, then part of a frame, then the close: the loss hits the network thread
        // in the middle of a read, with one message still queued that must not get lost.
        ASSERT_TRUE(server().push({gs::frame(1001, bodyOf(nSize)), gs::cutFrame(1001, bodyOf(30), 12), gs::close()}));
        ASSERT_TRUE(waitForLoss(nSize == 5 ? 1 : 2));
    }
    EXPECT_EQ(logs().count("NetworkServe::onClosed"), 2u);
    EXPECT_EQ(pLogic->GetMemoryDataAttr(kLinkBroken), 0);
    EXPECT_EQ(logs().count("CNetMsg::Process"), 0u);

    // The login flow marks its link; the next frame finds the break first, then the root
    // object's break handling applies both links' messages in arrival order.
    pLogic->setConnectStatus(2);
    stepFrames(1);
    EXPECT_EQ(pLogic->getConnectStatus(), 0);
    // The flag was 0 before the frame as well: it is raised and cleared within the same frame. The
    // status above and the log line below are what show that the handling ran.
    EXPECT_EQ(pLogic->GetMemoryDataAttr(kLinkBroken), 0);
    // A size of 2 shows that the second loss added its message to the break queue and did not
    // replace what the first had left there.
    EXPECT_EQ(logs().count("m_deqRecvMsgBreak size(2)"), 1u);
    std::vector<std::string> lines = matching(logs(), "CNetMsg::Process");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(appliedLine(1001, 5)), std::string::npos);
    EXPECT_NE(lines[1].find(appliedLine(1001, 6)), std::string::npos);
    EXPECT_EQ(net()->getRecvMsgBreakCount(), 0u);
}

}  // namespace
