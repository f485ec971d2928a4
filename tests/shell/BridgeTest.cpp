// Every host call with its exact class, method, signature and arguments; a host lacking
// methods; the native callbacks.
#include "app/HostEntry.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/demoClass.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "support/GameTest.h"

namespace {
using BridgeTest = GameTest;

const std::string kActivity = "com/tumblefox/pebblewick/pebblewick";
// JNI signature of a static method that takes nothing and returns the activity object; the banner
// calls need that object for their second, instance call.
const std::string kGetter = "()Lcom/tumblefox/pebblewick/pebblewick;";
const std::string kAnalytics = "com/tumblefox/pebblewick/Analytics";
const std::string kStringArg = "(Ljava/lang/String;)V";

struct Expected {
  std::string cls, method, sig;
  std::vector<std::string> args;
};

// Compares the calls pairwise, so order counts as much as content. The size check comes first
// because the loop indexes got by want's length. Each call must also be marked found, so this
// helper only suits a host that has every method.
void expectCalls(const std::vector<HostCall>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].method);
    EXPECT_EQ(got[i].className, want[i].cls);
    EXPECT_EQ(got[i].method, want[i].method);
    EXPECT_EQ(got[i].signature, want[i].sig);
    EXPECT_EQ(got[i].args, want[i].args);
    EXPECT_TRUE(got[i].found);
  }
}
}  // namespace

// The operations run back to back and are checked as one list at the end, so a new call here needs
// its expected row at the same place below. The two-valued ones are called with both true and
// false, since each value maps to a Java method of its own.
TEST_F(BridgeTest, EveryOperationCallsItsJavaMethodWithTheExactSignature) {
  demoClass::WemPromotion_ShowMoreButton();
  demoClass::WemPromotion_HideMoreButton();
  demoClass::WemPromotion_ShowHomeScreenPopup(true);
  demoClass::WemPromotion_ShowHomeScreenPopup(false);
  demoClass::ShowFullScreenAd();
  demoClass::Open_Share_Sheet();
  GoogleAnalytics::setTrackerWithTrackingId("UA-1-2");
  GoogleAnalytics::sendScreen("Pebblewick_LevelScreen");
  GoogleAnalytics::setTrackUncaughtExceptions(true);
  GoogleAnalytics::setDispatchInterval(30);
  GoogleAnalytics::setCustomDimension(2, "leg");
  GoogleAnalytics::sendEvent("ui", "tap", "more", 7);
  demoClass::setMultiTouchOn(true);
  demoClass::setMultiTouchOn(false);
  demoClass::My_LanguageCodeIs(44);
  demoClass::ShowAdColonyAd();
  demoClass::Show_Banner();
  demoClass::Hide_Banner();

  // Eighteen calls give twenty rows: Show_Banner and Hide_Banner each fetch the activity with
  // getAd before calling adshow or adhide on it. Arguments are recorded as text, so 44 is expected
  // as "44" and true as "true".
  expectCalls(hostCalls, {
      {kActivity, "showMore", kGetter, {}},
      {kActivity, "hideMore", kGetter, {}},
      {kActivity, "mainScreenTrue", kGetter, {}},
      {kActivity, "mainScreenFalse", kGetter, {}},
      {"org/pebblewick/engine/EngineActivity", "showInterstitialAd", "()V", {}},
      {"com/tumblefox/pebblewick/PebblewickBridge", "SaveImageAndroidJNI", kStringArg, {"Image_Save.png"}},
      {kAnalytics, "setTrackerWithTrackingId", kStringArg, {"UA-1-2"}},
      {kAnalytics, "sendScreen", kStringArg, {"Pebblewick_LevelScreen"}},
      {kAnalytics, "setTrackUncaughtExceptions", "(Z)V", {"true"}},
      {kAnalytics, "setDispatchInterval", "(I)V", {"30"}},
      {kAnalytics, "setCustomDimension", "(ILjava/lang/String;)V", {"2", "leg"}},
      {kAnalytics, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
       {"ui", "tap", "more", "7"}},
      {"org/pebblewick/engine/EngineGLView", "multitouchon", "()V", {}},
      {"org/pebblewick/engine/EngineGLView", "multitouchoff", "()V", {}},
      {kActivity, "call_multilang", kStringArg, {"44"}},
      {"com/tumblefox/pebblewick/VideoAdActivity", "showAdColonyVideoAd", "()V", {}},
      {kActivity, "getAd", kGetter, {}},
      {kActivity, "adshow", "()V", {}},
      {kActivity, "getAd", kGetter, {}},
      {kActivity, "adhide", "()V", {}},
  });
  // Counting from 0, row 17 is adshow, called on the object, and row 16 is the static getAd that
  // supplied it. Adding or removing an operation above the banner calls shifts both indexes.
  EXPECT_TRUE(hostCalls[17].instance);
  EXPECT_FALSE(hostCalls[16].instance);
  EXPECT_TRUE(logged("called"));  // sendScreen's own line
  EXPECT_FALSE(logged("Failed to find"));
}

