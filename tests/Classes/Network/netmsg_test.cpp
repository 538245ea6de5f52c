// The message object, the registry of received types and the frames, without a socket.
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "Global/Rc4.h"
#include "Network/Login/MsgKickReason.h"
#include "Network/NetFrame.h"
#include "Network/NetMsg.h"
#include "Network/NetworkServe.h"
#include "NetWorld.h"
#include "support/GameWorld.h"

using testing_support::bodyOf;
using testing_support::GameWorld;
using testing_support::LogRecorder;
using testing_support::matching;

namespace {

// Every type the client applies, by the area of its body.
const std::vector<unsigned short> kRegisteredTypes = {
    101,  1001, 1002, 1003, 1004, 1005, 5002, 5001, 5100,                    // login
    5017, 5101, 5102, 5103, 5105, 5106, 5108, 5116, 5124,                    // player, money, items
    5015, 5200, 5201, 5202, 5203, 5204, 5205,                                // cards
    5111, 5112,                                                              // battle
    5007, 5050, 5051, 5052, 5109, 5119, 5120, 5300, 5301,                    // social
    5008, 5009, 5020, 5113, 5114, 5115, 5118, 5123, 5302, 5303,              // game modes
    5003, 5006, 5011, 5018, 5122,                                            // service
    5013, 5014, 5019, 5110, 5117, 5206,                                      // shop and events
};
// CreateMsg answers these with a null pointer and writes no log line, whereas a type it does not
// know also leaves a "not CNetMsg::Register" line. A type moved from here to the list above also
// changes the counts 57 and 56 below.
const std::vector<unsigned short> kSilentTypes = {5010, 5012, 5401, 5402, 5403, 5404, 5405, 5406, 5407};

// Takes ownership of the raw pointer CreateMsg returns, so a refused message shows as an empty
// pointer and a made one is freed by the test. nSize travels apart from the vector, so the body
// must hold at least nSize bytes when the size is one CreateMsg accepts.
std::unique_ptr<CNetMsg> created(int nSize, unsigned short usType, const std::vector<uint8_t>& body) {
    return std::unique_ptr<CNetMsg>(CNetMsg::CreateMsg(nSize, usType, reinterpret_cast<const char*>(body.data())));
}

class NetMsgTest : public GameWorld {};

TEST_F(NetMsgTest, EveryRegisteredTypeBuildsItsClassWithTheReceivedBody) {
    LogRecorder log;
    // Guards the list itself: an entry lost or added by accident stops the test here, before the
    // loop could pass on a shorter list.
    ASSERT_EQ(kRegisteredTypes.size(), 57u);
    std::set<std::type_index> classes;
    for (unsigned short usType : kRegisteredTypes) {
        SCOPED_TRACE(usType);
        std::unique_ptr<CNetMsg> pMsg = created(3, usType, {7, 8, 9});
        ASSERT_TRUE(pMsg);
        EXPECT_EQ(pMsg->GetType(), usType);
        EXPECT_EQ(pMsg->GetSize(), 3);
        EXPECT_EQ(memcmp(pMsg->GetBufferData(), "\x07\x08\x09\x00", 4), 0);  // the rest of the buffer is zero
        // typeid on a reference to a polymorphic class yields the class of the object behind it.
        // The set therefore collects the derived classes; the static type would give CNetMsg for
        // every entry.
        const CNetMsg& msg = *pMsg;
        classes.insert(typeid(msg));
    }
    // 1005 and 5002 share the kick-reason class; every other type has its own.
    EXPECT_EQ(classes.size(), 56u);
    std::unique_ptr<CNetMsg> p1005 = created(8, 1005, bodyOf(8));
    std::unique_ptr<CNetMsg> p5002 = created(8, 5002, bodyOf(8));
    EXPECT_NE(dynamic_cast<CMsgKickReason*>(p1005.get()), nullptr);
    EXPECT_NE(dynamic_cast<CMsgKickReason*>(p5002.get()), nullptr);
    EXPECT_EQ(log.count("not CNetMsg::Register"), 0u);
}

TEST_F(NetMsgTest, SilentTypesGiveNoObjectAndNoLine) {
    LogRecorder log;
    for (unsigned short usType : kSilentTypes) EXPECT_FALSE(created(4, usType, bodyOf(4))) << usType;
    // The text after << is built only when the check fails, that is when the list has an entry, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(matching(log, "").empty()) << matching(log, "").front();
}

TEST_F(NetMsgTest, UnregisteredTypesGiveNoObjectAndSaySo) {
    LogRecorder log;
    // 5104 is sent by the client only.
    for (unsigned short usType : {1, 1006, 4242, 5104, 5400, 5408, 65535}) {
        EXPECT_FALSE(created(4, usType, bodyOf(4))) << usType;
        // The closing bracket is part of the searched text, so the line for 1006 cannot be counted
        // for type 1. One recorder serves the whole loop, and the count of 1 holds because the
        // types differ.
        EXPECT_EQ(log.count("========= usMsgType[" + std::to_string(usType) + "] not CNetMsg::Register ========="), 1u)
            << usType;
    }
}

TEST_F(NetMsgTest, CreateMsgRefusesWhatCannotBeABody) {
    LogRecorder log;
    // Longer than the 1025 row needs, so if that size were wrongly accepted the test would fail on
    // its check and not on a read past the vector.
    const std::vector<uint8_t> body = bodyOf(1100);
    struct Case {
        int nSize;
        unsigned short usType;
        bool bNullBody;
        bool bMade;
    };
    // Sizes 0 and 1024 are the ends of the accepted range. The size has to be judged as a full
    // int: 65536 + 4 cut to 16 bits would be 4 and pass for a small body. The last two rows have a
    // good size, so only the type or the null pointer can be the cause of the refusal.
    const Case cases[] = {
        {0, 1001, false, true},    {1024, 1001, false, true}, {1025, 1001, false, false},
        {-1, 1001, false, false},  {70000, 1001, false, false}, {65536 + 4, 1001, false, false},
        {4, 0, false, false},      {4, 1001, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSize);
        std::unique_ptr<CNetMsg> pMsg(
            CNetMsg::CreateMsg(c.nSize, c.usType, c.bNullBody ? nullptr : reinterpret_cast<const char*>(body.data())));
        ASSERT_EQ(pMsg != nullptr, c.bMade);
        if (pMsg) {
            EXPECT_EQ(pMsg->GetSize(), c.nSize);
        }
    }
    // Type 0 and a null body are refused before the registry is asked.
    EXPECT_EQ(log.count("not CNetMsg::Register"), 0u);
}

TEST_F(NetMsgTest, CreateMsgReadsNoMoreThanTheGivenSize) {
    // Exactly as many bytes as said: a read past them is caught by the address sanitizer.
    for (int nSize : {1, 17, 1024}) {
        std::unique_ptr<uint8_t[]> pBody(new uint8_t[nSize]);
        memset(pBody.get(), 0x5A, static_cast<size_t>(nSize));
        std::unique_ptr<CNetMsg> pMsg(CNetMsg::CreateMsg(nSize, 1001, reinterpret_cast<const char*>(pBody.get())));
        ASSERT_TRUE(pMsg);
        // The last byte proves the copy is not too short, while the exact heap block catches one
        // that is too long.
        EXPECT_EQ(static_cast<uint8_t>(pMsg->GetBufferData()[nSize - 1]), 0x5A);
    }
}

// A list message that appends raw records.
class ListMsg : public CNetMsg {
public:
    ListMsg() { m_head.usType = 4000; }
    bool add(size_t nLen) {
        // The filler is non-zero on purpose: if part of a refused record were copied, the test
        // below would find 0xEE where it expects 0.
        std::vector<uint8_t> record(nLen, 0xEE);
        return AppendBody(record.data(), record.size());
    }
};

TEST(NetMsgBuilder, BodiesStopAt1007Bytes) {
    struct Case {
        size_t nStart, nAdd;
        bool bAccepted;
    };
    // The limit applies to the sum of what is there and what is added: 1000 + 7 just fits, 1000 +
    // 8 does not. A single record can fill the whole body or be too long by itself, and a full
    // body takes not even one byte more.
    const Case cases[] = {
        {1000, 7, true}, {1000, 8, false}, {1007, 1, false}, {0, 1007, true}, {0, 1008, false}, {1006, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nStart) + " + " + std::to_string(c.nAdd));
        ListMsg msg;
        // Rows that start at 0 skip the first append, so the record under test meets an untouched
        // message.
        if (c.nStart) {
            ASSERT_TRUE(msg.add(c.nStart));
        }
        EXPECT_EQ(msg.add(c.nAdd), c.bAccepted);
        const size_t nExpected = c.bAccepted ? c.nStart + c.nAdd : c.nStart;
        EXPECT_EQ(msg.GetSize(), nExpected);
        // A refused record leaves the body as it was.
        if (nExpected < MAX_NETPACKSIZE) {
            // The index equals the size, so it names the first byte after the body; the condition
            // above keeps it inside the buffer. After 1000 + 8 is refused, byte 1000 must still be
            // 0.
            EXPECT_EQ(msg.GetBufferData()[nExpected], 0);
        }
    }
}

