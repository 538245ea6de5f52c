/*
 * Runs a background thread that polls one listening socket and its accepted links, cuts the
 * received bytes into frames, checks them and answers by rule. Bytes go from readLink into a
 * link's buffer, takeFrames takes whole frames out, and runSteps enciphers and sends what the
 * first matching rule gives. Test threads add rules, push steps and wait for counts at the same
 * time, so links, rules, marks and records share one mutex, with a condition variable to tell of
 * changes. A pipe wakes the poll when a link closes or the server stops. Closed links stay in the
 * list with socket -1, which keeps ids and pointers valid.
 */
#include "gameserver/GameServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "Global/Rc4.h"

namespace gameserver {
namespace {

// 2 + 2 + 4 + 4 = 12 bytes around the body; the sequence and check word come after it.
constexpr size_t kClientFrameExtra = 12;  // total, type, sequence, check word
constexpr size_t kServerHeadSize = 4;
// Longest wait of one poll pass; the wake pipe ends it sooner.
constexpr int kPollMs = 100;

// Words are little-endian whatever the host: bytes 34 12 (hex) read as 0x1234.
uint16_t getU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t getU32(const uint8_t* p) {
    // Each byte is widened before its shift, as a top byte of 128 or more shifted by 24 would not
    // fit a signed int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
void putU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Declared apart from its body so that the attribute can be attached; the compiler then checks the
// arguments against the format text.
std::string format(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pszFormat, ...) {
    // Longer texts are cut to 255 characters, since vsnprintf keeps room for the ending zero.
    char szText[256];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(szText, sizeof(szText), pszFormat, args);
    va_end(args);
    return szText;
}

}  // namespace

// The sum of type and sequence wraps at 32 bits, the product at 64, and the result is cut to its
// low 32 bits. With type 1000, sequence 1, multiplier 3 and modulus 100: 1001 * 3 + 1 = 3004, and
// the remainder is 4. Modulus 0 skips the division.
uint32_t checkWord(uint32_t nType, uint32_t nSequence, uint64_t u64Multiplier, uint64_t u64Modulus) {
    uint64_t u64Value = static_cast<uint32_t>(nType + nSequence);
    u64Value = u64Value * u64Multiplier + 1;
    if (u64Modulus != 0) u64Value %= u64Modulus;
    return static_cast<uint32_t>(u64Value);
}

// The total is written as given and is not compared with the body, so it can disagree with the
// bytes that follow.
std::vector<uint8_t> encodeFrameWithTotal(uint16_t usTotal, uint16_t usType, const std::vector<uint8_t>& body,
                                          const std::string& strKey) {
    std::vector<uint8_t> out(kServerHeadSize + body.size());
    putU16(out.data(), usTotal);
    putU16(out.data() + 2, usType);
    // An empty vector may give a null pointer, which memcpy must not get even for zero bytes.
    if (!body.empty()) memcpy(out.data() + kServerHeadSize, body.data(), body.size());
    // Starts behind the length word, which stays readable so that the receiver can find the
    // frame's end before deciphering.
    rc4::RC4(out.data() + 2, out.size() - 2, strKey);
    return out;
}

// The total is a 16-bit word, so it is true for bodies of up to 65531 bytes (4 + 65531 = 65535).
std::vector<uint8_t> encodeFrame(uint16_t usType, const std::vector<uint8_t>& body, const std::string& strKey) {
    return encodeFrameWithTotal(static_cast<uint16_t>(kServerHeadSize + body.size()), usType, body, strKey);
}

int16_t ClientFrame::action() const {
    if (body.size() < 2) return 0;
    return static_cast<int16_t>(getU16(body.data()));
}

// The length tests come first because the offsets below rely on them. Once they pass, all fields
// but nLink are filled before the check word is compared, so a frame with a wrong check word can
// still be inspected by the caller.
bool decodeClientFrame(const uint8_t* pData, size_t nLen, const Settings& settings, ClientFrame& frame,
                       std::string& strError) {
    if (!pData || nLen < 2) {
        strError = "frame without a length word";
        return false;
    }
    const size_t nTotal = getU16(pData);
    if (nTotal < kClientFrameExtra || nTotal > kClientFrameExtra + kClientBodyMax) {
        strError = format("frame length %zu outside %zu..%zu", nTotal, kClientFrameExtra,
                          kClientFrameExtra + kClientBodyMax);
        return false;
    }
    if (nLen != nTotal) {
        strError = format("frame of %zu bytes says %zu", nLen, nTotal);
        return false;
    }
    frame.wire.assign(pData, pData + nLen);
    // Deciphers a copy, so wire keeps the bytes as received.
    std::vector<uint8_t> plain(frame.wire);
    rc4::RC4(plain.data() + 2, plain.size() - 2, settings.strClientKey);
    // A total of 20 leaves a body of 8: type at 2, body at 4, sequence at 12, check word at 16.
    const size_t nBody = nTotal - kClientFrameExtra;
    frame.usType = getU16(plain.data() + 2);
    frame.body.assign(plain.begin() + 4, plain.begin() + 4 + static_cast<std::ptrdiff_t>(nBody));
    frame.nSequence = getU32(plain.data() + 4 + nBody);
    frame.nCheckWord = getU32(plain.data() + 8 + nBody);
    const uint32_t nExpected = checkWord(frame.usType, frame.nSequence, settings.u64Multiplier, settings.u64Modulus);
    if (frame.nCheckWord != nExpected) {
        strError = format("type %u sequence %u: check word %u, expected %u", frame.usType, frame.nSequence,
                          frame.nCheckWord, nExpected);
        return false;
    }
    return true;
}

// nKeep stays at the largest size_t, so runSteps sends the frame whole.
Step frame(uint16_t usType, std::vector<uint8_t> body) {
    Step step;
    step.eKind = Step::kFrame;
    step.usType = usType;
    step.data = std::move(body);
    return step;
}

// nKeep counts from the length word, not from the body: a 10-byte body with nKeep 6 announces 14
// bytes but sends the 4 head bytes and 2 of the body.
Step cutFrame(uint16_t usType, std::vector<uint8_t> body, size_t nKeep) {
    Step step = frame(usType, std::move(body));
    step.nKeep = nKeep;
    return step;
}

Step bytes(std::vector<uint8_t> data) {
    Step step;
    step.eKind = Step::kBytes;
    step.data = std::move(data);
    return step;
}

// Hides the system call of the same name inside this namespace, which is why sockets are closed
// with ::close below.
Step close() {
    Step step;
    step.eKind = Step::kClose;
    return step;
}

ScriptedServer::ScriptedServer(Settings settings) : m_settings(std::move(settings)) {}

ScriptedServer::~ScriptedServer() { stop(); }

// Sets up the pipe, the listener and then the thread. A failure after the pipe exists goes through
// stop(), which closes whatever was opened so that start can be tried again.
bool ScriptedServer::start(uint16_t usPort) {
    if (m_nListen >= 0) return false;
    // Non-blocking at both ends: run() can drain the pipe until it is empty, and wake() does not
    // hang on a full one.
    if (pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    m_nListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_nListen < 0) {
        stop();
        return false;
    }
    int nOn = 1;
    // Lets a fixed port be bound again while connections of an earlier run still linger in the
    // system.
    setsockopt(m_nListen, SOL_SOCKET, SO_REUSEADDR, &nOn, sizeof(nOn));
    sockaddr_in stAddr;
    memset(&stAddr, 0, sizeof(stAddr));
    stAddr.sin_family = AF_INET;
    stAddr.sin_port = htons(usPort);
    stAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nAddrLen = sizeof(stAddr);
    // getsockname reads back the port the system chose when usPort is 0.
    if (bind(m_nListen, reinterpret_cast<sockaddr*>(&stAddr), sizeof(stAddr)) != 0 || listen(m_nListen, 16) != 0 ||
        getsockname(m_nListen, reinterpret_cast<sockaddr*>(&stAddr), &nAddrLen) != 0) {
        stop();
        return false;
    }
    m_usPort = ntohs(stAddr.sin_port);
    // stop() leaves the flag set, and the new thread would return at once if it were not cleared.
    m_bStopping = false;
    try {
        m_thread = std::thread(&ScriptedServer::run, this);
    } catch (const std::system_error&) {
        stop();
        return false;
    }
    return true;
}

// Also serves the destructor and a failed start; a second call finds everything closed already.
// Recorded frames, errors, rules and links are kept.
void ScriptedServer::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        m_bStopping = true;
    }
    wake();
    // Joined without the lock, because run() needs it to see the flag and return. After this no
    // thread polls the descriptors closed below.
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard<std::mutex> lock(m_mtx);
    for (auto& pLink : m_vecLink) closeLink(*pLink);
    if (m_nListen >= 0) ::close(m_nListen);
    m_nListen = -1;
    for (int& fd : m_wakePipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    m_cv.notify_all();
}

void ScriptedServer::on(uint16_t usType, int nAction, std::vector<Step> steps) {
    std::lock_guard<std::mutex> lock(m_mtx);
    m_vecRule.push_back(Rule{usType, nAction, std::move(steps), nullptr});
}

void ScriptedServer::answer(uint16_t usType, int nAction, Responder fnAnswer) {
    std::lock_guard<std::mutex> lock(m_mtx);
    m_vecRule.push_back(Rule{usType, nAction, {}, std::move(fnAnswer)});
}

// The steps run on the calling thread; the lock keeps their bytes from mixing with an answer the
// server's thread is sending.
bool ScriptedServer::push(const std::vector<Step>& steps) {
    std::lock_guard<std::mutex> lock(m_mtx);
    for (auto it = m_vecLink.rbegin(); it != m_vecLink.rend(); ++it) {
        if ((*it)->nSocket < 0) continue;
        runSteps(**it, steps);
        return true;
    }
    return false;
}

std::vector<ClientFrame> ScriptedServer::frames() const {
    std::lock_guard<std::mutex> lock(m_mtx);
    return m_vecFrame;
}

std::vector<std::string> ScriptedServer::errors() const {
    std::lock_guard<std::mutex> lock(m_mtx);
    return m_vecError;
}

// Counts every link accepted so far, closed ones included.
int ScriptedServer::linkCount() const {
    std::lock_guard<std::mutex> lock(m_mtx);
    return static_cast<int>(m_vecLink.size());
}

int ScriptedServer::openLinkCount() const {
    std::lock_guard<std::mutex> lock(m_mtx);
    int nOpen = 0;
    for (const auto& pLink : m_vecLink)
        if (pLink->nSocket >= 0) ++nOpen;
    return nOpen;
}

// The count runs from the server's creation, so a test waiting for one more frame must add those
// already recorded.
bool ScriptedServer::waitForFrames(size_t nCount, int nMs) const {
    std::unique_lock<std::mutex> lock(m_mtx);
    return m_cv.wait_for(lock, std::chrono::milliseconds(nMs), [&] { return m_vecFrame.size() >= nCount; });
}

bool ScriptedServer::waitForLinks(int nCount, int nMs) const {
    std::unique_lock<std::mutex> lock(m_mtx);
    return m_cv.wait_for(lock, std::chrono::milliseconds(nMs),
                         [&] { return static_cast<int>(m_vecLink.size()) >= nCount; });
}

// Waits for exactly nCount, so it serves for links that open as well as for links that close; 0
// waits until all are gone.
bool ScriptedServer::waitForOpenLinks(int nCount, int nMs) const {
    std::unique_lock<std::mutex> lock(m_mtx);
    return m_cv.wait_for(lock, std::chrono::milliseconds(nMs), [&] {
        int nOpen = 0;
        for (const auto& pLink : m_vecLink)
            if (pLink->nSocket >= 0) ++nOpen;
        return nOpen == nCount;
    });
}

void ScriptedServer::run() {
    for (;;) {
        // Each pass polls a fresh set: links closed by another thread are gone from it.
        std::vector<pollfd> vecPoll;
        // These pointers are used after the lock was released. They hold because m_vecLink does
        // not drop entries, and each Link has its own allocation that stays put when the vector
        // grows.
        std::vector<Link*> vecPolled;
        {
            std::lock_guard<std::mutex> lock(m_mtx);
            if (m_bStopping) return;
            // The order fixes the indexes used below: 0 is the pipe, 1 the listener, and link i of
            // vecPolled is at i + 2.
            vecPoll.push_back({m_wakePipe[0], POLLIN, 0});
            vecPoll.push_back({m_nListen, POLLIN, 0});
            for (auto& pLink : m_vecLink) {
                if (pLink->nSocket < 0) continue;
                vecPoll.push_back({pLink->nSocket, POLLIN, 0});
                vecPolled.push_back(pLink.get());
            }
        }
        // Polls without the lock, so that tests can add rules, push and wait meanwhile.
        if (poll(vecPoll.data(), vecPoll.size(), kPollMs) < 0 && errno != EINTR) return;

        if (vecPoll[0].revents & POLLIN) {
            char buf[64];
            while (read(m_wakePipe[0], buf, sizeof(buf)) > 0) {
            }
        }
        std::lock_guard<std::mutex> lock(m_mtx);
        if (m_bStopping) return;
        if (vecPoll[1].revents & POLLIN) {
            // Takes one connection per pass; others keep the listener readable for the next poll.
            int nSocket = accept4(m_nListen, nullptr, nullptr, SOCK_CLOEXEC);
            if (nSocket >= 0) {
                auto pLink = std::make_unique<Link>();
                // Ids count from 1 and are not reused, since closed links keep their place.
                pLink->nId = static_cast<int>(m_vecLink.size()) + 1;
                pLink->nSocket = nSocket;
                m_vecLink.push_back(std::move(pLink));
                m_cv.notify_all();
            }
        }
        for (size_t i = 0; i < vecPolled.size(); ++i) {
            Link& link = *vecPolled[i];
            // A link closed since the poll: its number may belong to someone else by now.
            if (link.nSocket != vecPoll[i + 2].fd || vecPoll[i + 2].revents == 0) continue;
            // Called for any event, not just readable data, so that hang-ups and errors reach recv
            // and close the link.
            readLink(link);
        }
    }
}

// Reads until the socket is empty and then takes the frames. A frame may arrive in pieces or
// several at once, so the bytes gather in link.input.
void ScriptedServer::readLink(Link& link) {
    uint8_t buf[4096];
    for (;;) {
        // Accepted sockets are blocking; the flag makes an empty one return EAGAIN instead of
        // stalling the thread with the lock held.
        ssize_t n = recv(link.nSocket, buf, sizeof(buf), MSG_DONTWAIT);
        if (n > 0) {
            link.input.insert(link.input.end(), buf, buf + n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // The client closed its end (or the link failed): what came before still counts.
        takeFrames(link);
        if (!link.input.empty()) addError(format("link %d: closed inside a frame (%zu bytes)", link.nId, link.input.size()));
        closeLink(link);
        return;
    }
    takeFrames(link);
}

// Handles whole frames in order and leaves an unfinished one for the next read. The loop tests the
// socket again each time because a rule's own steps may have closed the link.
void ScriptedServer::takeFrames(Link& link) {
    while (link.nSocket >= 0 && link.input.size() >= 2) {
        const size_t nTotal = getU16(link.input.data());
        if (nTotal < kClientFrameExtra || nTotal > kClientFrameExtra + kClientBodyMax) {
            // Nothing after a bad length can be read as frames.
            addError(format("link %d: frame length %zu outside %zu..%zu", link.nId, nTotal, kClientFrameExtra,
                            kClientFrameExtra + kClientBodyMax));
            link.input.clear();
            closeLink(link);
            return;
        }
        if (link.input.size() < nTotal) return;
        ClientFrame frame;
        std::string strError;
        // A frame with a wrong check word is noted, but it is still recorded and answered like the
        // others.
        if (!decodeClientFrame(link.input.data(), nTotal, m_settings, frame, strError))
            addError(format("link %d: %s", link.nId, strError.c_str()));
        link.input.erase(link.input.begin(), link.input.begin() + static_cast<std::ptrdiff_t>(nTotal));
        frame.nLink = link.nId;
        if (frame.nSequence != link.nNextSequence)
            addError(format("link %d: type %u has sequence %u, expected %u", link.nId, frame.usType, frame.nSequence,
                            link.nNextSequence));
        // Counts on from the number received, so one jump gives one error: after 1, a frame 5 is
        // reported and 6 is then expected.
        link.nNextSequence = frame.nSequence + 1;
        m_vecFrame.push_back(frame);
        m_cv.notify_all();
        auto matches = [&frame](uint16_t usType, int nAction) {
            return usType == frame.usType && (nAction == kAnyAction || nAction == frame.action());
        };
        // Each mark serves one request and is then erased.
        auto swallow = std::find_if(m_vecSwallow.begin(), m_vecSwallow.end(),
                                    [&](const std::pair<uint16_t, int>& mark) { return matches(mark.first, mark.second); });
        const bool bSwallow = swallow != m_vecSwallow.end();
        if (bSwallow) m_vecSwallow.erase(swallow);
        auto hold = std::find_if(m_vecHoldNext.begin(), m_vecHoldNext.end(),
                                 [&](const std::pair<uint16_t, int>& mark) { return matches(mark.first, mark.second); });
        // A swallowed request leaves a hold mark in place for the next match.
        const bool bHold = !bSwallow && hold != m_vecHoldNext.end();
        if (bHold) m_vecHoldNext.erase(hold);
        for (const Rule& rule : m_vecRule) {
            if (!matches(rule.usType, rule.nAction)) continue;
            // The responder runs even when its answer is dropped or held, so the script's state
            // moves on as if the answer had gone out.
            std::vector<Step> steps = rule.fnAnswer ? rule.fnAnswer(frame) : rule.steps;
            if (bHold)
                m_vecHeld.emplace_back(link.nId, std::move(steps));
            else if (!bSwallow)
                runSteps(link, steps);
            break;
        }
        // Closes even when no rule matched the request.
        if (bSwallow) {
            closeLink(link);
            return;
        }
    }
}

void ScriptedServer::swallowNextAndClose(uint16_t usType, int nAction) {
    std::lock_guard<std::mutex> lock(m_mtx);
    m_vecSwallow.emplace_back(usType, nAction);
}

void ScriptedServer::holdNext(uint16_t usType, int nAction) {
    std::lock_guard<std::mutex> lock(m_mtx);
    m_vecHoldNext.emplace_back(usType, nAction);
}

// Answers go out in the order they were asked for. Those of links closed meanwhile are discarded,
// yet they still count for the result.
bool ScriptedServer::releaseHeld() {
    std::lock_guard<std::mutex> lock(m_mtx);
    const bool bAny = !m_vecHeld.empty();
    for (auto& held : m_vecHeld)
        for (auto& pLink : m_vecLink)
            if (pLink->nId == held.first && pLink->nSocket >= 0) runSteps(*pLink, held.second);
    m_vecHeld.clear();
    return bAny;
}

void ScriptedServer::onNotice(const std::string& strName, NoticeFn fnNotice) {
    std::lock_guard<std::mutex> lock(m_mtx);
    // A second handler with the same name replaces the first.
    m_mapNotice[strName] = std::move(fnNotice);
}

bool ScriptedServer::notice(const std::string& strName, const std::map<std::string, std::string>& mapParam) {
    std::lock_guard<std::mutex> lock(m_mtx);
    auto it = m_mapNotice.find(strName);
    if (it == m_mapNotice.end()) return false;
    bool bSent = false;
    for (const auto& linkSteps : it->second(mapParam)) {
        for (auto& pLink : m_vecLink) {
            if (pLink->nId != linkSteps.first || pLink->nSocket < 0 || linkSteps.second.empty()) continue;
            runSteps(*pLink, linkSteps.second);
            bSent = true;
        }
    }
    return bSent;
}

// Runs with the lock held, on the server's thread for rules and on the caller's for push, notices
// and released answers. Steps after a close are skipped.
void ScriptedServer::runSteps(Link& link, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        if (link.nSocket < 0) return;
        switch (step.eKind) {
            case Step::kFrame: {
                std::vector<uint8_t> out = encodeFrame(step.usType, step.data, m_settings.strServerKey);
                // Cut after encoding, so the length word still promises the whole frame.
                if (step.nKeep < out.size()) out.resize(step.nKeep);
                sendAll(link, out.data(), out.size());
                break;
            }
            case Step::kBytes:
                sendAll(link, step.data.data(), step.data.size());
                break;
            case Step::kClose:
                closeLink(link);
                break;
        }
    }
}

bool ScriptedServer::sendAll(Link& link, const uint8_t* pData, size_t nLen) {
    size_t nDone = 0;
    while (nDone < nLen) {
        // send may take part of the data, hence the loop. MSG_NOSIGNAL turns a peer that has gone
        // into an error instead of a signal that would end the process.
        ssize_t n = send(link.nSocket, pData + nDone, nLen - nDone, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        nDone += static_cast<size_t>(n);
    }
    return true;
}

void ScriptedServer::closeLink(Link& link) {
    if (link.nSocket < 0) return;
    // What was written goes out before the end of the stream.
    shutdown(link.nSocket, SHUT_WR);
    ::close(link.nSocket);
    // Marks the link closed for every later test. The system may give the old number to a new
    // socket, so it must not be kept.
    link.nSocket = -1;
    m_cv.notify_all();
    // Makes run() poll again without the closed socket.
    wake();
}

void ScriptedServer::addError(const std::string& strError) {
    m_vecError.push_back(strError);
    m_cv.notify_all();
}

void ScriptedServer::wake() {
    if (m_wakePipe[1] >= 0) {
        char c = 0;
        // The byte's value does not matter. If the pipe is full the write fails, but the bytes
        // already waiting wake the poll anyway.
        ssize_t n = write(m_wakePipe[1], &c, 1);
        (void)n;
    }
}

}  // namespace gameserver
