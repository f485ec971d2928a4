// Injury placement on the chosen toe, with the tools' marks on it, and the idle animations:
// germ wiggles and blood drips.
#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "base/Random.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1_context.h"

namespace {

using V = pw::Vec2;

// Lays out the injury of the chosen toe from a table with one entry per toe, then starts the
// animations that run while nothing is touched. setPositionMethod reads the toe from the tool
// context, takes its entry, and moves the leg's sprites as well as the sprites and markers owned
// by the fork, blue germ, spray and pus tools. Table numbers are design coordinates, turned into
// scene ones by design(), and scales are multiplied by avg(). The leg, the tools and their sprites
// must therefore exist before it runs.
struct Placed {
  V p;
  float rot = 0;    // degrees; applied when set
  float scale = 0;  // times avg; 0 keeps the build scale
  bool hasRot = false;
};
Placed at(float x, float y) { return {{x, y}}; }
// Marks the rotation as given even when it is 0: rs(84, 630, 0, 0) turns the sprite to 0 degrees,
// while at(84, 630) would leave the angle it was built with.
Placed rs(float x, float y, float rot, float scale) { return {{x, y}, rot, scale, true}; }
Placed sc(float x, float y, float scale) { return {{x, y}, 0, scale, false}; }

// Filled by position in kToes, so a field added or moved here shifts the values after it in all
// five entries. Index k pairs germs with blasts, and forks with forkSkins.
struct ToeInjury {
  V redFinger, injury, dust, pus, pain, sprayMarker, pusMarkerA, waterAfterSpray;
  Placed clottingRing, swelling, swellingOverlay, redInjury;
  V germs[4], blasts[4];
  float germScale;  // times avg; 0 keeps the build scale
  Placed forks[3], forkSkins[3], blueGerms[3];
  float blueGermBase;
  V blood[2];
};

// Toe t is entry t-1. Positions in leg_.legLayer's space for its children, in the scene layer's for
// the overlay, blasts, markers and the wet layer.
const ToeInjury kToes[5] = {
    {{174, 558}, {208, 626}, {203, 623}, {230, 622}, {250, 742}, {334, 439}, {273, 583}, {418, 591},
     at(205, 404), sc(236, 669, 0.8f), at(446, 657), at(152, 504),
     {{169, 675}, {174, 637}, {175, 603}, {182, 575}}, {{366, 663}, {370, 617}, {374, 568}, {385, 532}}, 0,
     {at(85, 500), rs(228, 508, 20, 0), rs(84, 630, 0, 0)}, {at(85, 504), rs(228, 513, 20, 0), rs(84, 635, 0, 0)},
     {rs(235, 657, 50, 0), at(242, 660), rs(244, 664, -50, 0)}, 1,
     {{208, 553}, {230, 556}}},
    {{362, 492}, {359, 557}, {358, 557}, {347, 561}, {365, 642}, {358, 393}, {163, 505}, {367, 526},
     rs(339, 404, 20, 0.8f), rs(368, 607, -40, 0.7f), at(368, 622), rs(360, 465, 80, 0),
     {{357, 579}, {383, 568}, {354, 547}, {374, 534}}, {{357, 561}, {393, 540}, {345, 518}, {375, 492}}, 0,
     {at(301, 412), rs(397, 450, 20, 0), rs(389, 410, 0, 0)}, {at(301, 418), rs(397, 457, 20, 0), rs(389, 418, 0, 0)},
     {rs(357, 594, 50, 0), at(363, 595), rs(365, 599, 90, 0)}, 1,
     {{343, 515}, {372, 502}}},
    {{476, 441}, {499, 496}, {500, 497}, {505, 505}, {538, 560}, {389, 505}, {328, 606}, {445, 626},
     rs(454, 379, 30, 0.8f), rs(517, 524, 0, 0.7f), at(464, 669), rs(476, 425, 80, 0.4f),
     {{475, 535}, {475, 500}, {503, 484}, {507, 521}}, {{385, 673}, {393, 627}, {433, 595}, {437, 650}}, 0,
     {at(449, 513), at(442, 423), at(513, 390)}, {at(449, 517), at(442, 427), at(513, 395)},
     {rs(515, 505, 50, 0), at(524, 513), rs(506, 507, 90, 0)}, 0.7f,
     {{478, 505}, {529, 465}}},
    {{557, 358}, {591, 420}, {588, 421}, {591, 422}, {597, 466}, {377, 510}, {260, 569}, {447, 578},
     rs(550, 332, 40, 0.6f), rs(593, 444, -30, 0.5f), sc(448, 653, 0.8f), rs(553, 378, 80, 0.4f),
     {{613, 427}, {597, 405}, {577, 406}, {588, 425}}, {{492, 599}, {464, 559}, {425, 561}, {447, 597}}, 0.7f,
     {at(529, 354), at(581, 320), at(612, 345)}, {at(529, 359), at(581, 326), at(612, 351)},
     {rs(588, 434, 0, 0), rs(593, 445, -50, 0), rs(588, 435, 50, 0)}, 0.7f,
     {{567, 388}, {595, 390}}},
    {{623, 285}, {659, 317}, {658, 316}, {655, 320}, {640, 341}, {269, 381}, {153, 377}, {334, 381},
     rs(606, 274, 50, 0.65f), rs(649, 330, -40, 0.5f), sc(322, 447, 0.7f), rs(620, 298, 80, 0.4f),
     {{674, 304}, {659, 304}, {646, 310}, {660, 318}}, {{363, 383}, {339, 376}, {313, 391}, {338, 405}}, 0.5f,
     {at(688, 280), at(638, 243), at(604, 296)}, {at(688, 287), at(638, 250), at(604, 305)},
     {rs(663, 326, 0, 0), rs(664, 331, -40, 0), rs(653, 324, 50, 0)}, 0.6f,
     {{679, 303}, {652, 293}}},
};

// Indexed by toe - 1. The same place serves the whole nail and, on the injured toe, the broken
// one.
const V kNailPlaces[5] = {{173, 623}, {373, 556}, {494, 497}, {597, 410}, {659, 309}};

}  // namespace

