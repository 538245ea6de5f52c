#include "Network/NetworkServe.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <new>
#include <system_error>

#include "Global/Check.h"
#include "Mgr/LogicDataMgr.h"
#include "Network/NetMsg.h"
#include "Root.h"
#include "config/DeploySettings.h"

namespace {

NetworkServe* g_pInstance = nullptr;
// True on the network thread only.
thread_local bool t_bNetworkThread = false;

constexpr LOGIC_DATA kLogicLinkBroken = 2;
constexpr std::chrono::milliseconds kPassSleep(1);
// How often the thread looks again when it has no wake-up descriptor.
constexpr int kNoWakeTimeoutMs = 5;

void deleteAll(std::deque<CNetMsg*>& deqMsg) {
    for (CNetMsg* pMsg : deqMsg) delete pMsg;
    deqMsg.clear();
}

}  // namespace

NetworkServe* NetworkServe::getInstance() {
    if (!g_pInstance) g_pInstance = new NetworkServe();
    return g_pInstance;
}

void NetworkServe::destroyInstance() {
    NetworkServe* pServe = g_pInstance;
    if (!pServe) return;
    g_pInstance = nullptr;
    pServe->m_status = NETWORK_STATUS_EXIT;
    pServe->m_socket.Shutdown();
    pServe->wake();
    if (pServe->m_thread.joinable()) pServe->m_thread.join();
    delete pServe;
}

NetworkServe::NetworkServe() {
    m_nWakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_nWakeFd < 0) LOG_MSG("NetworkServe: no wake-up descriptor, the network thread polls");
    try {
        m_thread = std::thread(&NetworkServe::processThread, this);
    } catch (const std::system_error& e) {
        LOG_MSG("NetworkServe: no network thread: %s", e.what());
    }
}

NetworkServe::~NetworkServe() {
    if (m_nWakeFd >= 0) close(m_nWakeFd);
    {
        std::lock_guard<std::mutex> lock(m_mtxRecv);
        deleteAll(m_deqRecvMsg);
        deleteAll(m_deqRecvMsgBreak);
    }
    std::lock_guard<std::mutex> lock(m_mtxSend);
    deleteAll(m_deqSendMsg);
}

bool NetworkServe::connect(const std::string& strIp, unsigned short usPort, CALLBACK_FUNC onOk, CALLBACK_FUNC onFail) {
    CHECKF(m_status == NETWORK_STATUS_IDLE);
    const engine::DeploySettings* pSettings = engine::DeploySettings::getInstance();
    CHECKF(!pSettings->getRc4SendKey().empty() && !pSettings->getRc4ReceiveKey().empty());
    const std::string strRealIp = strIp;
    const unsigned short port = usPort;
    // A link the network thread has just lost is wound up within its pass: a new one starts
    // after that, so no break of the old link can reach the new one.
    std::lock_guard<std::mutex> pass(m_mtxPass);
    CHECKF(m_socket.Create(strRealIp.c_str(), port));

    // The network thread reads these only after it has seen the status below.
    m_keys.strSendKey = pSettings->getRc4SendKey();
    m_keys.strReceiveKey = pSettings->getRc4ReceiveKey();
    m_keys.u64Multiplier = pSettings->getCheckWordMultiplier();
    m_keys.u64Modulus = pSettings->getCheckWordModulus();
    m_strReqIp = strRealIp;
    m_usReqPort = port;
    m_funcOk = std::move(onOk);
    m_funcFail = std::move(onFail);
    m_bAttemptDone = false;
    m_status = NETWORK_STATUS_CONNECTING;
    wake();
    return true;
}

void NetworkServe::onTimer(float) {
    if (!m_bAttemptDone.load() || m_status.load() != NETWORK_STATUS_CONNECTING) return;
    if (m_bAttemptResult) {
        m_status = NETWORK_STATUS_CONNECT;
        // The thread sleeps until told that the link is in use.
        wake();
        onConnectOK();
        CALLBACK_FUNC func = m_funcOk;
        if (func) func();
    } else {
        m_status = NETWORK_STATUS_IDLE;
        CALLBACK_FUNC func = m_funcFail;
        if (func) func();
    }
}

bool NetworkServe::sendMsg(const CNetMsg& rMsg) {
    CHECKF(NETWORK_STATUS_CONNECT == m_status);
    CNetMsg* pMsg = new (std::nothrow) CNetMsg();
    CHECKF(pMsg);
    if (!pMsg->Create(rMsg.GetBufferData(), rMsg.GetSize(), rMsg.GetType())) {
        GAME_CHECK_LINE("CHECKF", "pMsg->Create(rMsg.GetBufferData(), rMsg.GetSize(), rMsg.GetType())");
        delete pMsg;
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mtxSend);
    // A link lost since the check above has emptied the queue already: nothing may wait in it
    // for the next link.
    if (m_status != NETWORK_STATUS_CONNECT) {
        delete pMsg;
        return false;
    }
    m_deqSendMsg.push_back(pMsg);
    m_bSendPending = true;
    wake();
    return true;
}

