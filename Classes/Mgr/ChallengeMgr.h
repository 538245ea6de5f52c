#pragma once
// The daily challenge (a server-drawn list of opponents renewed every two hours, with a win
// progress) and the world challenge (the player's world rank, a cooldown between fights, a daily
// allowance and the log of fights against the player), with the badge of a rank.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"

#pragma pack(push, 1)
// One opponent of a challenge list: 56 bytes on the wire.
struct CHALLENGER_INFO {
    uint32_t id;  // user id
    uint32_t lookface;
    char szName[32];
    int64_t i64Score;  // power
    int32_t nData1;    // world rank
    int32_t nData2;    // nonzero: already beaten today (daily list)
};
// One world challenge fight of the log: 132 bytes on the wire.
struct CHALLENGE_LOG_INFO {
    int64_t i64LogID;
    int32_t nDefendFlag;  // nonzero: the challenger side attacked the user side
    uint8_t reserved1[4];
    uint32_t nUserLookface;
    char szUserName[32];
    int64_t i64UserScore;
    uint8_t reserved2[4];
    uint32_t nChallengerLookface;
    char szChallengerName[32];
    int64_t i64ChallengerScore;
    int32_t nOldRank;  // world rank before the fight
    int32_t nNewRank;  // world rank after it
    uint32_t nTime;
    int16_t sViewed;    // nonzero once seen
    int16_t sAtkerWin;  // 1 or more: the attacker won
    int64_t i64ReplayID;  // the stored battle; above 0: it can be replayed
};
#pragma pack(pop)
static_assert(sizeof(CHALLENGER_INFO) == 56, "CHALLENGER_INFO is 56 bytes on the wire");
static_assert(sizeof(CHALLENGE_LOG_INFO) == 132, "CHALLENGE_LOG_INFO is 132 bytes on the wire");

class ChallengeMgr : public engine::Ref {
public:
    static ChallengeMgr* getInstance();
    static void destroyInstance();

    ~ChallengeMgr() override;
    virtual int getChallengeRefreshTime() const { return m_nChallengeRefreshTime; }
    virtual int getChallengeLeftCount() const { return m_nChallengeLeftCount; }
    virtual int getChallengeWinCount() const { return m_nChallengeWinCount; }
    virtual int getWorldRank() const { return m_nWorldRank; }
    virtual int getWorldFightTime() const { return m_nWorldFightTime; }

    const std::vector<CHALLENGER_INFO>& getChallengeList() const { return m_vecChallenge; }
    const std::vector<CHALLENGER_INFO>& getWorldList() const { return m_vecWorld; }
    const std::map<int64_t, CHALLENGE_LOG_INFO>& getChallengeLog() const { return m_mapLog; }

    // The daily list: emptied, filled record by record, then ended with its three values.
    void resetChallengeData();
    void addChallengeData(const CHALLENGER_INFO& stInfo);
    void endChallengeData(int nRefreshTime, int nLeftCount, int nWinCount);
    // A daily fight was accepted: one fight fewer. False (logged) with none left.
    bool updateChallengeCount();
    // A daily fight against that opponent was won.
    virtual void winChallengeFight(uint32_t idDefender);

    // The world list: emptied, filled, then ended with the own rank and last fight time.
    void resetWorldData();
    void addWorldData(const CHALLENGER_INFO& stInfo);
    void endWorldData(int nRank, int nFightTime);
    // A world fight was accepted at that time: the cooldown starts.
    void updateWorldFightInfo(int nFightTime);
    // The world ranking goes to the rank pop-up, opened when it is not; nothing is kept.
    bool updateWorldRankInfo(const std::vector<CHALLENGER_INFO>& vecInfo);
    // The log: emptied by a list that starts it; entries stored or replaced by id.
    void clearChallengeLog();
    void updateChallengeLog(const CHALLENGE_LOG_INFO& stInfo);
    // Asks for the world list when the player is not ranked.
    void checkWorldRank();
    // A world fight was won: the world list is asked for again.
    virtual void winWorldFight();
    // Marks the log seen and tells the server when anything changed.
    void viewLog();

    // Seconds until the daily list may be drawn again, and until the next world fight.
    int getChallengeRefreshLeftTime() const;
    int getWorldFightLeftTime() const;
    // Ten a day, plus those bought, minus those made.
    int getWorldFightLeftCount() const;
    // The counter of world fights bought this period, as the server keeps it.
    int64_t getWorldFightBought() const;
    static int getKingBadgeByRank(int nRank);
    static bool isNotInRank(int nRank);
    // The rank as a number, or the not-ranked text.
    static std::string getRankText(int nRank);
    bool getLogTips() const;
    bool getChallengeGreenTips() const;
    bool getWorldGreenTips() const;

    static constexpr int kRefreshSeconds = 7200;
    static constexpr int kWorldFightCooldown = 120;
    static constexpr int kWorldFightsPerDay = 10;
    static constexpr int kLastRankedRank = 2000;
    static constexpr int kWinSteps = 6;

private:
    ChallengeMgr() = default;

    int m_nChallengeRefreshTime = 0;
    int m_nChallengeLeftCount = 0;
    int m_nChallengeWinCount = 0;
    std::vector<CHALLENGER_INFO> m_vecChallenge;
    int m_nWorldRank = 0;
    int m_nWorldFightTime = 0;
    std::vector<CHALLENGER_INFO> m_vecWorld;
    std::map<int64_t, CHALLENGE_LOG_INFO> m_mapLog;
};
