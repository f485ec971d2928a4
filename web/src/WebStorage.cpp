#include "WebStorage.h"

#include <emscripten/emscripten.h>

#include <map>
#include <utility>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {
constexpr const char* kDir = "/pebblewick";

// The records are those Emscripten's IDBFS wrote for earlier builds (a database named after
// the folder, one record per path holding its time, mode and bytes), so their saves still load;
// IDBFS itself left some of the storage's failures unanswered, and made one transaction of all.
// Every failure here ends in an answer: a refusal to open, an error thrown at once, a
// transaction aborted at its commit (a full storage), an open or a transaction that never ends.
EM_JS(void, jsMount, (const char* dir), {
  var root = UTF8ToString(dir);
  var kVersion = 21, kStore = 'FILE_DATA', kOpenMs = 5000, kKeepMs = 10000;
  FS.mkdir(root);
  function detail(e) {
    var name = e && e.name ? e.name : "";
    return !e ? 'no reason given' : e.message ? (name ? name + ': ' : "") + e.message : name || String(e);
  }
  function describe(e) {
    var full = e && e.name === 'QuotaExceededError';
    return (full ? "the browser's storage is full" : "the browser's storage refused it") + ' (' + detail(e) + ')';
  }
  function nodeAt(path) {
    try { return FS.lookupPath(path).node; } catch (e) { return null; }
  }
  function put(path, rec) {
    var bytes = rec.contents instanceof ArrayBuffer ? new Uint8Array(rec.contents) : rec.contents;
    if (!(bytes instanceof Uint8Array)) return false;
    FS.writeFile(path, bytes);
    if (rec.timestamp) FS.utime(path, +rec.timestamp, +rec.timestamp);
    return true;
  }
  var storage = Module.pebblewickStorage = {
    db: null, refused: null, outstanding: 0, kept: {},
    // Hands the folder's file to IndexedDB; answers pebblewickWebKept(id, why), "" once committed.
    keep: function(path, id) {
      var answer = function(why) { ccall('pebblewickWebKept', null, ['number', 'string'], [id, why]); };
      var node = nodeAt(path);
      var failed = function(why) { storage.revert(path, node, function() { answer(why); }); };
      if (!storage.db) return failed("the browser's storage is not available");
      var bytes, stat;
      try {
        bytes = FS.readFile(path);
        stat = FS.stat(path);
      } catch (e) {
        return answer('it is no longer in the folder');
      }
      // What the folder no longer holds goes from the store with it.
      var gone = Object.keys(storage.kept).filter(function(p) { return p !== path && !nodeAt(p); });
      var finished = false, tx = null;
      var end = function(why) {
        clearTimeout(late);
        if (finished) return;
        finished = true;
        --storage.outstanding;
        if (why) failed(why); else answer("");
      };
      // A transaction that hangs (it happens in some browsers) must not hold every later save:
      // it is a failed one, and the folder keeps the file, whole, as the store may still do.
      var late = setTimeout(function() {
        if (finished) return;
        finished = true;
        --storage.outstanding;
        answer("the browser's storage did not answer in " + kKeepMs / 1000 + ' seconds');
      }, kKeepMs);
      ++storage.outstanding;
      try {
        tx = storage.db.transaction([kStore], 'readwrite');
        var store = tx.objectStore(kStore);
        store.put({timestamp: stat.mtime, mode: stat.mode, contents: bytes}, path);
        gone.forEach(function(p) { store.delete(p); });
      } catch (e) {
        try { if (tx) tx.abort(); } catch (ignored) {}
        return end(describe(e));
      }
      tx.oncomplete = function() {
        storage.kept[path] = true;
        gone.forEach(function(p) { delete storage.kept[p]; });
        end("");
      };
      tx.onabort = function() { end(describe(tx.error)); };
    },
    // A file the store refused: the folder goes back to the one the store holds, or to none,
    // unless a newer write replaced it meanwhile.
    revert: function(path, node, then) {
      var done = false;
      var back = function(rec) {
        if (done) return;
        done = true;
        clearTimeout(late);
        try {
          if (node && nodeAt(path) === node && !(rec && put(path, rec))) FS.unlink(path);
        } catch (e) {}
        then();
      };
      var late = setTimeout(function() { back(null); }, kKeepMs);  // no answer: none
      if (!storage.db || !storage.kept[path]) return back(null);
      try {
        var req = storage.db.transaction([kStore], 'readonly').objectStore(kStore).get(path);
        req.onsuccess = function() { back(req.result); };
        req.onerror = function(e) { e.preventDefault(); back(null); };
      } catch (e) {
        back(null);
      }
    }
  };

  var started = false;
  var start = function() {
    if (started) return;
    started = true;
    clearTimeout(timer);
    if (storage.refused) ccall('pebblewickWebStorageRefused', null, ['string'], [storage.refused]);
    ccall('pebblewickWebStart', null, [], []);
  };
  var refuse = function(why) {
    if (started) return;
    storage.refused = why;
    start();
  };
  var timer = setTimeout(function() { refuse('it did not answer in ' + kOpenMs / 1000 + ' seconds'); }, kOpenMs);
  // Every record is read before any goes into the folder: all of them, or none.
  var load = function(db) {
    var records = [];
    try {
      var tx = db.transaction([kStore], 'readonly');
      var cursor = tx.objectStore(kStore).openCursor();
      cursor.onsuccess = function() {
        var c = cursor.result;
        if (!c) return;
        records.push([c.key, c.value]);
        c.continue();
      };
      tx.oncomplete = function() {
        if (started) return db.close();
        records.forEach(function(r) {
          var path = r[0], rec = r[1];
          if (typeof path !== 'string' || path.indexOf(root + '/') !== 0 || !rec) return;
          try {
            if (FS.isDir(rec.mode)) FS.mkdirTree(path);
            else if (put(path, rec)) storage.kept[path] = true;
          } catch (e) {
            console.warn('pebblewick: the saved ' + path + ' could not be restored: ' + e);
          }
        });
        storage.db = db;
        start();
      };
      tx.onabort = function() { db.close(); refuse(detail(tx.error)); };
    } catch (e) {
      db.close();
      refuse(detail(e));
    }
  };
  var req;
  try {
    req = indexedDB.open(root, kVersion);
  } catch (e) {
    return refuse(detail(e));
  }
  req.onupgradeneeded = function() {
    var db = req.result;
    var store = db.objectStoreNames.contains(kStore) ? req.transaction.objectStore(kStore) : db.createObjectStore(kStore);
    if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
  };
  req.onerror = function(e) {
    e.preventDefault();
    refuse(detail(req.error));
  };
  req.onsuccess = function() {
    if (started) return req.result.close();  // too late: this visit plays without it
    load(req.result);
  };
});

