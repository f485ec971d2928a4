// Where the screens keep what is out of use. Every screen builds its objects once and parks the
// ones not in play at one place far outside any window; parking also stops whatever was moving
// the node, so no move still on its way brings it back. A few objects keep places of their own
// that scripts and tests read back as they are.
#pragma once
#include "base/Geometry.h"
#include "scene/Node.h"

inline constexpr pw::Vec2 kFarAway{20000, 200000};
// Places of their own: the scenes have always shown these objects there, and some must stay
// apart from another parked object whose box they are tested against.
inline constexpr pw::Vec2 kTreatedNailAway{2000, 20000};       // the treated toe's own nail
inline constexpr pw::Vec2 kSyringeBarrelAway{200000, 200000};  // the syringe's barrel at the build
inline constexpr pw::Vec2 kXrayFrameAway{456456, 456456};      // the x-ray frame at the build
inline constexpr pw::Vec2 kXrayTargetAway{4563456, 456456};    // the x-ray picture after its step
inline constexpr pw::Vec2 kXrayBrushAway{4646456, 45646456};   // apart from the plunger's parked marker
inline constexpr pw::Vec2 kSyringeAway{2000000, 200000};       // the syringe's pieces, between tools
inline constexpr pw::Vec2 kSyringeTipAway{121212, 1212121};    // apart from the spot it looks for
inline constexpr pw::Vec2 kGermRemoverAway{220000, 20000};     // apart from the burst germs
inline constexpr pw::Vec2 kCreamTubeAway{20000, 20000};        // the tube let go off the toe
inline constexpr pw::Vec2 kPlasterThumbAway{45444, 44544};     // the small plaster let go off the toe

inline void parkAway(pw::Node* node) { node->park(kFarAway); }
inline bool isParked(const pw::Node* node) { return node->getPosition() == kFarAway; }
