// The game's calls into the Java host: promotion button, home-screen flag, full-screen
// advertisement, share sheet, banner, and the host re-scale of the running scene. Each call
// goes through the engine's Java bridge; a host lacking the method skips it silently.
// Several operations are kept for the host's interface but do nothing.
#pragma once

class demoClass {
 public:
  static void WemPromotion_ShowMoreButton();
  static void WemPromotion_HideMoreButton();
  static void WemPromotion_ShowHomeScreenPopup(bool home);
  static void ShowFullScreenAd();
  static void Open_Share_Sheet();  // "Image_Save.png" in the writable directory
  static void ScaleMyView_Global(float viewScalePercent);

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
