/*
 * Formats log lines and passes each to stderr and the registered sinks. One mutex guards the sink
 * list, the id counter and the echo flag.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
std::map<int, Log::Sink>& sinks() {
    static std::map<int, Log::Sink> s;
    return s;
}
int g_nextSinkId = 1;
bool g_echo = true;
}  // namespace

void log(const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buffer, sizeof(buffer), format, args);
    // Text beyond 4095 bytes is cut off; a negative result means formatting failed, and the line
    // is dropped.
    va_end(args);
    if (n < 0) return;
    Log::write(buffer);
}

int Log::addSink(Sink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    int id = g_nextSinkId++;
    sinks()[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sinks().erase(id);
}

void Log::setEchoToStderr(bool echo) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    g_echo = echo;
}

void Log::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (g_echo) {
        fputs(line.c_str(), stderr);
        fputc('\n', stderr);
    }
    // Sinks run in id order with the mutex held, so a sink must not log or change the sinks
    // itself.
    for (auto& kv : sinks()) kv.second(line);
}

}  // namespace engine