TEST_F(BridgeTest, ShareSheetNamesTheBareFileAndTheStandInSeesItsFullPath) {
  demoClass::Open_Share_Sheet();
  auto share = hostCallsTo("SaveImageAndroidJNI");
  ASSERT_EQ(share.size(), 1u);
  // The Java argument is the file name alone; the full path is recorded apart from it, in detail.
  EXPECT_EQ(share[0].args, std::vector<std::string>{"Image_Save.png"});
  EXPECT_EQ(share[0].detail, writableDir() + "/Image_Save.png");
  EXPECT_TRUE(logged(writableDir() + "/Image_Save.png"));
}

TEST_F(BridgeTest, AHostLackingMethodsSkipsThemAndAnalyticsLogsEachFailure) {
  // adshow is left out of this list on purpose for the check below: it must not be called because
  // getAd gave no object, not because the method itself is lacking.
  hostLacks = {"showMore", "showInterstitialAd", "getAd", "setTrackerWithTrackingId", "sendScreen",
               "setTrackUncaughtExceptions", "setDispatchInterval", "setCustomDimension", "sendEvent"};
  // Starts the log afresh, so that the lines gathered below come from this test's own calls.
  logs.clear();
  demoClass::WemPromotion_ShowMoreButton();
  demoClass::ShowFullScreenAd();
  demoClass::Show_Banner();
  int failuresSoFar = 0;
  // Adds 1 for each line under the analytics tag, whatever its text.
  for (auto& [tag, text] : logs) failuresSoFar += tag == "GoogleAnalyticsJni";
  EXPECT_EQ(failuresSoFar, 0);  // demoClass skips silently
  EXPECT_TRUE(hostCallsTo("adshow").empty());  // no object, no instance call

  GoogleAnalytics::setTrackerWithTrackingId("UA-1-2");
  GoogleAnalytics::sendScreen("Pebblewick_Design");
  GoogleAnalytics::setTrackUncaughtExceptions(false);
  GoogleAnalytics::setDispatchInterval(1);
  GoogleAnalytics::setCustomDimension(1, "x");
  GoogleAnalytics::sendEvent("a", "b", "c", 1);
  std::vector<std::string> lines;
  for (auto& [tag, text] : logs)
    if (tag == "GoogleAnalyticsJni") lines.push_back(text);
  // The whole list is compared, so order matters too. "called" stands before the sendScreen
  // failure because sendScreen logs it before its lookup fails; the other five analytics calls log
  // only their failure.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Failed to find static method of setTrackerWithTrackingId", "called",
                       "Failed to find static method of sendScreen",
                       "Failed to find static method of setTrackUncaughtExceptions",
                       "Failed to find static method of setDispatchInterval",
                       "Failed to find static method of setCustomDimension",
                       "Failed to find static method of sendEvent"}));
  // A call to a lacking method is still recorded, with found false, so hostCalls tells what was
  // attempted and not just what succeeded.
  for (auto& c : hostCalls) EXPECT_FALSE(c.found) << c.method;
}

