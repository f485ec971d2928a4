/*
 * Formats each tagged line once, then passes it to stderr if echo is on and to the observer if one
 * is set. Both settings are function-local statics, ready even for a log call made during static
 * initialisation.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace pw {
namespace {
LogObserver& observer() { static LogObserver o; return o; }
bool& echo() {
  static bool e = [] { const char* q = std::getenv("PW_LOG_QUIET"); return !(q && q[0] == '1'); }();
  return e;
}
}  // namespace

void logLine(const char* tag, const char* fmt, ...) {
  // Longer text is cut to 2047 characters plus the terminator.
  char buf[2048];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (echo()) std::fprintf(stderr, "[%s] %s\n", tag, buf);
  if (observer()) observer()(tag, buf);
}

void setLogObserver(LogObserver o) { observer() = std::move(o); }
void setLogEcho(bool on) { echo() = on; }

void assertFailed(const char* expr, const char* file, int line, const std::string& message) {
  std::fprintf(stderr, "%s:%d: assertion failed (%s): %s\n", file, line, expr, message.c_str());
  std::abort();
}

}  // namespace pw
