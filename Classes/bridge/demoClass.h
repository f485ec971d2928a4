// The game's calls into its host: promotion button, home-screen flag, full-screen
// advertisement, share sheet, banner, the back key's exit. Each is one ask of the host the
// driver gave (bridge/HostCalls.h); a host lacking it skips it silently. Several operations
// are kept for the host's interface but do nothing.
#pragma once

class demoClass {
 public:
  static void WemPromotion_ShowMoreButton();
  static void WemPromotion_HideMoreButton();
  static void WemPromotion_ShowHomeScreenPopup(bool home);
  static void ShowFullScreenAd();
  static void Open_Share_Sheet();  // "Image_Save.png" in the writable directory
  static void exitOnBackKey();   // the back key on the splash and the title: the host may leave

  static void setMultiTouchOn(bool on);
  static void Show_Banner();
  static void Hide_Banner();
  static void My_LanguageCodeIs(int code);
  static void ShowAdColonyAd();
  static bool isAdcolonyAdAvailable();

  static void LoadWemPromotion() {}
  static void Initialize_AdmobBanner() {}
  static void ShowAdmobBanner(bool) {}
  static void StartAnimation() {}
  static void StopAnimation() {}
  static void ConfigureAdColony() {}
  static void isValidForAdColonyAd() {}
};
