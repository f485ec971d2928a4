#include "Monkey.h"

#include "StartupChecks.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <random>

#include "Drivers.h"
#include "EventLog.h"
#include "app/HostEntry.h"
#include "app/HostInspect.h"
#include "base/Log.h"
#include "headless/HeadlessGL.h"

#ifndef PW_DEFAULT_ASSETS
#define PW_DEFAULT_ASSETS "assets"
#endif

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr unsigned kPatience = 300;  // events on one screen before its way forward is played
constexpr int kDeadEndTries = 4;     // ways forward in a row that lead nowhere: a dead end
constexpr unsigned kWalkCheckEvery = 40;  // events between looks at which screens go short
constexpr double kDeepAim = 0.06;         // of the title's visits: below it a deep screen is walked to
constexpr unsigned kWalkRest = 250;       // events a goal rests after a walk that missed it, doubling
constexpr float kButtonPatience = 1.5f;   // seconds a way forward waits for its button to be usable
constexpr float kDesignW = 768, kDesignH = 1024;

using Touch = hostEntry::Touch;

class Monkey {
 public:
  // Multiplying by an odd number modulo 2^64 keeps different seeds different, and seed 0 starts
  // the engine at 1.
  Monkey(uint64_t seed, MonkeyReport& report) : rng_(seed * 0x9E3779B97F4A7C15ull + 1), report_(report) {}

  void run(uint64_t events) {
    frames(1);  // the splash enters
    for (uint64_t i = 0; i < events; ++i) {
      if (sinceChange_ >= kPatience) forward("");
      // A random finger seldom gets deep into the game: walk to a screen that goes short.
      if (i % kWalkCheckEvery == kWalkCheckEvery / 2)
        if (std::string goal = starvedScreen(i); !goal.empty()) journey(goal, i);
      unsigned r = below(100);
      if (r < 45) tap();
      else if (r < 75) drag();
      else if (r < 85) twoFingers();
      else if (r < 90) back();
      else if (r < 95) lifecycle();
      else if (r < 98) hostCall();
      else lastEvent_ = "wait", frames(6 + int(below(115)));
      ++report_.events;
      ++sinceChange_;
    }
    frames(60);
  }

 private:
  // Random draws of the monkey itself; the game's own come from the seeded game sources.
  uint32_t below(uint32_t n) { return n ? uint32_t(rng_() % n) : 0; }
  // Keeps 53 random bits and scales them by 2^-53. Rounding to float can bring the result up to b
  // itself, so treat the upper end as reachable.
  float range(float a, float b) { return a + (b - a) * float(rng_() >> 11) * (1.0f / 9007199254740992.0f); }
  bool chance(float p) { return range(0, 1) < p; }

