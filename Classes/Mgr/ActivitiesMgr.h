#pragma once
// The time-limited events (activities) the server announces, and the rules of their award rows:
// whether an activity runs, the player's progress towards an award, whether it can be claimed or
// was taken, whether there is room for it, and which activities the events screen lists.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Global/RequestHold.h"
#include "base/Ref.h"

// Activity kinds (type column of activities.csv). Only the ones with a rule of their own are
// named; any int converts.
typedef int ACTIVITY_TYPE;
enum {
    ACTIVITY_TYPE_Login = 1,  // hidden in review mode
    ACTIVITY_TYPE_Forever_First_Pay = 2,
    ACTIVITY_TYPE_Max_Score = 101,
    ACTIVITY_TYPE_Poker_Color = 102,
    ACTIVITY_TYPE_Code = 103,
    ACTIVITY_TYPE_Instance = 105,
    ACTIVITY_TYPE_Money_1006 = 1006,
    ACTIVITY_TYPE_Lottery = 1008,  // needs instance 10024 passed
    ACTIVITY_TYPE_Money_1012 = 1012,
    ACTIVITY_TYPE_Exchange = 1013,
    ACTIVITY_TYPE_Official = 1014,  // official channel only
    ACTIVITY_TYPE_Week_Once_Pay = 1020,
    ACTIVITY_TYPE_Table_1022 = 1022,
    ACTIVITY_TYPE_Table_1023 = 1023,
};

// Columns of activities.csv.
enum ACTIVITY_DATA {
    ACTIVITY_DATA_TYPE = 1,
    ACTIVITY_DATA_AWARD_TYPE = 2,
    ACTIVITY_DATA_TIME_TYPE = 3,
    ACTIVITY_DATA_BEGIN_TIME = 4,  // HHMMSS
    ACTIVITY_DATA_END_TIME = 5,    // HHMMSS
    ACTIVITY_DATA_ACTIVITE_TIME = 6,  // packed local minute YYMMDDhhmm (needs 64 bits)
    ACTIVITY_DATA_CLOSE_TIME = 7,     // packed local minute YYMMDDhhmm (needs 64 bits)
    ACTIVITY_DATA_PARAM1 = 10,
    ACTIVITY_DATA_PARAM2 = 11,
    ACTIVITY_DATA_TITLE = 14,
    ACTIVITY_DATA_COMMENT = 15,
};
// Columns of activities_award.csv.
enum ACTIVITY_AWARD_DATA {
    ACTIVITY_AWARD_DATA_TYPE = 1,
    ACTIVITY_AWARD_DATA_SORT = 2,  // 0 and 1: once; 2: repeatable
    ACTIVITY_AWARD_DATA_NEED_POINT = 3,
    ACTIVITY_AWARD_DATA_NEED_PARAM = 4,
    ACTIVITY_AWARD_DATA_MASK_INDEX = 5,
    ACTIVITY_AWARD_DATA_COMMENT = 6,
    ACTIVITY_AWARD_DATA_FIRST_PAIR = 7,  // award_type1; six pairs of type and count up to column 18
    ACTIVITY_AWARD_DATA_PAIRS = 6,
};

// One activity as the activities message carries it: 28 bytes.
#pragma pack(push, 1)
struct ACTIVITY_INFO {
    uint32_t nId;  // key of activities.csv
    uint32_t type;  // ACTIVITY_TYPE
    uint32_t nStartSecond;  // UTC
    uint32_t nEndSecond;    // UTC
    int32_t param1;
    int32_t param2;
    int32_t nRunning;  // nonzero: running

    // Running ones first, then by id.
    bool operator<(const ACTIVITY_INFO& other) const {
        if (static_cast<uint32_t>(nRunning) != static_cast<uint32_t>(other.nRunning))
            return static_cast<uint32_t>(nRunning) > static_cast<uint32_t>(other.nRunning);
        return nId < other.nId;
    }
};
#pragma pack(pop)
static_assert(sizeof(ACTIVITY_INFO) == 28, "ACTIVITY_INFO is 28 bytes on the wire");

