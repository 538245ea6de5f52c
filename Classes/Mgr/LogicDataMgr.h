#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"

// Keys of the integer slots (numbers; see LogicDataMgr).
typedef int LOGIC_DATA;
enum {
    LOGIC_DATA_VipLevel = 108,  // the role's VIP level (message 5124)
};
// Keys of the text slots.
typedef int LOGIC_STRING;
enum {
    LOGIC_STRING_UserName = 2,
    LOGIC_STRING_UserCode = 3,
};
// Login progress of the link: 0 none, 2 connecting, 3 role list, 4 player record, 5 logged in.
typedef int CONNECT_STATUS;

// The most roles one account has on one server.
constexpr int MAX_USER_AMOUNT = 3;

// One role of the account on the chosen server, as the role list (1003) carries it: 64 bytes.
#pragma pack(push, 1)
struct USER_LOGIN_SNAP {
    uint32_t nUserID;         // role id
    char szName[32];          // role name
    uint32_t nLastLoginTime;  // UTC seconds
    uint8_t reserved1[4];
    uint32_t nLookface;  // card type shown as the role's face
    int32_t nScore;      // total power
    uint8_t reserved2[12];
};
#pragma pack(pop)
static_assert(sizeof(USER_LOGIN_SNAP) == 64, "USER_LOGIN_SNAP is 64 bytes on the wire");

// The notice board of the current login: numbered integer and text slots, the connect status
// and the roles of the account.
class LogicDataMgr : public engine::Ref {
public:
    static LogicDataMgr* getInstance();
    static void destroyInstance();

    ~LogicDataMgr() override;
    virtual bool IsExistMemoryData(LOGIC_DATA eKey) const;
    virtual int64_t GetMemoryDataAttr(LOGIC_DATA eKey) const;
    virtual bool SetMemoryDataAttr(LOGIC_DATA eKey, int64_t i64Value);
    virtual bool AddMemoryDataAttr(LOGIC_DATA eKey, int64_t i64Value);
    virtual bool DecMemoryDataAttr(LOGIC_DATA eKey, int64_t i64Value);
    virtual bool IsExistMemoryString(LOGIC_STRING eKey) const;
    virtual std::string GetMemoryStringAttr(LOGIC_STRING eKey) const;
    virtual bool SetMemoryStringAttr(LOGIC_STRING eKey, const std::string& strValue);
    virtual CONNECT_STATUS getConnectStatus() const;
    virtual void setConnectStatus(CONNECT_STATUS eStatus);

    void clearLoginSnap() { m_vecLoginSnap.clear(); }
    void addLoginSnap(const USER_LOGIN_SNAP& stSnap);
    bool queryLoginSnap(int nIndex, USER_LOGIN_SNAP& stOut) const;
    size_t getLoginSnapCount() const { return m_vecLoginSnap.size(); }

    // Address of the chosen server (LOGIC_DATA 0) from the server list: "" and 0 without that row.
    std::string getLoginServerIp() const;
    int getLoginServerPort() const;
    // The user code's six characters joined by ".*" (the search pattern for a text that hides
    // the code); "" unless the code has exactly six characters.
    std::string getRegularUserCode() const;
    // The player's six-character user code spelt out in the text (upper-cased), in order with
    // anything between its characters. The code comes from the server, so it is matched as plain
    // text, never as a pattern. False without a code.
    bool isUserCodeInText(const std::string& strText) const;
    // The same six characters one by one (for a plain search), empty unless there are six.
    std::vector<std::string> getUserCodeCharacters() const;

    bool isGM() const;
    bool isHiGM() const;

private:
    LogicDataMgr() = default;
    std::map<LOGIC_DATA, int64_t> m_mapData;
    std::map<LOGIC_STRING, std::string> m_mapString;
    std::vector<USER_LOGIN_SNAP> m_vecLoginSnap;
    CONNECT_STATUS m_eConnectStatus = 0;
};
