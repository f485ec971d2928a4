/*
 * Keeps an in-memory folder in step with the browser's IndexedDB. Mounting fills the folder from
 * storage and then starts the game; from then on a write observer, wrapped around the one already
 * set, asks for a save after each successful write. A refused save comes back through
 * pebblewickWebWriteFailed to the wrapped observer as a failed write.
 */
#include "WebStorage.h"

#include <emscripten/emscripten.h>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {
constexpr const char* kDir = "/pebblewick";

EM_JS(void, jsMount, (const char* dir), {
  var path = UTF8ToString(dir);
  FS.mkdir(path);
  FS.mount(IDBFS, {}, path);
  var storage = Module.pebblewickStorage = {
    // failNext: a test's way to have the next save refused, as a full storage would.
    busy: false, again: false, pending: [], lastError: null, failNext: false,
    persist: function(file) {
      if (file) storage.pending.push(file);
      // One sync runs at a time: if B and C are written while A is being saved, both wait in
      // pending and a single persist(null) afterwards saves them together.
      if (storage.busy) { storage.again = true; return; }
      storage.busy = true;
      var files = storage.pending;
      storage.pending = [];
      FS.syncfs(false, function(err) {
        storage.busy = false;
        if (err || storage.failNext) {
          var why = err ? (err.message || String(err)) : 'refused';
          storage.failNext = false;
          storage.lastError = why;
          files.forEach(function(f) { ccall('pebblewickWebWriteFailed', null, ['string', 'string'], [f, why]); });
        } else if (storage.onSaved) {
          storage.onSaved(files);
        }
        if (storage.again) { storage.again = false; storage.persist(null); }
      });
    }
  };
  FS.syncfs(true, function(err) {
    // A failed load is only warned about, and the game starts either way.
    if (err) console.warn('pebblewick: the saved files could not be read back: ' + err);
    ccall('pebblewickWebStart', null, [], []);
  });
});

EM_JS(void, jsPersist, (const char* path), { Module.pebblewickStorage.persist(UTF8ToString(path)); });

pw::FileUtils::WriteObserver logged;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pebblewickWebWriteFailed(const char* path, const char* why) {
  if (!path || !*path) return;
  pw::logLine("FileUtils", "cannot write %s: %s", path, why);
  if (logged) logged(path, false);
}

void mountWebStorage() { jsMount(kDir); }

void attachWebStorage() {
  // Attach once: a second call would store the lambda below in logged, which would then call
  // itself without end.
  logged = pw::FileUtils::shared().writeObserver();
  pw::FileUtils::shared().setWriteObserver([](const std::string& path, bool ok) {
    if (logged) logged(path, ok);
    if (ok) jsPersist(path.c_str());
  });
}

std::string webWritableDir() { return kDir; }
