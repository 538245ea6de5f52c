#pragma once
// The player's dungeons ("instances"): which ones the server has opened and passed, the one being
// explored now, its boss timer and the fight count of the three-hour window, and the timed idle
// exploration ("searching") that banks award cycles. The dungeon screens read it every second.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Mgr/ItemMgr.h"
#include "base/Ref.h"

#pragma pack(push, 1)
// One listed instance, as the instance list message carries it: 8 bytes.
struct ST_INSTANCE_LIST_INFO {
    uint32_t idInstance;
    int16_t sSearching;  // greater than 0 for the instance now being explored
    int16_t sPass;       // greater than 0 once the instance is passed
};
// The state of the instance being explored, as the instance info message carries it: 32 bytes.
struct ST_INSTANCE_INFO {
    uint32_t idInstance;
    int32_t nFightLeftSecond;      // until the boss fight may be made
    int32_t nFightCount;           // boss fights made in the current window
    uint32_t unResetTime;          // UTC seconds: end of the fight-count window
    int32_t nSearchingLeftSecond;  // left in the current exploration cycle
    int32_t nSearchingCount;       // banked cycles
    uint32_t unEnterTime;          // UTC seconds: when this instance was entered
    int32_t nCommentCount;         // strategy comments of the instance
};
#pragma pack(pop)
static_assert(sizeof(ST_INSTANCE_LIST_INFO) == 8, "ST_INSTANCE_LIST_INFO is 8 bytes on the wire");
static_assert(sizeof(ST_INSTANCE_INFO) == 32, "ST_INSTANCE_INFO is 32 bytes on the wire");

// Difficulty modes of a chapter.
enum E_INSTANCE_MODE_TYPE {
    E_INSTANCE_MODE_TYPE_EASY = 1,
    E_INSTANCE_MODE_TYPE_NORMAL = 2,
    E_INSTANCE_MODE_TYPE_DIFFICULTY = 3,
};

// Columns of instance.csv.
enum INSTANCE_DATA {
    INSTANCE_DATA_ID = 0,
    INSTANCE_DATA_MODE = 1,
    INSTANCE_DATA_CHAPTER = 2,
    INSTANCE_DATA_PASS = 3,
    INSTANCE_DATA_OPEN_SCORE = 4,
    INSTANCE_DATA_INIT_COST_MONEY = 5,
    INSTANCE_DATA_AUTO_ADD_MONEY = 6,
    INSTANCE_DATA_AUTO_ADD_EXP = 7,
    INSTANCE_DATA_FIGHT_WAITING_TIME = 8,
    INSTANCE_DATA_FIGHT_AWARD_CMD = 9,  // text: award id and count pairs
    INSTANCE_DATA_SEARCHING_INIT_TIME = 10,
    INSTANCE_DATA_SEARCHING_TIME = 11,
    INSTANCE_DATA_SEARCHING_AWARD_ACTION = 12,
    INSTANCE_DATA_MONSTER_ID = 13,
    INSTANCE_DATA_CHAPTER_NAME = 14,      // text
    INSTANCE_DATA_CHAPTER_CSB_NAME = 15,  // text
    INSTANCE_DATA_CHAPTER_DETAIL = 16,    // text
    INSTANCE_DATA_DROP_POKER_TYPE1 = 17,
    INSTANCE_DATA_DROP_POKER_WEIGHT1 = 18,
    INSTANCE_DATA_DROP_POKER_TYPE2 = 19,
    INSTANCE_DATA_DROP_POKER_WEIGHT2 = 20,
    INSTANCE_DATA_DROP_POKER_TYPE3 = 21,
    INSTANCE_DATA_DROP_POKER_WEIGHT3 = 22,
    INSTANCE_DATA_BATTLE_ID = 23,
    INSTANCE_DATA_BATTLE_HUE = 24,
};

class InstanceMgr : public engine::Ref {
public:
    static InstanceMgr* getInstance();
    static void destroyInstance();

    ~InstanceMgr() override;

