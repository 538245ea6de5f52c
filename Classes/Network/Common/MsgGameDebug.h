#pragma once
#include "Network/NetMsg.h"

// 5006: a debug text, in both directions.
class CMsgGameDebug : public CNetMsg {
public:
    CMsgGameDebug();
    ~CMsgGameDebug() override;
    bool CreateString(const char* pszString);

#pragma pack(push, 1)
    struct MSG_Info {
        char szText[512];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
