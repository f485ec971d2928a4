// The host's native callbacks for the page's JavaScript host, as the JNI exports are for the
// Java one: each only converts its arguments. Also the back key, for the browser's back button.
#include <emscripten/emscripten.h>

#include "bridge/NativeCallbacks.h"
#include "jni/PebblewickEntry.h"

extern "C" {
EMSCRIPTEN_KEEPALIVE void pebblewickWebScaleMyView(const char* text) { hostScaleMyView(text ? text : ""); }
EMSCRIPTEN_KEEPALIVE void pebblewickWebAdColonyAdAvailable() { hostAdColonyAdAvailable(); }
EMSCRIPTEN_KEEPALIVE void pebblewickWebAdColonyVideoShown() { hostAdColonyVideoShown(); }
EMSCRIPTEN_KEEPALIVE void pebblewickWebSaveShareCallback() { hostSaveShareCallback(); }
EMSCRIPTEN_KEEPALIVE void pebblewickWebBackKey() { pebblewickBackKey(); }
}