class ActivitiesMgr : public engine::Ref {
public:
    static ActivitiesMgr* getInstance();
    static void destroyInstance();
    ~ActivitiesMgr() override;

    // Stores or overwrites the entry of the record's type; with bRefresh the open events screen
    // rebuilds its list.
    void updateActivity(const ACTIVITY_INFO& info, bool bRefresh);
    // Erases the entry of the type and closes its row on the open events screen.
    void deleteActivity(ACTIVITY_TYPE eType);
    // The server granted an award: the open events screen is told. False for a zero id or
    // without a main scene.
    bool awardActivity(uint32_t idActivity, uint32_t idAward);
    void clearData();
    int getActivityCount() const { return static_cast<int>(m_mapActivity.size()); }

    // The stored record, or an all-zero one.
    const ACTIVITY_INFO& GetActivityInfo(ACTIVITY_TYPE eType) const;
    bool isActivityRunning(ACTIVITY_TYPE eType) const;
    // Appends the keys of the award rows of that award type, ascending.
    bool enumActivityAwardKey(int nAwardType, std::vector<int64_t>& vecKey) const;
    // The first award row of the first-payment activity; 0 without one.
    int getFirstPayAwardKey() const;
    // The money type that measures the progress of an activity; 0 without one.
    int GetMoneyTypeByActivity(ACTIVITY_TYPE eType) const;
    int64_t GetActivityProcess(ACTIVITY_TYPE eType, uint32_t idAward) const;
    // The award was taken already.
    bool isAward(ACTIVITY_TYPE eType, uint32_t idAward) const;
    // The award can be claimed now; with bHint a refusal is shown.
    bool isCanAward(ACTIVITY_TYPE eType, uint32_t idAward, bool bHint) const;
    // The bag and the card storage have room for the award (a refusal is shown).
    bool checkAwardPackageSize(uint32_t idAward) const;
    // Some award of the activity can be claimed.
    bool checkActivityAward(uint32_t idActivity) const;
    // The events dot: some running activity other than the first payment has a claimable award.
    bool getActivityTips() const;
    // Appends the activities the events screen lists, in their order.
    bool enumActivityType(std::vector<ACTIVITY_INFO>& vecOut) const;
    // The twelve award columns of the first award row of that award type.
    bool getLotteryActivityAwardWeight(int nAwardType, std::vector<int>& vecOut) const;
    // A packed local time YYMMDDhhmm as UTC seconds.
    // 64-bit, so that minutes after January 2038 stay after the ones before.
    static int64_t getUtcSecondFromMinute(uint32_t unPacked);

    // A cell of activities.csv / activities_award.csv (0 or "" without the row).
    static int64_t GetActivityData(uint32_t idActivity, ACTIVITY_DATA eCol);
    static std::string GetActivityText(uint32_t idActivity, ACTIVITY_DATA eCol);
    static int64_t GetAwardData(uint32_t idAward, ACTIVITY_AWARD_DATA eCol);
    static std::string GetAwardText(uint32_t idAward, ACTIVITY_AWARD_DATA eCol);

    // One claim or exchange (message 5013 action 4) out at a time: its answer, refused or not,
    // frees it. One gift or invite code out at a time: the code's answer frees it.
    RequestHold& getAwardHold() { return m_holdAward; }
    RequestHold& getCodeHold() { return m_holdCode; }

private:
    ActivitiesMgr() = default;
    // A table row whose close time lies before its start time never runs; logged once per row.
    bool isRowTimeOrdered(int idActivity, int64_t i64Open, int64_t i64Close) const;

    std::map<ACTIVITY_TYPE, ACTIVITY_INFO> m_mapActivity;
    mutable std::set<int> m_setLoggedBadRow;
    RequestHold m_holdAward;
    RequestHold m_holdCode;
};
