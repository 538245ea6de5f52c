#pragma once

// The mailbox: gifts and mail notices.
class MailMgr {
public:
    static MailMgr* getInstance();
    static void destroyInstance();
    // Called every second by the root object; has nothing to do.
    void onTimer();

private:
    MailMgr() = default;
};
