#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Network/MySocket.h"
#include "Network/NetFrame.h"

class CNetMsg;

// Status of the link.
enum NETWORK_STATUS {
    NETWORK_STATUS_IDLE = 0,
    NETWORK_STATUS_CONNECTING = 1,  // connect requested, outcome not delivered yet
    NETWORK_STATUS_CONNECT = 2,
    NETWORK_STATUS_EXIT = 3,
};

// The game link: the socket, the network thread, the send and receive queues.
//
// The main thread calls every public operation. The network thread connects, sleeps on the
// socket and a wake-up descriptor, writes at most one queued frame and reads at most one frame
// per pass; it never
// touches the managers: a lost link reaches them through the break-pending flag, which the
// next recvMsg() applies.
//
// Locks: the send mutex guards the send queue; the receive mutex guards the receive queue and
// the break queue; the two are never held together. The pass mutex is held by the network
// thread for each of its passes; the main thread takes it (holding neither queue mutex) to
// close the descriptor, after a shutdown that ends any blocked call of that pass, and to set
// up a new attempt.
class NetworkServe {
public:
    typedef std::function<void()> CALLBACK_FUNC;

    static NetworkServe* getInstance();
    // Stops the network thread and deletes the service with everything still queued.
    static void destroyInstance();

    // Asks for a link; the blocking connect runs on the network thread and onTimer() delivers
    // the outcome. False (logged) unless idle, or when no socket can be made.
    bool connect(const std::string& strIp, unsigned short usPort, CALLBACK_FUNC onOk = nullptr,
                 CALLBACK_FUNC onFail = nullptr);
    // Every second: the outcome of a finished attempt, once.
    void onTimer(float dt = 0.0f);
    // Queues a copy of the message; false (logged) unless connected.
    bool sendMsg(const CNetMsg& rMsg);
    // Main thread: counts every lost or closed link, so that what waits for an answer on one
    // link can tell that the answer will not come.
    static uint32_t getLinkGeneration();
    // Applies a pending break, then every received message in arrival order.
    void recvMsg();
    // Applies what had arrived but was not applied when the link was lost.
    void recvMsgBreak();
    // Ends the link or the attempt (whose outcome is then never delivered), applies what has
    // arrived and drops what is queued to send.
    void closeSocket();
    // A lost link: closes it, keeps the unapplied messages for recvMsgBreak() and marks the
    // break (at once on the main thread, through the break-pending flag on the network thread).
    void onClosed();

    int getStatus() const { return m_status.load(); }
    size_t getRecvMsgCount();
    size_t getRecvMsgBreakCount();

    // The check word of a frame, with the constants of the deployment settings.
    static uint32_t GetMsgKey(unsigned nType, unsigned nSequence);

private:
    NetworkServe();
    ~NetworkServe();

    void processThread();
    // Network thread: sleeps until the socket is readable (or writable when `bWrite`) or the
    // main thread wakes it; the socket's poll events, 0 for a wake-up alone, -1 on an error.
    // A socket of -1 waits for the wake-up only.
    int waitFor(int nSocket, bool bWrite);
    // Main thread: ends the network thread's wait.
    void wake();
    void drainWake();
    bool processSendMsg();
    bool processRecvMsg();
    // A failure on the network thread: a lost link unless the main thread closed it already.
    void onLinkFailed();
    void onConnectOK();
    // Main thread: stops the link's use of the descriptor, closes it and resets the link.
    void closeFromMainThread();
    void resetLink();
    // Main thread: what the network thread's break-pending flag stands for.
    static void markBreak();
    bool isNetworkThread() const;

    std::deque<CNetMsg*> m_deqRecvMsg;
    std::deque<CNetMsg*> m_deqSendMsg;
    std::deque<CNetMsg*> m_deqRecvMsgBreak;
    std::mutex m_mtxRecv;
    std::mutex m_mtxSend;
    std::mutex m_mtxPass;

    std::atomic<int> m_status{NETWORK_STATUS_IDLE};
    CMySocket m_socket;
    std::string m_strCurIp;
    unsigned short m_usCurPort = 0;
    uint32_t m_nSequence = 0;
    netframe::CipherKeys m_keys;

    std::atomic<bool> m_bAttemptDone{false};
    bool m_bAttemptResult = false;
    std::string m_strReqIp;
    unsigned short m_usReqPort = 0;
    CALLBACK_FUNC m_funcOk;
    CALLBACK_FUNC m_funcFail;

    std::atomic<bool> m_bBreakPending{false};
    // Something waits in the send queue: only then is the socket's writability asked for.
    std::atomic<bool> m_bSendPending{false};
    int m_nWakeFd = -1;
    std::thread m_thread;
};
