#pragma once
// The player's dungeons ("instances"): which ones the server has opened and passed.
#include <cstdint>
#include <map>

#include "base/Ref.h"

// One listed instance, as the instance list message carries it: 8 bytes.
#pragma pack(push, 1)
struct ST_INSTANCE_LIST_INFO {
    uint32_t idInstance;
    int16_t sSearching;  // greater than 0 for the instance now being explored
    int16_t sPass;       // greater than 0 once the instance is passed
};
#pragma pack(pop)
static_assert(sizeof(ST_INSTANCE_LIST_INFO) == 8, "ST_INSTANCE_LIST_INFO is 8 bytes on the wire");

class InstanceMgr : public engine::Ref {
public:
    static InstanceMgr* getInstance();
    static void destroyInstance();

    ~InstanceMgr() override;

    // Stores or overwrites the entry.
    void addInstanceInfo(const ST_INSTANCE_LIST_INFO& stInfo);
    // Listed; listed and passed. False (logged) for id 0.
    bool IsExist(uint32_t idInstance) const;
    bool isPass(uint32_t idInstance) const;
    // The dungeon fight now shown was won.
    virtual void winFight();
    // The dungeon being fought; 0 for none.
    virtual uint32_t getCurInstanceID() const { return m_idCurInstance; }

private:
    InstanceMgr() = default;

    std::map<uint32_t, ST_INSTANCE_LIST_INFO> m_mapInstance;
    uint32_t m_idCurInstance = 0;
};
