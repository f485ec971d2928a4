// The host's native callbacks for the page's JavaScript host, as the JNI exports are for the
// Java one: each only converts its arguments. Also the back key, for the browser's back button.
#include <emscripten/emscripten.h>

#include "app/HostEntry.h"

extern "C" {
EMSCRIPTEN_KEEPALIVE void pebblewickWebScaleMyView(const char* text) { hostEntry::scaleMyView(text ? text : ""); }
EMSCRIPTEN_KEEPALIVE void pebblewickWebAdColonyAdAvailable() { hostEntry::adColonyAdAvailable(); }
EMSCRIPTEN_KEEPALIVE void pebblewickWebAdColonyVideoShown() { hostEntry::adColonyVideoShown(); }
EMSCRIPTEN_KEEPALIVE void pebblewickWebSaveShareCallback() { hostEntry::saveShareCallback(); }
EMSCRIPTEN_KEEPALIVE void pebblewickWebBackKey() { hostEntry::backKey(); }
}
