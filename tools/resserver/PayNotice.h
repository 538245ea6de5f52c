#pragma once
// The channel's side of a payment, for the local account service. The client's order text
// ("idAccount_1-idUser_2-PayConfigID_3-...-ServerGroup_1-Channel_c-MyOrder_o-Sign_s") comes in
// the query's "order"; its signature (MD5 of the order id and the pay-order salt) is checked,
// and the payment goes on to the game server of its group, as a channel's payment notice would.
#include <cstdint>
#include <map>
#include <string>

#include "resserver/ResServer.h"

namespace resserver {

struct PayOrder {
    int64_t idUser = 0;
    int nPayConfig = 0;
    int64_t nServerGroup = 0;
    std::string strOrder, strSign;
};

// False when a field is missing, not a number where one is due, or the text is too long.
bool parsePayOrder(const std::string& strText, PayOrder& out);

// Answers "success" once the game server of the order's group ("http://127.0.0.1:19101" by
// group in mapNotice) has credited it, else "fail": a bad or wrongly signed order, an unknown
// group, or a game server that refused or did not answer.
ResServer::Service payCallbackService(const std::string& strSignSalt, std::map<int64_t, std::string> mapNotice);

}  // namespace resserver
