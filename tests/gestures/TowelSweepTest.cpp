// The towel as a child uses it: a sweep down over the wet foot and back up, its rows half the
// towel's height apart, wipes every drop; the drops are big enough to be found and hit.
#include <vector>

#include "gestures/TreatmentFixture.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"

namespace {

class TowelSweep : public TreatmentFixture {};

TEST_F(TowelSweep, ADownAndUpSweepOverTheFootWipesEveryDrop) {
  for (int toe = 1; toe <= 5; ++toe) {  // each with other fall times of the drops
    SCOPED_TRACE(toe);
    start(toe);
    if (HasFatalFailure()) return;
    wash();
    pw::Sprite* towel = p->tool<Washing>()->towelSprite;
    const float rowStep = towel->getContentSize().height / 2;
    h.down(centre(towel));
    std::vector<float> rows;
    for (float y = 620; y >= 20; y -= rowStep) rows.push_back(y);
    for (int k = int(rows.size()) - 2; k >= 0; --k) rows.push_back(rows[size_t(k)]);
    for (size_t r = 0; r < rows.size(); ++r)
      for (int k = 0; k <= 34; ++k) h.move({40 + 20.f * float(r % 2 ? 34 - k : k), rows[r]});
    int left = 0;
    for (int wiped : p->tool<Washing>()->dropWiped) left += wiped == 0;
    h.up(centre(towel));
    EXPECT_EQ(left, 0);
  }
}

}  // namespace
