#include "WebHost.h"

#include <emscripten/emscripten.h>

#include "Json.h"
#include "jni/JavaBridge.h"

namespace {
// A page without a host (opened on its own) has none of the methods; the game goes on.
EM_JS(int, jsHostCall, (const char* cls, const char* method, const char* argsJson, const char* detail, int instance), {
  var host = Module.pebblewickHost;
  if (!host || !host.call) return 0;
  try {
    return host.call(UTF8ToString(cls), UTF8ToString(method), JSON.parse(UTF8ToString(argsJson)).args,
                     UTF8ToString(detail), !!instance) ? 1 : 0;
  } catch (e) {
    console.warn('pebblewick host: ' + method + ' failed: ' + e);
    return 1;
  }
});
}  // namespace

void attachWebHost() {
  pw::JavaBridge::setStandIn([](const pw::HostCall& c) {
    const std::string args = JsonObject().add("args", c.args).str();
    return jsHostCall(c.className.c_str(), c.method.c_str(), args.c_str(), c.detail.c_str(), c.instance) != 0;
  });
}
