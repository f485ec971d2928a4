// The treatment scene's build: its own objects and each tool's, made once, in drawing order.
#include "treatment/Playarea1.h"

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
#include "kit/MenuPanel.h"
#include "platform/NotificationCenter.h"
#include "scene/Waves.h"
#include "scene/Director.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"

namespace {

std::string format(const char* pattern, int n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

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

std::vector<std::string> Playarea1::pictures(int leg, int bandaidColour) {
  // The biggest first: they take longest to decode.
  std::vector<std::string> list = {"playarea_bg.png", format("leg_%d.png", leg), "view1_leg_clay.png"};
  for (const char* pattern : {"red_finger%d.png", "nail_%d.png", "injury_%d.png",
                              "broken_nail_%d.png", "dust_%d.png", "pus_%d.png"})
    for (int i = 1; i <= 5; ++i) list.push_back(format(pattern, i));
  for (int kind = 1; kind <= 6; ++kind) list.push_back(format("gume_%d.png", kind));
  list.push_back(format("bandage_on_leg_%d.png", bandaidColour));
  for (const char* name :
       {"Suitcase_Next btn.png", "blood.png", "cloting_ring.png", "cutton.png", "cutton_color.png", "drug_spray.png",
        "drug_spray_botel.png", "dust_plate.png", "first_to_zoom_view.png", "germs_blast_1.png", "germs_remover.png",
        "hint_1.png", "ice.png", "injection_gray_hint.png", "injection_part1.png", "injection_part2.png",
        "injection_part3.png", "iteam_btn_1.png", "iteam_btn_2.png", "iteam_btn_3.png", "iteam_btn_4.png",
        "iteam_btn_5.png", "iteam_btn_6.png", "iteam_btn_7.png", "iteam_btn_9.png", "iteam_btn_10_bend.png",
        "iteam_btn_11.png", "new_blue_germ_1.png", "new_blue_germ_2.png", "painimage.png", "playarea_fork.png",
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

Playarea1::~Playarea1() {
  using treatment::keep;
  for (auto*& a : germRotateForwardActions) keep(a, static_cast<pw::Action*>(nullptr));
  for (auto*& a : germRotateBackActions) keep(a, static_cast<pw::Action*>(nullptr));
  for (auto*& a : germWiggleSequences) keep(a, static_cast<pw::Sequence*>(nullptr));
  for (auto*& a : germWiggleActions) keep(a, static_cast<pw::RepeatForever*>(nullptr));
}

void Playarea1::onEnter() {
  pw::Layer::onEnter();
  context().notifications.addObserver(this, kGoingToBackground, [this](pw::Ref*) { putAwayToolInHand(); });
}

void Playarea1::onExit() {
  context().notifications.removeAllObservers(this);
  pw::Layer::onExit();
}

pw::Sprite* Playarea1::addSprite(pw::Node* parent, const char* file, const char* name, int z) {
  auto* s = pw::Sprite::create(file);
  s->setScale(ratioX, ratioY);
  s->setName(name);
  parent->addChild(s, z);
  return s;
}

// A hidden hit area; its box is all that matters.
pw::Sprite* Playarea1::addMarker(pw::Node* parent, const char* name, float scale, int z) {
  auto* s = addSprite(parent, "playarea_indicate.png", name, z);
  if (scale > 0) s->setScale(scale * avg());
  s->setVisible(false);
  parkAway(s);
  return s;
}

void Playarea1::makeToolTable() {
  washing = std::make_unique<Washing>(*this);
  syringe = std::make_unique<SyringeTool>(*this);
  waterSpray = std::make_unique<WaterSprayTool>(*this);
  dryer = std::make_unique<DryerTool>(*this);
  germRemover = std::make_unique<GermRemoverTool>(*this);
  pusRemover = std::make_unique<PusRemoverTool>(*this);
  cotton = std::make_unique<CottonTool>(*this);
  ice = std::make_unique<IceTool>(*this);
  fingerSpray = std::make_unique<FingerSprayTool>(*this);
  bandage = std::make_unique<BandageTool>(*this);
  xray = std::make_unique<XrayTool>(*this);
  forks = std::make_unique<ForkPullOut>(*this);
  blueGerms = std::make_unique<BlueGermPullOut>(*this);
  tools_ = {washing.get(), syringe.get(), waterSpray.get(), dryer.get(), germRemover.get(),
            pusRemover.get(), cotton.get(), ice.get(), fingerSpray.get(), bandage.get(),
            xray.get(), forks.get(), blueGerms.get()};
  for (TreatmentTool* t : tools_)
    for (Tool mode : t->modes()) {
      PW_ASSERT(!table_.count(mode), "two tools claim one mode");
      table_[mode] = t;
    }
}

TreatmentTool* Playarea1::toolFor(Tool mode) const {
  auto it = table_.find(mode);
  return it == table_.end() ? nullptr : it->second;
}

bool Playarea1::init() {
  if (!pw::Layer::init()) return false;
  describeScreenMembers<Playarea1>([](const Playarea1& s, const MemberSink& out) {
    out("selectedTool", toolNumber(s.selectedTool));
    out("zoomViewActive", s.zoomViewActive);
    out("isBoardOpen", bool(s.isBoardOpen));
    out("loopSoundReady", bool(s.loopSoundReady));
    out("kitState", s.kitState);
    out("nextBunch", s.nextBunch);
    out("hintNumber", s.hintNumber);
    out("germsKilled", s.germRemover->germsKilled);
    out("forksRemoved", s.forks->forksRemoved);
    out("blueGermsRemoved", s.blueGerms->blueGermsRemoved);
    out("forkHeld", s.forks->forkHeld);
    out("blueGermHeld", s.blueGerms->blueGermHeld);
    out("var_drop_counter", s.washing->var_drop_counter);
    out("ratioX", s.ratioX);
    out("ratioY", s.ratioY);
  });
  demoClass::WemPromotion_ShowHomeScreenPopup(false);
  setKeypadEnabled(true);
  loopSoundReady = 1;
  state().chooseInjuredToe(pw::gameRandom().next());
  setTouchEnabled(true);
  winSize = context().director.getWinSize();
  ratioX = winSize.width / 768.f;
  ratioY = winSize.height / 1024.f;
  makeToolTable();

  backgroundSprite = addSprite(this, "playarea_bg.png", "backgroundSprite", 0);
  backgroundSprite->setPosition(winSize.width / 2, winSize.height / 2);
  buildLegLayer();
  xray->build();

  int leg = state().leg;
  if (leg < 1 || leg > 4) {
    pw::logLine("Playarea1", "no patient chosen (var_select_leg %d): showing leg 1", leg);
    leg = 1;
  }
  legSprite = addSprite(legLayer, format("leg_%d.png", leg).c_str(), "legSprite", 0);
  legSprite->setPosition(design(379, 410));
  legClaySprite = addSprite(legLayer, "view1_leg_clay.png", "legClaySprite", 0);
  legClaySprite->setPosition(design(385, 361));

  washing->build();
  zoomViewButtonSprite = addSprite(this, "first_to_zoom_view.png", "zoomViewButtonSprite", 10);
  zoomViewButtonSprite->setScale(avg());
  zoomViewButtonSprite->setPosition(design(1000, 150));

  buildInjuryObjects();
  buildGerms();
  for (int i = 0; i < 2; ++i) {
    bloodSprites[i] = addSprite(legLayer, "blood.png", indexed("bloodSprites", i).c_str(), 15);
    bloodSprites[i]->setScale(0.5f * avg());
    parkAway(bloodSprites[i]);
  }
  kitState = 1;
  buildTray();
  hintNumber = 1;
  hintSprite = addSprite(this, "hint_1.png", "hintSprite", 10);
  hintSprite->setScale(avg());
  hintSprite->setPosition(design(868, 863));

  int toe = (state().toe >= 1 && state().toe <= 5) ? state().toe : 1;
  const PlatePlace& plate = kPlatePlaces[toe - 1];
  dustPlateSprite = addSprite(legLayer, "dust_plate.png", "dustPlateSprite", 30);
  dustPlateSprite->setPosition(design(1200, plate.y));
  if (plate.scale > 0) dustPlateSprite->setScale(plate.scale * avg());

  buildToolSprites();
  setPositionMethod();
  GoogleAnalytics::sendScreen("Pebblewick_Playarea1");
  buildShortcuts();
  return true;
}

void Playarea1::buildLegLayer() {
  legLayer = pw::Layer::create();
  legLayer->setName("legLayer");
  legLayer->setPosition(0, -1000);
  legLayer->setContentSize(winSize);
  addChild(legLayer, 0);
  legLayer->runAction(pw::MoveTo::create(0.8f, {0, -100}));
}

void Playarea1::buildInjuryObjects() {
  int toe = state().toe;
  for (int i = 0; i < 5; ++i) {
    auto* red = addSprite(legLayer, format("red_finger%d.png", i + 1).c_str(), indexed("redFingerSprites", i).c_str(), 0);
    parkAway(red);
    red->setOpacity(0);
    redFingerSprites[i] = red;
  }
  for (int i = 0; i < 5; ++i) {
    nailSprites[i] = addSprite(legLayer, format("nail_%d.png", i + 1).c_str(), indexed("nailSprites", i).c_str(), 0);
    parkAway(nailSprites[i]);
  }
  for (int i = 0; i < 5; ++i) {
    clottingRingSprites[i] = addSprite(legLayer, "cloting_ring.png", indexed("clottingRingSprites", i).c_str(), 0);
    parkAway(clottingRingSprites[i]);
  }
  for (int i = 0; i < 5; ++i) {
    redInjurySprites[i] = addSprite(legLayer, "red_injury.png", indexed("redInjurySprites", i).c_str(), 0);
    parkAway(redInjurySprites[i]);
    redInjurySprites[i]->setScale(0.6f * avg());
  }
  forks->build();
  blueGerms->build();

  for (int i = 0; i < 6; ++i) {
    swellingSprites[i] = addSprite(legLayer, "swelling.png", indexed("swellingSprites", i).c_str(), 5);
    parkAway(swellingSprites[i]);
  }
  for (int i = 0; i < 5; ++i) {
    swellingOverlaySprites[i] = addSprite(this, "swelling.png", indexed("swellingOverlaySprites", i).c_str(), 5);
    parkAway(swellingOverlaySprites[i]);
    swellingOverlaySprites[i]->setVisible(false);
  }
  painSprite = addSprite(legLayer, "painimage.png", "painSprite", 5);
  painSprite->setAnchorPoint({0.2f, 0});
  painSprite->setScale(0);
  parkAway(painSprite);
  painSprite->runAction(pw::RepeatForever::create(
      pw::Sequence::create({pw::ScaleTo::create(2, 0.7f * avg()), pw::ScaleTo::create(0.001f, 0)})));

  for (int i = 0; i < 5; ++i) {
    injurySprites[i] = addSprite(legLayer, format("injury_%d.png", toe).c_str(), indexed("injurySprites", i).c_str(), 0);
    parkAway(injurySprites[i]);
  }
  for (int i = 0; i < 5; ++i) {
    brokenNailSprites[i] =
        addSprite(legLayer, format("broken_nail_%d.png", i + 1).c_str(), indexed("brokenNailSprites", i).c_str(), 2);
    parkAway(brokenNailSprites[i]);
  }
  for (int i = 0; i < 5; ++i) {
    dustSprites[i] = addSprite(legLayer, format("dust_%d.png", i + 1).c_str(), indexed("dustSprites", i).c_str(), 0);
    parkAway(dustSprites[i]);
  }
  for (int i = 0; i < 5; ++i) {
    pusSprites[i] = addSprite(legLayer, format("pus_%d.png", toe).c_str(), indexed("pusSprites", i).c_str(), 0);
    parkAway(pusSprites[i]);
  }
}

void Playarea1::buildGerms() {
  for (int i = 0; i < 6; ++i) germKinds[i] = i;
  for (int n = 6; n >= 2; --n) {
    int j = int(pw::gameRandom().next() % unsigned(n));
    std::swap(germKinds[n - 1], germKinds[j]);
  }
  for (int& k : germKinds) k += 1;
  for (int i = 0; i < 4; ++i) {
    int kind = germKinds[i + 1];
    germSprites[i] = addSprite(legLayer, format("gume_%d.png", kind).c_str(), indexed("germSprites", i).c_str(), 0);
    parkAway(germSprites[i]);
    auto* blast = addSprite(this, "germs_blast_1.png", indexed("germBlastSprites", i).c_str(), 0);
    parkAway(blast);
    blast->setVisible(false);
    blast->setColor(kGermTints[kind - 1]);
    germBlastSprites[i] = blast;
  }
}

void Playarea1::buildTray() {
  kitOpenDummySprite = addSprite(this, "setting_open_dummy.png", "kitOpenDummySprite", 105);
  kitOpenDummySprite->setPosition(design(83, 84));
  kitOpenDummySprite->setVisible(false);

  auto handler = [this](pw::Ref* sender) { Item_selecton(sender); };
  auto item = [&](const char* file, int tag, const char* name) {
    auto* it = pw::MenuItemImage::create(file, file, handler);
    it->setTag(tag);
    it->setScale(avg());
    it->setName(name);
    return it;
  };

  suitcaseNextItem = item("Suitcase_Next btn.png", 5000, "suitcaseNextItem");
  suitcaseNextItem->setPosition(design(308, 361));
  suitcaseNextMenu = MenuPanel::create(suitcaseNextItem);
  suitcaseNextMenu->setName("suitcaseNextMenu");
  suitcaseNextMenu->setVisible(false);
  suitcaseNextMenu->setEnabled(false);
  // The hint slides in over it: a tap on the hint is not one on the suitcase.
  suitcaseNextMenu->setCoverTest([this](pw::Vec2 world) {
    return hintSprite && hintSprite->isVisible() && hintSprite->boundingBox().containsPoint(convertToNodeSpace(world));
  });
  addChild(suitcaseNextMenu, 2);

  kitButtonItem = item("setting_close.png", 5000, "kitButtonItem");
  toolItem1 = item("iteam_btn_1.png", 5001, "toolItem1");
  toolItem2 = item("iteam_btn_2.png", 5002, "toolItem2");
  toolItem3 = item("iteam_btn_3.png", 5003, "toolItem3");
  toolItem4 = item("iteam_btn_4.png", 5004, "toolItem4");
  toolItem5 = item("iteam_btn_5.png", 5005, "toolItem5");
  toolItem6 = item("iteam_btn_6.png", 5006, "toolItem6");
  toolItem7 = item("iteam_btn_7.png", 5007, "toolItem7");
  toolItem9 = item("iteam_btn_9.png", 5009, "toolItem9");
  toolItem10 = item("iteam_btn_10_bend.png", 5010, "toolItem10");
  toolItem11 = item("iteam_btn_11.png", 5011, "toolItem11");
  toolMenu = MenuPanel::create({kitButtonItem, toolItem1, toolItem2, toolItem3, toolItem4, toolItem5, toolItem6,
                                toolItem7, toolItem9, toolItem10, toolItem11});
  toolMenu->setName("toolMenu");
  for (auto* child : toolMenu->getChildren()) {
    auto* it = static_cast<pw::MenuItem*>(child);
    it->setPosition(design(-300, -430));
    it->setVisible(false);
    it->setEnabled(false);
  }
  kitButtonItem->setPosition(design(-400, -430));
  kitButtonItem->runAction(pw::MoveTo::create(0.1f, design(-300, -430)));
  addChild(toolMenu, 2);
}

void Playarea1::buildToolSprites() {
  syringe->build();
  waterAfterSpraySprite = addSprite(this, "water_after_spray.png", "waterAfterSpraySprite", 5);
  parkAway(waterAfterSpraySprite);
  waterAfterSpraySprite->setOpacity(2);
  waterAfterSpraySprite->runAction(
      pw::RepeatForever::create(pw::Waves::create(15, {16, 12}, 5, 5, false, true)));
  waterSpray->build();
  dryer->build();
  germRemover->build();
  pusRemover->build();
  cotton->build();
  ice->build();
  fingerSpray->build();
  bandage->build();
}

void Playarea1::buildShortcuts() {
  levelMenuShortcutItem = pw::MenuItemImage::create("setting_menu.png", "setting_menu.png",
                                                    [this](pw::Ref* s) { method_one(s); });
  levelMenuShortcutItem->setTag(1001);
  levelMenuShortcutItem->setScale(ratioX, 0.8f * ratioY);
  levelMenuShortcutItem->setName("levelMenuShortcutItem");
  levelMenuShortcutMenu = pw::Menu::createWithItems({levelMenuShortcutItem});
  levelMenuShortcutMenu->setName("levelMenuShortcutMenu");
  levelMenuShortcutMenu->setPosition(design(70, 900));
  addChild(levelMenuShortcutMenu, 100);

  nextShortcutItem = pw::MenuItemImage::create("share_next_btn.png", "share_next_btn.png",
                                               [this](pw::Ref* s) { method_two(s); });
  nextShortcutItem->setTag(1002);
  nextShortcutItem->setScale(ratioX, 0.8f * ratioY);
  nextShortcutItem->setName("nextShortcutItem");
  nextShortcutMenu = pw::Menu::createWithItems({nextShortcutItem});
  nextShortcutMenu->setName("nextShortcutMenu");
  nextShortcutMenu->setPosition(design(70, 800));
  addChild(nextShortcutMenu, 100);
}
