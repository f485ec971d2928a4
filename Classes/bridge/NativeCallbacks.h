// What the host's native callbacks do, apart from JNI: each takes the host's text and changes
// what it is about on the application. Hosts reach them through the game's host entry
// (app/HostEntry.h); the bridge's own tests call them directly.
#pragma once
#include <string>

void hostScaleMyView(const std::string& text);  // "ScaleMyView": view scale in percent, minus 2
void hostAdColonyAdAvailable();                 // "isAdColonyAdAvailable"
void hostAdColonyVideoShown();                  // "AdColonyVideoShown"
void hostSaveShareCallback();                   // "saveShareCallback"
