// The local account service as the channel's payment address: a signed order goes on to the
// game server of its group, and only a credited one is answered "success".
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "files/Md5.h"
#include "net/HttpFetch.h"
#include "resserver/PayNotice.h"
#include "resserver/ResServer.h"

namespace {

// Signs the orders here and is handed to the callback service, so both sides agree unless a case
// signs with something else.
const std::string kSalt = "salt-of-the-test";

// Builds name_value pairs joined by '-', with the role fixed at 100001. Values go in unescaped, so
// they must not contain '-' themselves.
std::string order(const std::string& strOrderId, int64_t nGroup, int nPay, const std::string& strSign) {
    return "idAccount_7-idUser_100001-PayConfigID_" + std::to_string(nPay) + "-RmbAmount_6-VasAmount_60-ServerGroup_" +
           std::to_string(nGroup) + "-Channel_ab12-MyOrder_" + strOrderId + "-Sign_" + strSign;
}
// The signature is the MD5 of the order id followed by the salt. Group and pay item are not part
// of it, so they can vary here while the signature still matches.
std::string signedOrder(int64_t nGroup, int nPay) {
    return order("vemk1000011700000000000", nGroup, nPay, engine::md5Hex("vemk1000011700000000000" + kSalt));
}

TEST(PayNoticeTest, OrdersAreReadOrRefused) {
    resserver::PayOrder o;
    ASSERT_TRUE(resserver::parsePayOrder(signedOrder(2, 3), o));
    EXPECT_EQ(o.idUser, 100001);
    EXPECT_EQ(o.nPayConfig, 3);
    EXPECT_EQ(o.nServerGroup, 2);
    EXPECT_EQ(o.strOrder, "vemk1000011700000000000");
    // Each refused text departs from a readable order in one way, apart from the empty one. The
    // long number has twenty digits, more than a 64-bit integer holds.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no signature", "idUser_1-PayConfigID_1-ServerGroup_1-MyOrder_x"},
        {"a user that is no number", "idUser_1a-PayConfigID_1-ServerGroup_1-MyOrder_x-Sign_s"},
        {"a pay item out of range", "idUser_1-PayConfigID_99-ServerGroup_1-MyOrder_x-Sign_s"},
        {"a number too long", "idUser_99999999999999999999-PayConfigID_1-ServerGroup_1-MyOrder_x-Sign_s"},
        {"too long", signedOrder(1, 1) + std::string(2000, 'x')},
    };
    for (const Case& c : cases) EXPECT_FALSE(resserver::parsePayOrder(c.text, o)) << c.what;
}

class PayNoticeRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game server's notice address: credits pay items up to 8, for role 100001 only.
        m_game.setPrefix("/");
        m_game.setService("pay", [this](const std::map<std::string, std::string>& q) {
            // Noted before the decision, so a notice that is then refused still counts.
            m_vecNotice.push_back(q.at("role") + "/" + q.at("item"));
            return std::string(q.at("role") == "100001" && std::stoi(q.at("item")) <= 8 ? "success" : "fail");
        });
        ASSERT_TRUE(m_game.start());
        m_account.setPrefix("/");
        // The group table knows group 1 only. The game server is started first, and its address is
        // then put into the table.
        m_account.setService("f/paycallback.php", resserver::payCallbackService(kSalt, {{1, m_game.host()}}));
        ASSERT_TRUE(m_account.start());
    }
    std::string pay(const std::string& strOrder) {
        std::string strQuery;
        for (unsigned char c : strOrder) {
            // Room for '%', two hex digits and the closing zero. The loop's unsigned char keeps
            // bytes from 0x80 up from turning negative and printing more digits. Every byte is
            // encoded, so '-' goes out as %2D.
            char sz[4];
            snprintf(sz, sizeof(sz), "%%%02X", c);
            strQuery += sz;
        }
        const engine::FetchResult r = engine::fetchBlocking(m_account.host() + "/f/paycallback.php?fen=600&order=" + strQuery);
        // An ASSERT can't be used here, because it returns without a value and this method returns
        // a string.
        EXPECT_TRUE(r.finished) << r.error;
        return r.body;
    }

    resserver::ResServer m_game, m_account;
    std::vector<std::string> m_vecNotice;
};

TEST_F(PayNoticeRoadTest, ASignedOrderIsCreditedByTheGameServerOfItsGroup) {
    EXPECT_EQ(pay(signedOrder(1, 3)), "success");
    // The notice shows that role and pay item arrive at the game server as they stood in the
    // order.
    EXPECT_EQ(m_vecNotice, std::vector<std::string>{"100001/3"});
}

TEST_F(PayNoticeRoadTest, WhatTheGameServerDoesNotCreditIsRefused) {
    struct Case {
        const char* what;
        std::string order;
        // Tells where an order was stopped: 0 means the account service refused it by itself, 1
        // that the game server was asked and said no, as for pay item 9, above its limit of 8.
        size_t notices;  // how many reached the game server
    } cases[] = {
        {"wrong signature", order("vemk1", 1, 3, engine::md5Hex("vemk1other-salt")), 0},
        {"unknown group", signedOrder(2, 3), 0},
        {"unreadable", "garbage", 0},
        {"refused by the game server", signedOrder(1, 9), 1},
    };
    for (const Case& c : cases) {
        // The fixture lives through all the cases, so earlier notices must go before the next
        // count.
        m_vecNotice.clear();
        EXPECT_EQ(pay(c.order), "fail") << c.what;
        EXPECT_EQ(m_vecNotice.size(), c.notices) << c.what;
    }
    // No game server behind the group's address.
    resserver::ResServer lone;
    lone.setPrefix("/");
    // The order is correctly signed and its group is known, so only the failed connection can lead
    // to "fail".
    lone.setService("f/paycallback.php", resserver::payCallbackService(kSalt, {{1, "http://127.0.0.1:1"}}));
    ASSERT_TRUE(lone.start());
    const engine::FetchResult r =
        engine::fetchBlocking(lone.host() + "/f/paycallback.php?order=" + signedOrder(1, 3));
    EXPECT_EQ(r.body, "fail");
}

}  // namespace
