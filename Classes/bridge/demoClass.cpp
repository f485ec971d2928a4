#include "bridge/demoClass.h"

#include <cstdio>

#include "app/GameApplication.h"
#include "bridge/HostCalls.h"
#include "platform/FileUtils.h"

void demoClass::WemPromotion_ShowMoreButton() { askHost({HostAsk::ShowMore}); }
void demoClass::WemPromotion_HideMoreButton() { askHost({HostAsk::HideMore}); }
void demoClass::WemPromotion_ShowHomeScreenPopup(bool home) {
  askHost({home ? HostAsk::HomeScreenShown : HostAsk::HomeScreenLeft});
}
void demoClass::ShowFullScreenAd() { askHost({HostAsk::FullScreenAd}); }

void demoClass::Open_Share_Sheet() {
  const std::string name = "Image_Save.png";
  askHost({HostAsk::Share, {name}, pw::FileUtils::shared().writablePath() + name});
}

void demoClass::setMultiTouchOn(bool on) { askHost({on ? HostAsk::MultiTouchOn : HostAsk::MultiTouchOff}); }
void demoClass::Show_Banner() { askHost({HostAsk::ShowBanner}); }
void demoClass::Hide_Banner() { askHost({HostAsk::HideBanner}); }

void demoClass::My_LanguageCodeIs(int code) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", code);
  askHost({HostAsk::LanguageCode, {std::string(text)}});
}

void demoClass::ShowAdColonyAd() { askHost({HostAsk::VideoAd}); }

bool demoClass::isAdcolonyAdAvailable() { return GameApplication::adAvailable(); }

void demoClass::exitOnBackKey() { askHost({HostAsk::Exit}); }
