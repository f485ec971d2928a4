#include "app/ScreenFit.h"

#include <cctype>
#include <climits>
#include <cmath>

#include "app/GameApplication.h"
#include "base/Log.h"
#include "bridge/demoClass.h"
#include "platform/SettingsStore.h"
#include "scene/Director.h"
#include "scene/Layer.h"

namespace {
constexpr const char* kTag = "ScreenFit";

void fitScene(pw::Director::SceneChange kind, pw::Scene* incoming, pw::Scene* running) {
  if (kind == pw::Director::SceneChange::Push) {
    incoming->setScaleY(1.0f);
    incoming->setScaleY(storedSceneScale());
    return;
  }
  if (running) {
    // An unfinished re-scale of the outgoing scene must not carry on.
    running->stopAllActions();
    running->setScaleY(1.0f);
  }
  incoming->setScaleY(1.0f);
  incoming->setAnchorPoint({0.5f, 0.0f});
  incoming->setScaleY(storedSceneScale());
}
}  // namespace

void installScreenFit() { pw::Director::shared()->setSceneHook(fitScene); }

float storedSceneScale() {
  auto& store = pw::SettingsStore::shared();
  if (!store.has("Scale_Ratio")) return 1.0f;
  float s = store.getFloat("Scale_Ratio", 1.0f);
  if (!std::isfinite(s) || s <= 0.f) {
    pw::logLine(kTag, "stored Scale_Ratio %f is not a scale; scenes enter unscaled", double(s));
    return 1.0f;
  }
  return s;
}

bool parseViewScale(const std::string& text, int& n) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long v = 0;
  size_t digits = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
    v = v * 10 + (text[i] - '0');
    if (v > (long long)INT_MAX + 1) return false;  // beyond int either way
  }
  if (digits == 0) return false;
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  n = int(v);
  return true;
}

void ScaleMyView(const std::string& text) {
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
  GameApplication* app = GameApplication::shared();
  PW_ASSERT(app != nullptr, "a view scale handed in before the application was made");
  app->setViewScale(float(percent));
  pw::logLine(kTag, "%d View Scale", n);
}