// The five nails are placed for any toe; the rest needs a toe from 1 to 5.
void Playarea1::setPositionMethod() {
  for (int i = 0; i < 5; ++i) leg_.nailSprites[i]->setPosition(design(kNailPlaces[i].x, kNailPlaces[i].y));
  const int t = toolContext_->toe();
  // Guards the index below: toe 0 or 6 would read outside kToes.
  if (t < 1 || t > 5) return;
  const ToeInjury& toe = kToes[t - 1];
  int i = t - 1;
  float a = avg();
  // Sets only what the entry gives. With a of 0.5, a scale of 0.8 becomes 0.4, and a scale of 0
  // leaves the sprite's own.
  auto place = [&](pw::Node* n, const Placed& p) {
    n->setPosition(design(p.p.x, p.p.y));
    if (p.hasRot) n->setRotation(p.rot);
    if (p.scale > 0) n->setScale(p.scale * a);
  };
  auto put = [&](pw::Node* n, V p) { n->setPosition(design(p.x, p.y)); };

  // Must follow the loop that places all the nails, or the loop would bring this one back over the
  // broken nail.
  leg_.nailSprites[i]->park(kTreatedNailAway);
  put(leg_.redFingerSprites[i], toe.redFinger);
  put(leg_.brokenNailSprites[i], kNailPlaces[i]);
  put(leg_.injurySprites[i], toe.injury);
  place(leg_.clottingRingSprites[i], toe.clottingRing);
  // Only the fifth toe's ring is mirrored top to bottom.
  if (t == 5) leg_.clottingRingSprites[i]->setFlipY(true);
  put(leg_.dustSprites[i], toe.dust);

  for (int k = 0; k < 4; ++k) {
    put(leg_.germSprites[k], toe.germs[k]);
    put(leg_.germBlastSprites[k], toe.blasts[k]);
    // Germ and blast take the same scale, so the burst fits the germ it replaces; toes 1 to 3 have
    // 0 here and keep the built size.
    if (toe.germScale > 0) {
      leg_.germSprites[k]->setScale(toe.germScale * a);
      leg_.germBlastSprites[k]->setScale(toe.germScale * a);
    }
  }
  for (int k = 0; k < 3; ++k) {
    place(tool<ForkPullOut>()->forkSprites[k], toe.forks[k]);
    place(tool<ForkPullOut>()->forkSkinSprites[k], toe.forkSkins[k]);
  }
  // The tool keeps the bare factor, while the sprites below get it multiplied by a.
  tool<BlueGermPullOut>()->blueGermBaseScale = toe.blueGermBase;
  for (int k = 0; k < 3; ++k) {
    place(tool<BlueGermPullOut>()->blueGermSprites[k], toe.blueGerms[k]);
    // Comes after place, whose scale would otherwise win; the blue germ entries give none, so this
    // line alone sets their size.
    tool<BlueGermPullOut>()->blueGermSprites[k]->setScale(toe.blueGermBase * a);
  }
  place(leg_.swellingSprites[i], toe.swelling);
  place(leg_.swellingOverlaySprites[i], toe.swellingOverlay);
  put(leg_.pusSprites[i], toe.pus);
  place(leg_.redInjurySprites[i], toe.redInjury);
  put(leg_.painSprite, toe.pain);
  put(tool<FingerSprayTool>()->sprayMarker, toe.sprayMarker);
  put(tool<PusRemoverTool>()->pusRemoverMarkerA, toe.pusMarkerA);
  put(leg_.waterAfterSpraySprite, toe.waterAfterSpray);

  // Germ k wiggles with a period of 2 (k + 1) seconds.
  for (int k = 0; k < 4; ++k) {
    // Equal turns forward and back bring the germ to its starting angle after each round, so
    // endless repeats do not drift. Germ 0 takes one second each way, germ 3 takes four.
    auto* fwd = pw::RotateBy::create(float(k + 1), 20);
    auto* back = pw::RotateBy::create(float(k + 1), -20);
    auto* seq = pw::Sequence::create({fwd, back});
    auto* forever = pw::RepeatForever::create(seq);
    treatment::keep(germRotateForwardActions_[k], static_cast<pw::Action*>(fwd));
    treatment::keep(germRotateBackActions_[k], static_cast<pw::Action*>(back));
    treatment::keep(germWiggleSequences_[k], seq);
    treatment::keep(germWiggleActions_[k], forever);
    leg_.germSprites[k]->runAction(forever);
  }

  for (int k = 0; k < 2; ++k) {
    unsigned r = pw::gameRandom().next();
    // Seconds for one fall: 4 to 7 on toe 4, 4 to 9 on toe 5, 2 to 7 on the others. With r = 11,
    // toe 4 gets 3 + 4 = 7, toe 5 gets 5 + 4 = 9 and toe 1 gets 5 + 2 = 7. Each drop draws its own
    // number once, so the two can fall at different speeds, but a drop keeps its speed on every
    // repeat.
    unsigned drip = (t == 4) ? (r & 3u) + 4 : (t == 5) ? r % 6 + 4 : r % 6 + 2;
    auto* blood = leg_.bloodSprites[k];
    V home = design(toe.blood[k].x, toe.blood[k].y);
    blood->setPosition(home);
    // The drop falls 150 design units, shrinks to nothing in a tenth of a second, then regains its
    // size and returns almost instantly. Both moves aim at fixed points computed from home, so the
    // repeats stay in place; the first fall uses the built scale, later ones 0.5 * a.
    blood->runAction(pw::RepeatForever::create(pw::Sequence::create({
        pw::MoveTo::create(float(drip), {home.x, home.y - 150 * ratioY_}),
        pw::ScaleTo::create(0.1f, 0),
        pw::ScaleTo::create(0.0001f, 0.5f * a),
        pw::MoveTo::create(0.0001f, home),
    })));
  }
}
