#pragma once
// The player's attributes that the server computes (total power, the current fight group and
// its totals, a few flags), and the client side of the account-binding web service: binding a
// phone number to the account, unbinding it, and resetting the password by a code sent to it.
#include <cstdint>
#include <map>
#include <string>

#include "base/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// Attribute keys: 0 total power, 1 highest power reached, 2 current fight group 1..5, 3..7 the
// group's five attribute totals, 8 friend requests refused automatically (nonzero). Any int
// converts.
typedef int USER_ATTR;
enum {
    USER_ATTR_score = 0,
    USER_ATTR_fight_index = 2,
};

class UserAttrMgr : public engine::Ref {
public:
    static UserAttrMgr* getInstance();
    static void destroyInstance();

    ~UserAttrMgr() override;

    // 0 when absent.
    int64_t getAttr(USER_ATTR eAttr) const;
    void updateAttr(USER_ATTR eAttr, int64_t i64Value);
    void clearData();

    // Requests to the binding service; every reply goes to recvHttpBind. Each inserted value is
    // percent-encoded and none is logged. False when the request cannot be made (no service
    // address, no password digest); nothing is sent then.
    bool reqBindStatus(const std::string& strAccount);
    bool reqBindCode(const std::string& strAccount, const std::string& strPhone);
    bool reqBind(const std::string& strAccount, const std::string& strPhone, const std::string& strCode);
    bool reqUnBindCode(const std::string& strAccount);
    bool reqUnBind(const std::string& strAccount, const std::string& strCode);
    bool reqChangePasswordCode(const std::string& strAccount, const std::string& strPhone);
    // The new password goes out as its final digest, never as typed.
    bool reqChangePassword(const std::string& strAccount, const std::string& strPhone, const std::string& strCode,
                           const std::string& strNewPassword);

    // The reply of any of them (main thread).
    void recvHttpBind(engine::HttpClient* pClient, engine::HttpResponse* pResponse);

private:
    UserAttrMgr() = default;
    // GET of the service's base address + page + "?" + query.
    bool sendBindRequest(const char* pszPage, const std::string& strQuery, const char* pszTag);

    std::map<USER_ATTR, int64_t> m_mapAttr;
};