void NetworkServe::recvMsg() {
    if (m_bBreakPending.exchange(false)) markBreak();
    for (;;) {
        CNetMsg* pMsg = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mtxRecv);
            if (m_deqRecvMsg.empty()) break;
            pMsg = m_deqRecvMsg.front();
            m_deqRecvMsg.pop_front();
        }
        CHECKC(pMsg);
        pMsg->Process();
        delete pMsg;
    }
}

void NetworkServe::recvMsgBreak() {
    std::deque<CNetMsg*> deqMsg;
    {
        std::lock_guard<std::mutex> lock(m_mtxRecv);
        deqMsg.swap(m_deqRecvMsgBreak);
    }
    LOG_MSG("m_deqRecvMsgBreak size(%d)", static_cast<int>(deqMsg.size()));
    for (CNetMsg* pMsg : deqMsg) {
        CHECKC(pMsg);
        pMsg->Process();
        delete pMsg;
    }
}

void NetworkServe::closeSocket() {
    LOG_MSG("NetworkServe::closeSocket");
    m_status = NETWORK_STATUS_IDLE;
    closeFromMainThread();
    recvMsg();
    {
        std::lock_guard<std::mutex> lock(m_mtxRecv);
        deleteAll(m_deqRecvMsg);
    }
    std::lock_guard<std::mutex> lock(m_mtxSend);
    deleteAll(m_deqSendMsg);
    m_bSendPending = false;
}

void NetworkServe::onClosed() {
    LOG_MSG("NetworkServe::onClosed");
    const bool bNetworkThread = isNetworkThread();
    if (bNetworkThread) {
        // onLinkFailed() has closed the descriptor and set the status already.
        resetLink();
    } else {
        m_status = NETWORK_STATUS_IDLE;
        closeFromMainThread();
    }
    {
        std::lock_guard<std::mutex> lock(m_mtxRecv);
        m_deqRecvMsgBreak.insert(m_deqRecvMsgBreak.end(), m_deqRecvMsg.begin(), m_deqRecvMsg.end());
        m_deqRecvMsg.clear();
        // With the messages it belongs to: whoever sees them in the break queue sees the flag.
        if (bNetworkThread) m_bBreakPending = true;
    }
    {
        std::lock_guard<std::mutex> lock(m_mtxSend);
        deleteAll(m_deqSendMsg);
        m_bSendPending = false;
    }
    if (!bNetworkThread) markBreak();
}

size_t NetworkServe::getRecvMsgCount() {
    std::lock_guard<std::mutex> lock(m_mtxRecv);
    return m_deqRecvMsg.size();
}

size_t NetworkServe::getRecvMsgBreakCount() {
    std::lock_guard<std::mutex> lock(m_mtxRecv);
    return m_deqRecvMsgBreak.size();
}

uint32_t NetworkServe::GetMsgKey(unsigned nType, unsigned nSequence) {
    const engine::DeploySettings* pSettings = engine::DeploySettings::getInstance();
    return netframe::CheckWord(nType, nSequence, pSettings->getCheckWordMultiplier(),
                               pSettings->getCheckWordModulus());
}

void NetworkServe::wake() {
    if (m_nWakeFd < 0) return;
    const uint64_t u64One = 1;
    // A full counter still wakes the thread: nothing is lost when the write fails.
    ssize_t nWritten = write(m_nWakeFd, &u64One, sizeof(u64One));
    (void)nWritten;
}

void NetworkServe::drainWake() {
    if (m_nWakeFd < 0) return;
    uint64_t u64Count = 0;
    ssize_t nRead = read(m_nWakeFd, &u64Count, sizeof(u64Count));
    (void)nRead;
}

int NetworkServe::waitFor(int nSocket, bool bWrite) {
    // Without a wake-up descriptor the thread looks again every few milliseconds.
    const int nTimeout = m_nWakeFd < 0 ? kNoWakeTimeoutMs : -1;
    pollfd stPoll[2] = {{m_nWakeFd, POLLIN, 0}, {nSocket, static_cast<short>(POLLIN | (bWrite ? POLLOUT : 0)), 0}};
    const int nCount = nSocket >= 0 ? 2 : 1;
    const int nReady = m_nWakeFd < 0 ? poll(stPoll + 1, static_cast<nfds_t>(nCount - 1), nTimeout)
                                      : poll(stPoll, static_cast<nfds_t>(nCount), nTimeout);
    if (nReady < 0) return errno == EINTR ? 0 : -1;
    if (stPoll[0].revents & POLLIN) drainWake();
    return nSocket >= 0 ? stPoll[1].revents : 0;
}

