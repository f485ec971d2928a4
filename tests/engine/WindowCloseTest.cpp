// The window destroyed by another X client (as `xdotool windowclose` does) at the awkward
// moments: while it opens (made, its GL context not yet), as it is first shown, before its first frame, between a frame's drawing and its swap, and
// just before it is closed. Each is a close: the process ends normally (Xlib's default error
// handler would end it with status 1) and no X error is reported. A real X error is one line
// and the window plays on. A resize's swap asks for the next frame at once. Each case runs in a
// process of its own on a private Xvfb.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#if __has_include(<X11/Xlib.h>)
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Log.h"
#include "window/SdlWindow.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/FrameChanges.h"

using namespace pw;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

constexpr const char* kInChild = "PW_WINDOW_TEST_XVFB";  // set once the Xvfb is up: the cases' processes reuse it

pid_t g_xvfb = 0;

class WindowClose : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // SDL and the GL driver run threads
    if (std::getenv(kInChild) || std::system("command -v Xvfb >/dev/null 2>&1") != 0) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    g_xvfb = fork();
    if (g_xvfb == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      std::freopen("/dev/null", "w", stderr);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv(kInChild, "1", 1);
  }
  static void TearDownTestSuite() {
    if (g_xvfb <= 0) return;
    kill(g_xvfb, SIGTERM);
    waitpid(g_xvfb, nullptr, 0);
    g_xvfb = 0;
    unsetenv(kInChild);
  }
  void SetUp() override {
    if (!std::getenv(kInChild)) GTEST_SKIP() << "no Xvfb";
  }
};

// Each moment is reached by the test's own call, never by when the server delivers an event.
enum Moment { kWhileOpening, kWhenShown, kBeforeFirstFrame, kMidFrame, kWhileQuitting };
const char* const kMomentNames[] = {"WhileOpening", "WhenShown", "BeforeFirstFrame", "MidFrame", "WhileQuitting"};

unsigned long xWindowOf(SDL_Window* w) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return w && SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.window : 0;
}

// Done by another client, which waits until the server has done it.
void destroyFromAnotherClient(unsigned long window) {
  Display* other = XOpenDisplay(nullptr);
  if (!other) std::exit(20);
  XDestroyWindow(other, window);
  XSync(other, False);
  XCloseDisplay(other);
}

// As SDL hears of the map.
int destroyWhenShown(void*, SDL_Event* e) {
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN)
    destroyFromAnotherClient(xWindowOf(SDL_GetWindowFromID(e->window.windowID)));
  return 1;
}

