/*
 * Exercises the HTTP client and the downloader against local servers that the tests start
 * themselves. A finished transfer does not call back at once: its answer waits as a task in the
 * Director's scheduler until a frame runs mainLoop on the test's thread. A test therefore sends,
 * then either runs frames until a condition holds, or waits without frames to catch an answer
 * while it is still queued. The callbacks copy what they see into plain records owned by the test,
 * and the checks read those records afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "app/Director.h"
#include "app/Scheduler.h"
#include "base/Log.h"
#include "config/DeploySettings.h"
#include "net/Downloader.h"
#include "net/HttpClient.h"
#include "resserver/ResServer.h"

using engine::Director;
using engine::Downloader;
using engine::DownloadTask;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// What a callback saw, copied out of the response.
struct Seen {
    bool called = false;
    bool onMainThread = false;
    bool succeed = false;
    // Starts at -1 because 0 is a real outcome: a request that never got a status line reports
    // code 0.
    long code = -1;
    std::string body, error, tag;
};

class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance();
        // The frames run on this thread, so the callbacks compare their own thread with this id.
        m_main = std::this_thread::get_id();
        engine::Log::setEchoToStderr(false);
        // The sink captures the fixture, so TearDown has to remove it before the fixture goes. The
        // lock lets lines arrive from other threads than the test's.
        m_sink = engine::Log::addSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_logMutex);
            m_logs.push_back(line);
        });
    }
    void TearDown() override {
        // The client goes before the Director, since its answers are queued on the Director's
        // scheduler. The sink goes last, so lines logged during the shutdown still find the
        // fixture alive.
        HttpClient::destroyInstance();
        Director::destroyInstance();
        engine::Log::removeSink(m_sink);
        engine::Log::setEchoToStderr(true);
    }

    // Runs frames until the condition holds; the wall-clock bound only keeps a broken test
    // from hanging.
    template <typename Condition>
    bool frameUntil(Condition condition) {
        auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the first frame, so one that already holds runs no frame
        // at all.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            // Each pass hands the engine a fixed 1/30 s but sleeps only about 2 ms, so engine time
            // runs ahead of real time. The sleep leaves the transfers room to progress.
            Director::getInstance()->mainLoop(1 / 30.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Waits, without running frames, until a main-thread task is queued.
    bool taskQueued() {
        auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Any queued task ends the wait, not a particular one. A test that uses this must arrange
        // that only the answer it means can have arrived by then.
        while (Director::getInstance()->getScheduler()->pendingMainThreadTasks() == 0) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Builds a request whose callback fills `seen`. The callback holds a reference, so `seen` must
    // stay alive until the callback has run or the client is destroyed.
    HttpRequest get(const std::string& url, Seen& seen, const std::string& tag = "tag") {
        HttpRequest request;
        request.setUrl(url);
        request.setTag(tag);
        request.setResponseCallback([this, &seen](HttpClient* client, HttpResponse* response) {
            EXPECT_EQ(client, HttpClient::getInstance());
            seen.called = true;
            seen.onMainThread = std::this_thread::get_id() == m_main;
            seen.succeed = response->isSucceed();
            seen.code = response->getResponseCode();
            // Copied by range rather than as a C string, so zero bytes inside the body survive.
            seen.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
            seen.error = response->getErrorBuffer();
            seen.tag = response->getHttpRequest()->getTag();
        });
        return request;
    }
    // The blocking form of get() and send(): it runs frames itself until the callback has come,
    // then returns the record by value.
    Seen fetch(const std::string& url, long timeoutMs = 0) {
        Seen seen;
        HttpRequest request = get(url, seen);
        request.setTimeoutMs(timeoutMs);
        HttpClient::getInstance()->send(request);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot stand
        // in a function that returns a Seen.
        EXPECT_TRUE(frameUntil([&] { return seen.called; })) << url;
        return seen;
    }

    std::thread::id m_main;
    std::mutex m_logMutex;
    std::vector<std::string> m_logs;
    int m_sink = 0;
};

// Splits delivery into its two steps: the answer is queued while no frame runs, and the very next
// frame hands it over. Using frameUntil here would hide a callback made too early or on the wrong
// thread.
TEST_F(NetTest, GetDeliversOnTheMainThreadAtTheNextFrame) {
    LoopbackServer server([](const HttpExchange& ex) {
        Reply r;
        r.body = "body of " + ex.path;
        return r;
    });
    Seen seen;
    HttpClient::getInstance()->send(get(server.url("/md5.txt"), seen, "md5"));
    // The answer waits for the main thread.
    ASSERT_TRUE(taskQueued());
    EXPECT_FALSE(seen.called);
    // A single frame has to be enough, as the task was already queued before it.
    Director::getInstance()->mainLoop(1 / 30.f);
    ASSERT_TRUE(seen.called);
    EXPECT_TRUE(seen.onMainThread);
    EXPECT_TRUE(seen.succeed);
    EXPECT_EQ(seen.code, 200);
    EXPECT_EQ(seen.body, "body of /md5.txt");
    EXPECT_EQ(seen.error, "");
    EXPECT_EQ(seen.tag, "md5");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
}

// Success needs both a completed transfer and a 2xx status. The cut reply shows why the code alone
// is not enough: its status line came through as 200, but the body of 100000 bytes did not arrive
// whole. The reply closed at once never sent a status line, so its code is 0.
TEST_F(NetTest, SuccessMeansAFinishedTransferWithStatus2xx) {
    struct Case {
        Reply reply;
        bool succeed;
        long code;
        std::string error;  // part of the error text; "" for none
    } cases[] = {
        {[] { Reply r; r.body = "ok"; return r; }(), true, 200, ""},
        {[] { Reply r; r.status = 204; return r; }(), true, 204, ""},
        {[] { Reply r; r.status = 404; r.body = "not here"; return r; }(), false, 404, "HTTP status 404"},
        {[] { Reply r; r.status = 500; return r; }(), false, 500, "HTTP status 500"},
        {[] { Reply r; r.status = 302; r.headers = {"Location: /elsewhere"}; return r; }(), false, 302,
         "HTTP status 302"},  // redirects are not followed
        {[] { Reply r; r.body = std::string(100000, 'c'); r.cutMidBody = true; return r; }(), false, 200,
         "transfer closed"},
        {[] { Reply r; r.closeAtOnce = true; return r; }(), false, 0, "Empty reply"},
    };
    for (const Case& c : cases) {
        // A new server for each case; its handler refers to the loop's `c`, which outlives it
        // within the same pass.
        LoopbackServer server([&](const HttpExchange&) { return c.reply; });
        Seen seen = fetch(server.url("/file"));
        EXPECT_TRUE(seen.onMainThread);
        EXPECT_EQ(seen.succeed, c.succeed) << c.code << " " << seen.error;
        EXPECT_EQ(seen.code, c.code) << seen.error;
        if (c.error.empty()) {
            EXPECT_EQ(seen.error, "");
        } else {
            // Only a part of the text is compared, since the rest of the message may carry details
            // such as byte counts.
            EXPECT_NE(seen.error.find(c.error), std::string::npos) << seen.error;
        }
        if (c.code == 404) {
            EXPECT_EQ(seen.body, "not here");  // the body comes along with a failure
        }
    }
}

// Failures without a usable HTTP answer must still reach the callback, with a text that says why.
// fetch() itself fails the test if the callback never comes.
TEST_F(NetTest, NoServerSlowServerAndForeignSchemesFail) {
    Seen refused = fetch("http://127.0.0.1:" + std::to_string(LoopbackServer::unusedPort()) + "/x");
    EXPECT_FALSE(refused.succeed);
    EXPECT_EQ(refused.code, 0);
    EXPECT_FALSE(refused.error.empty());

    LoopbackServer slow([](const HttpExchange&) {
        Reply r;
        r.hold = true;  // answers only when the server ends
        return r;
    });
    // 150 ms is far below the 10 s limit of frameUntil, so the request's own time-out is what ends
    // the wait.
    Seen late = fetch(slow.url("/slow"), 150);
    EXPECT_FALSE(late.succeed);
    EXPECT_NE(late.error.find("timed out"), std::string::npos) << late.error;

    // libcurl can speak file and ftp, so refusing them is up to the client. The empty body shows
    // that nothing of the local file was handed over. An empty or malformed URL must end the same
    // way, with a callback and an error text.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "", "not a url"}) {
        Seen foreign = fetch(url);
        EXPECT_FALSE(foreign.succeed) << url;
        EXPECT_FALSE(foreign.error.empty()) << url;
        EXPECT_TRUE(foreign.body.empty()) << url;
    }
}

TEST_F(NetTest, PostSendsItsBodyAndHeaders) {
    LoopbackServer server([](const HttpExchange& ex) {
        Reply r;
        r.body = ex.method + ":" + ex.body;
        return r;
    });
    Seen seen;
    HttpRequest request = get(server.url("/form"), seen);
    request.setRequestType(HttpRequest::Type::POST);
    // The length is given because the text holds a zero byte: 6 characters, the zero and 3 more
    // make 10. Without it the string would stop after "a=1&b=".
    const std::string body("a=1&b=\0two", 10);
    request.setRequestData(body.data(), body.size());
    request.setHeaders({"X-Check: 42"});
    HttpClient::getInstance()->send(request);
    ASSERT_TRUE(frameUntil([&] { return seen.called; }));
    EXPECT_TRUE(seen.succeed);
    // The server echoes the method, a colon and the body, so this one comparison of 15 bytes also
    // proves that the zero byte went both ways.
    EXPECT_EQ(seen.body, "POST:" + body);
    // One copy is taken, so the size check and the element read below look at the same list.
    const std::vector<HttpExchange> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    bool sawHeader = false;
    // Searched for rather than expected at a fixed place, because the HTTP library adds headers of
    // its own.
    for (const std::string& h : requests[0].headers) sawHeader = sawHeader || h == "X-Check: 42";
    EXPECT_TRUE(sawHeader);
}

// The held request is sent first on purpose. A client working through its requests one at a time
// would be stuck on it, and the three quick ones would run into the limit of frameUntil.
TEST_F(NetTest, AHeldRequestDoesNotHoldUpTheOthers) {
    LoopbackServer server([](const HttpExchange& ex) {
        Reply r;
        r.hold = ex.path == "/held";
        r.body = ex.path;
        return r;
    });
    Seen held, quick[3];
    HttpClient::getInstance()->send(get(server.url("/held"), held, "held"));
    for (int i = 0; i < 3; ++i) HttpClient::getInstance()->send(get(server.url("/q" + std::to_string(i)), quick[i]));
    ASSERT_TRUE(frameUntil([&] { return quick[0].called && quick[1].called && quick[2].called; }));
    EXPECT_FALSE(held.called);
    // Lets the server answer "/held"; until then the check above can rely on its callback not
    // having come.
    server.release();
    ASSERT_TRUE(frameUntil([&] { return held.called; }));
    EXPECT_EQ(held.body, "/held");
    EXPECT_EQ(held.tag, "held");
}

// Covers the two states a request can be in when the client is destroyed: finished with its
// callback still queued, and still waiting for the server. Neither record may be touched
// afterwards.
TEST_F(NetTest, NoCallbackOnceTheClientIsGone) {
    LoopbackServer server([](const HttpExchange& ex) {
        Reply r;
        r.hold = ex.path == "/held";
        return r;
    });
    Seen queued, inFlight;
    HttpClient::getInstance()->send(get(server.url("/held"), inFlight));
    HttpClient::getInstance()->send(get(server.url("/done"), queued));
    ASSERT_TRUE(taskQueued());  // "/done" finished; its callback waits for the frame
    HttpClient::destroyInstance();
    server.release();
    // Several frames, so that a task left in the scheduler would get its chance to run and show up
    // in the records.
    for (int i = 0; i < 5; ++i) Director::getInstance()->mainLoop(1 / 30.f);
    EXPECT_FALSE(queued.called);
    EXPECT_FALSE(inFlight.called);
}

// The length is returned directly, without a callback or a frame. It is -1 when the status is not
// a success, when the server names no length, when nothing listens and when the URL is empty.
TEST_F(NetTest, ContentLengthComesFromTheHeadersOnly) {
    LoopbackServer server([](const HttpExchange& ex) {
        Reply r;
        r.status = ex.path == "/missing" ? 404 : 200;
        r.body = std::string(1234, 'z');
        r.sendLength = ex.path != "/unsized";
        return r;
    });
    EXPECT_EQ(HttpClient::getHttpFileLength(server.url("/app.apk")), 1234);
    // Looks at the latest request, so it has to come before the next call adds another one.
    EXPECT_EQ(server.requests().back().method, "HEAD");
    EXPECT_EQ(HttpClient::getHttpFileLength(server.url("/missing")), -1);
    EXPECT_EQ(HttpClient::getHttpFileLength(server.url("/unsized")), -1);
    EXPECT_EQ(HttpClient::getHttpFileLength("http://127.0.0.1:" + std::to_string(LoopbackServer::unusedPort())), -1);
    EXPECT_EQ(HttpClient::getHttpFileLength(""), -1);
}

// --- Downloader ---

struct DownloadLog {
    std::vector<std::string> events;  // "progress id", "success id", "error id code internal"
    // The sum of the deltas is kept apart from the last total, so a test can check that the two
    // agree.
    int64_t sumOfDeltas = 0, lastReceived = 0, lastExpected = 0;
    std::vector<unsigned char> data;
    // Only ever combined with "and": one callback on a wrong thread turns it false for good.
    bool allOnMainThread = true;
};

// Connects the progress, data and error callbacks of `d` to `log`; the callback for file tasks is
// left alone. `log` is held by reference and must be alive whenever a callback can still run,
// while `main` is copied. A 404 for the task "f" ends up as the event "error f 2 404".
void watch(Downloader& d, DownloadLog& log, std::thread::id main) {
    d.onTaskProgress = [&log, main](const DownloadTask& t, int64_t delta, int64_t received, int64_t expected) {
        log.allOnMainThread = log.allOnMainThread && std::this_thread::get_id() == main;
        log.events.push_back("progress " + t.identifier);
        log.sumOfDeltas += delta;
        log.lastReceived = received;
        log.lastExpected = expected;
    };
    d.onDataTaskSuccess = [&log, main](const DownloadTask& t, std::vector<unsigned char>& data) {
        log.allOnMainThread = log.allOnMainThread && std::this_thread::get_id() == main;
        log.events.push_back("success " + t.identifier);
        log.data = data;
    };
    d.onTaskError = [&log, main](const DownloadTask& t, int code, int internal, const std::string& error) {
        log.allOnMainThread = log.allOnMainThread && std::this_thread::get_id() == main;
        log.events.push_back("error " + t.identifier + " " + std::to_string(code) + " " + std::to_string(internal));
        EXPECT_FALSE(error.empty());
    };
}

bool ended(const DownloadLog& log) {
    // rfind with position 0 can only match at the start, so this asks whether the last event
    // begins with "progress". After "progress f" it gives 0 and the task is still running; after
    // "success f" it gives npos and the task has ended. An empty log has not ended.
    return !log.events.empty() && log.events.back().rfind("progress", 0) != 0;
}

TEST_F(NetTest, DownloadIntoMemoryWithProgress) {
    std::string big(3 << 20, '\0');
    // 131 is odd, so each run of 256 bytes holds every byte value once, starting 0, 131, 6. Lost
    // or swapped pieces would show in the comparison, unless they moved by a multiple of 256.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 131);
    LoopbackServer server([&](const HttpExchange&) {
        Reply r;
        r.body = big;
        return r;
    });
    Downloader downloader;
    DownloadLog log;
    watch(downloader, log, m_main);
    downloader.createDownloadDataTask(server.url("/spine.zip"), "spine.zip");
    ASSERT_TRUE(frameUntil([&] { return ended(log); }));
    EXPECT_TRUE(log.allOnMainThread);
    EXPECT_EQ(log.events.back(), "success spine.zip");
    // At least one progress event has to come before the success, even if the whole body arrived
    // quickly.
    ASSERT_GE(log.events.size(), 2u);
    EXPECT_EQ(log.events.front(), "progress spine.zip");
    // 3 << 20 is 3145728 bytes. The deltas must add up to it without a piece counted twice or left
    // out.
    EXPECT_EQ(log.sumOfDeltas, int64_t(big.size()));
    EXPECT_EQ(log.lastReceived, int64_t(big.size()));
    EXPECT_EQ(log.lastExpected, int64_t(big.size()));
    EXPECT_EQ(std::string(log.data.begin(), log.data.end()), big);
}

// An error carries a kind and an inner code. Kind 2 goes with the HTTP status, here 404, and kind
// 1 with the libcurl code of a broken transfer, here 18 or 7.
TEST_F(NetTest, DownloadFailuresReportTheirKind) {
    LoopbackServer server([](const HttpExchange& ex) {
        Reply r;
        r.status = ex.path == "/missing" ? 404 : 200;
        r.body = std::string(50000, 'd');
        r.cutMidBody = ex.path == "/cut";
        return r;
    });
    struct Case {
        std::string url, expected;
    } cases[] = {
        {server.url("/missing"), "error f 2 404"},
        {server.url("/cut"), "error f 1 18"},  // partial file
        {"http://127.0.0.1:" + std::to_string(LoopbackServer::unusedPort()) + "/f", "error f 1 7"},  // refused
    };
    for (const Case& c : cases) {
        // A new downloader and log for each case, so the last event can only belong to that case.
        Downloader downloader;
        DownloadLog log;
        watch(downloader, log, m_main);
        downloader.createDownloadDataTask(c.url, "f");
        ASSERT_TRUE(frameUntil([&] { return ended(log); })) << c.url;
        EXPECT_EQ(log.events.back(), c.expected) << c.url;
        EXPECT_TRUE(log.allOnMainThread);
    }
}

// Against the local resource server: a listed size bounds the body, and a download that
// trickles or takes too long ends.
TEST_F(NetTest, DownloadsEndAtTheirSizeBoundAndTheirTimeOuts) {
    resserver::ResServer server;
    // Exactly 1000 bytes, so the bounds 1000 and 999 below test both sides of the limit: a body as
    // long as its bound passes, one byte more fails.
    server.setFile("res/listed.bin", std::string(1000, 'l'));
    server.setFile("res/endless.bin", std::string(4096, 'e'));
    server.setFile("res/trickle.bin", std::string(64, 't'));
    server.setFault("res/endless.bin", resserver::Fault::kEndless);
    server.setFault("res/trickle.bin", resserver::Fault::kTrickle, 100);
    ASSERT_TRUE(server.start());
    const std::string base = server.host() + server.prefix() + "res/";
    struct Case {
        const char* what;
        std::string url;
        int64_t maxBytes;
        // A transfer slower than lowSpeedBytes a second for lowSpeedSec seconds is given up. The
        // 64 bytes of the trickling file can never reach 1000 a second, so that case ends after
        // about one second instead of its 10 s time-out.
        long timeoutMs, lowSpeedBytes, lowSpeedSec;
        std::string expected;  // the libcurl codes: 63 size exceeded, 23 write refused, 28 timed out
    } cases[] = {
        {"exactly its bound", base + "listed.bin", 1000, 10000, 1, 0, "success f"},
        {"announced past its bound", base + "listed.bin", 999, 10000, 1, 0, "error f 3 63"},
        {"endless body", base + "endless.bin", 200000, 10000, 1, 0, "error f 3 "},
        {"trickle below the low speed", base + "trickle.bin", 0, 10000, 1000, 1, "error f 1 28"},
        {"trickle past the whole time-out", base + "trickle.bin", 0, 700, 1, 0, "error f 1 28"},
    };
    for (const Case& c : cases) {
        Downloader downloader;
        DownloadLog log;
        watch(downloader, log, m_main);
        // The limits are set before the task is created, so that they are in place when it starts.
        downloader.setTimeoutMs(c.timeoutMs);
        downloader.setLowSpeedLimit(c.lowSpeedBytes, c.lowSpeedSec);
        const auto start = std::chrono::steady_clock::now();
        downloader.createDownloadDataTask(c.url, "f", c.maxBytes);
        ASSERT_TRUE(frameUntil([&] { return ended(log); })) << c.what;
        // The libcurl code of an endless body depends on who stops it first (the size bound of
        // libcurl or ours), so only the kind is compared there.
        EXPECT_EQ(log.events.back().substr(0, c.expected.size()), c.expected) << c.what;
        // 5 s lies below the 10000 ms time-out of the first four cases. The low speed case can
        // therefore pass only if the speed limit ended it, not the whole time-out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
    }
}

// A file task writes its body as it arrives and keeps nothing of it in memory; a body nobody
// listed stops at the deployment's bound, and a failed task leaves no file behind.
TEST_F(NetTest, FileDownloadsStreamToTheirFileAndStopAtTheUnlistedBound) {
    resserver::ResServer server;
    server.setFile("res/whole.bin", std::string(300000, 'w'));
    server.setFile("res/endless.bin", std::string(4096, 'e'));
    server.setFault("res/endless.bin", resserver::Fault::kEndless);
    ASSERT_TRUE(server.start());
    const std::string base = server.host() + server.prefix() + "res/";
    engine::DeploySettings* pSettings = engine::DeploySettings::getInstance();
    std::string json;
    {
        // Starts from the deploy.json in the resources folder and changes one value, so the other
        // settings stay complete and parse() accepts the text.
        std::ifstream in(CORVELLINE_RESOURCES_DIR "/deploy.json");
        json.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Must match the file to the letter, spaces included. If the entry there changes, the check
    // below stops the test before replace() gets a position that does not exist.
    const std::string key = "\"downloadMaxBytes\": 67108864";
    ASSERT_NE(json.find(key), std::string::npos);
    // Lowers the bound from 64 MiB to 1 MiB. The endless body reaches it soon, while the whole
    // file of 300000 bytes stays below it.
    json.replace(json.find(key), key.size(), "\"downloadMaxBytes\": 1048576");
    ASSERT_TRUE(pSettings->parse(json));

    const std::string folder = ::testing::TempDir() + "file_downloads/";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* what;
        std::string url;
        std::string expected;
        uint64_t fileBytes;  // what the file holds afterwards (0: no file)
    } cases[] = {
        {"whole", base + "whole.bin", "success f 300000", 300000},
        {"endless without a listed size", base + "endless.bin", "error f 3 ", 0},
        {"missing", base + "missing.bin", "error f 2 404", 0},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "f.part";
        // The cases share one path, so the file of the case before has to go; otherwise a failed
        // task would seem to have left it behind.
        std::remove(path.c_str());
        Downloader downloader;
        std::vector<std::string> events;
        downloader.onFileTaskSuccess = [&](const DownloadTask& t, uint64_t bytes) {
            EXPECT_EQ(t.storagePath, path);
            events.push_back("success " + t.identifier + " " + std::to_string(bytes));
        };
        downloader.onDataTaskSuccess = [&](const DownloadTask&, std::vector<unsigned char>&) {
            ADD_FAILURE() << "a file task hands on no data";
        };
        downloader.onTaskError = [&](const DownloadTask& t, int code, int internal, const std::string&) {
            events.push_back("error " + t.identifier + " " + std::to_string(code) + " " + std::to_string(internal));
        };
        downloader.createDownloadFileTask(c.url, path, "f");
        ASSERT_TRUE(frameUntil([&] { return !events.empty(); })) << c.what;
        // No progress callback is set here, so the first event is already the outcome. Only the
        // start is compared, which leaves the inner code of the endless case open.
        EXPECT_EQ(events[0].substr(0, c.expected.size()), c.expected) << c.what;
        std::error_code ec;
        EXPECT_EQ(std::filesystem::exists(path, ec), c.fileBytes > 0) << c.what;
        if (c.fileBytes) {
            EXPECT_EQ(std::filesystem::file_size(path, ec), c.fileBytes) << c.what;
        }
    }
    // The same bound holds for a body into memory.
    Downloader downloader;
    DownloadLog log;
    watch(downloader, log, m_main);
    // No size is passed, so the bound from the settings is the one that applies.
    downloader.createDownloadDataTask(base + "endless.bin", "f");
    ASSERT_TRUE(frameUntil([&] { return ended(log); }));
    EXPECT_EQ(log.events.back().substr(0, 10), "error f 3 ");
    // Drops the settings with the lowered bound, so that tests running later in this process do
    // not inherit them.
    engine::DeploySettings::destroyInstance();
    std::filesystem::remove_all(folder);
}

TEST_F(NetTest, DownloadTasksAreToldApartByIdentifier) {
    LoopbackServer server([](const HttpExchange& ex) {
        Reply r;
        r.body = "content of " + ex.path;
        return r;
    });
    Downloader downloader;
    std::vector<std::string> done;
    downloader.onDataTaskSuccess = [&](const DownloadTask& t, std::vector<unsigned char>& data) {
        done.push_back(t.identifier + "=" + std::string(data.begin(), data.end()));
        // The identifier and the URL must belong to the same task, even with two downloads under
        // way on one downloader.
        EXPECT_EQ(t.requestURL, server.url("/" + t.identifier));
    };
    downloader.createDownloadDataTask(server.url("/a.zip"), "a.zip");
    downloader.createDownloadDataTask(server.url("/b.zip"), "b.zip");
    ASSERT_TRUE(frameUntil([&] { return done.size() == 2; }));
    // The two downloads may finish in either order, so the results are sorted before they are
    // compared.
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<std::string>{"a.zip=content of /a.zip", "b.zip=content of /b.zip"}));
}

TEST_F(NetTest, NoDownloadCallbackAfterTheOwnerIsGone) {
    LoopbackServer server([](const HttpExchange& ex) {
        Reply r;
        r.hold = ex.path == "/held";
        r.body = "x";
        return r;
    });
    // Declared outside both blocks, because a late callback would write here after its downloader
    // has gone, and that is what the last check looks for.
    DownloadLog log;
    {
        Downloader finished;  // its answer is queued for the main thread when it goes
        watch(finished, log, m_main);
        finished.createDownloadDataTask(server.url("/done"), "done");
        ASSERT_TRUE(taskQueued());
    }
    {
        Downloader inFlight;  // goes while the server still holds the answer
        watch(inFlight, log, m_main);
        inFlight.createDownloadDataTask(server.url("/held"), "held");
        // Waits until the server has received the second request, so the downloader really goes in
        // the middle of a transfer. The frames run here also give the first, already queued answer
        // its chance to misfire.
        ASSERT_TRUE(frameUntil([&] { return server.requests().size() == 2; }));
    }
    server.release();
    // Both exchanges must be over on the server's side before the frames below can count as proof
    // that nothing arrives.
    ASSERT_TRUE(frameUntil([&] { return server.finished() == 2; }));
    for (int i = 0; i < 5; ++i) Director::getInstance()->mainLoop(1 / 30.f);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(NetTest, ADownloaderMayBeDroppedFromItsOwnCallback) {
    LoopbackServer server([](const HttpExchange&) {
        Reply r;
        r.body = "payload";
        return r;
    });
    auto downloader = std::make_unique<Downloader>();
    std::string got;
    downloader->onDataTaskSuccess = [&](const DownloadTask&, std::vector<unsigned char>& data) {
        // The data is taken first. The reset below destroys the downloader that owns this
        // callback, so nothing captured may be used after it.
        got.assign(data.begin(), data.end());
        downloader.reset();  // the owner closes its dialog inside the callback
    };
    downloader->createDownloadDataTask(server.url("/p"), "p");
    // unique_ptr clears its pointer before it deletes the object, so an empty pointer means the
    // callback has run.
    ASSERT_TRUE(frameUntil([&] { return !downloader; }));
    EXPECT_EQ(got, "payload");
}

}  // namespace
