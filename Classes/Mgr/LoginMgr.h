#pragma once
#include <cstdint>

namespace engine {
class HttpClient;
class HttpResponse;
}


// The login sequence and the heartbeat.
class LoginMgr {
public:
    static LoginMgr* getInstance();
    static void destroyInstance();
    virtual ~LoginMgr();
    virtual bool getReConnect() const;
    // LOGIN_MODE of the current account (1 = channel-SDK account).
    virtual int getLoginMode() const;
    virtual void setLoginMode(int eLoginMode);
    // Called every second by the root object.
    void onTimerHeartbeat();
    // Reply of the short-notice download of the start-up: the text is kept as saved setting 9.
    void recvHttpShortNotify(engine::HttpClient* client, engine::HttpResponse* response);
    // The estimated server time, UTC seconds: the client's now plus the offset of the last
    // heartbeat reply (logic data 3 minus logic data 4).
    uint32_t getHeartbeat() const;

private:
    LoginMgr() = default;
    int m_eLoginMode = 0;
};
