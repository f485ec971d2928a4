#include "app/ScreenMembers.h"

#include <map>

#include "app/GameGlobals.h"
#include "scene/Node.h"

namespace {
std::map<std::type_index, MemberLister>& listers() {
  static std::map<std::type_index, MemberLister> table;
  return table;
}
}  // namespace

void registerScreenMembers(std::type_index screenClass, MemberLister lister) {
  listers()[screenClass] = std::move(lister);
}

bool listScreenMembers(const pw::Node& screen, const MemberSink& out) {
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
  for (int i = 0; i < kStepCount; ++i) out(stepName(Step(i)), stepFlag(Step(i)));
  out("getposX", getposX);
  out("getposY", getposY);
  out("ScalePixels", ScalePixels);
}
