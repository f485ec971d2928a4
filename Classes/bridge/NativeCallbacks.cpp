#include "bridge/NativeCallbacks.h"

#include "app/GameApplication.h"
#include "app/ScreenFit.h"
#include "base/Log.h"
#include "platform/MessageBox.h"

void hostScaleMyView(const std::string& text) {
  constexpr const char* kTag = "ScreenFit";
  int n = 0;
  if (!parseViewScale(text, n)) {
    pw::logLine(kTag, "ScaleMyView: \"%s\" is not a view scale; the view stays as it is", text.c_str());
    return;
  }
  // The host sends up to 98 for a full-height view. A little more, as 99, makes the view a
  // few percent taller and is taken as it comes; much more would push the buttons out of the
  // window, where no finger reaches them. A banner leaves the game at least half the screen:
  // less is no banner but a misread number ("1e9" reads 1), and a child could not play it.
  constexpr long long kLeastViewPercent = 50, kMostViewPercent = 102;
  long long percent = (long long)n + 2;
  if (percent < kLeastViewPercent || percent > kMostViewPercent) {
    pw::logLine(kTag, "ScaleMyView: %d gives a view scale of %lld %%, outside %lld..%lld; the view stays as it is", n,
                percent, kLeastViewPercent, kMostViewPercent);
    return;
  }
  GameApplication::setViewScale(float(percent));
  pw::logLine(kTag, "%d View Scale", n);
}

void hostAdColonyAdAvailable() {
  pw::messageBox("AdColony ad Available", "AdColony ad Available");
  GameApplication::setAdAvailable(true);
}

void hostAdColonyVideoShown() {
  pw::messageBox("AdColony Video Compelte", "AdColony Video Compelte");
  GameApplication::setAdAvailable(false);
}

void hostSaveShareCallback() { pw::logLine("demoClass", "Sharing Done"); }
