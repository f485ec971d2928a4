// What the host's native callbacks do, apart from JNI: the exports in jni/ turn their Java
// arguments into these calls, and the desktop program and tests call them directly.
#pragma once
#include <string>

void hostScaleMyView(const std::string& text);  // "ScaleMyView": view scale in percent, minus 2
void hostAdColonyAdAvailable();                 // "isAdColonyAdAvailable"
void hostAdColonyVideoShown();                  // "AdColonyVideoShown"
void hostSaveShareCallback();                   // "saveShareCallback"
