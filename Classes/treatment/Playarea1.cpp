// The treatment scene's build: its own objects and each tool's, made once, in drawing order.
#include "treatment/Playarea1_context.h"

#include <cstdio>
#include <string>

#include "action/Action.h"
#include "app/GameApplication.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "app/ScreenMembers.h"
#include "base/Log.h"
#include "base/Random.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "content/Patients.h"
#include "kit/MenuPanel.h"
#include "platform/NotificationCenter.h"
#include "scene/Waves.h"
#include "scene/Director.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"

namespace {

// The pattern must hold exactly one %d. A result longer than 95 characters is cut off, not
// overrun.
std::string format(const char* pattern, int n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

// Builds node names that read like the member, for example indexed("germSprites", 2) gives
// "germSprites[2]".
std::string indexed(const char* member, int i) { return std::string(member) + "[" + std::to_string(i) + "]"; }

// Blast tint per germ kind 1..6.
const pw::Color3B kGermTints[6] = {
    {251, 161, 10}, {212, 92, 126}, {93, 127, 53}, {35, 75, 212}, {65, 135, 139}, {250, 58, 124},
};

// The dust plate per toe: its y (its x is 1200) and its scale times avg (0: the ratios).
struct PlatePlace {
  float y, scale;
};
const PlatePlace kPlatePlaces[5] = {{379, 0}, {549, 0.7f}, {408, 0.7f}, {408, 0.7f}, {408, 0.7f}};

}  // namespace

// A picture added to the build belongs in this list too, or the first frame has to wait for its
// decoding.
std::vector<std::string> Playarea1::pictures(int leg, int bandaidColour) {
  // The biggest first: they take longest to decode.
  std::vector<std::string> list = {"playarea_bg.png", format("leg_%d.png", leg), "view1_leg_clay.png"};
  // All five toes are listed, 6 patterns x 5 = 30 pictures, because the injured toe is drawn
  // later, in init.
  for (const char* pattern : {"red_finger%d.png", "nail_%d.png", "injury_%d.png",
                              "broken_nail_%d.png", "dust_%d.png", "pus_%d.png"})
    for (int i = 1; i <= 5; ++i) list.push_back(format(pattern, i));
  // Six kinds are listed although four germs appear, since buildGerms has not yet drawn which
  // ones.
  for (int kind = 1; kind <= 6; ++kind) list.push_back(format("gume_%d.png", kind));
  list.push_back(format("bandage_on_leg_%d.png", bandaidColour));
  for (const char* name :
       {"Suitcase_Next btn.png", "blood.png", "cloting_ring.png", "cutton.png", "cutton_color.png", "drug_spray.png",
        "drug_spray_botel.png", "dust_plate.png", "first_to_zoom_view.png", "germs_blast_1.png", "germs_remover.png",
        "hint_1.png", "ice.png", "injection_gray_hint.png", "injection_part1.png", "injection_part2.png",
        "injection_part3.png"})
    list.emplace_back(name);
  // A row without a tray group gets no button in buildTray, so it has no button picture to load.
  for (const tools::ToolRow& row : tools::kTreatmentTools)
    if (row.tray.group) list.emplace_back(row.tray.picture);
  for (const char* name :
       {"new_blue_germ_1.png", "new_blue_germ_2.png", "painimage.png", "playarea_fork.png",
        "playarea_fork_skin.png", "playarea_hand.png", "playarea_indicate.png", "pus_remover1.png",
        "pus_remover_gray.png", "red_injury.png", "setting_close.png", "setting_menu.png", "setting_open_dummy.png",
        "share_next_btn.png", "swelling.png", "view1_shower.png", "view1_towel.png", "view1_water_drop.png",
        "water_after_spray.png", "water_dryer_obj.png", "water_spray.png", "xray_v2.png", "xray_v2_copy.png",
        "VaccumeDot.png"})
    list.emplace_back(name);
  return list;
}

std::vector<std::string> Playarea1::xrayPictures() {
  std::vector<std::string> list;
  for (int i = 1; i <= 5; ++i) list.push_back(format("finger%d_xray.png", i));
  return list;
}

Playarea1::Playarea1() = default;

Playarea1::~Playarea1() {
  using treatment::keep;
  // Handing keep a null lets go of the animation the member retained. The loops bind by reference
  // so that the member itself is changed, and the casts give null the pointer type of each array.
  for (auto*& a : germRotateForwardActions_) keep(a, static_cast<pw::Action*>(nullptr));
  for (auto*& a : germRotateBackActions_) keep(a, static_cast<pw::Action*>(nullptr));
  for (auto*& a : germWiggleSequences_) keep(a, static_cast<pw::Sequence*>(nullptr));
  for (auto*& a : germWiggleActions_) keep(a, static_cast<pw::RepeatForever*>(nullptr));
}

void Playarea1::onEnter() {
  pw::Layer::onEnter();
  // The callback captures this, so it must not outlive the layer's time on stage: onExit removes
  // it under the same key.
  context().notifications.addObserver(this, kGoingToBackground, [this](pw::Ref*) { putAwayToolInHand(); });
}

void Playarea1::onExit() {
  context().notifications.removeAllObservers(this);
  pw::Layer::onExit();
}

// The scale set here stretches with the window, separately in x and y. Callers that need an
// undistorted picture overwrite it with a multiple of avg().
pw::Sprite* Playarea1::addSprite(pw::Node* parent, const char* file, const char* name, int z) {
  auto* s = pw::Sprite::create(file);
  s->setScale(ratioX_, ratioY_);
  s->setName(name);
  parent->addChild(s, z);
  return s;
}

// A hidden hit area; its box is all that matters.
pw::Sprite* Playarea1::addMarker(pw::Node* parent, const char* name, float scale, int z) {
  auto* s = addSprite(parent, "playarea_indicate.png", name, z);
  // A scale of 0 or less keeps the uneven ratios from addSprite.
  if (scale > 0) s->setScale(scale * avg());
  s->setVisible(false);
  parkAway(s);
  return s;
}

// Makes one tool per catalogue row, in row order, so tools_[i] belongs to kTreatmentTools[i];
// buildTools relies on that. tools_ owns the tools and table_ holds plain pointers, which stay
// good while the vector grows because the tools themselves don't move. The context comes first, as
// each tool is made with a reference to it.
void Playarea1::makeTools() {
  toolContext_ = std::make_unique<Context>(*this);
  for (const tools::ToolRow& row : tools::kTreatmentTools) {
    tools_.push_back(row.make(*toolContext_));
    for (Tool mode : row.modes) {
      // None fills unused places in a row's modes. Skipping it keeps toolFor(Tool::None) null,
      // which stands for an empty hand.
      if (mode == Tool::None) continue;
      PW_ASSERT(!table_.count(mode), "two tools claim one mode");
      table_[mode] = tools_.back().get();
    }
  }
}

// Called at several points of the build, so that each tool's sprites are added between the scene's
// own objects at the right depth.
void Playarea1::buildTools(tools::BuildAt stage) {
  for (int i = 0; i < tools::kTreatmentToolCount; ++i)
    if (tools::kTreatmentTools[i].at == stage) tools_[i]->build();
}

TreatmentTool* Playarea1::toolFor(Tool mode) const {
  // find is used because operator[] would add an empty entry for an unknown mode, and can't be
  // called on a const map.
  auto it = table_.find(mode);
  return it == table_.end() ? nullptr : it->second;
}

bool Playarea1::init() {
  if (!pw::Layer::init()) return false;
  // The lambda uses the results of tool<>() without a null test, so it counts on makeTools having
  // run by the time it is called.
  describeScreenMembers<Playarea1>([](const Playarea1& s, const MemberSink& out) {
    out("selectedTool", toolNumber(s.selectedTool_));
    out("zoomViewActive", s.zoomViewActive_);
    out("isBoardOpen", bool(s.isBoardOpen_));
    out("loopSoundReady", bool(s.loopSoundReady_));
    out("kitState", s.kitState_);
    out("nextBunch", s.nextBunch_);
    out("hintNumber", s.hintNumber_);
    out("germsKilled", s.tool<GermRemoverTool>()->germsKilled);
    out("forksRemoved", s.tool<ForkPullOut>()->forksRemoved);
    out("blueGermsRemoved", s.tool<BlueGermPullOut>()->blueGermsRemoved);
    out("forkHeld", s.tool<ForkPullOut>()->forkHeld);
    out("blueGermHeld", s.tool<BlueGermPullOut>()->blueGermHeld);
    out("var_drop_counter", s.tool<Washing>()->var_drop_counter);
    out("ratioX", s.ratioX_);
    out("ratioY", s.ratioY_);
  });
  demoClass::WemPromotion_ShowHomeScreenPopup(false);
  setKeypadEnabled(true);
  loopSoundReady_ = 1;
  // The toe must be chosen before the build, because the injury pictures and the dust plate's
  // place depend on it.
  state().chooseInjuredToe(pw::gameRandom().next());
  setTouchEnabled(true);
  winSize_ = context().director.getWinSize();
  // Both ratios must be set before the first addSprite or design call. A window of 1536 x 2048
  // gives 2 and 2, so design(379, 410) becomes (758, 820).
  ratioX_ = winSize_.width / 768.f;
  ratioY_ = winSize_.height / 1024.f;
  makeTools();

  leg_.backgroundSprite = addSprite(this, "playarea_bg.png", "backgroundSprite", 0);
  leg_.backgroundSprite->setPosition(winSize_.width / 2, winSize_.height / 2);
  buildLegLayer();
  buildTools(tools::BuildAt::Backdrop);

  int leg = state().leg;
  // The fallback changes the local copy alone; the game state keeps the leg it had.
  if (!patients::patientOfLeg(leg)) {
    pw::logLine("Playarea1", "no patient chosen (var_select_leg %d): showing leg 1", leg);
    leg = 1;
  }
  leg_.legSprite = addSprite(leg_.legLayer, format("leg_%d.png", leg).c_str(), "legSprite", 0);
  leg_.legSprite->setPosition(design(379, 410));
  leg_.legClaySprite = addSprite(leg_.legLayer, "view1_leg_clay.png", "legClaySprite", 0);
  leg_.legClaySprite->setPosition(design(385, 361));

  buildTools(tools::BuildAt::FirstView);
  leg_.zoomViewButtonSprite = addSprite(this, "first_to_zoom_view.png", "zoomViewButtonSprite", 10);
  leg_.zoomViewButtonSprite->setScale(avg());
  leg_.zoomViewButtonSprite->setPosition(design(1000, 150));

  buildInjuryObjects();
  buildGerms();
  for (int i = 0; i < 2; ++i) {
    leg_.bloodSprites[i] = addSprite(leg_.legLayer, "blood.png", indexed("bloodSprites", i).c_str(), 15);
    leg_.bloodSprites[i]->setScale(0.5f * avg());
    parkAway(leg_.bloodSprites[i]);
  }
  kitState_ = 1;
  buildTray();
  hintNumber_ = 1;
  hintSprite_ = addSprite(this, "hint_1.png", "hintSprite", 10);
  hintSprite_->setScale(avg());
  hintSprite_->setPosition(design(868, 863));

  // A negative row means no toe is known, and the plate then takes toe 1's place. Row 1 gives toe
  // 2, so kPlatePlaces[1]: y 549 and a scale of 0.7 x avg().
  const int row = toolContext_->toeRow();
  const int toe = row >= 0 ? row + 1 : 1;
  const PlatePlace& plate = kPlatePlaces[toe - 1];
  leg_.dustPlateSprite = addSprite(leg_.legLayer, "dust_plate.png", "dustPlateSprite", 30);
  // At x 1200 the plate waits to the right of the 768 wide design area, at the height it needs for
  // this toe.
  leg_.dustPlateSprite->setPosition(design(1200, plate.y));
  if (plate.scale > 0) leg_.dustPlateSprite->setScale(plate.scale * avg());

  buildToolSprites();
  // Places the nails and the injured toe's objects, so it has to come after the steps that create
  // them.
  setPositionMethod();
  GoogleAnalytics::sendScreen("Pebblewick_Playarea1");
  buildShortcuts();
  return true;
}

void Playarea1::buildLegLayer() {
  leg_.legLayer = pw::Layer::create();
  leg_.legLayer->setName("legLayer");
  // Raw pixels: the layer rises from 1000 below the window to 100 below it. Once it rests, a child
  // at y 410 on a 768 x 1024 window shows at 310, an offset to remember when comparing leg points
  // with window points.
  leg_.legLayer->setPosition(0, -1000);
  leg_.legLayer->setContentSize(winSize_);
  addChild(leg_.legLayer, 0);
  leg_.legLayer->runAction(pw::MoveTo::create(0.8f, {0, -100}));
}

void Playarea1::buildInjuryObjects() {
  const int toe = toolContext_->toe();
  // One loop per kind, not one per toe: at equal z the order of adding decides what lies on top,
  // so all the nails cover all the red fingers. Merging the loops would change the drawing.
  for (int i = 0; i < 5; ++i) {
    auto* red = addSprite(leg_.legLayer, format("red_finger%d.png", i + 1).c_str(), indexed("redFingerSprites", i).c_str(), 0);
    parkAway(red);
    red->setOpacity(0);
    leg_.redFingerSprites[i] = red;
  }
  for (int i = 0; i < 5; ++i) {
    leg_.nailSprites[i] = addSprite(leg_.legLayer, format("nail_%d.png", i + 1).c_str(), indexed("nailSprites", i).c_str(), 0);
    parkAway(leg_.nailSprites[i]);
  }
  for (int i = 0; i < 5; ++i) {
    leg_.clottingRingSprites[i] = addSprite(leg_.legLayer, "cloting_ring.png", indexed("clottingRingSprites", i).c_str(), 0);
    parkAway(leg_.clottingRingSprites[i]);
  }
  for (int i = 0; i < 5; ++i) {
    leg_.redInjurySprites[i] = addSprite(leg_.legLayer, "red_injury.png", indexed("redInjurySprites", i).c_str(), 0);
    parkAway(leg_.redInjurySprites[i]);
    leg_.redInjurySprites[i]->setScale(0.6f * avg());
  }
  // These tools' sprites go in after the red injuries and before the injuries, nails and dust that
  // follow, which sets their depth among nodes of equal z.
  buildTools(tools::BuildAt::Injury);

  for (int i = 0; i < 6; ++i) {
    leg_.swellingSprites[i] = addSprite(leg_.legLayer, "swelling.png", indexed("swellingSprites", i).c_str(), 5);
    parkAway(leg_.swellingSprites[i]);
  }
  for (int i = 0; i < 5; ++i) {
    // The overlays hang on the scene and not on the leg layer, so they don't move with the leg and
    // their positions are in scene space.
    leg_.swellingOverlaySprites[i] = addSprite(this, "swelling.png", indexed("swellingOverlaySprites", i).c_str(), 5);
    parkAway(leg_.swellingOverlaySprites[i]);
    leg_.swellingOverlaySprites[i]->setVisible(false);
  }
  leg_.painSprite = addSprite(leg_.legLayer, "painimage.png", "painSprite", 5);
  // The anchor near the lower left corner makes the picture grow up and to the right from its
  // spot. It swells from 0 to 0.7 x avg() in 2 s, drops to 0 almost at once and starts again, even
  // while parked.
  leg_.painSprite->setAnchorPoint({0.2f, 0});
  leg_.painSprite->setScale(0);
  parkAway(leg_.painSprite);
  leg_.painSprite->runAction(pw::RepeatForever::create(
      pw::Sequence::create({pw::ScaleTo::create(2, 0.7f * avg()), pw::ScaleTo::create(0.001f, 0)})));

  for (int i = 0; i < 5; ++i) {
    // All five sprites show the injured toe's picture, as do the pus sprites below; the nails and
    // the dust use the picture of their own index instead.
    leg_.injurySprites[i] = addSprite(leg_.legLayer, format("injury_%d.png", toe).c_str(), indexed("injurySprites", i).c_str(), 0);
    parkAway(leg_.injurySprites[i]);
  }
  for (int i = 0; i < 5; ++i) {
    leg_.brokenNailSprites[i] =
        addSprite(leg_.legLayer, format("broken_nail_%d.png", i + 1).c_str(), indexed("brokenNailSprites", i).c_str(), 2);
    parkAway(leg_.brokenNailSprites[i]);
  }
  for (int i = 0; i < 5; ++i) {
    leg_.dustSprites[i] = addSprite(leg_.legLayer, format("dust_%d.png", i + 1).c_str(), indexed("dustSprites", i).c_str(), 0);
    parkAway(leg_.dustSprites[i]);
  }
  for (int i = 0; i < 5; ++i) {
    leg_.pusSprites[i] = addSprite(leg_.legLayer, format("pus_%d.png", toe).c_str(), indexed("pusSprites", i).c_str(), 0);
    parkAway(leg_.pusSprites[i]);
  }
}

// Shuffles the six kinds and gives entries 1 to 4 to the four germs, so no two germs are alike.
// With {3, 6, 1, 4, 2, 5} the germs are of kinds 6, 1, 4 and 2.
void Playarea1::buildGerms() {
  for (int i = 0; i < 6; ++i) germKinds_[i] = i;
  for (int n = 6; n >= 2; --n) {
    // j runs from 0 to n - 1 and may be the last place itself, in which case that entry stays
    // where it is. Places from n on are already settled.
    int j = int(pw::gameRandom().next() % unsigned(n));
    std::swap(germKinds_[n - 1], germKinds_[j]);
  }
  for (int& k : germKinds_) k += 1;
  for (int i = 0; i < 4; ++i) {
    int kind = germKinds_[i + 1];
    leg_.germSprites[i] = addSprite(leg_.legLayer, format("gume_%d.png", kind).c_str(), indexed("germSprites", i).c_str(), 0);
    parkAway(leg_.germSprites[i]);
    auto* blast = addSprite(this, "germs_blast_1.png", indexed("germBlastSprites", i).c_str(), 0);
    parkAway(blast);
    blast->setVisible(false);
    // Kinds count from 1 and the tints from 0, so kind 6 takes kGermTints[5]. The blast picture is
    // shared, and the tint alone matches it to its germ.
    blast->setColor(kGermTints[kind - 1]);
    leg_.germBlastSprites[i] = blast;
  }
}

void Playarea1::buildTray() {
  kitOpenDummySprite_ = addSprite(this, "setting_open_dummy.png", "kitOpenDummySprite", 105);
  kitOpenDummySprite_->setPosition(design(83, 84));
  kitOpenDummySprite_->setVisible(false);

  auto handler = [this](pw::Ref* sender) { Item_selecton(sender); };
  auto item = [&](const char* file, int tag, const char* name) {
    auto* it = pw::MenuItemImage::create(file, file, handler);
    it->setTag(tag);
    it->setScale(avg());
    it->setName(name);
    return it;
  };

  // Carries the same tag as the kit button, so Item_selecton can't tell the two apart by tag.
  suitcaseNextItem_ = item("Suitcase_Next btn.png", 5000, "suitcaseNextItem");
  suitcaseNextItem_->setPosition(design(308, 361));
  suitcaseNextMenu_ = MenuPanel::create(suitcaseNextItem_);
  suitcaseNextMenu_->setName("suitcaseNextMenu");
  suitcaseNextMenu_->setVisible(false);
  suitcaseNextMenu_->setEnabled(false);
  // The hint slides in over it: a tap on the hint is not one on the suitcase.
  suitcaseNextMenu_->setCoverTest([this](pw::Vec2 world) {
    // The null test matters: init builds the tray before it creates the hint, so the pointer is
    // still empty when this test is installed.
    return hintSprite_ && hintSprite_->isVisible() && hintSprite_->boundingBox().containsPoint(convertToNodeSpace(world));
  });
  addChild(suitcaseNextMenu_, 2);

  kitButtonItem_ = item("setting_close.png", 5000, "kitButtonItem");
  std::vector<pw::MenuItem*> items = {kitButtonItem_};
  for (const tools::ToolRow& row : tools::kTreatmentTools) {
    pw::MenuItemImage* button = row.tray.group ? item(row.tray.picture, row.tray.tag, row.tray.name) : nullptr;
    // A null is stored for a tool off the tray, so that trayButtons_ keeps the same index as the
    // catalogue's rows.
    trayButtons_.push_back(button);
    if (button) items.push_back(button);
  }
  toolMenu_ = MenuPanel::createWithArray(&items);
  toolMenu_->setName("toolMenu");
  // The kit button is among these children too, so its own starting place has to be set after the
  // loop or it would be overwritten.
  for (auto* child : toolMenu_->getChildren()) {
    auto* it = static_cast<pw::MenuItem*>(child);
    it->setPosition(design(-300, -430));
    it->setVisible(false);
    it->setEnabled(false);
  }
  kitButtonItem_->setPosition(design(-400, -430));
  kitButtonItem_->runAction(pw::MoveTo::create(0.1f, design(-300, -430)));
  addChild(toolMenu_, 2);
}

void Playarea1::buildToolSprites() {
  leg_.waterAfterSpraySprite = addSprite(this, "water_after_spray.png", "waterAfterSpraySprite", 5);
  parkAway(leg_.waterAfterSpraySprite);
  // Opacity runs to 255, so at 2 the water is practically invisible until something raises it.
  leg_.waterAfterSpraySprite->setOpacity(2);
  leg_.waterAfterSpraySprite->runAction(
      pw::RepeatForever::create(pw::Waves::create(15, {16, 12}, 5, 5, false, true)));
  // Comes after the tray and the hint, so at equal z these tools' sprites lie over what the scene
  // added before.
  buildTools(tools::BuildAt::Tray);
}

void Playarea1::buildShortcuts() {
  levelMenuShortcutItem_ = pw::MenuItemImage::create("setting_menu.png", "setting_menu.png",
                                                    [this](pw::Ref* s) { method_one(s); });
  levelMenuShortcutItem_->setTag(1001);
  levelMenuShortcutItem_->setScale(ratioX_, 0.8f * ratioY_);
  levelMenuShortcutItem_->setName("levelMenuShortcutItem");
  levelMenuShortcutMenu_ = pw::Menu::createWithItems({levelMenuShortcutItem_});
  levelMenuShortcutMenu_->setName("levelMenuShortcutMenu");
  // The header gives the same two places for restoreShortcutMenus, so a change here or to the next
  // menu's place must be made there too, or the menus jump after a drag.
  levelMenuShortcutMenu_->setPosition(design(70, 900));
  addChild(levelMenuShortcutMenu_, 100);

  nextShortcutItem_ = pw::MenuItemImage::create("share_next_btn.png", "share_next_btn.png",
                                               [this](pw::Ref* s) { method_two(s); });
  nextShortcutItem_->setTag(1002);
  nextShortcutItem_->setScale(ratioX_, 0.8f * ratioY_);
  nextShortcutItem_->setName("nextShortcutItem");
  nextShortcutMenu_ = pw::Menu::createWithItems({nextShortcutItem_});
  nextShortcutMenu_->setName("nextShortcutMenu");
  nextShortcutMenu_->setPosition(design(70, 800));
  addChild(nextShortcutMenu_, 100);
}
