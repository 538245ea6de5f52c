/*
 * Runs a blocking TCP link that another thread can interrupt. Create() must come before Connect(),
 * which needs the descriptor and sets the link options once an address answers; after that Send()
 * and Recv() move whole buffers or fail. The descriptor is an atomic that is -1 when there is
 * none, and an abort flag covers the connect phase. Shutdown() wakes the network thread but leaves
 * the descriptor number taken, and Close() gives it back.
 */
#include "Network/MySocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Global/Check.h"

namespace {

constexpr int kKeepIdleSeconds = 30;
constexpr int kKeepIntervalSeconds = 5;
constexpr int kKeepCount = 3;
constexpr int kReadStallSeconds = 30;
// How long a connect waits between looks at the abort flag.
constexpr int kConnectSliceMs = 10;

// The addresses of host and port for stream sockets; null (logged) when they cannot be resolved.
addrinfo* resolve(const char* pszHost, unsigned short usPort) {
    if (!pszHost) return nullptr;
    addrinfo hints;
    memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The longest port text is "65535", five digits and the ending zero, so 8 bytes are enough.
    char szPort[8];
    snprintf(szPort, sizeof(szPort), "%u", static_cast<unsigned>(usPort));
    addrinfo* pResult = nullptr;
    int nError = getaddrinfo(pszHost, szPort, &hints, &pResult);
    if (nError != 0) {
        LOG_MSG("getaddrinfo error: %s", gai_strerror(nError));
        return nullptr;
    }
    return pResult;
}

// Connects to one address, giving up when `bAbort` is set. 0, or the system error.
int connectOne(int nSocket, const addrinfo* pAddr, const std::atomic<bool>& bAbort) {
    int nFlags = fcntl(nSocket, F_GETFL, 0);
    // The socket is made non-blocking for the connect alone, so that the wait can be cut into
    // slices that look at the abort flag.
    if (nFlags < 0 || fcntl(nSocket, F_SETFL, nFlags | O_NONBLOCK) < 0) return errno;
    int nError = 0;
    if (::connect(nSocket, pAddr->ai_addr, pAddr->ai_addrlen) != 0) {
        nError = errno;
        // Neither error means failure: the connection attempt goes on in the background, and its
        // outcome is read below.
        if (nError == EINPROGRESS || nError == EINTR) {
            nError = 0;
            for (;;) {
                if (bAbort.load()) {
                    nError = ECONNABORTED;
                    break;
                }
                pollfd stPoll = {nSocket, POLLOUT, 0};
                // A result of 0 means the slice of 10 ms ran out, and the loop looks at the flag
                // again. The loop has no deadline of its own; it ends when the system settles the
                // attempt, when poll fails or on an abort.
                int nReady = poll(&stPoll, 1, kConnectSliceMs);
                if (nReady < 0 && errno != EINTR) {
                    nError = errno;
                    break;
                }
                if (nReady > 0) {
                    // Ready does not mean connected, since a refused connection wakes poll too.
                    // SO_ERROR holds the outcome: 0 for connected, otherwise the error.
                    socklen_t nLen = sizeof(nError);
                    if (getsockopt(nSocket, SOL_SOCKET, SO_ERROR, &nError, &nLen) != 0) nError = errno;
                    break;
                }
            }
        }
    }
    // Send() and Recv() rely on a blocking socket, so the old flags are put back after failure as
    // well. An earlier error is kept in preference to one from this call.
    if (fcntl(nSocket, F_SETFL, nFlags) < 0 && nError == 0) nError = errno;
    return nError;
}

}  // namespace

CMySocket::~CMySocket() { Close(); }

bool CMySocket::Create(const char* pszHost, unsigned short usPort) {
    {
        std::lock_guard<std::mutex> lock(m_mtxSocket);
        closeLocked();
        // Clears the mark of an earlier Shutdown(), which would otherwise end the next connect
        // that has to wait. It is done before the name lookup, so a Shutdown() during the lookup
        // still counts.
        m_bAbort = false;
    }
    addrinfo* pResult = resolve(pszHost, usPort);
    if (!pResult) return false;
    int nSocket = -1;
    for (addrinfo* p = pResult; p; p = p->ai_next) {
        // No descriptor of the link may leak into a child process.
        nSocket = socket(p->ai_family, p->ai_socktype | SOCK_CLOEXEC, p->ai_protocol);
        if (nSocket >= 0) break;
        LOG_MSG("create socket error: %s", strerror(errno));
    }
    freeaddrinfo(pResult);
    if (nSocket < 0) return false;
    m_nSocket = nSocket;
    LOG_MSG("CMySocket::Create Socket[%d]", nSocket);
    return true;
}

