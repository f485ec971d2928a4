// Playarea2: the scene build, the per-toe layout and the zoom back out.
#include "plaster/Playarea2.h"

#include <cstdio>
#include <string>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "app/ScreenMembers.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "kit/MenuPanel.h"
#include "content/ToolCatalogue.h"
#include "scene/Director.h"
#include "scene/Menu.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"

namespace {

// Builds the plaster scene and sets it for one treated toe, using tables whose row is the toe
// number minus one. init works out the two screen ratios first, because the build steps scale by
// them, then makes the leg layer, the tray, the tools and the board. Most toe objects start parked
// off screen, and setPositionMethod brings in the ones the treated toe needs, so it has to run
// after the leg and the cream are built. A toe outside 1..5 still gets pictures, but no zoom and
// no placement beyond the nails.
struct ToeLayout {
  pw::Vec2 nailHome;
  pw::Vec2 injury;
  pw::Vec2 ring;
  float ringRotation;
  float ringScale;  // times the mean ratio; 0: (ratioX, ratioY)
  bool ringFlipY;
  pw::Vec2 cream;
  float creamRotation;
  float creamScale;  // times the mean ratio; 0: keeps the build scale
};

// nailHome is read from all five rows, since every nail is placed; the other columns are read just
// from the treated toe's row.
const ToeLayout kToes[5] = {
    {{173, 623}, {208, 626}, {205, 404}, 0, 0, false, {403, 599}, -20, 0},
    {{373, 556}, {359, 557}, {339, 404}, 20, 0.8f, false, {348, 536}, -20, 0},
    {{494, 497}, {499, 496}, {454, 379}, 30, 0.8f, false, {446, 614}, -20, 0},
    {{597, 410}, {591, 420}, {550, 332}, 40, 0.6f, false, {443, 588}, 0, 0},
    {{659, 309}, {659, 317}, {606, 274}, 50, 0.65f, true, {332, 395}, -20, 0.65f},
};

// The anchor is a fraction of the leg layer's size, and the layer is scaled about that point.
struct ToeZoom {
  pw::Vec2 anchor;
  float scale;
  pw::Vec2 offset;  // design units, added to the layer's place
};

const ToeZoom kZooms[5] = {
    {{0.7f, 0.7f}, 1.3f, {300, 100}},  {{0.6f, 0.6f}, 1.5f, {50, 100}},   {{0.7f, 0.7f}, 1.6f, {-50, 350}},
    {{0.9f, 0.5f}, 1.9f, {-50, 350}},  {{0.9f, 0.5f}, 1.7f, {-300, 320}},
};

// Both tables are in the leg layer's space, so what is placed from them follows the zoom.
const pw::Vec2 kPlasterOnToe[5] = {{174, 547}, {367, 513}, {479, 454}, {576, 384}, {647, 300}};
const pw::Vec2 kThumbHome[5] = {{176, 288}, {367, 299}, {465, 204}, {564, 191}, {681, 155}};
const char* const kPlasterPictures[5] = {"Plaster.png", "Plaster_2.png", "Plaster_3.png", "Plaster_4.png",
                                         "Plaster_5.png"};

// The row is the bottle's tag minus 1000; tag 1003 gives the fourth colour, {0, 65, 223}.
const pw::Color3B kBottleColours[Playarea2::kBottles] = {
    {228, 32, 87}, {56, 212, 21}, {114, 57, 255}, {0, 65, 223},  {118, 18, 73},
    {219, 41, 155}, {27, 90, 57}, {0, 169, 223}, {179, 57, 255}, {229, 29, 51},
};


// A result longer than 63 characters is cut, so patterns must stay short.
std::string numbered(const char* fmt, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, n);
  return buf;
}

// The name becomes part of the format, so it must hold no percent sign: "nailSprites" with 2 makes
// "nailSprites[%d]", then "nailSprites[2]".
std::string indexed(const char* name, int i) { return numbered((std::string(name) + "[%d]").c_str(), i); }

// Toe numbers outside 1..5 fall back to toe 1's pictures (the scene was entered without a
// treatment); the placement itself skips them.
int pictureToe(int toe) { return toe >= 1 && toe <= 5 ? toe : 1; }

}  // namespace

