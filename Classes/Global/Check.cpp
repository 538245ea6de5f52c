/*
 * Formats a printf-style message and logs it with its source place, cut to at most 2047
 * characters.
 */
#include "Global/Check.h"

#include <cstdarg>
#include <cstdio>

void gameLogMsg(const char* file, unsigned line, const char* format, ...) {
    char text[2048];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (n < 0) return;
    ::engine::log("%s(%u): \"%s\"", file, line, text);
}
