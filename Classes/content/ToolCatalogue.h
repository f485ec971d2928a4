// Every tool of the two play areas as one row: its modes in hand, where its button sits on the
// tray, its button and hint pictures, the board's step it finishes, the modes in which it
// follows the finger, its looping sound and the factory of its object. The treatment scene
// builds its tray, its tools and its dispatch from these rows; the plaster scene its two tray
// buttons; the tests and the asset generator their lists. Plain data, so the asset generator
// reads it too (it builds with PW_TOOL_ROWS_ONLY, where the factories are left out).
// Adding a tool: a row here with its factory's declaration, its modes in content/ToolMode.h,
// its step in app/Steps.h when it finishes one, and its class in a file of its own under
// treatment/ that defines the factory.
#pragma once
#include <memory>

#include "app/Steps.h"
#include "content/ToolMode.h"

class TreatmentTool;
class ToolContext;
using ToolFactory = std::unique_ptr<TreatmentTool> (*)(ToolContext&);

// The factories, each defined beside its tool.
std::unique_ptr<TreatmentTool> makeWashing(ToolContext&);
std::unique_ptr<TreatmentTool> makeSyringe(ToolContext&);
std::unique_ptr<TreatmentTool> makeWaterSpray(ToolContext&);
std::unique_ptr<TreatmentTool> makeDryer(ToolContext&);
std::unique_ptr<TreatmentTool> makeGermRemover(ToolContext&);
std::unique_ptr<TreatmentTool> makePusRemover(ToolContext&);
std::unique_ptr<TreatmentTool> makeCotton(ToolContext&);
std::unique_ptr<TreatmentTool> makeIce(ToolContext&);
std::unique_ptr<TreatmentTool> makeFingerSpray(ToolContext&);
std::unique_ptr<TreatmentTool> makeBandage(ToolContext&);
std::unique_ptr<TreatmentTool> makeXray(ToolContext&);
std::unique_ptr<TreatmentTool> makeForks(ToolContext&);
std::unique_ptr<TreatmentTool> makeBlueGerms(ToolContext&);

#ifdef PW_TOOL_ROWS_ONLY
#define PW_TOOL_FACTORY(f) nullptr
#else
#define PW_TOOL_FACTORY(f) &f
#endif