    virtual uint32_t getCurInstanceID() const { return m_idCurInstance; }
    virtual uint32_t getFightEndTime() const { return m_unFightEndTime; }
    // The stored count, without the window roll (see getFightCount()).
    virtual int getFightCount() const { return m_nFightCount; }
    virtual uint32_t getResetTime() const { return m_unResetTime; }
    virtual uint32_t getSearchingEndTime() const { return m_unSearchingEndTime; }
    virtual int getSearchingCount() const { return m_nSearchingCount; }
    virtual uint32_t getEnterTime() const { return m_unEnterTime; }
    virtual int getCommentCount() const { return m_nCommentCount; }
    virtual const std::string& getStrategyText() const { return m_strStrategyText; }
    virtual void setStrategyText(const std::string& strText) { m_strStrategyText = strText; }
    virtual uint32_t getNextOpenInstance() const { return m_idNextOpenInstance; }
    virtual void setNextOpenInstance(uint32_t idInstance) { m_idNextOpenInstance = idInstance; }

    // Timers and counts zeroed, the list and the strategy text emptied, instance 10011 current.
    void clearData();
    // Stores or overwrites the entry; the one being explored becomes the current instance.
    void addInstanceInfo(const ST_INSTANCE_LIST_INFO& stInfo);
    // The explored instance's state from the server; false (logged) for id 0.
    bool updateInstanceInfo(const ST_INSTANCE_INFO& stInfo);
    // Answers of the instance info message passed on to the open dungeon screens; false without
    // a main scene (the first two also without an open dungeon view).
    bool updateSearchingPass();
    bool updateSearchingCount();
    bool updateMaxSearchingCount();
    // The awards of collected explorations, for the open result screen; false (logged) for an
    // empty list.
    bool updateSearchingResult(const std::vector<ST_AWARD_INFO>& vecInfo);

    // mode x 10000 + chapter x 10 + pass; 0 (logged) when any is 0.
    static int getInstanceKey(int nMode, int nChapter, int nPass);
    // Listed; listed and passed; listed and being explored. False (logged) for id 0.
    bool IsExist(uint32_t idInstance) const;
    bool isPass(uint32_t idInstance) const;
    bool isSearching(uint32_t idInstance) const;
    // Sets the flag of a listed instance (an unlisted one is left alone); false only for id 0.
    bool setPassFlag(uint32_t idInstance, int nFlag);
    // Sets the flag, listing the instance when it is not; false only for id 0.
    bool setSearchingFlag(uint32_t idInstance, int nFlag);
    // Over the table's instances of that chapter and mode: 0 none, 1 some not passed, 2 all passed.
    int getModeThroughState(int nChapter, int nMode) const;
    // May the player start exploring this instance.
    bool checkSearching(uint32_t idInstance) const;
    // The next pass of the chapter once the current one is passed, or 0.
    uint32_t GetGoNextInstanceID() const;

    // Boss fights of the three-hour window (rolled forward first), seconds until the window
    // resets, and seconds until the boss may be fought (0 once passed).
    int getFightCount();
    int getResetLeftTime();
    int getFightLeftTime() const;

    // Length of an exploration cycle of the instance: the regular one, or (bRegular false) the
    // entry one while the entry period lasts; 75 % with a month card. 0 (logged) for id 0.
    int getSearchingTime(uint32_t idInstance, bool bRegular) const;
    int GetSearchTimeEffect(int nSeconds) const;
    // Seconds left of the current cycle; an ended cycle banks one more (up to the cap) and a new
    // one starts now.
    int getSearchingLeftTime();
    // Bought extra slots (money 132) + 10.
    int getSearchingMaxCount() const;

    // Room in the bag and the card list for the boss fight's awards; a refusal shows its hint.
    bool checkFightAwardPackage(uint32_t idInstance) const;
    // A dungeon fight was won.
    void winFight();
    // A new player with no instance yet starts exploring the current one; true when there is a
    // list or the request was sent.
    bool checkInstance();
    // The dungeon red dot: a boss fight ready, or the exploration bank full.
    bool getInstanceTips();

    static constexpr uint32_t kFirstInstance = 10011;
    static constexpr uint32_t kFightWindowSeconds = 10800;
    static constexpr int kBaseSearchingCount = 10;

private:
    InstanceMgr();
    // Moves the fight-count window forward when it has ended.
    void rollFightWindow();

    uint32_t m_idCurInstance = kFirstInstance;
    uint32_t m_unFightEndTime = 0;
    int m_nFightCount = 0;
    uint32_t m_unResetTime = 0;
    uint32_t m_unSearchingEndTime = 0;
    int m_nSearchingCount = 0;
    uint32_t m_unEnterTime = 0;
    int m_nCommentCount = 0;
    std::map<uint32_t, ST_INSTANCE_LIST_INFO> m_mapInstance;
    std::string m_strStrategyText;
    uint32_t m_idNextOpenInstance = 0;
};
