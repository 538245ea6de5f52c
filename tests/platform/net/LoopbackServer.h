/*
 * Accepts connections on a port picked by the kernel, stores the request read from each, and lets
 * the caller's handler choose the reply or the way it fails. One mutex guards the state shared by
 * the connection threads and the test, and a condition variable parks held replies until they are
 * released or the server is destroyed. Waits for connections and input poll in slices of 20 ms, so
 * that the destructor can stop the threads and join them soon.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the network tests, with switchable faults. Each
// connection gets its own thread and one request; the answer closes the connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct HttpExchange {
    std::string method, path, body;
    std::vector<std::string> headers;  // "name: value" as received
};

struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;
    // Without a length, the close of the connection marks the end of the body.
    bool sendLength = true;  // send Content-Length
    // A body of 10 bytes goes out as Content-Length: 10 and 5 bytes. The client can tell the loss
    // from the length only while sendLength is on.
    bool cutMidBody = false; // announce the whole body, send half of it, close
    // Looked at after hold, so the two together close the connection once it is released.
    bool closeAtOnce = false;  // close without answering
    bool hold = false;       // wait for release() (or the server's end) before answering
};

class LoopbackServer {
public:
    using Handler = std::function<Reply(const HttpExchange&)>;

    explicit LoopbackServer(Handler handler) : m_handler(std::move(handler)) {
        m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname() below reads back which one, for
        // port() and url().
        addr.sin_port = 0;
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        listen(m_listen, 16);
        socklen_t len = sizeof(addr);
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }

    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        // The acceptor goes first because it adds to m_connections; after that the list can be
        // walked without the lock. The lock must be free here, since ending threads take it. The
        // listening socket stays open until the acceptor no longer polls it.
        m_acceptor.join();
        for (std::thread& t : m_connections) t.join();
        close(m_listen);
    }

    int port() const { return m_port; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    // Held answers wait again from now on (after a release).
    void holdAgain() {
        // A waiting answer looks at the flag again when it wakes, so let the released ones finish
        // before calling this.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = false;
    }
    // Lets held answers go.
    void release() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The flag stays set, so replies held later pass straight through until holdAgain().
            m_released = true;
        }
        m_wake.notify_all();
    }

    std::vector<HttpExchange> requests() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    // Connections whose handling is over (answered, cut or given up).
    int finished() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_finished;
    }

    // A port on which nothing listens.
    static int unusedPort() {
        int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The socket is bound but never listens, and closing it gives the port back, so a
        // connection there is refused while nothing else takes the port.
        bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        close(s);
        return ntohs(addr.sin_port);
    }

private:
    bool stopping() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_stop;
    }

    void acceptLoop() {
        while (!stopping()) {
            pollfd p{m_listen, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            std::lock_guard<std::mutex> lock(m_mutex);
            // Threads stay in the list until the destructor joins them, even when their work is
            // over. The count goes up after close(), so finished() speaks of closed sockets.
            m_connections.emplace_back([this, fd] {
                serve(fd);
                close(fd);
                std::lock_guard<std::mutex> done(m_mutex);
                ++m_finished;
            });
        }
    }

    // Appends what arrives next to `data`; false when the peer closed or the server stops.
    bool readMore(int fd, std::string& data) {
        while (!stopping()) {
            pollfd p{fd, POLLIN, 0};
            int ready = poll(&p, 1, 20);
            // Nothing came in this slice, so look at the stop flag again. There is no overall time
            // limit: a silent client keeps its thread until it closes or the server stops.
            if (ready == 0) continue;
            if (ready < 0) return false;
            char chunk[4096];
            ssize_t n = recv(fd, chunk, sizeof(chunk), 0);
            if (n <= 0) return false;
            data.append(chunk, size_t(n));
            return true;
        }
        return false;
    }

    static std::string lower(std::string s) {
        // tolower() is undefined for negative values, which a plain char may hold, hence the cast.
        for (char& c : s) c = char(tolower((unsigned char)c));
        return s;
    }

    void sendAll(int fd, const std::string& data) {
        size_t at = 0;
        while (at < data.size()) {
            // send() may take only part of the data, so the loop goes on from there. MSG_NOSIGNAL
            // turns a write to a closed peer into an error instead of a SIGPIPE that would end the
            // test process.
            ssize_t n = send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return;
            at += size_t(n);
        }
    }

    void serve(int fd) {
        std::string data;
        size_t end;
        while ((end = data.find("\r\n\r\n")) == std::string::npos) {
            if (data.size() > 65536 || !readMore(fd, data)) return;
        }
        HttpExchange ex;
        std::string head = data.substr(0, end);
        size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
        ex.method = first.substr(0, sp1);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4.
        ex.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t length = 0;
        // Here at rests on the line break before a header, hence the + 2. With no headers lineEnd
        // is npos and the loop is skipped.
        for (size_t at = lineEnd; at != std::string::npos && at < head.size();) {
            size_t next = head.find("\r\n", at + 2);
            std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
            ex.headers.push_back(line);
            // 15 is the length of "content-length:"; std::stoul skips the space after it.
            if (lower(line).rfind("content-length:", 0) == 0) length = std::stoul(line.substr(15));
            at = next;
        }
        // The reads for the head may have brought part of the body along, so only the rest is
        // waited for.
        ex.body = data.substr(end + 4);
        while (ex.body.size() < length)
            if (!readMore(fd, ex.body)) return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Stored before the handler and the hold, so a test can see a request whose answer is
            // still held back.
            m_requests.push_back(ex);
        }

        // Runs without the lock, and on several threads at once when connections overlap, so a
        // handler must guard any state it shares.
        Reply reply = m_handler(ex);
        if (reply.hold) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_released; });
            if (m_stop) return;
        }
        if (reply.closeAtOnce) return;
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nConnection: close\r\n";
        if (reply.sendLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        for (const std::string& h : reply.headers) out += h + "\r\n";
        out += "\r\n";
        // An answer to HEAD has no body, though its Content-Length still gives the size.
        if (ex.method != "HEAD") out += reply.cutMidBody ? reply.body.substr(0, reply.body.size() / 2) : reply.body;
        sendAll(fd, out);
        // Ends the answer but keeps reading, since closing with unread input can reset the
        // connection and cost the client the tail of the answer.
        shutdown(fd, SHUT_WR);
        // Let the client read to the end before the socket goes.
        std::string rest;
        while (readMore(fd, rest) && rest.size() < 65536) {
        }
    }

    Handler m_handler;
    int m_listen = -1;
    int m_port = 0;
    // Guards the flags, the count, the requests and the acceptor's additions to m_connections. It
    // is mutable so that const getters can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_released = false;
    int m_finished = 0;
    std::vector<HttpExchange> m_requests;
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
};