void drawFrame() {
  glClearColor(0.2f, 0.6f, 0.9f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
}

// The window's own word that it closed: its DestroyNotify or an error on it, whichever comes.
bool closesSoon(SdlWindow& win) {
  for (int i = 0; i < 1000; ++i, SDL_Delay(10))
    if (!win.pumpEvents({})) return true;
  return false;
}

// Exits 0 when the window took the destruction as a close; a different status names what failed.
[[noreturn]] void play(Moment moment) {
  setLogEcho(true);
  SdlWindow win;
  if (moment == kWhileOpening) win.onWindowMade = [](SDL_Window* w) { destroyFromAnotherClient(xWindowOf(w)); };
  if (moment == kWhenShown) SDL_AddEventWatch(destroyWhenShown, nullptr);
  bool opened = win.open("Window close test", 120, 160);
  if (moment == kWhileOpening) std::exit(!opened && win.closedWhileOpening() ? 0 : 10);
  if (!opened) std::exit(11);
  unsigned long x = xWindowOf(SDL_GL_GetCurrentWindow());
  win.setKeepFrame(false);  // every swap sends the whole frame to the window
  switch (moment) {
    case kWhileOpening:
    case kWhenShown:
      break;
    case kBeforeFirstFrame:
      destroyFromAnotherClient(x);
      break;
    case kMidFrame:
      drawFrame();
      win.swap();
      drawFrame();
      destroyFromAnotherClient(x);
      win.swap();
      break;
    case kWhileQuitting:  // no event is read before the window closes
      drawFrame();
      win.swap();
      destroyFromAnotherClient(x);
      win.close();
      std::exit(0);
  }
  bool closed = closesSoon(win);
  win.close();
  std::exit(closed ? 0 : 12);
}

TEST_P(WindowClose, DestroyedByAnotherClientIsAClose) {
  EXPECT_EXIT(play(Moment(GetParam())), ::testing::ExitedWithCode(0),
              Not(::testing::AnyOf(HasSubstr("X error"), HasSubstr("X Error"))));
}

INSTANTIATE_TEST_SUITE_P(Moments, WindowClose,
                         ::testing::Values(kWhileOpening, kWhenShown, kBeforeFirstFrame, kMidFrame, kWhileQuitting),
                         [](const ::testing::TestParamInfo<int>& i) { return kMomentNames[i.param]; });

// A request on a resource that was never there: not ours to take as a close.
TEST_F(WindowClose, AnUnexpectedErrorIsOneLineAndTheWindowPlaysOn) {
  auto provoke = [] {
    setLogEcho(true);
    SdlWindow win;
    if (!win.open("Window close test", 120, 160)) std::exit(11);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info)) std::exit(13);
    XFreePixmap(info.info.x11.display, info.info.x11.window + 0x1000);
    XSync(info.info.x11.display, False);
    bool open = win.pumpEvents({});
    win.close();
    std::exit(open ? 0 : 14);
  };
  EXPECT_EXIT(provoke(), ::testing::ExitedWithCode(0), ::testing::ContainsRegex("X error BadPixmap[^\n]*played on"));
}

// Showing parts of its buffer, the window swaps only after a resize, and the driver may size its
// buffer only then: the frame shown can be the old buffer's, so the one after it must not wait
// for the screen's next change (the picture stood cut and misplaced for seconds).
TEST_F(WindowClose, AResizesSwapAsksForTheNextFrameAtOnce) {
  auto resize = [] {
    SdlWindow win;
    if (!win.open("Window resize test", 120, 160)) std::exit(11);
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 160, 120);
    for (int i = 0; i < 100 && win.width() != 160; ++i, SDL_Delay(10)) win.pumpEvents({});
    if (win.width() != 160) std::exit(12);
    Renderer* r = Renderer::current();
    r->beginFrame(90, 120, Size(90, 120));
    r->endFrame();
    FrameChanges::clear();
    win.swap();
    const bool asked = FrameChanges::pending();
    win.close();
    std::exit(asked ? 0 : 13);
  };
  EXPECT_EXIT(resize(), ::testing::ExitedWithCode(0), "");
}

// Ctrl with the mouse is a two-finger pinch whose fingers start a fixed distance in the
// picture from the press point, whatever the window's size: in window pixels they started off
// a sticker in a small window.
TEST_F(WindowClose, APinchsFingersStartAsFarApartInThePictureAtAnySize) {
  auto pinch = [] {
    SdlWindow win;
    if (!win.open("Pinch test", 120, 160)) std::exit(11);
    Director::shared()->setViewSize(120, 160);  // as the host entry does for the window
    std::vector<float> xs;
    SdlWindow::Callbacks cb;
    cb.designToView = [](Vec2 d) { return Director::shared()->designToView(d); };
    cb.onTouch = [&](TouchDispatcher::Phase ph, int, Vec2 p) {
      if (ph == TouchDispatcher::Phase::Began) xs.push_back(p.x);
    };
    SDL_SetModState(KMOD_LCTRL);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 60, e.button.y = 80;
    SDL_PushEvent(&e);
    win.pumpEvents(cb);
    win.close();
    if (xs.size() != 2) std::exit(12);
    const float halfGap = 40.f * 120 / 768;  // design units to this window's pixels
    std::exit(std::fabs(xs[0] - 60 - halfGap) < 0.01f && std::fabs(60 - xs[1] - halfGap) < 0.01f ? 0 : 13);
  };
  EXPECT_EXIT(pinch(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
#endif
