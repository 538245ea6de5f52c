#pragma once
// Short posts the server sends as lists of fixed-size records: the strategy comments of one
// dungeon or card type (CommentMgr), the message board and the replies of one post (BbsMgr),
// and the player's feedback questions to the game masters (TicklingMgr). A list answer may
// first empty a queue, appends at the back and may end with a flag that opens or refreshes a
// screen; a single new record goes to the front and to the open screen.
#include <cstdint>
#include <deque>
#include <set>

#include "base/Ref.h"

#pragma pack(push, 1)
// One strategy comment: 256 bytes.
struct COMMENT_INFO {
    int64_t idComment;
    uint8_t reserved1[8];
    int32_t nGoodCount;  // likes
    int32_t nGoodFlag;   // 1 or more: the player liked it
    uint8_t reserved2[4];
    char szName[32];   // author
    char szText[192];
    uint32_t idServer;  // author's server (a server-list short-name key)
};
// One message-board post: 252 bytes.
struct BBS_INFO {
    uint8_t head[60];
    char szText[192];
};
// One reply to a post: 164 bytes.
struct BBS_REPLY_INFO {
    uint8_t head[4];
    char szText[160];
};
// One feedback question and its answer: 528 bytes.
struct TICKLING_INFO {
    int64_t idTickling;
    int64_t idUser;
    char szUserName[32];
    int64_t idOther;        // shown in the game master's view
    char szOtherName[64];
    char szQuestion[128];
    uint8_t reserved[4];
    char szAsk[256];         // the answer
    uint32_t nAskTime;       // UTC
    int64_t i64AskerID;      // the answering game master; above 0 = answered
    int32_t nServerGroup;    // a server-list key
    int32_t nViewFlag;       // 0: the answer was not viewed yet
};
#pragma pack(pop)
static_assert(sizeof(COMMENT_INFO) == 256, "COMMENT_INFO is 256 bytes on the wire");
static_assert(sizeof(BBS_INFO) == 252, "BBS_INFO is 252 bytes on the wire");
static_assert(sizeof(BBS_REPLY_INFO) == 164, "BBS_REPLY_INFO is 164 bytes on the wire");
static_assert(sizeof(TICKLING_INFO) == 528, "TICKLING_INFO is 528 bytes on the wire");

class CommentMgr : public engine::Ref {
public:
    static CommentMgr* getInstance();
    static void destroyInstance();
    ~CommentMgr() override;
    // The comment target: a dungeon when it lies in 10000..99999, else a card type.
    virtual uint32_t getCommentType() const { return m_idCommentType; }

    void resetData(uint32_t idCommentType);
    void addData(const COMMENT_INFO& info, bool bNew);
    // The list is complete: the strategy board (opened when closed) shows it.
    void endData();
    const COMMENT_INFO& queryInfo(int nIndex) const;
    int getCount() const { return static_cast<int>(m_deqComment.size()); }
    void changeGood(int64_t idComment, bool bGood);
    void delComment(int64_t idComment);
    // A comment count answer: to the open dungeon view or card detail.
    void updateCommentCount(uint32_t idCommentType, int nCount);

    static bool isInstanceTarget(uint32_t idTarget) { return idTarget >= 10000 && idTarget <= 99999; }

private:
    CommentMgr() = default;

    uint32_t m_idCommentType = 0;
    std::deque<COMMENT_INFO> m_deqComment;
};

class BbsMgr : public engine::Ref {
public:
    static BbsMgr* getInstance();
    static void destroyInstance();
    ~BbsMgr() override;

    void clearBBS() { m_deqBbs.clear(); }
    void addBBS(const BBS_INFO& info, bool bFront);
    void clearReply(int64_t idPost);
    void addReply(const BBS_REPLY_INFO& info, bool bFront);
    const BBS_INFO& getBbsInfo(int nIndex) const;
    const BBS_REPLY_INFO& getReplyInfo(int nIndex) const;
    int getBbsCount() const { return static_cast<int>(m_deqBbs.size()); }
    int getReplyCount() const { return static_cast<int>(m_deqReply.size()); }
    int64_t getReplyPost() const { return m_idPost; }

private:
    BbsMgr() = default;

    std::deque<BBS_INFO> m_deqBbs;
    std::deque<BBS_REPLY_INFO> m_deqReply;
    int64_t m_idPost = 0;
};

class TicklingMgr : public engine::Ref {
public:
    static TicklingMgr* getInstance();
    static void destroyInstance();
    ~TicklingMgr() override;

    // A fresh list (each login): the questions, and which views were reported.
    void resetData() {
        m_deqTickling.clear();
        m_setViewReported.clear();
    }
    void addData(const TICKLING_INFO& info, bool bNew);
    // End of the game master's full list: a staff account gets the feedback list.
    void endData();
    void ask(const TICKLING_INFO& info);
    void view(const TICKLING_INFO& info);
    const TICKLING_INFO& queryInfo(int nIndex) const;
    bool queryInfoById(int64_t idTickling, TICKLING_INFO& out) const;
    int getCount() const { return static_cast<int>(m_deqTickling.size()); }
    // The settings dot: an answered question whose answer was not viewed.
    bool getTicklingGreenTips() const;
    // Whether the view of this question's answer is still to be reported: true once per
    // question, so a reopened question does not report it again while the server confirms.
    bool takeViewReport(int64_t idTickling) { return m_setViewReported.insert(idTickling).second; }

private:
    TicklingMgr() = default;
    // Replaces the stored question of that id; false when there is none.
    bool replace(const TICKLING_INFO& info);

    std::deque<TICKLING_INFO> m_deqTickling;
    std::set<int64_t> m_setViewReported;
};
