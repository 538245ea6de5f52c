#pragma once
#include "Network/NetMsg.h"

// 5006: a debug or GM command text, in both directions.
class CMsgGameDebug : public CNetMsg {
public:
    CMsgGameDebug();
    ~CMsgGameDebug() override;
    // The text, cut to 511 bytes; refused for null.
    bool CreateString(const char* pszString);
    // The server's answer is shown as a floating hint.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        char szText[512];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
