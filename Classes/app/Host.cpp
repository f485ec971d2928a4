#include "app/Host.h"

#include "base/Log.h"

namespace {
const std::vector<HostAskRow>& rows() {
  static const std::vector<HostAskRow> r = {
      {HostAsk::ShowMore, "showMore", {}},
      {HostAsk::HideMore, "hideMore", {}},
      {HostAsk::HomeScreenShown, "homeScreenShown", {}},
      {HostAsk::HomeScreenLeft, "homeScreenLeft", {}},
      {HostAsk::FullScreenAd, "showFullScreenAd", {}},
      {HostAsk::Share, "share", {"file"}},
      {HostAsk::Exit, "exit", {}},
      {HostAsk::ShowBanner, "showBanner", {}},
      {HostAsk::HideBanner, "hideBanner", {}},
      {HostAsk::MultiTouchOn, "multiTouchOn", {}},
      {HostAsk::MultiTouchOff, "multiTouchOff", {}},
      {HostAsk::LanguageCode, "languageCode", {"code"}},
      {HostAsk::VideoAd, "showVideoAd", {}},
      {HostAsk::SetTracker, "setTracker", {"id"}},
      {HostAsk::SendScreen, "sendScreen", {"name"}},
      {HostAsk::TrackUncaughtExceptions, "trackUncaughtExceptions", {"on"}},
      {HostAsk::SetDispatchInterval, "setDispatchInterval", {"seconds"}},
      {HostAsk::SetCustomDimension, "setCustomDimension", {"index", "value"}},
      {HostAsk::SendEvent, "sendEvent", {"category", "action", "label", "value"}},
  };
  return r;
}
}  // namespace

const HostAskRow& hostAskRow(HostAsk ask) {
  for (const HostAskRow& r : rows())
    if (r.ask == ask) return r;
  PW_ASSERT(false, "a host ask without its row: " + std::to_string(int(ask)));
  return rows().front();
}
