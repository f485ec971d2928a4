// The full-screen backdrops (768 x 1024): the clinic wall of the treatment screens, the meadow of
// the title, the party wall of the patient choice, the drawing paper, the plaster board and the
// maker's splash. They stay calm in the middle, where the game puts its buttons and the foot.
#pragma once

#include "canvas.h"

namespace gen {

enum class Backdrop { Clinic, Meadow, Party, Paper, Board, Splash };

void drawBackdrop(cairo_t* cr, int w, int h, Backdrop kind);

}  // namespace gen
