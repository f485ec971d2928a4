/*
 * Most operations are one Java bridge call with a fixed class, method and JNI signature; a bool
 * picks between two methods instead of being passed along. The re-scale works on the engine
 * instead: it animates the running scene and stores the factor under "Scale_Ratio".
 */
#include "bridge/demoClass.h"

#include <cmath>
#include <cstdio>

#include "action/Action.h"
#include "base/Log.h"
#include "bridge/HostClasses.h"
#include "jni/JavaBridge.h"
#include "platform/FileUtils.h"
#include "platform/SettingsStore.h"
#include "scene/Director.h"
#include "scene/Layer.h"

namespace {
// JNI finds a method by name and full signature, so the getter's return type has to match even
// though the result is dropped here.
void activityCall(const char* method) { pw::JavaBridge::callStatic(host::kActivity, method, host::kActivityGetter); }
}  // namespace

void demoClass::WemPromotion_ShowMoreButton() { activityCall("showMore"); }
void demoClass::WemPromotion_HideMoreButton() { activityCall("hideMore"); }
void demoClass::WemPromotion_ShowHomeScreenPopup(bool home) { activityCall(home ? "mainScreenTrue" : "mainScreenFalse"); }
void demoClass::ShowFullScreenAd() { pw::JavaBridge::callStatic(host::kEngineActivity, "showInterstitialAd", "()V"); }

void demoClass::Open_Share_Sheet() {
  const std::string name = "Image_Save.png";
  // The signature takes one string, so Java gets the bare file name; the full path is handed to
  // the bridge separately.
  pw::JavaBridge::callStatic(host::kBridge, "SaveImageAndroidJNI", "(Ljava/lang/String;)V", {name},
                             pw::FileUtils::shared().writablePath() + name);
}

void demoClass::setMultiTouchOn(bool on) {
  pw::JavaBridge::callStatic(host::kEngineGLView, on ? "multitouchon" : "multitouchoff", "()V");
}

void demoClass::Show_Banner() {
  pw::JavaBridge::callStaticThenInstance(host::kActivity, "getAd", host::kActivityGetter, "adshow", "()V");
}

void demoClass::Hide_Banner() {
  pw::JavaBridge::callStaticThenInstance(host::kActivity, "getAd", host::kActivityGetter, "adhide", "()V");
}

void demoClass::My_LanguageCodeIs(int code) {
  // The longest int, "-2147483648", needs 12 bytes with its terminator, so 16 always suffice.
  char text[16];
  std::snprintf(text, sizeof text, "%d", code);
  pw::JavaBridge::callStatic(host::kActivity, "call_multilang", "(Ljava/lang/String;)V", {std::string(text)});
}

void demoClass::ShowAdColonyAd() { pw::JavaBridge::callStatic(host::kVideoAds, "showAdColonyVideoAd", "()V"); }

bool demoClass::isAdcolonyAdAvailable() {
  return pw::SettingsStore::shared().getBool("isAdColonyAdAvailable", false);
}

void demoClass::ScaleMyView_Global(float viewScalePercent) {
  auto& store = pw::SettingsStore::shared();
  pw::Scene* scene = pw::Director::shared()->getRunningScene();
  float s;
  if (store.getBool("Ad_Gravity_Bottom", false)) {
    if (scene) scene->setAnchorPoint({0.5f, 1.0f});  // the top edge stays
    s = viewScalePercent / 100.0f;
  } else {
    pw::logLine("demoClass", "Scale :e %f", double(viewScalePercent));
    if (scene) scene->setAnchorPoint({0.5f, 0.0f});  // the bottom edge stays
    float q = viewScalePercent / 100.0f;
    // For a percentage of zero or more this is q + 0.01: 90 gives 0.91, where the other branch
    // gives 0.90.
    s = float(std::fabs(-0.01 - double(q)));
  }
  pw::logLine("demoClass", "Scale : %f", double(s));
  if (!scene) {
    // Nothing shown yet: the next scene enters at the new scale.
    pw::logLine("demoClass", "no running scene to re-scale; stored for the next one");
  } else {
    // An exact match returns before the store is touched, so nothing is written or flushed.
    if (s == scene->getScaleY()) return;
    // Only the height changes; the width goes to full scale.
    scene->runAction(pw::ScaleTo::create(0.5f, 1.0f, s));
  }
  // The target factor is stored at once, not when the half-second animation ends.
  store.setFloat("Scale_Ratio", s);
  store.flush();
  pw::logLine("demoClass", "Scale : %f", double(store.getFloat("Scale_Ratio", 0.f)));
}