namespace tools {

inline constexpr int kMaxModes = 4;
inline constexpr int kTrayGroups = 3;
inline constexpr int kTraySlots = 4;

// A tool's button on a tray. group 0: the tool has none (the first view's, the pull-outs).
struct TrayButton {
  int group = 0;                 // 1..3 on the treatment tray, the order the kit shows them
  int slot = 0;                  // 0..3, left to right
  int tag = 0;                   // the menu item's tag, 5001..5012
  const char* name = nullptr;    // its node name, "toolItem1"
  const char* picture = nullptr;  // "iteam_btn_1.png"; "item_btn_blank.png" while the tool is out
  int hint = 0;                  // "hint_%d.png" shown while the tool is in hand; 0 none
  Tool inHand = Tool::None;      // the mode the button puts in hand
  Tool done = Tool::None;        // the mode of its finished work
  // The step hideObjectMethod records when the work is done; Step::Count: the tool records its
  // own (or, in the plaster scene, the scene does).
  Step step = Step::Count;
};

// Where in the scene's build a tool makes its sprites, which sets its place in the drawing order.
enum class BuildAt { Backdrop, FirstView, Injury, Tray };

struct ToolRow {
  const char* name;              // what the scene and the tests call it, "syringe"
  Tool modes[kMaxModes];         // the modes it owns; Tool::None ends the list
  Tool follows[kMaxModes];       // the modes in which it follows the finger
  BuildAt at;                    // then in the order of the rows
  TrayButton tray;
  const char* loopSound;         // the looping sound of its work, or null
  ToolFactory make;              // null only where the rows are read as data
};

// In the scene's drawing order of the tools' sprites.
inline constexpr ToolRow kTreatmentTools[] = {
    {"washing", {Tool::Shower, Tool::Towel}, {Tool::Shower, Tool::Towel}, BuildAt::FirstView, {}, "first_view_shower.m4a",
     PW_TOOL_FACTORY(makeWashing)},
    {"syringe", {Tool::Syringe, Tool::SyringePlaced, Tool::PlungerHeld, Tool::SyringeDone},
     {Tool::Syringe, Tool::PlungerHeld}, BuildAt::Tray,
     {1, 0, 5001, "toolItem1", "iteam_btn_1.png", 1, Tool::Syringe, Tool::SyringeDone, Step::Injection},
     nullptr, PW_TOOL_FACTORY(makeSyringe)},
    {"waterSpray", {Tool::WaterSpray, Tool::WaterSprayDone}, {Tool::WaterSpray}, BuildAt::Tray,
     {1, 1, 5002, "toolItem2", "iteam_btn_2.png", 2, Tool::WaterSpray, Tool::WaterSprayDone, Step::Spray},
     "first_view_shower.m4a", PW_TOOL_FACTORY(makeWaterSpray)},
    {"dryer", {Tool::Dryer, Tool::DryerDone}, {Tool::Dryer}, BuildAt::Tray,
     {1, 2, 5003, "toolItem3", "iteam_btn_3.png", 3, Tool::Dryer, Tool::DryerDone, Step::Dryer}, "dryer_sound.mp3",
     PW_TOOL_FACTORY(makeDryer)},
    {"germRemover", {Tool::GermRemover, Tool::GermRemoverOnGerm}, {Tool::GermRemover}, BuildAt::Tray,
     {1, 3, 5004, "toolItem4", "iteam_btn_4.png", 4, Tool::GermRemover, Tool::GermRemoverOnGerm, Step::GermsPinch},
     nullptr, PW_TOOL_FACTORY(makeGermRemover)},
    {"pusRemover", {Tool::PusRemover, Tool::PusRemoverDone}, {Tool::PusRemover}, BuildAt::Tray,
     {2, 0, 5005, "toolItem5", "iteam_btn_5.png", 5, Tool::PusRemover, Tool::PusRemoverDone, Step::PusRemover},
     nullptr, PW_TOOL_FACTORY(makePusRemover)},
    {"cotton", {Tool::Cotton, Tool::CottonDone}, {Tool::Cotton}, BuildAt::Tray,
     {2, 1, 5006, "toolItem6", "iteam_btn_6.png", 6, Tool::Cotton, Tool::CottonDone, Step::Cotton}, "nepkin_move.mp3",
     PW_TOOL_FACTORY(makeCotton)},
    {"ice", {Tool::Ice, Tool::IceDone}, {Tool::Ice}, BuildAt::Tray,
     {2, 2, 5007, "toolItem7", "iteam_btn_7.png", 7, Tool::Ice, Tool::IceDone, Step::Ice}, "nepkin_move.mp3",
     PW_TOOL_FACTORY(makeIce)},
    {"fingerSpray", {Tool::FingerSpray, Tool::FingerSprayDone}, {Tool::FingerSpray, Tool::FingerSprayDone}, BuildAt::Tray,
     {3, 0, 5009, "toolItem9", "iteam_btn_9.png", 9, Tool::FingerSpray, Tool::FingerSprayDone, Step::FingerSpray},
     "spray.mp3", PW_TOOL_FACTORY(makeFingerSpray)},
    {"bandage", {Tool::Bandage, Tool::BandageDone}, {Tool::Bandage}, BuildAt::Tray,
     {3, 1, 5010, "toolItem10", "iteam_btn_10_bend.png", 10, Tool::Bandage, Tool::BandageDone, Step::Bandage},
     nullptr, PW_TOOL_FACTORY(makeBandage)},
    {"xray", {Tool::Xray}, {}, BuildAt::Backdrop,
     {2, 3, 5011, "toolItem11", "iteam_btn_11.png", 11, Tool::Xray, Tool::Xray, Step::Count},
     "xray_sound_effect.mp3", PW_TOOL_FACTORY(makeXray)},
    {"forks", {Tool::ForkHeld}, {Tool::ForkHeld}, BuildAt::Injury, {}, nullptr, PW_TOOL_FACTORY(makeForks)},
    {"blueGerms", {Tool::BlueGermHeld}, {Tool::BlueGermHeld}, BuildAt::Injury, {}, nullptr, PW_TOOL_FACTORY(makeBlueGerms)},
};
inline constexpr int kTreatmentToolCount = int(sizeof kTreatmentTools / sizeof kTreatmentTools[0]);

// The plaster scene's two tray buttons, the cream's and the plaster's (its tools are its own:
// plaster/PlasterTool.h).
inline constexpr TrayButton kPlasterTray[] = {
    {1, 0, 5008, "toolItem8", "iteam_btn_8.png", 8, Tool::None, Tool::None, Step::Cream},
    {1, 1, 5012, "toolItem12", "iteam_btn_12.png", 0, Tool::None, Tool::None, Step::Plaster},
};

// Every tray button of both scenes, for the lists of pictures: calls f(button).
template <class F>
constexpr void forEachTrayButton(F f) {
  for (const ToolRow& r : kTreatmentTools)
    if (r.tray.group) f(r.tray);
  for (const TrayButton& b : kPlasterTray) f(b);
}

constexpr bool owns(const Tool (&list)[kMaxModes], Tool mode) {
  for (Tool t : list)
    if (t == mode && t != Tool::None) return true;
  return false;
}

// The row of the tool owning mode, or null.
constexpr const ToolRow* rowFor(Tool mode) {
  for (const ToolRow& r : kTreatmentTools)
    if (owns(r.modes, mode)) return &r;
  return nullptr;
}

// Whether the tool in hand follows the finger in this mode (the others, done values, none, the
// placed syringe and the x-ray, ignore moves).
constexpr bool followsFinger(Tool mode) {
  const ToolRow* r = rowFor(mode);
  return r && owns(r->follows, mode);
}

}  // namespace tools

#undef PW_TOOL_FACTORY
