// Debug log with a tag, and the one observer that tests and the script runner listen on.
// Lines also go to stderr unless echo is switched off. Not a logging framework: no levels.
#pragma once
#include <functional>
#include <string>

namespace pw {

using LogObserver = std::function<void(const std::string& tag, const std::string& text)>;

void logLine(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void setLogObserver(LogObserver observer);  // replaces the previous one; empty to remove
void setLogEcho(bool toStderr);             // default on; PW_LOG_QUIET=1 turns it off

[[noreturn]] void assertFailed(const char* expr, const char* file, int line, const std::string& message);

}  // namespace pw

// A programmer's mistake: stops with a message saying what.
#define PW_ASSERT(cond, msg) \
  do { if (!(cond)) ::pw::assertFailed(#cond, __FILE__, __LINE__, (msg)); } while (0)
