#pragma once
// The cross-server ladder season: whether one runs and until when, the player's ladder group,
// ladder score and fight score, the unseen fight-log entries and the opponents on offer.
#include <cstdint>
#include <map>
#include <vector>

#include "base/Ref.h"

// Whether a ladder season runs.
enum LADDER_STATUS {
    LADDER_STATUS_CLOSE = 0,
    LADDER_STATUS_OPEN = 1,
};

constexpr int LADDER_FORMATION_COUNT = 25;

#pragma pack(push, 1)
// One ladder player (an opponent, a rank row): 136 bytes on the wire.
struct ST_LADDER_FIGHTER_INFO {
    uint32_t nUserID;
    uint32_t lookface;  // card type
    int32_t nScore;     // power
    char szName[32];
    int32_t nLadderGroup;
    int32_t nLadderScore;
    int32_t nAtk;
    int32_t nDef;
    int32_t nDodge;
    int32_t nKing;
    int32_t nLuck;
    int32_t nFlag;  // greater than 0: revealed
    uint8_t reserved[4];
    int32_t nParam1;  // rank
    int16_t sSpineParam;
    int16_t sFormation[LADDER_FORMATION_COUNT];  // card types; 0 = empty slot
};
// One ladder fight of the log: 168 bytes on the wire. Passed on to the log screen, not kept.
struct ST_LADDER_HISTORY_INFO {
    uint32_t nWinnerID;
    uint32_t nUtcSecond;
    int64_t i64BattleID;  // for the replay
    uint32_t nAtkerID;
    uint32_t nAtkerLookface;
    char szAtkerName[32];
    int16_t sAtkerLadderGroup;
    int16_t sAtkerThisScore;
    int16_t sAtkerThisFightScore;
    int16_t reserved1;
    uint32_t nDeferID;
    uint32_t nDeferLookface;
    char szDeferName[32];
    int16_t sDeferLadderGroup;
    int16_t sDeferThisScore;
    int16_t sDeferThisFightScore;
    int16_t reserved2;
    uint8_t reserved3[56];
};
#pragma pack(pop)
static_assert(sizeof(ST_LADDER_FIGHTER_INFO) == 136, "ST_LADDER_FIGHTER_INFO is 136 bytes on the wire");
static_assert(sizeof(ST_LADDER_HISTORY_INFO) == 168, "ST_LADDER_HISTORY_INFO is 168 bytes on the wire");

class LadderMgr : public engine::Ref {
public:
    static LadderMgr* getInstance();
    static void destroyInstance();

    ~LadderMgr() override;
    virtual LADDER_STATUS getLadderStatus() const { return m_eStatus; }
    virtual int getStartUtc() const { return m_nStartUtc; }
    virtual int getEndUtc() const { return m_nEndUtc; }
    virtual int getLadderGroup() const { return m_nLadderGroup; }
    virtual int getLadderScore() const { return m_nLadderScore; }
    virtual int getFightScore() const { return m_nFightScore; }
    virtual int getUnlookHistory() const { return m_nUnlookHistory; }
    virtual void setUnlookHistory(int nCount) { m_nUnlookHistory = nCount; }
    virtual bool getLoadMainView() const { return m_bLoadMainView; }
    virtual void setLoadMainView(bool bLoad) { m_bLoadMainView = bLoad; }

    // The season values zeroed, the flag cleared and the opponents forgotten.
    void clearData();
    // The season values of a ladder answer; the open hub and ladder view show them.
    void queryInfo(LADDER_STATUS eStatus, int nStartUtc, int nEndUtc, int nGroup, int nLadderScore, int nFightScore,
                   int nUnlookHistory);
    // The offered opponents, replacing those before.
    void queryEnemyList(const std::vector<ST_LADDER_FIGHTER_INFO>& vecInfo);
    // A revealed opponent replaces the stored one; an opponent not on offer changes nothing.
    void enemyShow(const ST_LADDER_FIGHTER_INFO& stInfo);
    bool getEnemyInfo(uint32_t idUser, ST_LADDER_FIGHTER_INFO& stInfo) const;
    const std::map<uint32_t, ST_LADDER_FIGHTER_INFO>& getEnemyMap() const { return m_mapFightInfo; }
    // A group's ranking goes to the rank pop-up, opened when it is not; nothing is kept.
    void queryToplistRank(const std::vector<ST_LADDER_FIGHTER_INFO>& vecInfo);
    // The player's group changed: kept, and the group-change pop-up is shown.
    void notifyChangeGroup(int nNewGroup);
    // The fight log goes to the log pop-up, opened when it is not.
    void queryFightLog(const std::vector<ST_LADDER_HISTORY_INFO>& vecInfo);
    // Seconds left of the season; 0 without one.
    int getLeftTime() const;

private:
    LadderMgr() = default;

    LADDER_STATUS m_eStatus = LADDER_STATUS_CLOSE;
    int m_nStartUtc = 0;
    int m_nEndUtc = 0;
    int m_nLadderGroup = 0;
    int m_nLadderScore = 0;
    int m_nFightScore = 0;
    int m_nUnlookHistory = 0;
    bool m_bLoadMainView = false;
    std::map<uint32_t, ST_LADDER_FIGHTER_INFO> m_mapFightInfo;
};
