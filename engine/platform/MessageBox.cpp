/*
 * Logs each message before handing it to the single observer; setting another replaces it, and an
 * empty one leaves only the log.
 */
#include "platform/MessageBox.h"

#include "base/Log.h"

namespace pw {
namespace {
MessageBoxObserver& observer() { static MessageBoxObserver o; return o; }
}

void messageBox(const std::string& text, const std::string& title) {
  logLine("MessageBox", "%s: %s", title.c_str(), text.c_str());
  if (observer()) observer()(title, text);
}

void setMessageBoxObserver(MessageBoxObserver o) { observer() = std::move(o); }

}  // namespace pw
