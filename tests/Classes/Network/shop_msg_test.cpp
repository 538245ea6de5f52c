// The shop request builders: type 5110 and the 12-byte body they write.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MsgBody.h"
#include "Network/Money/MsgGameShop.h"

using msg_body::Body;

namespace {

// The bytes are copied as unsigned, and just the GetSize() bytes that count as body, so the result
// compares directly with Body::bytes().
std::vector<uint8_t> bodyOf(const CNetMsg& msg) {
    const auto* p = reinterpret_cast<const uint8_t*>(msg.GetBufferData());
    return std::vector<uint8_t>(p, p + msg.GetSize());
}

TEST(ShopMsgTest, BuildersWriteActionResultAndBothValues) {
    struct Case {
        const char* what;
        std::function<bool(CMsgGameShop&)> build;
        Body expected;
    };
    // Each expected body is packed by hand as 2 + 2 + 4 + 4 = 12 bytes, independent of the
    // builder. The second field, the result, is 0 in every request, and a count left out is
    // written as 1.
    const Case kCases[] = {
        {"buy with a count", [](CMsgGameShop& m) { return m.CreateShopGoodsMsg(EMSHOPA_BUY, 3001, 5); },
         Body().i16(1).i16(0).i32(3001).i32(5)},
        {"buy one by default", [](CMsgGameShop& m) { return m.CreateShopGoodsMsg(EMSHOPA_BUY, 3002); },
         Body().i16(1).i16(0).i32(3002).i32(1)},
        {"open the black market", [](CMsgGameShop& m) { return m.CreateBlackInfoMsg(EMSHOPA_BLACK_QUERY, 0, 0); },
         Body().i16(2).i16(0).i32(0).i32(0)},
        {"exchange an offer",
         [](CMsgGameShop& m) { return m.CreateBlackInfoMsg(EMSHOPA_BLACK_EXCHANGE, 0x7A0B0C0D, 2); },
         Body().i16(3).i16(0).i32(0x7A0B0C0D).i32(2)},
        {"reset the black market", [](CMsgGameShop& m) { return m.CreateBlackInfoMsg(EMSHOPA_BLACK_RESET, 0, 0); },
         Body().i16(4).i16(0).i32(0).i32(0)},
        {"negative values keep their bits", [](CMsgGameShop& m) { return m.CreateShopGoodsMsg(-2, -1, -300); },
         Body().i16(-2).i16(0).i32(-1).i32(-300)},
    };
    for (const Case& c : kCases) {
        // A fresh message for each case keeps one builder's bytes from hiding a field that the
        // next one fails to write.
        CMsgGameShop msg;
        ASSERT_TRUE(c.build(msg)) << c.what;
        EXPECT_EQ(msg.GetType(), 5110) << c.what;
        EXPECT_EQ(bodyOf(msg), c.expected.bytes()) << c.what;
    }
}

TEST(ShopMsgTest, ABuilderStartsFromAnEmptyMessage) {
    // A message that was used for a received reply first: the builder leaves nothing of it.
    const std::vector<char> reply = {3, 0, 7, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    CMsgGameShop msg;
    // The reply is 16 bytes, four more than a request, so a rebuild that merely overwrote the
    // front would leave a tail.
    ASSERT_TRUE(msg.Create(reply.data(), static_cast<unsigned short>(reply.size()), 5110));
    ASSERT_TRUE(msg.CreateBlackInfoMsg(EMSHOPA_BLACK_RESET, 0, 0));
    EXPECT_EQ(msg.GetType(), 5110);
    EXPECT_EQ(bodyOf(msg), Body().i16(4).zeros(10).bytes());
    // Indices 12 to 15 held 9, 10, 11 and 12 from the reply. They lie beyond the new size but must
    // be zero as well.
    for (size_t i = msg.GetSize(); i < reply.size(); ++i) EXPECT_EQ(msg.GetBufferData()[i], 0) << i;
}

}  // namespace