TEST(NetMsgReader, RecordCountsAreCutToTheReceivedBody) {
    struct Case {
        unsigned nBody, nOffset, nRecord, nCount, nFit;
    };
    // The result is the smaller of nCount and (nBody - nOffset) / nRecord: (200 - 8) / 64 = 3, but
    // (199 - 8) / 64 = 2. With a body of 4 and an offset of 8 the unsigned difference would wrap,
    // so an offset past the end must give 0. In the 0xFFFFFFFF row, 4 + count * 4 wraps to 0 in 32
    // bits and would seem to fit; the division gives 1020 / 4 = 255. A record size of 0 gives 0
    // and must not reach the division.
    const Case cases[] = {
        {200, 8, 64, 3, 3},  {200, 8, 64, 5, 3}, {199, 8, 64, 3, 2}, {8, 8, 64, 3, 0},    {4, 8, 64, 3, 0},
        {1024, 4, 4, 0xFFFFFFFFu, 255},          {1024, 0, 0, 10, 0}, {1024, 1024, 1, 9, 0}, {100, 0, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nBody);
        std::vector<uint8_t> body(c.nBody);
        std::unique_ptr<CNetMsg> pMsg(CNetMsg::CreateMsg(static_cast<int>(body.size()), 1001,
                                                         reinterpret_cast<const char*>(body.data())));
        ASSERT_TRUE(pMsg);
        EXPECT_EQ(pMsg->GetFitCount(c.nOffset, c.nRecord, c.nCount), c.nFit);
    }
}

