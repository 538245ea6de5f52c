#pragma once
// The scripted game server: a test peer that speaks the game link from the server's side on
// 127.0.0.1, with a port of its own choosing.
//
// It has its own frame reader and writer (only the RC4 routine is shared with the client) and
// checks every frame it receives: the length, the sequence numbers 1, 2, 3... of each link and
// the check word. A bad frame is recorded in errors(). What it answers is scripted: on a request
// of a type (and action), run these steps; steps can also be pushed to the newest link unasked.
// Without a matching rule it stays silent.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gameserver {

// What a deployment's link is enciphered and checked with.
struct Settings {
    std::string strClientKey;  // the client's send key: what the client sends
    std::string strServerKey;  // the client's receive key: what the server sends
    uint64_t u64Multiplier = 0;
    uint64_t u64Modulus = 1;
};

// Largest body a client frame may carry.
constexpr size_t kClientBodyMax = 1007;

uint32_t checkWord(uint32_t nType, uint32_t nSequence, uint64_t u64Multiplier, uint64_t u64Modulus);

// A server frame: uint16 total (body + 4), then type and body enciphered with the key.
std::vector<uint8_t> encodeFrame(uint16_t usType, const std::vector<uint8_t>& body, const std::string& strKey);
// The same frame with a length word of the caller's choosing (for frames the client must refuse).
std::vector<uint8_t> encodeFrameWithTotal(uint16_t usTotal, uint16_t usType, const std::vector<uint8_t>& body,
                                          const std::string& strKey);

// One frame the client sent.
struct ClientFrame {
    int nLink = 0;  // 1 for the first link accepted, 2 for the next...
    uint16_t usType = 0;
    std::vector<uint8_t> body;
    uint32_t nSequence = 0;
    uint32_t nCheckWord = 0;
    std::vector<uint8_t> wire;  // the bytes as they came
    // The int16 at offset 0 of the body (most bodies' action); 0 for a shorter body.
    int16_t action() const;
};

// Deciphers one whole client frame (wire bytes, length word included) and checks its length
// and check word. False with the reason in strError.
bool decodeClientFrame(const uint8_t* pData, size_t nLen, const Settings& settings, ClientFrame& frame,
                       std::string& strError);

// One thing the server does on a link.
struct Step {
    enum Kind {
        kFrame,  // a frame of usType and body, cut to its first nKeep bytes when asked
        kBytes,  // data exactly as given
        kClose,  // ends the link
    };
    Kind eKind = kFrame;
    uint16_t usType = 0;
    std::vector<uint8_t> data;  // the body of a frame, or the bytes
    size_t nKeep = static_cast<size_t>(-1);
};
Step frame(uint16_t usType, std::vector<uint8_t> body = {});
// The first nKeep bytes of a frame, without the rest (a frame that stops half-way).
Step cutFrame(uint16_t usType, std::vector<uint8_t> body, size_t nKeep);
Step bytes(std::vector<uint8_t> data);
Step close();

// A rule's action wildcard.
constexpr int kAnyAction = -1;

// Steps made from the request they answer. It runs on the server's thread with the server's
// lock held: it must not call back into the server.
using Responder = std::function<std::vector<Step>(const ClientFrame& request)>;

class ScriptedServer {
public:
    explicit ScriptedServer(Settings settings);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // Listens on 127.0.0.1 (port 0: one of the system's choosing). False when it cannot.
    bool start(uint16_t usPort = 0);
    void stop();
    uint16_t port() const { return m_usPort; }
    const Settings& settings() const { return m_settings; }

    // On every request of this type (and action, or kAnyAction) run the steps, in order, on the
    // link it came from. The first rule added that matches wins.
    void on(uint16_t usType, int nAction, std::vector<Step> steps);
    // The same with steps made from each request by `fnAnswer`; rules of both kinds keep one order.
    void answer(uint16_t usType, int nAction, Responder fnAnswer);
    // Runs the steps now on the newest open link. False without one.
    bool push(const std::vector<Step>& steps);
    // The next request of this type (and action, or kAnyAction) is handled by its rule as usual,
    // so the server's state changes, but what the rule answers is dropped and the link is closed
    // instead: an answer lost with the link.
    void swallowNextAndClose(uint16_t usType, int nAction);
    // The next request of this type (and action) is handled by its rule as usual, but what the
    // rule answers waits until releaseHeld(): an answer that is slow to come, for as long as a
    // test needs.
    void holdNext(uint16_t usType, int nAction);
    // Sends the answers held so far on the links they were asked on. False when none was held.
    bool releaseHeld();

    // What the server hears from elsewhere than a link (a channel's payment notice). The handler
    // runs under the server's lock, as a rule does, so it may use the script's state; the steps
    // it returns go out on the links it names.
    using LinkSteps = std::vector<std::pair<int, std::vector<Step>>>;
    using NoticeFn = std::function<LinkSteps(const std::map<std::string, std::string>& mapParam)>;
    void onNotice(const std::string& strName, NoticeFn fnNotice);
    // False when no handler has that name or its steps reached no open link.
    bool notice(const std::string& strName, const std::map<std::string, std::string>& mapParam);

    std::vector<ClientFrame> frames() const;
    std::vector<std::string> errors() const;
    int linkCount() const;
    int openLinkCount() const;

    // Wait, at most ms milliseconds, for so many frames / links accepted / links still open.
    bool waitForFrames(size_t nCount, int nMs) const;
    bool waitForLinks(int nCount, int nMs) const;
    bool waitForOpenLinks(int nCount, int nMs) const;

private:
    struct Link {
        int nId = 0;
        int nSocket = -1;
        uint32_t nNextSequence = 1;
        std::vector<uint8_t> input;
    };
    struct Rule {
        uint16_t usType;
        int nAction;
        std::vector<Step> steps;
        Responder fnAnswer;  // when set, makes the steps instead
    };

    void run();
    // The rest, with m_mtx held.
    void readLink(Link& link);
    void takeFrames(Link& link);
    void runSteps(Link& link, const std::vector<Step>& steps);
    bool sendAll(Link& link, const uint8_t* pData, size_t nLen);
    void closeLink(Link& link);
    void addError(const std::string& strError);
    void wake();

    Settings m_settings;
    uint16_t m_usPort = 0;
    int m_nListen = -1;
    int m_wakePipe[2] = {-1, -1};
    bool m_bStopping = false;
    std::thread m_thread;

    mutable std::mutex m_mtx;
    mutable std::condition_variable m_cv;
    std::vector<std::unique_ptr<Link>> m_vecLink;
    std::vector<Rule> m_vecRule;
    std::vector<std::pair<uint16_t, int>> m_vecSwallow;
    std::vector<std::pair<uint16_t, int>> m_vecHoldNext;
    std::vector<std::pair<int, std::vector<Step>>> m_vecHeld;  // link id, its answer
    std::map<std::string, NoticeFn> m_mapNotice;
    std::vector<ClientFrame> m_vecFrame;
    std::vector<std::string> m_vecError;
};

}  // namespace gameserver
