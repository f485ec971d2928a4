// Fits scenes to the host's banner: every pushed or replacing scene enters squeezed
// vertically by the stored "Scale_Ratio", and the host's re-scale request ("ScaleMyView")
// animates the running scene to a new squeeze and stores it for the scenes after it.
// The design resolution itself (768 x 1024, exact fit) is set at launch, not here.
#pragma once
#include <string>

// Puts the scene-entry scaling on the director (launch does it; tests may call it again).
void installScreenFit();

// The vertical scale a new scene enters with: "Scale_Ratio", or 1.0 when it is missing or not
// a usable scale (the host can write the store too).
float storedSceneScale();

// Reads the host's decimal text: leading blanks, optional sign, digits, stopping at the first
// non-digit. False for text with no digits or a number outside int.
bool parseViewScale(const std::string& text, int& n);

// The host re-scale: GameApplication::setViewScale(n + 2). Text that is not
// a number, or a view scale under 50 % (a banner taking more than half the screen) or above
// 102 %, is logged with one line and changes nothing.
void ScaleMyView(const std::string& text);