bool CMySocket::Connect(const char* pszHost, unsigned short usPort) {
    LOG_MSG("CMySocket::Connect ip[%s] port[%d]", pszHost ? pszHost : "", usPort);
    const int nSocket = m_nSocket.load();
    CHECKF(nSocket >= 0);
    addrinfo* pResult = resolve(pszHost, usPort);
    if (!pResult) return false;
    bool bConnected = false;
    for (addrinfo* p = pResult; p && !bConnected; p = p->ai_next) {
        int nError = connectOne(nSocket, p, m_bAbort);
        if (nError == 0)
            bConnected = true;
        else
            LOG_MSG("connect error: %s", strerror(nError));
    }
    freeaddrinfo(pResult);
    if (bConnected) SetSocket();
    return bConnected;
}

void CMySocket::SetSocket() {
    const int nSocket = m_nSocket.load();
    if (nSocket < 0) return;
    int nOn = 1;
    setsockopt(nSocket, SOL_SOCKET, SO_KEEPALIVE, &nOn, sizeof(nOn));
    // A silent peer is given up after about 45 s: 30 s idle, then 3 probes 5 s apart.
    int nIdle = kKeepIdleSeconds, nInterval = kKeepIntervalSeconds, nCount = kKeepCount;
    setsockopt(nSocket, IPPROTO_TCP, TCP_KEEPIDLE, &nIdle, sizeof(nIdle));
    setsockopt(nSocket, IPPROTO_TCP, TCP_KEEPINTVL, &nInterval, sizeof(nInterval));
    setsockopt(nSocket, IPPROTO_TCP, TCP_KEEPCNT, &nCount, sizeof(nCount));
    // Reads start only when data is waiting, so this ends only a frame that stops half-way.
    timeval stTimeout = {kReadStallSeconds, 0};
    setsockopt(nSocket, SOL_SOCKET, SO_RCVTIMEO, &stTimeout, sizeof(stTimeout));
}

int CMySocket::Send(const char* pData, int nLen, int nFlags) {
    const int nSocket = m_nSocket.load();
    if (!pData || nLen <= 0 || nSocket < 0) return -1;
    int nDone = 0;
    while (nDone < nLen) {
        // One call may take only part of the data, so each round continues at nDone. With 100
        // bytes to send and 60 taken, the next call offers 40.
        ssize_t n = ::send(nSocket, pData + nDone, static_cast<size_t>(nLen - nDone), nFlags | MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // Part of the buffer may already have gone out, and -1 does not say how much, so the
        // caller cannot resume the frame.
        if (n <= 0) return -1;
        nDone += static_cast<int>(n);
    }
    return nLen;
}

int CMySocket::Recv(char* pBuf, int nLen, int nFlags) {
    const int nSocket = m_nSocket.load();
    if (!pBuf || nLen <= 0 || nSocket < 0) return -1;
    int nDone = 0;
    while (nDone < nLen) {
        ssize_t n = ::recv(nSocket, pBuf + nDone, static_cast<size_t>(nLen - nDone), nFlags);
        if (n < 0 && errno == EINTR) continue;
        // Covers a closed peer (0) and the receive time-out (-1). The 30 s apply to each recv
        // call, so a slow read that keeps getting bytes can take longer.
        if (n <= 0) return -1;
        nDone += static_cast<int>(n);
    }
    return nLen;
}

void CMySocket::Close() {
    std::lock_guard<std::mutex> lock(m_mtxSocket);
    closeLocked();
}

void CMySocket::Shutdown() {
    std::lock_guard<std::mutex> lock(m_mtxSocket);
    // The flag is set before the descriptor is looked at, so it takes effect even while there is
    // no socket.
    m_bAbort = true;
    const int nSocket = m_nSocket.load();
    if (nSocket >= 0) shutdown(nSocket, SHUT_RDWR);
}

void CMySocket::closeLocked() {
    // Taking the number and storing -1 is one step, so a repeated close finds -1 and does nothing.
    const int nSocket = m_nSocket.exchange(-1);
    if (nSocket >= 0) close(nSocket);
}
