// The phase of a touch: the one type that goes from a driver (a window, a page, the Java host,
// a script) through the host entry and the director's queue to the handlers.
#pragma once

namespace pw {
enum class TouchPhase { Began, Moved, Ended, Cancelled };
}  // namespace pw
