// What the game asks of its host, by meaning: the more button, the home-screen flag, the ads,
// the share sheet, the back key's exit, analytics. Each driver hands the host entry its own
// Host (the JNI bridge speaks to the Java host, the browser's to the page, the stand-in to no
// one); the game never knows which. Kinds of asks are rows of a table: their meaning names and
// the names of their data, which a host that answers by meaning (the page) reads.
#pragma once
#include <string>
#include <variant>
#include <vector>

using HostArg = std::variant<std::string, int, bool>;

enum class HostAsk {
  ShowMore, HideMore, HomeScreenShown, HomeScreenLeft, FullScreenAd, Share, Exit,
  ShowBanner, HideBanner, MultiTouchOn, MultiTouchOff, LanguageCode, VideoAd,
  SetTracker, SendScreen, TrackUncaughtExceptions, SetDispatchInterval, SetCustomDimension, SendEvent,
};

struct HostRequest {
  HostAsk ask;
  std::vector<HostArg> args = {};  // in the order of the ask's data names
  std::string path = {};      // Share: where the picture lies (its args hold the bare file name)
};

struct HostAskRow {
  HostAsk ask;
  const char* meaning;            // "share"
  std::vector<const char*> data;  // "file"
};
const HostAskRow& hostAskRow(HostAsk ask);

class Host {
 public:
  virtual ~Host() = default;
  // True when the host did what was asked; false when it has no such service. The game goes on
  // either way; no other result comes back.
  virtual bool ask(const HostRequest& request) = 0;
};