// Of these names only the leg's depends on the argument; toe pictures are listed for all five
// toes.
std::vector<std::string> Playarea2::pictures(int leg) {
  // The biggest first: they take longest to decode.
  std::vector<std::string> list = {numbered("leg_%d.png", leg), "playarea_bg.png", "BG_Plaster_Board.png"};
  for (std::string& name : CompleteBoard::pictures()) list.push_back(std::move(name));
  for (const char* pattern : {"injury_%d_1.png", "nail_%d.png", "broken_nail_%d.png"})
    for (int toe = 1; toe <= 5; ++toe) list.push_back(numbered(pattern, toe));
  for (int toe = 1; toe <= 5; ++toe) {
    list.emplace_back(plasterPicture(toe));
    // list.back() is the plaster name added just above, so toe 2 gives "Thumb_Plaster_2.png";
    // nothing may be added between the two lines.
    list.push_back("Thumb_" + list.back());
  }
  for (int bottle = 1; bottle <= kBottles; ++bottle) list.push_back(numbered("Color%d_Bottle.png", bottle));
  for (const char* name :
       {"BTN_Plaster_Eraser.png", "BTN_Plaster_Right.png", "BTN_Plaster_Secer.png",
        "Plaster_Knife1.png", "Plaster_Knife2.png",
        "VaccumeDot.png", "cloting_ring.png", "cream.png", "cream_cutton.png", "cream_pest.png", "gopaint_new.png",
        "hint_1.png", "iteam_btn_12.png", "iteam_btn_8.png", "playarea_indicate.png", "setting_menu.png"})
    list.emplace_back(name);
  return list;
}

pw::Vec2 Playarea2::plasterPlaceOnToe(int toe) { return kPlasterOnToe[pictureToe(toe) - 1]; }
pw::Vec2 Playarea2::thumbHome(int toe) { return kThumbHome[pictureToe(toe) - 1]; }
const char* Playarea2::plasterPicture(int toe) { return kPlasterPictures[pictureToe(toe) - 1]; }

pw::Color3B Playarea2::bottleColour(int tag) {
  // Keeps the index below inside the table for any tag.
  if (tag < 1000 || tag >= 1000 + kBottles) return {0, 0, 0};
  return kBottleColours[tag - 1000];
}

// Callers test for 0 before using the result minus one as an index.
int Playarea2::toe() const {
  int t = state().toe;
  return t >= 1 && t <= 5 ? t : 0;
}

bool Playarea2::init() {
  if (!pw::Layer::init()) return false;
  describeScreenMembers<Playarea2>([](const Playarea2& s, const MemberSink& out) {
    out("plasterStep", stepNumber(s.plasterStep_));
    out("hintNumber", s.hintNumber_);
    out("plasterViewOpen", bool(s.view_.plasterViewOpen));
    out("plasterCutOff", bool(s.view_.plasterCutOff));
    out("plasterReset", bool(s.view_.plasterReset));
    out("isPainting", bool(s.view_.isPainting));
    out("isCutting", bool(s.view_.isCutting));
    out("isBoardOpen", bool(s.isBoardOpen_));
    out("ratioX", s.ratioX_);
    out("ratioY", s.ratioY_);
  });
  demoClass::WemPromotion_ShowHomeScreenPopup(false);
  setKeypadEnabled(true);
  setTouchEnabled(true);
  // bottleColour takes 1000 as its first tag, so the count has to start there before the view is
  // built.
  view_.nextBottleTag = 1000;

  winSize_ = context().director.getWinSize();
  // The design space is 768 by 1024, and 0.0009765625 is exactly 1/1024. A 1536 by 2048 window
  // gives 2 and 2; a taller shape gives unequal ratios, which is why meanRatio exists for things
  // that must not be stretched.
  ratioX_ = winSize_.width / 768.f;
  ratioY_ = winSize_.height * 0.0009765625f;
  buildLeg();
  buildTray();
  cream_.build();
  if (int t = toe()) {
    const ToeZoom& z = kZooms[t - 1];
    legLayer_->setAnchorPoint(z.anchor);
    legLayer_->setScale(z.scale);
    // Added to the place buildLeg gave the layer, so buildLeg must have run. With both ratios 1,
    // toe 2 moves it from (0, -100) to (50, 0).
    legLayer_->setPosition(legLayer_->getPosition() + pw::Vec2(z.offset.x * ratioX_, z.offset.y * ratioY_));
  }

  pw::ParticleSystem* trail = pw::ParticleSystem::create("STAR_MOVE_PART.plist");
  trail->setName("starTrailParticle");
  parkAway(trail);
  trail->setScale(ratioX_, ratioY_);
  // Far above all else this file adds to the scene, whose next highest z is the menu's 100.
  addChild(trail, 1000000);
  view_.starTrailParticle = trail;

  view_.Create_Plaster_View_Init();
  plaster_.build();
  create_complete_board();

  goPaintSprite_ = pw::Sprite::create("gopaint_new.png");
  goPaintSprite_->setName("goPaintSprite");
  goPaintSprite_->setPosition(design(220, 870));
  goPaintSprite_->setScale(ratioX_, ratioY_ * 0.8f);
  addChild(goPaintSprite_, 18);

  // Writes through the sprite pointers filled by buildLeg and through the cream's sprite, so it
  // cannot move above those builds.
  setPositionMethod();
  GoogleAnalytics::sendScreen("Pebblewick_Playarea2");

  buildShortcut();
  return true;
}