void NetworkServe::processThread() {
    t_bNetworkThread = true;
    while (m_status.load() != NETWORK_STATUS_EXIT) {
        std::this_thread::sleep_for(kPassSleep);
        int nStatus = m_status.load();
        if (nStatus != NETWORK_STATUS_CONNECT && !(nStatus == NETWORK_STATUS_CONNECTING && !m_bAttemptDone.load())) {
            // Nothing to do until the main thread asks for a link or the end: sleep on the
            // wake-up, outside the pass so that connect() can take it.
            waitFor(-1, false);
            continue;
        }
        std::lock_guard<std::mutex> pass(m_mtxPass);
        nStatus = m_status.load();
        if (!m_bAttemptDone.load() && nStatus == NETWORK_STATUS_CONNECTING) {
            m_strCurIp = m_strReqIp;
            m_usCurPort = m_usReqPort;
            m_bAttemptResult = m_socket.Connect(m_strCurIp.c_str(), m_usCurPort);
            m_bAttemptDone = true;
            continue;
        }
        if (nStatus != NETWORK_STATUS_CONNECT) continue;

        // Sleeps until the socket can be read, can be written while a frame waits to go, or
        // the main thread wakes it (a frame queued, the link closed, the end): a link that
        // carries nothing costs nothing. A close from the main thread shuts the socket down
        // first, which ends this wait.
        const int nRevents = waitFor(m_socket.GetSocket(), m_bSendPending.load());
        if (nRevents < 0) {
            onLinkFailed();
            continue;
        }
        if (nRevents == 0) continue;
        if (nRevents & POLLNVAL) {
            onLinkFailed();
            continue;
        }
        if ((nRevents & POLLOUT) && !processSendMsg()) {
            onLinkFailed();
            continue;
        }
        // A peer that has gone reads as an end of stream or an error: the read fails.
        if ((nRevents & (POLLIN | POLLHUP | POLLERR)) && !processRecvMsg()) onLinkFailed();
    }
}

bool NetworkServe::processSendMsg() {
    std::lock_guard<std::mutex> lock(m_mtxSend);
    if (m_deqSendMsg.empty()) return true;
    CNetMsg* pMsg = m_deqSendMsg.front();
    IF_NOT(pMsg) {
        m_deqSendMsg.pop_front();
        m_bSendPending = !m_deqSendMsg.empty();
        return false;
    }
    ++m_nSequence;
    uint8_t frame[netframe::kClientFrameMax];
    const size_t nFrame = netframe::BuildClientFrame(*pMsg, m_nSequence, m_keys, frame, sizeof(frame));
    const bool bSent =
        nFrame > 0 && m_socket.Send(reinterpret_cast<const char*>(frame), static_cast<int>(nFrame), 0) ==
                          static_cast<int>(nFrame);
    delete pMsg;
    m_deqSendMsg.pop_front();
    m_bSendPending = !m_deqSendMsg.empty();
    return bSent;
}

bool NetworkServe::processRecvMsg() {
    CNetMsg* pMsg = nullptr;
    const netframe::ReadResult eResult = netframe::ReadServerFrame(
        [this](char* pBuf, int nLen) { return m_socket.Recv(pBuf, nLen, 0) == nLen; }, m_keys.strReceiveKey, pMsg);
    if (eResult == netframe::ReadResult::Failed) return false;
    if (pMsg) {
        std::lock_guard<std::mutex> lock(m_mtxRecv);
        m_deqRecvMsg.push_back(pMsg);
    }
    return true;
}

void NetworkServe::onLinkFailed() {
    // The main thread may have closed the link under this pass: then nothing is lost.
    if (m_status.load() != NETWORK_STATUS_CONNECT) return;
    // The descriptor goes before the status turns idle: from then on the main thread may make
    // a new one for its next connect.
    m_socket.Close();
    int nExpected = NETWORK_STATUS_CONNECT;
    if (m_status.compare_exchange_strong(nExpected, NETWORK_STATUS_IDLE)) onClosed();
}

void NetworkServe::onConnectOK() { Root::getInstance()->OnConnectOK(); }

namespace {
uint32_t s_uLinkGeneration = 0;
}  // namespace

uint32_t NetworkServe::getLinkGeneration() { return s_uLinkGeneration; }

void NetworkServe::closeFromMainThread() {
    ++s_uLinkGeneration;
    m_socket.Shutdown();
    std::lock_guard<std::mutex> pass(m_mtxPass);
    m_socket.Close();
    resetLink();
}

void NetworkServe::resetLink() {
    m_nSequence = 0;
    m_strCurIp.clear();
    m_usCurPort = 0;
}

void NetworkServe::markBreak() {
    ++s_uLinkGeneration;
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    pLogic->setConnectStatus(0);
    pLogic->SetMemoryDataAttr(kLogicLinkBroken, 1);
}

bool NetworkServe::isNetworkThread() const { return t_bNetworkThread; }
