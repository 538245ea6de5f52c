#pragma once
#include <atomic>
#include <mutex>

// The game link's TCP socket: one descriptor, -1 when there is none.
//
// Only the network thread waits, writes and reads on it. Another thread may Shutdown() it at
// any time, which ends a blocked connect, write or read at once; Create() and Close() run only
// while the network thread is not using it.
class CMySocket {
public:
    CMySocket() = default;
    ~CMySocket();
    CMySocket(const CMySocket&) = delete;
    CMySocket& operator=(const CMySocket&) = delete;

    // Resolves host and port and opens the first stream socket that can be made (closing the
    // old one first). It does not connect.
    bool Create(const char* pszHost, unsigned short usPort);
    // Resolves again and connects to the first address that answers; then sets the link options.
    bool Connect(const char* pszHost, unsigned short usPort);
    // Keep-alive (idle 30 s, every 5 s, 3 probes) and a 30 s time-out on a read that stalls.
    void SetSocket();
    // Writes all nLen bytes (never raising SIGPIPE): nLen, or -1.
    int Send(const char* pData, int nLen, int nFlags);
    // Reads exactly nLen bytes: nLen, or -1 (the peer closing counts as failure).
    int Recv(char* pBuf, int nLen, int nFlags);
    void Close();
    // Ends whatever the link is doing, keeping the descriptor open until Close().
    void Shutdown();

    int GetSocket() const { return m_nSocket.load(); }

private:
    // Closes the descriptor; m_mtxSocket is held.
    void closeLocked();

    std::atomic<int> m_nSocket{-1};
    // Set by Shutdown(): a connect that has not finished gives up.
    std::atomic<bool> m_bAbort{false};
    // Keeps Shutdown() from touching a descriptor number that Close() has given back.
    std::mutex m_mtxSocket;
};
