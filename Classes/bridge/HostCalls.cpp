#include "bridge/HostCalls.h"

#include "base/Log.h"
#include "bridge/HostClasses.h"
#include "bridge/StandInHost.h"

namespace {
constexpr const char* kString = "(Ljava/lang/String;)V";

struct RouteRow {
  HostAsk ask;
  JavaRoute route;
};

const std::vector<RouteRow>& routes() {
  using namespace host;
  static const std::vector<RouteRow> r = {
      {HostAsk::ShowMore, {kActivity, "showMore", kActivityGetter}},
      {HostAsk::HideMore, {kActivity, "hideMore", kActivityGetter}},
      {HostAsk::HomeScreenShown, {kActivity, "mainScreenTrue", kActivityGetter}},
      {HostAsk::HomeScreenLeft, {kActivity, "mainScreenFalse", kActivityGetter}},
      {HostAsk::FullScreenAd, {kEngineActivity, "showInterstitialAd", "()V"}},
      {HostAsk::Share, {kBridge, "SaveImageAndroidJNI", kString}},
      {HostAsk::Exit, {kActivity, "getInstance", kActivityGetter}},
      {HostAsk::ShowBanner, {kActivity, "getAd", kActivityGetter, "adshow", "()V"}},
      {HostAsk::HideBanner, {kActivity, "getAd", kActivityGetter, "adhide", "()V"}},
      {HostAsk::MultiTouchOn, {kEngineGLView, "multitouchon", "()V"}},
      {HostAsk::MultiTouchOff, {kEngineGLView, "multitouchoff", "()V"}},
      {HostAsk::LanguageCode, {kActivity, "call_multilang", kString}},
      {HostAsk::VideoAd, {kVideoAds, "showAdColonyVideoAd", "()V"}},
      {HostAsk::SetTracker, {kAnalytics, "setTrackerWithTrackingId", kString}},
      {HostAsk::SendScreen, {kAnalytics, "sendScreen", kString}},
      {HostAsk::TrackUncaughtExceptions, {kAnalytics, "setTrackUncaughtExceptions", "(Z)V"}},
      {HostAsk::SetDispatchInterval, {kAnalytics, "setDispatchInterval", "(I)V"}},
      {HostAsk::SetCustomDimension, {kAnalytics, "setCustomDimension", "(ILjava/lang/String;)V"}},
      {HostAsk::SendEvent, {kAnalytics, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"}},
  };
  return r;
}

std::string argText(const HostArg& a) {
  if (auto s = std::get_if<std::string>(&a)) return *s;
  if (auto i = std::get_if<int>(&a)) return std::to_string(*i);
  return std::get<bool>(a) ? "true" : "false";
}

Host* g_host = nullptr;
std::function<void(const HostCall&)>& observer() {
  static std::function<void(const HostCall&)> o;
  return o;
}
}  // namespace

const JavaRoute& javaRouteOf(HostAsk ask) {
  for (const RouteRow& r : routes())
    if (r.ask == ask) return r.route;
  PW_ASSERT(false, "a host ask without its Java route: " + std::to_string(int(ask)));
  return routes().front().route;
}

std::vector<HostCall> javaCallsOf(const HostRequest& request) {
  const JavaRoute& r = javaRouteOf(request.ask);
  HostCall first{r.className, r.method, r.signature, {}, request.path, false, false};
  for (const HostArg& a : request.args) first.args.push_back(argText(a));
  if (!r.thenMethod) return {first};
  return {first, HostCall{r.className, r.thenMethod, r.thenSignature, {}, "", true, false}};
}

bool askHost(const HostRequest& request) {
  Host& host = g_host ? *g_host : standInHost();
  const bool done = host.ask(request);
  if (!observer()) return done;
  for (HostCall& c : javaCallsOf(request)) {
    c.found = done;
    observer()(c);
    if (!done) break;
  }
  return done;
}

void useHost(Host* host) { g_host = host; }

void setHostCallObserver(std::function<void(const HostCall&)> o) { observer() = std::move(o); }