  void frame() {
    auto t0 = std::chrono::steady_clock::now();
    hostEntry::frame(kStep);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++report_.frames;
    if (guiding_) ++report_.guidedFrames;
    std::string before = current_;
    watchScreen();
    if (traceMs_ > 0 && ms > traceMs_) {
      std::fprintf(stderr, "monkey: frame %llu %.1f ms after %s on %s -> %s\n", (unsigned long long)report_.frames, ms,
                   lastEvent_, before.c_str(), current_.c_str());
      for (const std::string& l : frameLines_) std::fprintf(stderr, "monkey:   %s\n", l.c_str());
    }
    frameLines_.clear();
    if (ms > report_.slowestFrameMs) {
      report_.slowestFrameMs = ms;
      report_.slowestFrameScreen = current_;
    }
    if (ms > kFrozenFrameMs) {
      ++report_.frozenFrames;
      if (report_.frozen.size() < 10) {
        char line[200];
        std::snprintf(line, sizeof line, "frame %llu on %s took %.0f ms (after %s)", (unsigned long long)report_.frames,
                      current_.c_str(), ms, lastEvent_);
        report_.frozen.push_back(line);
      }
    }
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(float s) { frames(int(std::ceil(s / kStep))); }
  // Frames until done() holds, at most s seconds of them.
  template <class F>
  void until(F done, float s) {
    for (int n = int(std::ceil(s / kStep)); n > 0 && !done(); --n) frame();
  }

  // A member of the treatment scene as the dump lists it, when that scene is up (no transition).
  static std::optional<int> treatment(const char* member) {
    if (hostInspect::transitionRunning() || hostInspect::runningScreen() != "Playarea1") return std::nullopt;
    std::optional<hostInspect::Value> v = hostInspect::member(member);
    if (!v) return std::nullopt;
    if (auto* i = std::get_if<int>(&*v)) return *i;
    if (auto* b = std::get_if<bool>(&*v)) return int(*b);
    return int(std::get<float>(*v));
  }

  // The screen class, or the overlay up over it (the picker, the completion board); a
  // transition keeps the last one. Back from an overlay is no new visit of the scene under it.
  void watchScreen() {
    std::string now = hostInspect::screenInFront();
    if (now.empty()) return;
    if (now == current_) return;
    unsigned switches = hostInspect::sceneSwitches();
    bool overlay = now == "bandage_class" || now == "CompleteBoard";
    bool backUnder = !overlay && overlayOver_ == now && overlaySwitches_ == switches;
    if (overlay && overlayOver_.empty()) overlayOver_ = current_, overlaySwitches_ = switches;
    if (!overlay) overlayOver_.clear();
    current_ = now;
    if (!backUnder) ++report_.visits[now];
    sinceChange_ = 0;
    failedWays_ = 0;
  }

  void touch(Touch phase, int id, pw::Vec2 design) {
    pw::Vec2 v = hostEntry::designToView(design);
    hostEntry::touch(phase, id, v.x, v.y);
  }

  // Seen by a finger: it and its parents shown, not shrunk to nothing, its centre in the window.
  static bool usable(const std::string& name) { return hostInspect::nodeUsable(name); }
  static pw::Vec2 centre(const std::string& name) { return hostInspect::nodeCentre(name).value_or(pw::Vec2{}); }

  pw::Vec2 randomPoint() {
    // Now and then just outside the window: hosts deliver those too.
    float m = chance(0.03f) ? 20.f : 0.f;
    return {range(-m, kDesignW + m), range(-m, kDesignH + m)};
  }
  pw::Vec2 aimedPoint(float aim) {
    if (hostInspect::screenInFront().empty() || !chance(aim)) return randomPoint();
    std::vector<pw::Rect> buttons, pictures;  // a finger could land on them now
    hostInspect::fingerTargets(buttons, pictures);
    std::vector<pw::Rect>& pool = (!buttons.empty() && (pictures.empty() || chance(0.7f))) ? buttons : pictures;
    if (pool.empty()) return randomPoint();
    const pw::Rect b = pool[below(uint32_t(pool.size()))];
    return {b.midX() + range(-0.4f, 0.4f) * b.size.width, b.midY() + range(-0.4f, 0.4f) * b.size.height};
  }

  void tap() {
    lastEvent_ = "tap";
    pw::Vec2 p = aimedPoint(0.5f);
    int id = chance(0.05f) ? int(below(6)) : 0;
    touch(Touch::Began, id, p);
    frames(1 + int(below(chance(0.1f) ? 40 : 3)));
    if (chance(0.03f)) {
      touch(Touch::Cancelled, id, p);
    } else {
      touch(Touch::Ended, id, p);
    }
    frames(1);
  }

  void drag() {
    lastEvent_ = "drag";
    pw::Vec2 from = aimedPoint(0.4f);
    touch(Touch::Began, 0, from);
    frames(1);
    if (chance(0.15f)) {
      // A rub on the spot, as washing, drying and painting want.
      pw::Vec2 at = chance(0.5f) ? aimedPoint(0.6f) : from;
      int n = 40 + int(below(160)), perFrame = 1 + int(below(4));
      for (int i = 0; i < n; ++i) {
        touch(Touch::Moved, 0, at + pw::Vec2{range(-30, 30), range(-30, 30)});
        if (i % perFrame == 0) frames(1);
      }
      touch(Touch::Ended, 0, at);
    } else {
      pw::Vec2 to = aimedPoint(0.3f);
      // Touch screens sample faster than frames come: several moves may arrive in one.
      int n = 2 + int(below(30)), perFrame = 1 + int(below(3));
      for (int i = 1; i <= n; ++i) {
        touch(Touch::Moved, 0, from + (to - from) * (float(i) / float(n)));
        if (i % perFrame == 0 || i == n) frames(1);
      }
      touch(Touch::Ended, 0, to);
    }
    frames(1);
  }

  void twoFingers() {
    lastEvent_ = "twoFingers";
    pw::Vec2 c = aimedPoint(0.5f);
    float gap0 = range(10, 400), gap1 = range(10, 400), a0 = range(0, 6.283f), a1 = a0 + range(-1.5f, 1.5f);
    auto at = [&](float t, int finger) {
      float gap = gap0 + (gap1 - gap0) * t, a = a0 + (a1 - a0) * t;
      pw::Vec2 d{0.5f * gap * std::cos(a), 0.5f * gap * std::sin(a)};
      return finger ? c + d : c - d;
    };
    touch(Touch::Began, 0, at(0, 0));
    if (chance(0.5f)) frames(1);
    touch(Touch::Began, 1, at(0, 1));
    frames(1);
    int n = 2 + int(below(25));
    for (int i = 1; i <= n; ++i) {
      touch(Touch::Moved, 0, at(float(i) / float(n), 0));
      touch(Touch::Moved, 1, at(float(i) / float(n), 1));
      frames(1);
    }
    bool oneFirst = chance(0.5f);
    touch(Touch::Ended, oneFirst ? 1 : 0, at(1, oneFirst ? 1 : 0));
    if (chance(0.5f)) frames(1);
    touch(Touch::Ended, oneFirst ? 0 : 1, at(1, oneFirst ? 0 : 1));
    frames(1);
  }

  void back() {
    lastEvent_ = "back";
    hostEntry::backKey();
    frames(1);
  }

  void lifecycle() {
    lastEvent_ = "lifecycle";
    // 0 and 1 pause and resume, 2 and 3 also create the surface anew in between, 4 creates it
    // without any pause.
    unsigned r = below(5);
    if (r == 4) {  // the surface alone comes back
      hostEntry::surfaceCreated(surfaceW_, surfaceH_);
      frames(1);
      return;
    }
    hostEntry::pause();
    frames(int(below(20)));  // some hosts keep drawing the paused scene for a while
    if (r >= 2) hostEntry::surfaceCreated(surfaceW_, surfaceH_);
    hostEntry::resume();
    frames(1);
  }

  // Half the draws are up to 63 arbitrary bytes, often not valid UTF-8; the rest are numbers, an
  // empty string, awkward number spellings and runs of one digit up to 2000 long.
  std::string randomText() {
    switch (below(8)) {
      case 0: return std::to_string(int(below(300)) - 50);
      case 1: return std::to_string(range(-1e6f, 1e6f));
      case 2: return "";
      case 3: {
        const char* odd[] = {"nan", "inf", "-inf", "1e309", "-2147483649", "2147483648", " 42", "42 ", "0x10",
                             "+7", "--1", "9999999999999999999999", "\xff\xfe", "100%", "98.5"};
        return odd[below(sizeof odd / sizeof *odd)];
      }
      case 4: return std::string(1 + below(2000), char('0' + below(10)));
      default: {
        std::string s(below(64), ' ');
        // Starts at 1, so the text holds no zero byte that would cut it short as a C string.
        for (char& ch : s) ch = char(1 + below(255));
        return s;
      }
    }
  }

  void hostCall() {
    lastEvent_ = "hostCall";
    switch (below(4)) {
      case 0: hostEntry::adColonyAdAvailable(); break;
      case 1: hostEntry::adColonyVideoShown(); break;
      case 2: hostEntry::saveShareCallback(); break;
      default: hostEntry::scaleMyView(randomText()); break;
    }
    frames(1);
  }

  // Ways forward, by named nodes, through the same input path.
  static bool named(const std::string& name) { return hostInspect::nodeBox(name).has_value(); }
  // A screen just come in may still be bringing its buttons in: one there is waited for a while.
  bool tapNamed(const std::string& name) {
    if (!named(name)) return false;
    until([&] { return usable(name); }, kButtonPatience);
    if (!usable(name)) return false;
    pw::Vec2 at = centre(name);  // the frame may free the node
    touch(Touch::Began, 0, at);
    frames(1);
    touch(Touch::Ended, 0, at);
    frames(1);
    return true;
  }

  // Frames until a group of tools is out of the kit and the kit takes a tap again (at most s
  // seconds), and a few more for the tools to land.
  void trayOut(float s) {
    until([&] {
      std::optional<int> kit = treatment("kitState");
      return !kit || (*kit == 2 && usable("kitButtonItem"));
    }, s);
    seconds(0.4f);
  }

  // Washes, dries and zooms as far as needed, finds the band-aid in the tray and puts it on.
  void putBandAid() {
    std::optional<int> tool = treatment("selectedTool");
    if (!tool || *tool != 0) return;  // a tool in hand
    if (!treatment("zoomViewActive").value_or(0)) {
      until([&] { auto s = hostInspect::node("showerSprite"); return !s || s->actions == 0; }, 2);
      if (usable("showerSprite")) {
        touch(Touch::Began, 0, centre("showerSprite"));
        frames(1);
        for (int i = 0; i < 256; ++i) {  // each move washes a step; a screen samples several a frame
          touch(Touch::Moved, 0, {374.f + float(i % 40), 850});
          if (i % 4 == 3) frames(1);
        }
        touch(Touch::Ended, 0, {374, 850});
        seconds(1.7f);
      }
      if (usable("towelSprite")) {
        pw::Vec2 towelAt = centre("towelSprite");
        touch(Touch::Began, 0, towelAt);
        frames(1);
        for (int i = 0;; ++i) {
          std::optional<pw::Vec2> drop = hostInspect::nodeCentre("waterDropSprites[" + std::to_string(i) + "]");
          if (!drop) break;
          touch(Touch::Moved, 0, *drop);
          frames(1);
        }
        touch(Touch::Ended, 0, towelAt);
        seconds(0.8f);
      }
      if (tapNamed("zoomViewButtonSprite")) trayOut(3.5f);
      if (!treatment("zoomViewActive").value_or(0)) return;
    }
    for (int k = 0; k < 4 && !usable("toolItem10"); ++k) {
      if (!tapNamed("kitButtonItem")) break;
      trayOut(3.2f);
    }
    if (!tapNamed("toolItem10")) return;
    seconds(0.6f);
    std::optional<pw::Vec2> spot = hostInspect::nodeCentre("sprayMarker");
    if (!spot) return;
    pw::Vec2 spotAt = *spot;
    touch(Touch::Began, 0, {620, 940});
    frames(1);
    touch(Touch::Moved, 0, spotAt);
    frames(1);
    touch(Touch::Ended, 0, spotAt);
    seconds(0.5f);
  }

  unsigned visits(const std::string& screen) const {
    auto it = report_.visits.find(screen);
    return it == report_.visits.end() ? 0 : it->second;
  }

  // The screen to walk to now: one never seen, else the deep screen furthest below its share
  // of the title's visits; "" when none goes short (or those that do are resting).
  std::string starvedScreen(uint64_t event) const {
    auto resting = [&](const std::string& s) {
      auto it = rest_.find(s);
      return it != rest_.end() && event < it->second.until;
    };
    for (const std::string& s : monkeyScreens())
      if (!visits(s) && !resting(s)) return s;
    std::string goal;
    double aim = kDeepAim * visits("HelloWorld"), lowest = 1;
    for (const std::string& s : monkeyDeepScreens()) {
      double share = aim > 0 ? visits(s) / aim : 1;
      if (share < lowest && !resting(s)) lowest = share, goal = s;
    }
    return goal;
  }

  void journey(const std::string& goal, uint64_t event) {
    for (int step = 0; step < 12 && current_ != goal; ++step) forward(goal);
    Rest& r = rest_[goal];
    if (current_ == goal) {
      r.span = 0;
      return;
    }
    r.span = r.span ? 2 * r.span : kWalkRest;
    r.until = event + r.span;
  }

  // One step along splash, title, patient selection, treatment (picker), plaster, drawing,
  // title; the picker is the way when it is the goal (or now and then).
  void forward(const std::string& goal) {
    lastEvent_ = "forward";
    ++report_.guided;
    guiding_ = true;
    struct Done {
      bool& b;
      ~Done() { b = false; }
    } done{guiding_};
    std::string from = current_;
    if (from == "SplashActivity") {
      tapNamed("playSprite");
    } else if (from == "HelloWorld") {
      tapNamed("startItem");
    } else if (from == "LevelScreen") {
      const std::vector<std::string>& legs = hostInspect::patientButtons();
      tapNamed(legs[below(uint32_t(legs.size()))]);
    } else if (from == "Playarea1") {
      if (goal == "CompleteBoard") tapNamed("boardButtonItem");
      else if (goal == "bandage_class" || (goal.empty() && chance(0.3f))) putBandAid();
      if (current_ == from) tapNamed("nextShortcutItem");
    } else if (from == "bandage_class") {
      if (goal == "Playarea2" || goal == "Design" || goal == "CompleteBoard" || chance(0.5f))
        tapNamed("bandaidThumbItems[" + std::to_string(below(10)) + "]");
      else back();
    } else if (from == "CompleteBoard") {
      if (!tapNamed("boardCloseItem")) back();
    } else if (from == "Playarea2") {
      if (goal == "CompleteBoard") tapNamed("boardButtonItem");
      else tapNamed("goPaintSprite");
    } else if (from == "Design") {
      if (chance(0.5f)) tapNamed("homeImage");
      else back();
    }
    for (int i = 0; i < 300 && current_ == from; ++i) frame();
    if (current_ != from) return;
    sinceChange_ = 0;
    if (++failedWays_ == kDeadEndTries && !deadEnds_.count(from)) {
      deadEnds_[from] = true;
      report_.failures.push_back("dead end: " + from + " did not lead on after " + std::to_string(kDeadEndTries) +
                                 " ways forward (event " + std::to_string(report_.events) + ")");
    }
  }

  std::mt19937_64 rng_;
  MonkeyReport& report_;
  std::string current_;
  unsigned sinceChange_ = 0;
  int failedWays_ = 0;
  bool guiding_ = false;  // the frames are a way forward's

 public:
  std::vector<std::string> frameLines_;  // log lines of the frame being timed (tracing)

 private:
  double traceMs_ = std::getenv("PW_MONKEY_TRACE_MS") ? std::atof(std::getenv("PW_MONKEY_TRACE_MS")) : 0;
  const char* lastEvent_ = "start";  // what the frames being timed follow
  std::map<std::string, bool> deadEnds_;
  struct Rest {
    uint64_t until = 0;  // no walk to it before this event
    unsigned span = 0;   // events it rested last, 0 after a walk that got there
  };
  std::map<std::string, Rest> rest_;
  std::string overlayOver_;  // the scene an overlay up now is over
  unsigned overlaySwitches_ = 0;  // the director's scene switches when it came up

 public:
  // Must be set before run(), because lifecycle() hands them to surfaceCreated().
  int surfaceW_ = 0, surfaceH_ = 0;
};

// Mesa unloads its driver when the context ends, and with it the driver's own bookkeeping:
// the leak check would then blame blocks it can neither name nor reach. Kept loaded, they
// stay reachable and every report left is ours.
void keepGLDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // RTLD_NOLOAD finds the driver only if it is loaded already and RTLD_NODELETE pins it; the
        // handle is not closed on purpose. Returning 0 makes the walk go on to the next library.
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so")) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace

const std::vector<std::string>& monkeyScreens() {
  static const std::vector<std::string> s = {"SplashActivity", "HelloWorld",    "LevelScreen", "Playarea1",
                                             "bandage_class",  "CompleteBoard", "Playarea2",   "Design"};
  return s;
}

const std::vector<std::string>& monkeyDeepScreens() {
  static const std::vector<std::string> s = {"bandage_class", "CompleteBoard", "Playarea2", "Design"};
  return s;
}

int runMonkey(const Options& opt) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::printf("monkey: seed %llu, %llu events\n", (unsigned long long)opt.seed, (unsigned long long)opt.monkeyEvents);
  std::fflush(stdout);
  // Half the design size by default: drawing costs most, and the view-to-design mapping gets
  // exercised too.
  int w = opt.width ? opt.width : 384, h = opt.height ? opt.height : 512;
  if (!pw::HeadlessGL::shared().create(w, h)) {
    std::fprintf(stderr, "pebblewick: no offscreen OpenGL ES context; cannot run the monkey\n");
    return 1;
  }
  keepGLDriverLoaded();
  std::string writable = opt.writable, scratch;
  if (writable.empty()) {
    char tmpl[] = "/tmp/pebblewick-monkey-XXXXXX";
    if (!mkdtemp(tmpl)) {
      std::fprintf(stderr, "pebblewick: cannot make a scratch directory for the monkey\n");
      return 1;
    }
    writable = scratch = tmpl;
  }
  std::string assets = opt.assets.empty() ? PW_DEFAULT_ASSETS : opt.assets;
  if (int bad = checkStartup(assets, writable, false, stderr)) {
    std::error_code ec;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
    return bad;
  }
  std::deque<std::string> lastLines;  // shown when the run fails
  MonkeyReport report;
  Monkey monkey(opt.seed, report);
  Monkey* monkeyPtr = &monkey;
  bool tracing = std::getenv("PW_MONKEY_TRACE_MS") != nullptr;
  pw::setLogEcho(false);
  pw::setLogObserver([&](const std::string& tag, const std::string& text) {
    lastLines.push_back(tag + ": " + text);
    if (tracing && monkeyPtr->frameLines_.size() < 30) monkeyPtr->frameLines_.push_back(lastLines.back());
    if (lastLines.size() > 20) lastLines.pop_front();
  });

