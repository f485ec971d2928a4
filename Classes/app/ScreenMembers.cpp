/*
 * Keeps one table from screen class to lister function and feeds named values to a sink, either
 * from that table or from the session's state.
 */
#include "app/ScreenMembers.h"

#include <map>

#include "app/GameApplication.h"
#include "app/GameState.h"
#include "scene/Node.h"

namespace {
// The table is created on first use, so registration does not depend on the order in which static
// objects are initialised.
std::map<std::type_index, MemberLister>& listers() {
  static std::map<std::type_index, MemberLister> table;
  return table;
}
}  // namespace

void registerScreenMembers(std::type_index screenClass, MemberLister lister) {
  listers()[screenClass] = std::move(lister);
}

bool listScreenMembers(const pw::Node& screen, const MemberSink& out) {
  // The lookup needs the exact dynamic class: a class derived from a registered one is not found.
  auto it = listers().find(typeid(screen));
  if (it == listers().end()) return false;
  it->second(screen, out);
  return true;
}

// The names are the scripts' (CONVENTIONS.md): they stay as they are, whatever the fields are called.
void listGameState(const GameState& s, const MemberSink& out) {
  out("sound_On_Off", s.soundOn);
  out("var_select_leg", s.leg);
  out("var_which_finger_select", s.toe);
  out("var_appdelegate", s.firstTreatment);
  out("Bandaid_Color_Tag", s.bandaidColour);
  out("bandaidSelectionCheck", s.bandaidChosen);
  for (int i = 0; i < kStepCount; ++i) out(stepName(Step(i)), s.done[Step(i)]);
  out("getposX", s.stripLift.x);
  out("getposY", s.stripLift.y);
  out("ScalePixels", s.viewScalePercent);
}

void listGameGlobals(const MemberSink& out) {
  GameApplication* app = GameApplication::shared();
  // The temporary state lives until listGameState() returns.
  listGameState(app ? app->state() : GameState{}, out);
}
