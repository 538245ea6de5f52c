#pragma once
// Achievements: which awards the player has taken and, per kind, how many achievements there
// are, how many are complete and how many were claimed. A kind's progress is a user mask.
#include <cstdint>
#include <map>

#include "base/Ref.h"

// Achievement kinds (type column of achivement_type.csv); any int converts.
typedef int ACHIVEMENT_TYPE;

#pragma pack(push, 1)
// One taken award as the achievement message carries it: 8 bytes.
struct ST_USER_ACHIVEMENT {
    uint32_t idAchivement;
    int32_t nState;  // 1: award taken
};
#pragma pack(pop)
static_assert(sizeof(ST_USER_ACHIVEMENT) == 8, "ST_USER_ACHIVEMENT is 8 bytes on the wire");

// The counts of one kind.
struct ST_ACHIVEMENT_INFO {
    int32_t nType;
    int32_t nTotal;
    int32_t nComplete;
    int32_t nAward;
};

class AchivementMgr : public engine::Ref {
public:
    static AchivementMgr* getInstance();
    static void destroyInstance();
    ~AchivementMgr() override;

    void clearData();
    // Stores or overwrites the record of its id.
    void addData(const ST_USER_ACHIVEMENT& stInfo);
    // Counts every kind afresh from the table.
    bool initProcessInfo();
    // Counts one kind afresh; false for a kind not counted yet.
    bool checkProcessInfo(ACHIVEMENT_TYPE eType);
    // The server granted the award: it counts as taken and the open achievement screen is told.
    bool updateAchivementAward(uint32_t idAchivement);
    // The kind's progress (its user mask).
    int getProcess(ACHIVEMENT_TYPE eType) const;
    bool isComplete(uint32_t idAchivement) const;
    bool isAward(uint32_t idAchivement) const;
    // Complete and not taken.
    bool checkAward(uint32_t idAchivement) const;
    // All zero for a kind without counts.
    ST_ACHIVEMENT_INFO getProcessInfo(ACHIVEMENT_TYPE eType) const;
    // The achievements dot: some kind has fewer taken than completed achievements.
    bool getProcessTips() const;

private:
    AchivementMgr() = default;
    // Recounts the kinds of the map (all of them when bAll, else only eType).
    bool countKinds(bool bAll, ACHIVEMENT_TYPE eType);

    std::map<uint32_t, ST_USER_ACHIVEMENT> m_mapUserAchivement;
    std::map<ACHIVEMENT_TYPE, ST_ACHIVEMENT_INFO> m_mapAchivementProcess;
};
