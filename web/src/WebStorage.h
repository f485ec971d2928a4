// The writable folder in the browser: IndexedDB behind Emscripten's IDBFS, so the settings and
// the saved pictures survive a reload. Loaded before the game starts; every finished write is
// persisted soon after, and a write the browser's storage refuses is reported as a failed write
// (the same log line and file event as a failed write on disk).
#pragma once
#include <string>

void mountWebStorage();          // then calls pebblewickWebStart once the files are back
void attachWebStorage();         // after the event log: persists after every write
std::string webWritableDir();    // "/pebblewick"
