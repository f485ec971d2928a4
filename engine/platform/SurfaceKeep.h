// Whether the surface the current GL context draws into still holds its picture after that
// picture was shown: an EGL window surface whose swaps preserve (EGL_SWAP_BEHAVIOR is
// EGL_BUFFER_PRESERVED), or no surface at all (the frame is a frame-buffer object, which
// nothing but our drawing changes). Then a frame need redraw only what changed; otherwise the
// buffer is undefined after each swap and a changed frame is drawn whole.
#pragma once

namespace pw {

bool currentSurfaceKeepsPicture();

}  // namespace pw