  hostEntry::seed(opt.seed);
  hostEntry::setClock(hostEntry::Clock::FixedSteps);
  setWritePace(opt);
  hostEntry::setPaths(assets, writable);
  hostEntry::setSurfaceMaker(pw::headlessSurface);
  hostEntry::surfaceCreated(w, h);

  monkey.surfaceW_ = w;
  monkey.surfaceH_ = h;
  monkey.run(opt.monkeyEvents);

  hostEntry::shutdown();
  pw::setLogObserver(nullptr);
  pw::HeadlessGL::shared().destroy();
  if (!scratch.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }

  unsigned titles = report.visits.count("HelloWorld") ? report.visits["HelloWorld"] : 0;
  for (const std::string& s : monkeyScreens())
    if (!report.visits.count(s)) report.failures.push_back("never reached " + s);
  for (const std::string& s : monkeyDeepScreens())
    if (unsigned n = report.visits[s]; n && n < kDeepShareWanted * titles)
      report.failures.push_back("starved: " + s + " entered " + std::to_string(n) + " times, under " +
                                std::to_string(int(kDeepShareWanted * 100)) + " % of the title's " +
                                std::to_string(titles));
  if (opt.monkeyFrameLimit && report.frozenFrames)
    report.failures.push_back(std::to_string(report.frozenFrames) + " frames over " + std::to_string(int(kFrozenFrameMs)) +
                              " ms");

