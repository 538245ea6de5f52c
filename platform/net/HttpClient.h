#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace net_detail {
class CurlWorker;
}

class HttpClient;
class HttpResponse;

// Runs on the main thread with the finished (or failed) request.
using HttpCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

// One request, copied when it is sent.
class HttpRequest {
public:
    enum class Type { GET, POST };

    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }
    void setUrl(const std::string& url) { m_url = url; }
    const std::string& getUrl() const { return m_url; }
    void setTag(const std::string& tag) { m_tag = tag; }
    const std::string& getTag() const { return m_tag; }
    // Body of a POST.
    void setRequestData(const char* data, size_t size) { m_data.assign(data, data + (data ? size : 0)); }
    const std::vector<char>& getRequestData() const { return m_data; }
    // Extra header lines ("Name: value").
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    void setResponseCallback(const HttpCallback& callback) { m_callback = callback; }
    const HttpCallback& getResponseCallback() const { return m_callback; }
    // Per-request time-outs in milliseconds; 0 takes the client's.
    void setConnectTimeoutMs(long ms) { m_connectTimeoutMs = ms; }
    long getConnectTimeoutMs() const { return m_connectTimeoutMs; }
    void setTimeoutMs(long ms) { m_timeoutMs = ms; }
    long getTimeoutMs() const { return m_timeoutMs; }

private:
    Type m_type = Type::GET;
    std::string m_url, m_tag;
    std::vector<char> m_data;
    std::vector<std::string> m_headers;
    HttpCallback m_callback;
    long m_connectTimeoutMs = 0;
    long m_timeoutMs = 0;
};

class HttpResponse {
public:
    const HttpRequest* getHttpRequest() const { return &m_request; }
    // True only for a transfer that finished with a status from 200 to 299.
    bool isSucceed() const { return m_succeed; }
    // HTTP status; 0 when no answer came.
    long getResponseCode() const { return m_code; }
    std::vector<char>* getResponseData() { return &m_data; }
    // Why it failed ("" on success).
    const char* getErrorBuffer() const { return m_error.c_str(); }

private:
    friend class HttpClient;
    HttpRequest m_request;
    bool m_succeed = false;
    long m_code = 0;
    std::vector<char> m_data;
    std::string m_error;
};

// Sends requests on a worker thread and calls back on the main thread (through the director's
// scheduler, which must exist while requests are in flight). TLS certificates are verified;
// only http and https are spoken. Destroy it before the director.
class HttpClient {
public:
    static HttpClient* getInstance();
    // Main thread. Stops the worker; requests in flight are dropped and no callback of theirs
    // runs any more.
    static void destroyInstance();

    // Any thread.
    void send(const HttpRequest& request);

    // Defaults for requests that set none: connect 10 s, whole transfer 30 s.
    void setConnectTimeoutMs(long ms) { m_connectTimeoutMs = ms; }
    long getConnectTimeoutMs() const { return m_connectTimeoutMs; }
    void setTimeoutMs(long ms) { m_timeoutMs = ms; }
    long getTimeoutMs() const { return m_timeoutMs; }

    // Asks for the headers only and answers the reported content length, or -1 when the
    // request fails, the status is not 2xx or no length is reported. Blocks the caller.
    static int64_t getHttpFileLength(const std::string& url, long connectTimeoutMs = 10000, long timeoutMs = 30000);
    // The same query on the client's worker: `callback` gets the length (or -1) on the main
    // thread, unless the client is gone by then. Any thread.
    void queryHttpFileLength(const std::string& url, std::function<void(int64_t length)> callback,
                             long connectTimeoutMs = 10000, long timeoutMs = 30000);

private:
    HttpClient();
    ~HttpClient();

    std::atomic<long> m_connectTimeoutMs{10000};
    std::atomic<long> m_timeoutMs{30000};
    std::shared_ptr<std::atomic<bool>> m_alive;  // cleared when the client goes
    std::unique_ptr<net_detail::CurlWorker> m_worker;
};

}  // namespace engine
