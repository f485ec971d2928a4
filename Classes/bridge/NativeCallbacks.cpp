/*
 * Acts on the host's callbacks; the two ad callbacks switch one stored flag, which
 * demoClass::isAdcolonyAdAvailable reads: true once an ad is announced, false after a video until
 * the next announcement, and flushed at each change.
 */
#include "bridge/NativeCallbacks.h"

#include "app/ScreenFit.h"
#include "base/Log.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

void hostScaleMyView(const std::string& text) { ScaleMyView(text); }

void hostAdColonyAdAvailable() {
  pw::messageBox("AdColony ad Available", "AdColony ad Available");
  pw::SettingsStore::shared().setBool("isAdColonyAdAvailable", true);
  pw::SettingsStore::shared().flush();
}

void hostAdColonyVideoShown() {
  pw::messageBox("AdColony Video Compelte", "AdColony Video Compelte");
  pw::SettingsStore::shared().setBool("isAdColonyAdAvailable", false);
  pw::SettingsStore::shared().flush();
}

void hostSaveShareCallback() { pw::logLine("demoClass", "Sharing Done"); }