TEST_F(BridgeTest, AdColonyAvailableThenShownLeavesTheKeyFalseAfterTwoMessageBoxes) {
  std::vector<std::pair<std::string, std::string>> boxes;
  // The observer writes into the local boxes, so it is taken off again once both callbacks have
  // run.
  pw::setMessageBoxObserver([&](const std::string& title, const std::string& text) { boxes.emplace_back(title, text); });
  EXPECT_FALSE(demoClass::isAdcolonyAdAvailable());
  hostAdColonyAdAvailable();
  EXPECT_TRUE(demoClass::isAdcolonyAdAvailable());
  hostAdColonyVideoShown();
  pw::setMessageBoxObserver(nullptr);
  EXPECT_FALSE(demoClass::isAdcolonyAdAvailable());
  // The getter's false alone would not tell a stored false from a missing key, so the key's
  // presence is checked as well.
  ASSERT_TRUE(pw::SettingsStore::shared().has("isAdColonyAdAvailable"));
  pw::SettingsStore::shared().open(writableDir() + "/settings.txt");  // flushed
  EXPECT_TRUE(pw::SettingsStore::shared().has("isAdColonyAdAvailable"));
  // The default passed is true, so a false result can only come from a stored value.
  EXPECT_FALSE(pw::SettingsStore::shared().getBool("isAdColonyAdAvailable", true));
  // Title and text are the same in each box and are compared letter for letter, in the order the
  // callbacks ran.
  EXPECT_EQ(boxes, (std::vector<std::pair<std::string, std::string>>{
                       {"AdColony ad Available", "AdColony ad Available"},
                       {"AdColony Video Compelte", "AdColony Video Compelte"}}));
}

TEST_F(BridgeTest, ShareFinishedIsLogged) {
  // Called directly here, in the place of the Java side reporting that sharing has ended.
  hostSaveShareCallback();
  EXPECT_TRUE(logged("Sharing Done"));
}

TEST_F(BridgeTest, TheDriversHostIsAskedByMeaningAndItsAnswerIsReported) {
  // A host that keeps each request it is asked and answers true, except for SendScreen. Its false
  // answer takes the same route as a missing Java method: the call is recorded as not found and
  // analytics logs the failure.
  struct Recording : Host {
    std::vector<HostRequest> asked;
    bool ask(const HostRequest& r) override {
      asked.push_back(r);
      return r.ask != HostAsk::SendScreen;  // a host without analytics
    }
  } host;
  hostEntry::setHost(&host);
  demoClass::Open_Share_Sheet();
  GoogleAnalytics::sendScreen("Pebblewick_Design");
  demoClass::Show_Banner();
  hostEntry::setHost(nullptr);
  demoClass::WemPromotion_ShowMoreButton();  // the stand-in again

  // Three requests for the three calls made while host was set. Show_Banner is one request by
  // meaning, although it is reported below as two Java calls, getAd and adshow.
  ASSERT_EQ(host.asked.size(), 3u);
  EXPECT_STREQ(hostAskRow(host.asked[0].ask).meaning, "share");
  EXPECT_EQ(host.asked[0].args, std::vector<HostArg>{std::string("Image_Save.png")});
  EXPECT_EQ(host.asked[0].path, writableDir() + "/Image_Save.png");
  EXPECT_STREQ(hostAskRow(host.asked[1].ask).meaning, "sendScreen");
  EXPECT_STREQ(hostAskRow(host.asked[2].ask).meaning, "showBanner");
  // Reported as the Java host would have received them, whichever host answered.
  std::vector<std::string> seen;
  // A question mark marks a call that was not found, so the one list checks order and outcome
  // together: the refused sendScreen shows as "sendScreen?".
  for (auto& c : hostCalls) seen.push_back(c.method + (c.found ? "" : "?"));
  EXPECT_EQ(seen, (std::vector<std::string>{"SaveImageAndroidJNI", "sendScreen?", "getAd", "adshow", "showMore"}));
  EXPECT_TRUE(logged("Failed to find static method of sendScreen"));
  int standInLines = 0;  // only the stand-in writes these, one a call
  for (auto& [tag, text] : logs) standInLines += tag == "HostBridge";
  // Of the four operations only WemPromotion_ShowMoreButton ran without the driver's host, hence a
  // single line.
  EXPECT_EQ(standInLines, 1);
}
