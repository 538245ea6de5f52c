#pragma once
#include <cstdint>
#include <string>

#include "base/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}

// How the current account logs in: 0 own account, 1 channel-SDK account, 2 guest. Any int
// converts.
typedef int LOGIN_MODE;

// The login sequence and the heartbeat: the account of the connect message, the role list, the
// load chain of login queries with its loading progress, the end of login, and the server clock
// kept by a heartbeat every 60 s. Main thread only.
class LoginMgr : public engine::Ref {
public:
    static LoginMgr* getInstance();
    static void destroyInstance();

    ~LoginMgr() override;
    virtual bool getReConnect() const;
    virtual LOGIN_MODE getLoginMode() const;
    virtual void setLoginMode(LOGIN_MODE eLoginMode);

    // The account name of the connect message: the login method's head, then logic string 0.
    std::string getAccountFinalName() const;
    // The password of the connect message from logic string 1, digested as the method wants.
    std::string getAccountFinalPassword() const;

    // One login query (5001).
    void sendReq(int eAction, int eResult, int nParam1, int nParam2);
    // The loading screen's bar, 0..100.
    void setLoginPercent(float fPercent);

    // The role list has been stored: create, choose or go on with a role.
    void processUserSnap();
    // The player's record has been stored: heartbeats and the load chain start.
    void processUserInfo();
    // Replies of the load chain, each named after the data that came before it.
    void processUserServerGroup();
    void processUserMoney();
    void processUserMaskInfo();
    void processUserPackage();
    void processUserFriend();
    void processUserTmpData();
    void processTask();
    void processUserMail();
    void processUserSign();
    void processUserSelfSyndicate();
    void processUserRunActivites();
    void processUserInstanceList();
    void processUserHeart();
    void processUserHoly();
    void processUserAchivement();
    void processUserGift();
    void processUserTickling();
    void processUserBarrage();
    // The main scene takes over; the server is told the login finished.
    void loginFinish();

    // Called every second by the root object: a heartbeat once 60 s have passed since the last
    // answer, while the player's record is in.
    void onTimerHeartbeat();
    // A heartbeat answer: the server's UTC seconds and its time zone in hours.
    void updateHeartbeat(unsigned unServerUtcSecond, int nServerZoneHours);
    // The estimated server time, UTC seconds: the client's now plus the offset of the last
    // heartbeat answer (logic data 3 minus logic data 4).
    uint32_t getHeartbeat() const;
    // Seconds from the device's time zone to the server's.
    int getTimeZoneDeff() const;
    // The server time shifted so that local-time formatting on the device shows the server's
    // wall clock.
    uint32_t getHeartbeatTimeZone() const;
    // Today's day number since the server opened, the opening day being day 1; never below 1.
    int GetServerStartDays() const;

    // Reply of the short-notice download of the start-up: the text is kept as saved setting 9.
    void recvHttpShortNotify(engine::HttpClient* client, engine::HttpResponse* response);
    // Reply of the own-account registration (tag "MyCpsRegedit"; others are ignored).
    void recvHttpAccountRegeditCps(engine::HttpClient* client, engine::HttpResponse* response);

private:
    LoginMgr() = default;
    bool m_bReConnect = false;
    LOGIN_MODE m_eLoginMode = 0;
};