  std::printf(
      "monkey: seed %llu: %llu events, %llu ways forward, %llu frames (%llu of them ways forward), slowest frame %.1f ms "
      "(%s)\n",
      (unsigned long long)opt.seed, (unsigned long long)report.events, (unsigned long long)report.guided,
      (unsigned long long)report.frames, (unsigned long long)report.guidedFrames, report.slowestFrameMs,
      report.slowestFrameScreen.c_str());
  std::printf("monkey: screens, visits (a deep one's as a share of the title's):");
  for (const std::string& s : monkeyScreens()) {
    std::printf(" %s %u", s.c_str(), report.visits[s]);
    bool deep = std::find(monkeyDeepScreens().begin(), monkeyDeepScreens().end(), s) != monkeyDeepScreens().end();
    if (deep && titles) std::printf(" (%.1f %%)", 100.0 * report.visits[s] / titles);
  }
  std::printf("\n");
  for (const std::string& f : report.frozen) std::printf("monkey: frozen: %s\n", f.c_str());
  if (report.failures.empty()) {
    std::printf("monkey: seed %llu clean\n", (unsigned long long)opt.seed);
    std::fflush(stdout);  // the leak check may end the process before stdio does
    return 0;
  }
  for (const std::string& f : report.failures) std::printf("monkey: FAILED: %s\n", f.c_str());
  for (const std::string& l : lastLines) std::printf("monkey: log: %s\n", l.c_str());
  std::printf("monkey: seed %llu FAILED (replay: pebblewick --headless --monkey %llu --seed %llu)\n",
              (unsigned long long)opt.seed, (unsigned long long)opt.monkeyEvents, (unsigned long long)opt.seed);
  std::fflush(stdout);
  return 1;
}
