#include "platform/SurfaceKeep.h"

#if defined(__EMSCRIPTEN__)
namespace pw {
bool currentSurfaceKeepsPicture() { return false; }  // the canvas says so itself (WebCanvas)
}  // namespace pw
#else
#include <EGL/egl.h>

namespace pw {

bool currentSurfaceKeepsPicture() {
  EGLDisplay dpy = eglGetCurrentDisplay();
  if (dpy == EGL_NO_DISPLAY || eglGetCurrentContext() == EGL_NO_CONTEXT) return false;  // not EGL's: not known
  EGLSurface draw = eglGetCurrentSurface(EGL_DRAW);
  if (draw == EGL_NO_SURFACE) return true;
  EGLint behaviour = 0;
  return eglQuerySurface(dpy, draw, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED;
}

}  // namespace pw
#endif
