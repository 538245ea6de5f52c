#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 5122: renames the player (action 1) or the current fight group (2; the server answers with 3).
class CMsgGameAlterName : public CNetMsg {
public:
    CMsgGameAlterName();
    ~CMsgGameAlterName() override;
    // What SafeCopy answers: false for a null name or one that had to be cut.
    bool CreateBase(short sAction, const char* pszName);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sResult;
        char szName[32];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