TEST(NetMsgReader, FixedTextsEndAtTheirSize) {
    // This array has no terminator, so the text has to end at the array's size; reading it as a C
    // string would run on past the D.
    const char full[4] = {'A', 'B', 'C', 'D'};
    const char cut[4] = {'A', 'B', '\0', 'D'};
    EXPECT_EQ(CNetMsg::GetFixedText(full), "ABCD");
    EXPECT_EQ(CNetMsg::GetFixedText(cut), "AB");
    EXPECT_EQ(CNetMsg::GetFixedText(nullptr, 4), "");
}

TEST(NetFrameCheckWord, SumsIn32BitsAndStepsIn64Bits) {
    struct Case {
        unsigned nType, nSequence;
        uint64_t u64Multiplier, u64Modulus;
        uint32_t nWord;
    };
    // The word is (type + sequence) * multiplier + 1, reduced by the modulus. The widths matter:
    // in the second row 0xFFFF + 0xFFFF0001 is 2^32, which becomes 0 and gives 0 * 5 + 1 = 1,
    // while a 64-bit sum would give 481. In the last row the modulus is above 2^32, so the
    // remainder is cut by the cast.
    const Case cases[] = {
        {2, 1, 3, 7, 3},                                // (3 * 3 + 1) % 7
        {0xFFFF, 0xFFFF0001u, 5, 1000, 1},              // the sum wraps to 0
        {1, 1, (1ull << 63) + 1, 1000, 3},              // the product wraps: 2 * m = 2 (mod 2^64)
        {0, 1, 1ull << 35, 1ull << 40, 1},              // only the low 32 bits go out
        {1000, 1, 0xFEDCBA9876543211ull, 4294967311ull,
         static_cast<uint32_t>((1001ull * 0xFEDCBA9876543211ull + 1) % 4294967311ull)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(netframe::CheckWord(c.nType, c.nSequence, c.u64Multiplier, c.u64Modulus), c.nWord) << c.nType;
}

TEST_F(NetMsgTest, CheckWordUsesTheDeploymentConstantsAsTheServerDoes) {
    const engine::DeploySettings* p = engine::DeploySettings::getInstance();
    // With the last sequence number the sum 5001 + 0xFFFFFFFF wraps to 5000, so client and server
    // must agree on the wrap too. The expected value is computed from the settings, so other
    // constants need no change here.
    for (unsigned nSequence : {1u, 2u, 77u, 0xFFFFFFFFu})
        EXPECT_EQ(NetworkServe::GetMsgKey(5001, nSequence),
                  gameserver::checkWord(5001, nSequence, p->getCheckWordMultiplier(), p->getCheckWordModulus()));
}

TEST(NetFrameBuild, LengthStaysPlainAndTheRestIsEnciphered) {
    netframe::CipherKeys keys;
    keys.strSendKey = "send-key";
    keys.strReceiveKey = "receive-key";
    keys.u64Multiplier = 3;
    keys.u64Modulus = 1000;
    CNetMsg msg = testing_support::messageOf(1002, bodyOf(5));
    uint8_t frame[netframe::kClientFrameMax];
    // 17 bytes are 2 for the length, 2 for the type, 5 of body, 4 for the sequence number and 4
    // for the check word. The length counts itself.
    ASSERT_EQ(netframe::BuildClientFrame(msg, 9, keys, frame, sizeof(frame)), 17u);
    EXPECT_EQ(frame[0], 17);
    EXPECT_EQ(frame[1], 0);
    // RC4 is its own inverse: a second run with the same key restores the plain bytes in place. It
    // starts at byte 2 because the length word is not enciphered, and the keystream must begin at
    // the type.
    ASSERT_TRUE(rc4::RC4(frame + 2, 15, keys.strSendKey));
    // Numbers are little-endian: 0xEA, 0x03 is 1002. The check word is ((1002 + 9) * 3 + 1) % 1000
    // = 3034 % 1000 = 34, which fits in its first byte.
    const uint8_t plain[15] = {0xEA, 0x03, 1, 2, 3, 4, 5, 9, 0, 0, 0, (1011 * 3 + 1) % 1000, 0, 0, 0};
    EXPECT_EQ(memcmp(frame + 2, plain, sizeof(plain)), 0);

    // Too little room: nothing is written past it.
    EXPECT_EQ(netframe::BuildClientFrame(msg, 9, keys, frame, 16), 0u);
}

// Reads server frames out of a byte buffer.
struct ByteStream {
    std::vector<uint8_t> data;
    size_t nPos = 0;
    // The returned function keeps a pointer to this stream, so the stream must outlive it. The
    // position lives in the stream, so a new reader goes on where the last one stopped.
    netframe::ReadExact reader() {
        return [this](char* pBuf, int nLen) {
            // A read is all or nothing: the position moves only after a full copy, so it stays
            // within the data and the subtraction cannot wrap. A negative length is refused before
            // the cast would make it huge.
            if (nLen < 0 || data.size() - nPos < static_cast<size_t>(nLen)) return false;
            memcpy(pBuf, data.data() + nPos, static_cast<size_t>(nLen));
            nPos += static_cast<size_t>(nLen);
            return true;
        };
    }
};

TEST(NetFrameRead, ServerFramesOf5To1028BytesAreRead) {
    const std::string strKey = "receive-key";
    struct Case {
        unsigned nTotal;
        netframe::ReadResult eResult;
    };
    // The total counts 4 bytes of length and type plus the body, so the accepted range means
    // bodies of 1 to 1024 bytes. A total of 4 is refused here although CreateMsg itself accepts an
    // empty body.
    const Case cases[] = {
        {4, netframe::ReadResult::Failed},
        {5, netframe::ReadResult::Message},
        {1028, netframe::ReadResult::Message},
        {1029, netframe::ReadResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTotal);
        LogRecorder log;
        ByteStream stream;
        stream.data = gameserver::encodeFrameWithTotal(static_cast<uint16_t>(c.nTotal), 1001,
                                                       bodyOf(c.nTotal > 4 ? c.nTotal - 4 : 0), strKey);
        CNetMsg* pRaw = nullptr;
        EXPECT_EQ(netframe::ReadServerFrame(stream.reader(), strKey, pRaw), c.eResult);
        // The reader hands the message over through the out pointer and the caller must free it.
        // Taking it before the checks means a failed ASSERT does not leak it.
        std::unique_ptr<CNetMsg> pMsg(pRaw);
        if (c.eResult == netframe::ReadResult::Message) {
            ASSERT_TRUE(pMsg);
            EXPECT_EQ(pMsg->GetType(), 1001);
            EXPECT_EQ(pMsg->GetSize(), c.nTotal - 4);
            EXPECT_EQ(static_cast<uint8_t>(pMsg->GetBufferData()[0]), 1);
        } else {
            EXPECT_FALSE(pMsg);
            EXPECT_EQ(log.count("MsgSize Error! MsgType["), 1u);
            EXPECT_EQ(log.count("MsgSize[" + std::to_string(c.nTotal) + "]"), 1u);
        }
    }
}

TEST(NetFrameRead, AFrameCutShortFailsAndAnUnknownTypeIsDropped) {
    const std::string strKey = "receive-key";
    ByteStream cut;
    cut.data = gameserver::encodeFrame(1001, bodyOf(20), strKey);
    // The whole frame has 2 + 2 + 20 = 24 bytes; 15 leave the length and type intact and end after
    // 11 bytes of body.
    cut.data.resize(15);
    CNetMsg* pMsg = nullptr;
    EXPECT_EQ(netframe::ReadServerFrame(cut.reader(), strKey, pMsg), netframe::ReadResult::Failed);
    EXPECT_EQ(pMsg, nullptr);

    ByteStream two;
    two.data = gameserver::encodeFrame(5010, bodyOf(6), strKey);
    std::vector<uint8_t> next = gameserver::encodeFrame(1001, bodyOf(2), strKey);
    two.data.insert(two.data.end(), next.begin(), next.end());
    // 5010 is a silent type, so there is no message to hand out, yet its frame must be consumed to
    // the last byte. Otherwise the next read would take leftover body bytes for a length.
    EXPECT_EQ(netframe::ReadServerFrame(two.reader(), strKey, pMsg), netframe::ReadResult::Dropped);
    EXPECT_EQ(pMsg, nullptr);
    ASSERT_EQ(netframe::ReadServerFrame(two.reader(), strKey, pMsg), netframe::ReadResult::Message);
    EXPECT_EQ(pMsg->GetSize(), 2);
    delete pMsg;
}

}  // namespace
