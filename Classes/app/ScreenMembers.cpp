/*
 * Keeps one lister per screen class and runs it on request, handing names and current values to
 * the caller's sink. The globals need no registration: they are listed by hand, so a new one shows
 * up only once it has a line here.
 */
#include "app/ScreenMembers.h"

#include <map>

#include "app/GameGlobals.h"
#include "scene/Node.h"

namespace {
// Built at first use, so registration works however early it happens.
std::map<std::type_index, MemberLister>& listers() {
  static std::map<std::type_index, MemberLister> table;
  return table;
}
}  // namespace

void registerScreenMembers(std::type_index screenClass, MemberLister lister) {
  // Assignment overwrites, so a screen that registers again at each init adds no second entry.
  listers()[screenClass] = std::move(lister);
}

bool listScreenMembers(const pw::Node& screen, const MemberSink& out) {
  // The match is on the exact dynamic class: a subclass is not found under its base's entry.
  auto it = listers().find(typeid(screen));
  if (it == listers().end()) return false;
  it->second(screen, out);
  return true;
}

void listGameGlobals(const MemberSink& out) {
  out("sound_On_Off", sound_On_Off);
  out("var_select_leg", var_select_leg);
  out("var_which_finger_select", var_which_finger_select);
  out("var_appdelegate", var_appdelegate);
  out("Bandaid_Color_Tag", Bandaid_Color_Tag);
  out("bandaidSelectionCheck", bandaidSelectionCheck);
  out("var_CB_injection", var_CB_injection);
  out("var_CB_spray", var_CB_spray);
  out("var_CB_drayer", var_CB_drayer);
  out("var_CB_germspinch", var_CB_germspinch);
  out("var_CB_pusremover", var_CB_pusremover);
  out("var_CB_cutton", var_CB_cutton);
  out("var_CB_ice", var_CB_ice);
  out("var_CB_cream", var_CB_cream);
  out("var_CB_fingerspray", var_CB_fingerspray);
  out("var_CB_bandage", var_CB_bandage);
  out("var_CB_plaster", var_CB_plaster);
  out("var_CB_xray", var_CB_xray);
  out("getposX", getposX);
  out("getposY", getposY);
  out("ScalePixels", ScalePixels);
}
