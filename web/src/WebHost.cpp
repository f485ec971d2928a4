/*
 * Turns a game request into a JSON object, keyed by its row's names, and passes it synchronously
 * to the page's JavaScript host, whose truthy or falsy answer becomes the bool returned.
 */
#include "WebHost.h"

#include <emscripten/emscripten.h>

#include "Json.h"

namespace {
// A page without a host (opened on its own) does none of it; the game goes on.
EM_JS(int, jsHostAsk, (const char* what, const char* dataJson), {
  var host = Module.pebblewickHost;
  var name = UTF8ToString(what);
  if (!host || !host.ask) return 0;
  try {
    return host.ask(name, JSON.parse(UTF8ToString(dataJson))) ? 1 : 0;
  } catch (e) {
    console.warn('pebblewick host: ' + name + ' failed: ' + e);
    // A throwing host still counts as having taken the ask; 0 means no host or a falsy answer.
    return 1;
  }
});
}  // namespace

bool WebHost::ask(const HostRequest& request) {
  const HostAskRow& row = hostAskRow(request.ask);
  JsonObject data;
  // Names and arguments pair by position; the surplus of the longer list is dropped.
  for (size_t i = 0; i < request.args.size() && i < row.data.size(); ++i) {
    const HostArg& a = request.args[i];
    if (auto s = std::get_if<std::string>(&a)) data.add(row.data[i], *s);
    else if (auto n = std::get_if<int>(&a)) data.add(row.data[i], *n);
    else data.add(row.data[i], std::get<bool>(a));
  }
  if (!request.path.empty()) data.add("path", request.path);
  return jsHostAsk(row.meaning, data.str().c_str()) != 0;
}
