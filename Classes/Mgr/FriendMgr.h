#pragma once
// Friends: the friend list (at most 20), the players recommended as friends, the last search
// result and the invite count, and the daily gift rules (one gift a day each way per friend, at
// most 20 each way a day, friend points 10 per gift up to 400 a day).
#include <cstdint>
#include <map>
#include <vector>

#include "Global/RequestHold.h"
#include "Mgr/ItemMgr.h"
#include "base/Ref.h"

#pragma pack(push, 1)
// One friend as the friend message carries it: 60 bytes.
struct ST_FRIEDN_INFO {
    uint32_t idTarget;  // user id, above 0
    int32_t nLookFace;
    uint32_t unSendDay;  // day stamp ((year - 1900) x 10000 + MMDD) of the player's last gift to the friend
    uint32_t unRecvDay;  // day stamp of the friend's last gift to the player
    int32_t nRecvFlag;   // above 0 once that gift was taken
    uint32_t unLastLogin;  // UTC; 0 = online now
    uint8_t reserved[4];
    char szName[32];
};
// One recommended or found player: 48 bytes.
struct ST_FRIEDN_RECOMMEND_INFO {
    uint32_t idTarget;
    int32_t nLookFace;
    uint32_t unLastLogin;  // 0 = online
    int32_t nRefuse;       // above 0: the player refuses friend requests
    char szName[32];
};
#pragma pack(pop)
static_assert(sizeof(ST_FRIEDN_INFO) == 60, "ST_FRIEDN_INFO is 60 bytes on the wire");
static_assert(sizeof(ST_FRIEDN_RECOMMEND_INFO) == 48, "ST_FRIEDN_RECOMMEND_INFO is 48 bytes on the wire");

constexpr int FRIEND_MAX_NUMBER = 20;

class FriendMgr : public engine::Ref {
public:
    static FriendMgr* getInstance();
    static void destroyInstance();
    ~FriendMgr() override;
    virtual ST_FRIEDN_RECOMMEND_INFO getSearchingInfo() const { return m_stSearching; }
    virtual int getInviteCount() const { return m_nInviteCount; }

    // A friend of the list answer: stored, no screen told.
    void addFriendInfo(const ST_FRIEDN_INFO& info);
    // A friend changed: the open friend screen reloads its row.
    void updateFriendInfo(const ST_FRIEDN_INFO& info);
    // A friend was added (and leaves the recommendations); a hint says so.
    bool addFriend(const ST_FRIEDN_INFO& info);
    bool delFriend(uint32_t idFriend);
    // A gift was sent or taken.
    bool updateGift(const ST_FRIEDN_INFO& info);
    void clearRecommendInfo() { m_mapRecommend.clear(); }
    void addRecommendInfo(const ST_FRIEDN_RECOMMEND_INFO& info);
    // The recommendations are complete: the friend screen (opened when closed) shows them.
    void endRecommendInfo();
    bool updateSearchInfo(const ST_FRIEDN_RECOMMEND_INFO& info);
    // The automatic refusal of requests was switched.
    bool updateAutoRefuse();
    void updateInviteCount(int nCount) { m_nInviteCount = nCount; }
    void clearData();

    bool IsFriend(uint32_t idFriend) const;
    int getFriendCount() const { return static_cast<int>(m_mapFriendInfo.size()); }
    bool IsFull() const { return getFriendCount() >= FRIEND_MAX_NUMBER; }
    bool getFriendInfo(uint32_t idFriend, ST_FRIEDN_INFO& out) const;
    bool checkCanSendGift(uint32_t ifFriend) const;
    bool checkCanRecvGift(uint32_t ifFriend) const;
    // Friend points still obtainable today.
    int64_t getCanAwardPoint() const;
    // The friends dot: a gift can be sent to or taken from some friend.
    bool getFriendTips() const;
    // The invitation prizes (prizes.csv rows of sort 1).
    bool getInvitePrizes(std::vector<ST_AWARD_INFO>& vecOut) const;
    // Sends a friend request, after the local checks; one at a time until its answer (or a link
    // break or the time-out) comes.
    bool requestAddFriend(uint32_t idTarget) const;
    // The answer to a friend request came, accepted or refused.
    void releaseAddRequest() { m_holdAdd.release(); }
    bool isAddRequestHeld() const { return m_holdAdd.isHeld(); }

    const std::map<uint32_t, ST_FRIEDN_INFO>& getFriends() const { return m_mapFriendInfo; }
    const std::map<uint32_t, ST_FRIEDN_RECOMMEND_INFO>& getRecommends() const { return m_mapRecommend; }

private:
    FriendMgr() = default;

    std::map<uint32_t, ST_FRIEDN_INFO> m_mapFriendInfo;
    std::map<uint32_t, ST_FRIEDN_RECOMMEND_INFO> m_mapRecommend;
    ST_FRIEDN_RECOMMEND_INFO m_stSearching = {};
    int m_nInviteCount = 0;
    mutable RequestHold m_holdAdd;
};
