// The scripted game server's own checks: a bad frame from a client is reported, not passed.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "NetWorld.h"
#include "Network/NetFrame.h"

using namespace testing_support;

namespace {

// A plain socket that writes hand-made frames to the server.
class RawClient {
public:
    // Connects to the loopback address with a blocking call. A failure is only recorded, so a test
    // must check connected() before it writes.
    explicit RawClient(uint16_t usPort) {
        m_nSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(usPort);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_bConnected = ::connect(m_nSocket, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    }
    ~RawClient() { close(m_nSocket); }
    bool connected() const { return m_bConnected; }
    // True only if the whole buffer was taken in one call. MSG_NOSIGNAL turns a write to a link
    // the server has closed into a false result; without it SIGPIPE could end the test process.
    bool write(const std::vector<uint8_t>& data) {
        return send(m_nSocket, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
    }

private:
    int m_nSocket = -1;
    bool m_bConnected = false;
};

class GameServerTest : public NetWorld {
protected:
    // The base set-up runs first, since the keys are copied from the server's settings. They are
    // arranged from the client's side: its own key sends, the server's key receives.
    void SetUp() override {
        NetWorld::SetUp();
        const gameserver::Settings& s = server().settings();
        m_keys.strSendKey = s.strClientKey;
        m_keys.strReceiveKey = s.strServerKey;
        m_keys.u64Multiplier = s.u64Multiplier;
        m_keys.u64Modulus = s.u64Modulus;
        // The bad frames are what these tests send.
        m_bCleanFramesOnly = false;
    }
    // Builds one frame in a buffer of the largest client size, then cuts it to the length the
    // builder returns. The caller picks the sequence number and nothing is remembered between
    // calls, which lets a test skip or repeat one.
    std::vector<uint8_t> clientFrame(uint16_t usType, size_t nBody, uint32_t nSequence) {
        CNetMsg msg = messageOf(usType, bodyOf(nBody));
        std::vector<uint8_t> out(netframe::kClientFrameMax);
        out.resize(netframe::BuildClientFrame(msg, nSequence, m_keys, out.data(), out.size()));
        return out;
    }
    // Searches the whole list, because errors from earlier links may stand before the one wanted.
    bool errorSays(const std::string& fragment) {
        for (const std::string& e : server().errors())
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    }

    netframe::CipherKeys m_keys;
};

TEST_F(GameServerTest, ReportsAWrongSequenceAndAWrongCheckWord) {
    RawClient client(server().port());
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.write(clientFrame(1001, 8, 1)));
    ASSERT_TRUE(client.write(clientFrame(1002, 8, 3)));
    // Sequence 4 follows the 3 just sent, so this frame is wrong in its check word alone and must
    // add one error, not two.
    std::vector<uint8_t> bad = clientFrame(1002, 8, 4);
    bad.back() ^= 0x01;  // the check word's last byte
    ASSERT_TRUE(client.write(bad));
    // Frames with errors count too, so all three have been handled before the errors are read.
    ASSERT_TRUE(server().waitForFrames(3, 5000));
    std::vector<std::string> errors = server().errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("type 1002 has sequence 3, expected 2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("check word"), std::string::npos) << errors[1];
    EXPECT_EQ(server().frames()[0].body, bodyOf(8));
}

TEST_F(GameServerTest, ALengthOutsideTheClientsLimitsEndsTheLink) {
    // The two values sit just outside the limits: 11 is one below 12, and 1020 is one above 1019.
    for (uint16_t usTotal : {11, 1020}) {
        SCOPED_TRACE(usTotal);
        const int nLinks = server().linkCount();
        RawClient client(server().port());
        ASSERT_TRUE(client.connected());
        // Waits until the server has taken the link. Otherwise the later wait for zero open links
        // could succeed before this one had even been opened.
        ASSERT_TRUE(server().waitForLinks(nLinks + 1, 5000));
        std::vector<uint8_t> frame = clientFrame(1001, 8, 1);
        // The length is stored low byte first: 1020 is 0x03FC, so FC goes into byte 0 and 03 into
        // byte 1. The rest of the frame stays as built.
        frame[0] = static_cast<uint8_t>(usTotal);
        frame[1] = static_cast<uint8_t>(usTotal >> 8);
        ASSERT_TRUE(client.write(frame));
        ASSERT_TRUE(server().waitForOpenLinks(0, 5000));
        EXPECT_TRUE(errorSays("frame length " + std::to_string(usTotal) + " outside 12..1019"));
    }
    EXPECT_TRUE(server().frames().empty());
}

TEST_F(GameServerTest, AnswersWhatTheScriptSaysOnTheLinkItCameFrom) {
    // The leading value of the body selects the rule: 1 has an answer of its own, while the 2 sent
    // later falls to the any-action rule and closes the link.
    server().on(5001, 1, {gameserver::frame(1001, bodyOf(4))});
    server().on(5001, gameserver::kAnyAction, {gameserver::close()});
    ASSERT_TRUE(connectLink());
    ASSERT_TRUE(net()->sendMsg(messageOf(5001, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    // The first answer must be in before the second message goes out, as that one ends the link.
    ASSERT_TRUE(applyUntil(appliedLine(1001, 4)));
    ASSERT_TRUE(net()->sendMsg(messageOf(5001, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_TRUE(waitForLoss(0));
    EXPECT_EQ(server().frames().size(), 2u);
    EXPECT_TRUE(server().errors().empty());
}

}  // namespace
