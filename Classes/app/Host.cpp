/*
 * Maps each kind of ask to its meaning, its data names and the Java method that receives it. The
 * table is built on the first lookup and then searched by ask, so callers get a reference into it
 * and not a copy.
 */
#include "app/Host.h"

#include "base/Log.h"
#include "bridge/HostClasses.h"

namespace {
// JNI signature of a method that takes one String and returns nothing.
constexpr const char* kString = "(Ljava/lang/String;)V";

const std::vector<HostAskRow>& rows() {
  using namespace host;
  // The data names follow the order of the Java parameters: sendEvent lists category, action,
  // label and value against three Strings and an int (I). A row with five route entries calls the
  // second method on the object the first one returns, as both banner rows do through getAd.
  static const std::vector<HostAskRow> r = {
      {HostAsk::ShowMore, "showMore", {},
       {kActivity, "showMore", kActivityGetter}},
      {HostAsk::HideMore, "hideMore", {},
       {kActivity, "hideMore", kActivityGetter}},
      {HostAsk::HomeScreenShown, "homeScreenShown", {},
       {kActivity, "mainScreenTrue", kActivityGetter}},
      {HostAsk::HomeScreenLeft, "homeScreenLeft", {},
       {kActivity, "mainScreenFalse", kActivityGetter}},
      {HostAsk::FullScreenAd, "showFullScreenAd", {},
       {kEngineActivity, "showInterstitialAd", "()V"}},
      {HostAsk::Share, "share", {"file"},
       {kBridge, "SaveImageAndroidJNI", kString}},
      {HostAsk::Exit, "exit", {},
       {kActivity, "getInstance", kActivityGetter}},
      {HostAsk::ShowBanner, "showBanner", {},
       {kActivity, "getAd", kActivityGetter, "adshow", "()V"}},
      {HostAsk::HideBanner, "hideBanner", {},
       {kActivity, "getAd", kActivityGetter, "adhide", "()V"}},
      {HostAsk::MultiTouchOn, "multiTouchOn", {},
       {kEngineGLView, "multitouchon", "()V"}},
      {HostAsk::MultiTouchOff, "multiTouchOff", {},
       {kEngineGLView, "multitouchoff", "()V"}},
      {HostAsk::LanguageCode, "languageCode", {"code"},
       {kActivity, "call_multilang", kString}},
      {HostAsk::VideoAd, "showVideoAd", {},
       {kVideoAds, "showAdColonyVideoAd", "()V"}},
      {HostAsk::SetTracker, "setTracker", {"id"},
       {kAnalytics, "setTrackerWithTrackingId", kString}},
      {HostAsk::SendScreen, "sendScreen", {"name"},
       {kAnalytics, "sendScreen", kString}},
      {HostAsk::TrackUncaughtExceptions, "trackUncaughtExceptions", {"on"},
       {kAnalytics, "setTrackUncaughtExceptions", "(Z)V"}},
      {HostAsk::SetDispatchInterval, "setDispatchInterval", {"seconds"},
       {kAnalytics, "setDispatchInterval", "(I)V"}},
      {HostAsk::SetCustomDimension, "setCustomDimension", {"index", "value"},
       {kAnalytics, "setCustomDimension", "(ILjava/lang/String;)V"}},
      {HostAsk::SendEvent, "sendEvent", {"category", "action", "label", "value"},
       {kAnalytics, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"}},
  };
  return r;
}
}  // namespace

// Matches on the ask and not on position, so rows may stand in any order, but a new HostAsk value
// needs a row here.
const HostAskRow& hostAskRow(HostAsk ask) {
  for (const HostAskRow& r : rows())
    if (r.ask == ask) return r;
  // Reached only when no row matches; the message carries the enum's number, counted from 0 for
  // ShowMore.
  PW_ASSERT(false, "a host ask without its row: " + std::to_string(int(ask)));
  return rows().front();
}
