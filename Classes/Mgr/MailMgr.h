#pragma once
// The local mail notices: texts of mail_tips.csv whose ids, and whether each was read, are kept
// in the saved settings of the device (slots 16..30), not on the server.
#include <cstdint>
#include <map>
#include <vector>

#include "base/Ref.h"

// Columns of the mail tips table (mail_tips.csv).
enum MAIL_TIPS_DATA {
    MAIL_TIPS_DATA_ID = 0,
    MAIL_TIPS_DATA_TITLE = 1,
    MAIL_TIPS_DATA_COMMENT = 2,
    MAIL_TIPS_DATA_SIGNATURE = 3,
};

// One notice: 12 bytes.
struct ST_MAIL_TIPS_INFO {
    uint32_t idMail;  // key of mail_tips.csv
    int32_t nSaveSlot;  // saved-setting slot 16..30
    int32_t nLook;      // 0 unread, 1 read

    // Unread first, then by slot.
    bool operator<(const ST_MAIL_TIPS_INFO& other) const {
        if (nLook != other.nLook) return nLook < other.nLook;
        return nSaveSlot < other.nSaveSlot;
    }
};

class MailMgr : public engine::Ref {
public:
    static MailMgr* getInstance();
    static void destroyInstance();
    ~MailMgr() override;

    void clear();
    // Reads the notices back from the saved slots.
    void initMail();
    bool isExist(uint32_t idMail) const { return m_mapMail.count(idMail) != 0; }
    bool isLook(uint32_t idMail) const;
    // Marks a notice read (written through to its slot); the open mailbox re-sorts.
    void lookMail(uint32_t idMail);
    // Empties every slot and forgets the notices.
    void clearMail();
    // Every notice id, unread first, then by slot.
    bool getMailSortKey(std::vector<int64_t>& vecId) const;
    // The mailbox dot: some notice is unread.
    bool getMailGreenTips() const;
    // Called every second by the root object; has nothing to do.
    void onTimer();

private:
    MailMgr() = default;

    bool m_bInit = false;
    std::map<uint32_t, ST_MAIL_TIPS_INFO> m_mapMail;
};