void Playarea2::buildLeg() {
  const float W = winSize_.width, H = winSize_.height;
  backgroundSprite_ = pw::Sprite::create("playarea_bg.png");
  backgroundSprite_->setName("backgroundSprite");
  backgroundSprite_->setPosition(W / 2, H / 2);
  backgroundSprite_->setScale(ratioX_, ratioY_);
  addChild(backgroundSprite_);

  legLayer_ = pw::Layer::create();
  legLayer_->setName("legLayer");
  // Gives the zoom's fractional anchor a size to refer to.
  legLayer_->setContentSize({W, H});
  addChild(legLayer_);
  legLayer_->setPosition(0, -100);

  legSprite_ = pw::Sprite::create(numbered("leg_%d.png", state().leg));
  legSprite_->setName("legSprite");
  legSprite_->setPosition(design(379, 410));
  legSprite_->setScale(ratioX_, ratioY_);
  legLayer_->addChild(legSprite_);

  // Takes the slot by reference, so the call fills the member array itself. The sprite stays far
  // away until setPositionMethod places it.
  auto parkedOnLeg = [&](pw::Sprite*& slot, const std::string& file, const char* name, int i, int z) {
    slot = pw::Sprite::create(file);
    slot->setName(indexed(name, i));
    slot->setPosition(kFarAway);
    slot->setScale(ratioX_, ratioY_);
    legLayer_->addChild(slot, z);
  };
  for (int i = 0; i < 5; ++i) parkedOnLeg(nailSprites_[i], numbered("nail_%d.png", i + 1), "nailSprites", i, 0);
  // All five injury sprites share the treated toe's picture, as just that toe's sprite is brought
  // into place; for toe 3 each loads "injury_3_1.png".
  const std::string injuryPicture = numbered("injury_%d_1.png", pictureToe(toe()));
  for (int i = 0; i < 5; ++i) parkedOnLeg(injurySprites_[i], injuryPicture, "injurySprites", i, 0);
  // z 2 keeps the broken nail over the injury and the ring, both at z 0.
  for (int i = 0; i < 5; ++i)
    parkedOnLeg(brokenNailSprites_[i], numbered("broken_nail_%d.png", i + 1), "brokenNailSprites", i, 2);
  for (int i = 0; i < 5; ++i) parkedOnLeg(clottingRingSprites_[i], "cloting_ring.png", "clottingRingSprites", i, 0);
}

