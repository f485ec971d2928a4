/*
 * Passes each request to one host, then replays it to the observer as Java calls carrying that
 * host's answer.
 */
#include "bridge/HostCalls.h"

#include "base/Log.h"
#include "bridge/StandInHost.h"

namespace {
std::string argText(const HostArg& a) {
  if (auto s = std::get_if<std::string>(&a)) return *s;
  if (auto i = std::get_if<int>(&a)) return std::to_string(*i);
  return std::get<bool>(a) ? "true" : "false";
}

Host* g_host = nullptr;
// A function-local static is built on first use, so setting an observer works even during another
// file's static initialisation.
std::function<void(const HostCall&)>& observer() {
  static std::function<void(const HostCall&)> o;
  return o;
}
}  // namespace

std::vector<HostCall> javaCallsOf(const HostRequest& request) {
  const JavaRoute& r = hostAskRow(request.ask).java;
  HostCall first{r.className, r.method, r.signature, {}, request.path, false, false};
  for (const HostArg& a : request.args) first.args.push_back(argText(a));
  if (!r.thenMethod) return {first};
  return {first, HostCall{r.className, r.thenMethod, r.thenSignature, {}, "", true, false}};
}

bool askHost(const HostRequest& request) {
  Host& host = g_host ? *g_host : standInHost();
  const bool done = host.ask(request);
  if (!observer()) return done;
  for (HostCall& c : javaCallsOf(request)) {
    // The host gives one answer for the whole request: a refused two-call route is reported as its
    // first call alone, with found false.
    c.found = done;
    observer()(c);
    if (!done) break;
  }
  return done;
}

// Only the pointer is kept, so the host must outlive its use here.
void useHost(Host* host) { g_host = host; }

void setHostCallObserver(std::function<void(const HostCall&)> o) { observer() = std::move(o); }