EM_JS(void, jsKeep, (const char* path, int id), { Module.pebblewickStorage.keep(UTF8ToString(path), id); });

struct Waiting {
  std::string path;
  pw::FileUtils::Answer answer;
};
std::map<int, Waiting> waiting;
int lastId = 0;
std::string refused;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pebblewickWebStorageRefused(const char* why) { refused = why ? why : "refused"; }

extern "C" EMSCRIPTEN_KEEPALIVE void pebblewickWebKept(int id, const char* why) {
  auto it = waiting.find(id);
  if (it == waiting.end()) return;
  Waiting w = std::move(it->second);
  waiting.erase(it);
  if (!why || !*why) w.answer(true, "");
  else w.answer(false, "cannot write " + w.path + ": " + why);
}

void mountWebStorage() { jsMount(kDir); }

void attachWebStorage() {
  if (!refused.empty())
    pw::logLine("WebStorage", "the browser's storage cannot be opened (%s): nothing is kept after this visit",
                refused.c_str());
  pw::FileUtils::shared().setKeeper([](const std::string& path, pw::FileUtils::Answer answer) {
    const int id = ++lastId;
    waiting[id] = {path, std::move(answer)};
    jsKeep(path.c_str(), id);  // may answer at once
  });
}

std::string webWritableDir() { return kDir; }
