// The writable folder in the browser: an in-memory folder whose files are kept in IndexedDB,
// one record per file, so the settings and the saved pictures survive a reload. The records
// are loaded before the game starts. A write is done only once IndexedDB committed its record
// (the folder's keeper): a store that is refused (private mode) or full makes it a failed write
// as a full disk does natively (the same log line, file event and done), the folder goes back
// to the file the store still holds, and the game plays on. A record is a whole file, written
// in one transaction: a reload finds the last picture committed or none, never part of one.
#pragma once
#include <string>

void mountWebStorage();          // then calls pebblewickWebStart once the files are back
void attachWebStorage();         // after the event log: the keeper, and a line if refused
std::string webWritableDir();    // "/pebblewick"
