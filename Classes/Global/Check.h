#pragma once
// The game's check lines. Each logs the tested expression as text with the source file and line,
// in the forms the rest of the client and its tests look for.
#include "base/Log.h"

#define GAME_CHECK_LINE(kind, text) ::engine::log("%s(%u): " kind "(%s)", __FILE__, (unsigned)__LINE__, text)

// Returns failure (false, 0, null) when the expression is false. Not for functions that
// return a std::string (0 would construct it from a null pointer): use IF_NOT there.
#define CHECKF(x)                           \
    do {                                    \
        if (!(x)) {                         \
            GAME_CHECK_LINE("CHECKF", #x);  \
            return 0;                       \
        }                                   \
    } while (0)

// Returns (from a void function) when the expression is false.
#define CHECK(x)                           \
    do {                                   \
        if (!(x)) {                        \
            GAME_CHECK_LINE("CHECK", #x);  \
            return;                        \
        }                                  \
    } while (0)

// Inside a loop: goes on with the next pass when the expression is false.
#define CHECKC(x)                          \
    if (!(x)) {                            \
        GAME_CHECK_LINE("CHECKC", #x);     \
        continue;                          \
    }

// Logs a failed call and goes on without changing the caller's result.
#define CHECKB(x)                          \
    do {                                   \
        if (!(x)) GAME_CHECK_LINE("CHECKB", #x); \
    } while (0)

// Conditions that log when they take the unexpected branch:
//   IF_NOT(x) { ... }  runs the block (and logs) when x is false;
//   IF_OK(x) { ... }   runs the block when x is true and logs when it is false.
#define IF_NOT(x) if (!(x) && (GAME_CHECK_LINE("IF_NOT", #x), true))
#define IF_OK(x) if ((x) || (GAME_CHECK_LINE("IF_OK", #x), false))

// A plain message line: "%s(%u): \"...\"" with the message formatted printf-style.
void gameLogMsg(const char* file, unsigned line, const char* format, ...) __attribute__((format(printf, 3, 4)));
#define LOG_MSG(...) ::gameLogMsg(__FILE__, (unsigned)__LINE__, __VA_ARGS__)
