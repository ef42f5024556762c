/*
 * Formats a message in memory, puts the priority letter and tag before it, and hands the finished
 * line to standard error in one call. The minimum priority is atomic, so it can be changed while
 * other threads log.
 */
#include "platform/assets/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace Assets {

namespace {

std::atomic<int> g_minimum{static_cast<int>(LogPriority::Debug)};

char PriorityLetter(LogPriority priority) {
    switch (priority) {
    case LogPriority::Verbose: return 'V';
    case LogPriority::Debug: return 'D';
    case LogPriority::Info: return 'I';
    case LogPriority::Warn: return 'W';
    case LogPriority::Error: return 'E';
    case LogPriority::Fatal: return 'F';
    }
    return '?';
}

} // namespace

void SetMinimumLogPriority(LogPriority priority) {
    g_minimum = static_cast<int>(priority);
}

void Log(LogPriority priority, char const* tag, char const* format, ...) {
    if (static_cast<int>(priority) < g_minimum)
        return;
    va_list arguments;
    va_start(arguments, format);
    // Measuring the text uses up an argument list, so the first pass works on a copy and the
    // second on the original.
    va_list copy;
    va_copy(copy, arguments);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    // The extra byte is for the terminator, which lands on the string's own closing null.
    if (n > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    // One write for the line, so that lines of two threads do not interleave.
    const std::string line = std::string(1, PriorityLetter(priority)) + "/" + (tag ? tag : "") + ": " + text + "\n";
    std::fputs(line.c_str(), stderr);
}

} // namespace Assets
