// What the game asks of its host, by meaning: the more button, the home-screen flag, the ads,
// the share sheet, the back key's exit, analytics. Each driver hands the host entry its own
// Host (the JNI bridge speaks to the Java host, the browser's to the page, the stand-in to no
// one); the game never knows which. Kinds of asks are rows of a table: their meaning names and
// the names of their data, which a host that answers by meaning (the page) reads, and the Java
// host's method for each.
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

// How the Java host receives an ask: a static method, and for the banner an instance method
// (no arguments) on the object the static one returns. The JNI host calls it; the stand-in
// answers by its names; every ask is reported as these calls, whichever host answered.
struct JavaRoute {
  const char* className;  // slash form, "com/tumblefox/pebblewick/pebblewick"
  const char* method;     // "showMore"
  const char* signature;  // "()Lcom/tumblefox/pebblewick/pebblewick;"
  const char* thenMethod = nullptr;
  const char* thenSignature = nullptr;
};

struct HostAskRow {
  HostAsk ask;
  const char* meaning;            // "share"
  std::vector<const char*> data;  // "file"
  JavaRoute java;
};
const HostAskRow& hostAskRow(HostAsk ask);

class Host {
 public:
  virtual ~Host() = default;
  // True when the host did what was asked; false when it has no such service. The game goes on
  // either way; no other result comes back.
  virtual bool ask(const HostRequest& request) = 0;
};
