// The Java classes of the host the game calls, in JNI's slash form, and the host activity's
// getter signature that most of its static methods share.
#pragma once

namespace host {
inline constexpr const char* kActivity = "com/tumblefox/pebblewick/pebblewick";        // promotion, home screen, back key, banner
inline constexpr const char* kBridge = "com/tumblefox/pebblewick/PebblewickBridge";    // native callbacks, share sheet
inline constexpr const char* kAnalytics = "com/tumblefox/pebblewick/Analytics";        // screen names, tracker
inline constexpr const char* kVideoAds = "com/tumblefox/pebblewick/VideoAdActivity";   // AdColony videos
inline constexpr const char* kEngineActivity = "org/pebblewick/engine/EngineActivity"; // base of kActivity
inline constexpr const char* kEngineGLView = "org/pebblewick/engine/EngineGLView";     // multi-touch switch
inline constexpr const char* kActivityGetter = "()Lcom/tumblefox/pebblewick/pebblewick;";
}  // namespace host
