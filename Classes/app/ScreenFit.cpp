#include "app/ScreenFit.h"

#include <cctype>
#include <climits>
#include <cmath>

#include "action/Action.h"
#include "base/Log.h"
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

void rescaleRunningScene(float percent) {
  constexpr const char* kTag = "demoClass";  // the host bridge's lines, as the host's logs know them
  auto& store = pw::SettingsStore::shared();
  pw::Scene* scene = pw::Director::shared()->getRunningScene();
  float s;
  if (store.getBool("Ad_Gravity_Bottom", false)) {
    if (scene) scene->setAnchorPoint({0.5f, 1.0f});  // the top edge stays
    s = percent / 100.0f;
  } else {
    pw::logLine(kTag, "Scale :e %f", double(percent));
    if (scene) scene->setAnchorPoint({0.5f, 0.0f});  // the bottom edge stays
    float q = percent / 100.0f;
    s = float(std::fabs(-0.01 - double(q)));
  }
  pw::logLine(kTag, "Scale : %f", double(s));
  if (!scene) {
    // Nothing shown yet: the next scene enters at the new scale.
    pw::logLine(kTag, "no running scene to re-scale; stored for the next one");
  } else {
    if (s == scene->getScaleY()) return;
    scene->runAction(pw::ScaleTo::create(0.5f, 1.0f, s));
  }
  // Stored: every later scene enters with it, and the host may read it.
  store.setFloat("Scale_Ratio", s);
  store.flush();
  pw::logLine(kTag, "Scale : %f", double(store.getFloat("Scale_Ratio", 0.f)));
}
