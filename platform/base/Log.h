#pragma once
#include <functional>
#include <string>

namespace engine {

// printf-style line to stderr and to every installed sink.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;
    // Returns an id for removeSink. Sinks are called under a lock, from any thread.
    static int addSink(Sink sink);
    static void removeSink(int id);
    // Stderr echo can be switched off (tests keep their output short).
    static void setEchoToStderr(bool echo);
    static void write(const std::string& line);
};

}  // namespace engine

// The game's check macros: log the failed expression with file and line.
#define ENGINE_CHECK_LOG(kind, expr) ::engine::log("%s(%u): " kind "(%s)", __FILE__, (unsigned)__LINE__, #expr)
