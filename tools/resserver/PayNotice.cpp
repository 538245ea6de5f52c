/*
 * Reads an order text into fields, checks its signature and hands the payment to a game server
 * over a blocking HTTP request. payCallbackService builds the closure that answers the query; it
 * parses first, then compares digests, then looks up the group, so no request goes out before the
 * signature matches. Each refusal is logged to stderr and answered "fail".
 */
#include "resserver/PayNotice.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "files/Md5.h"
#include "net/HttpFetch.h"

namespace resserver {

namespace {

constexpr size_t kMaxOrderText = 1024;

// Nineteen characters is the length of the largest int64_t; errno still catches
// 9999999999999999999, which fits the length but not the type. out is left alone on failure.
bool toNumber(const std::string& strText, int64_t& out) {
    if (strText.empty() || strText.size() > 19) return false;
    char* pEnd = nullptr;
    errno = 0;
    const long long ll = std::strtoll(strText.c_str(), &pEnd, 10);
    if (errno != 0 || *pEnd != '\0') return false;
    out = ll;
    return true;
}

}  // namespace

bool parsePayOrder(const std::string& strText, PayOrder& out) {
    if (strText.size() > kMaxOrderText) return false;
    // Each field is split at its first '_', so "MyOrder_a_b" gives "a_b". A repeated name keeps
    // its last value, and a field without '_' is skipped.
    std::map<std::string, std::string> mapField;
    size_t nStart = 0;
    while (nStart <= strText.size()) {
        size_t nEnd = strText.find('-', nStart);
        if (nEnd == std::string::npos) nEnd = strText.size();
        const std::string strField = strText.substr(nStart, nEnd - nStart);
        const size_t nSep = strField.find('_');
        if (nSep != std::string::npos) mapField[strField.substr(0, nSep)] = strField.substr(nSep + 1);
        nStart = nEnd + 1;
    }
    int64_t i64Pay = 0;
    PayOrder order;
    // operator[] turns a missing field into an empty string, which toNumber rejects.
    if (!toNumber(mapField["idUser"], order.idUser) || !toNumber(mapField["PayConfigID"], i64Pay) ||
        !toNumber(mapField["ServerGroup"], order.nServerGroup) || i64Pay < 1 || i64Pay > 30)
        return false;
    order.nPayConfig = static_cast<int>(i64Pay);
    order.strOrder = mapField["MyOrder"];
    order.strSign = mapField["Sign"];
    if (order.strOrder.empty() || order.strSign.empty()) return false;
    out = order;
    return true;
}

ResServer::Service payCallbackService(const std::string& strSignSalt, std::map<int64_t, std::string> mapNotice) {
    return [strSignSalt, mapNotice](const std::map<std::string, std::string>& mapQuery) -> std::string {
        auto itOrder = mapQuery.find("order");
        PayOrder order;
        if (itOrder == mapQuery.end() || !parsePayOrder(itOrder->second, order)) {
            fprintf(stderr, "pay: an order that does not read\n");
            return "fail";
        }
        // The hex digits may come in either case.
        if (strcasecmp(engine::md5Hex(order.strOrder + strSignSalt).c_str(), order.strSign.c_str()) != 0) {
            fprintf(stderr, "pay: order of role %lld: wrong signature\n", static_cast<long long>(order.idUser));
            return "fail";
        }
        auto itNotice = mapNotice.find(order.nServerGroup);
        if (itNotice == mapNotice.end()) {
            fprintf(stderr, "pay: no game server for group %lld\n", static_cast<long long>(order.nServerGroup));
            return "fail";
        }
        const engine::FetchResult result =
            engine::fetchBlocking(itNotice->second + "/pay?role=" + std::to_string(order.idUser) +
                                  "&item=" + std::to_string(order.nPayConfig));
        // The body must be exactly "success"; even a trailing newline counts as a refusal.
        const bool bCredited = result.finished && result.body == "success";
        fprintf(stderr, "pay: role %lld item %d: %s\n", static_cast<long long>(order.idUser), order.nPayConfig,
                bCredited ? "credited" : "refused by the game server");
        return bCredited ? "success" : "fail";
    };
}

}  // namespace resserver