void Playarea2::buildTray() {
  const float mean = meanRatio();
  // Both buttons call the same handler, which receives the pressed item as its sender.
  auto toolButton = [&](const char* file, int tag, const char* name, pw::Vec2 offset) {
    auto* item = pw::MenuItemImage::create(file, file, [this](pw::Ref* s) { Item_selecton(s); });
    item->setName(name);
    item->setScale(mean);
    item->setTag(tag);
    item->setPosition(offset);
    return item;
  };
  // Relies on the catalogue's row order: cream first, then plaster.
  const tools::TrayButton& creamRow = tools::kPlasterTray[0];
  const tools::TrayButton& plasterRow = tools::kPlasterTray[1];
  toolItem8_ = toolButton(creamRow.picture, creamRow.tag, creamRow.name, {-120 * ratioX_, -630 * ratioY_});
  toolItem12_ = toolButton(plasterRow.picture, plasterRow.tag, plasterRow.name, {80 * ratioX_, -630 * ratioY_});
  toolMenu2_ = MenuPanel::create({toolItem8_, toolItem12_});
  toolMenu2_->setName("toolMenu2");
  addChild(toolMenu2_, 2);
  // The tools rise into view from below the bottom edge.
  auto rise = [&](pw::MenuItemImage* item, float delay) {
    // The goal is worked out from the place already set: -630 rises to -430 design units. The
    // delays make the plaster button land at 2.0 seconds, 0.2 after the cream.
    pw::Vec2 up = item->getPosition() + pw::Vec2(0, 200 * ratioY_);
    item->runAction(pw::Sequence::create(
        {pw::DelayTime::create(delay), pw::EaseBounceOut::create(pw::MoveTo::create(1.0f, up))}));
  };
  rise(toolItem8_, 0.8f);
  rise(toolItem12_, 1.0f);

  hintNumber_ = 1;
  hintSprite_ = pw::Sprite::create(numbered("hint_%d.png", hintNumber_));
  hintSprite_->setName("hintSprite");
  // x 868 lies 100 units past the right edge of the 768 wide design, so the hint waits off screen.
  hintSprite_->setPosition(design(868, 863));
  hintSprite_->setScale(mean);
  addChild(hintSprite_, 10);
}

void Playarea2::buildShortcut() {
  const float W = winSize_.width, H = winSize_.height;
  levelMenuShortcutItem_ = pw::MenuItemImage::create("setting_menu.png", "setting_menu.png",
                                                    [this](pw::Ref* s) { method_one(s); });
  levelMenuShortcutItem_->setName("levelMenuShortcutItem");
  levelMenuShortcutItem_->setScale(W / 768.f, H / 1024.f * 0.8f);
  levelMenuShortcutItem_->setTag(1001);
  levelMenuShortcutMenu_ = pw::Menu::createWithItems({levelMenuShortcutItem_});
  levelMenuShortcutMenu_->setName("levelMenuShortcutMenu");
  levelMenuShortcutMenu_->setPosition(design(70, 870));
  levelMenuShortcutMenu_->setCoverTest([this](pw::Vec2 world) { return boardCovers(world); });
  addChild(levelMenuShortcutMenu_, 100);
}

void Playarea2::setPositionMethod() {
  // Sends every nail home, the treated one too, so this must precede the parking below or it would
  // undo it.
  for (int i = 0; i < 5; ++i) nailSprites_[i]->setPosition(design(kToes[i].nailHome.x, kToes[i].nailHome.y));
  int t = toe();
  // With no valid toe the injury, broken nail and ring stay parked.
  if (!t) return;
  const ToeLayout& L = kToes[t - 1];
  const int i = t - 1;
  const float mean = meanRatio();
  nailSprites_[i]->park(kTreatedNailAway);
  injurySprites_[i]->setPosition(design(L.injury.x, L.injury.y));
  // The broken nail takes the place of the whole one just parked.
  brokenNailSprites_[i]->setPosition(design(L.nailHome.x, L.nailHome.y));
  pw::Sprite* ring = clottingRingSprites_[i];
  ring->setPosition(design(L.ring.x, L.ring.y));
  ring->setRotation(L.ringRotation);
  // With ratios 1 and 1.2 the mean is 1.1, so toe 2's 0.8 gives 0.88 on both axes.
  if (L.ringScale > 0) ring->setScale(L.ringScale * mean);
  else ring->setScale(ratioX_, ratioY_);
  ring->setFlipY(L.ringFlipY);
  pw::Sprite* onToe = cream_.creamSprite;
  onToe->setPosition(design(L.cream.x, L.cream.y));
  onToe->setRotation(L.creamRotation);
  // Toe 5 alone sets a scale here; the others keep the one from the cream's build.
  if (L.creamScale > 0) onToe->setScale(L.creamScale * mean);
}

// The two actions run together for one second on the layer, so everything on the leg moves with
// it. The treated toe's layout is left as it is.
void Playarea2::zoom_out_method() {
  legLayer_->runAction(pw::ScaleTo::create(1.0f, 1.0f));
  legLayer_->runAction(pw::MoveTo::create(1.0f, design(10, -100)));
}
