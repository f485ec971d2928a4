// The game's host entry: the one face through which every host enters the game. The Java
// host's JNI exports (jni/), the desktop window and the headless runner (desktop/), the
// browser (web/src/) and the tests that launch as a host does all call these: start-up, the
// surface and its size, frames, touches, the back key, pause and resume, and the host's
// callbacks; and the game's asks go out to the Host the driver gives. Each
// runs on the thread that owns the GL context and the frame loop. View coordinates are
// pixels, origin top-left, y down.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "app/Host.h"
#include "base/Geometry.h"
#include "base/Viewport.h"
#include "input/TouchPhase.h"
#include "platform/AssetPack.h"

namespace hostEntry {

// The host the game asks for ads, the share sheet, analytics and the rest; the driver keeps it
// alive. Until one is given (and after null) a stand-in answers that logs each ask.
void setHost(Host* host);

// Where assets are found and where the game writes (the settings store lives there too).
// Hosts call it before the first surface; tests set up their own directories instead. The
// half-written files that writes cut off by a kill left there are removed (only the game's).
void setPaths(const std::string& assetDir, const std::string& writableDir);

// The asset pack check of start-up. A pack with files missing or damaged, or a folder that is
// no pack at all, is named in one log line; the game plays on, each picture it cannot load
// showing the visible fallback. A host that can refuse to start (the desktop) reads the result
// and, asking for it, says it in its own words instead of the log line.
enum class PackReport { LogLine, ByTheHost };
pw::PackCheck checkAssets(const std::string& assetDir, PackReport report = PackReport::LogLine);
// "3 missing (a.png, b.png, c.png); 1 damaged (d.png)": the files of a damaged pack, shortened.
std::string packDamage(const pw::PackCheck& pack);

// Makes a GL context where the host gives the game none (the Java test host, the tests, a
// script): called with the size at every surfaceCreated, before anything draws. It answers
// whether the context now current is one the game's GL objects live on in (its own, which never
// went away); else they are made again at their next use. No maker: the host makes each context.
using SurfaceMaker = std::function<bool(int w, int h)>;
void setSurfaceMaker(SurfaceMaker maker);

// The surface was created, w x h pixels. First call of the process: view size, application,
// launch. Later calls (the surface came back): GL objects are re-made lazily and
// "event_come_to_foreground" is posted; the running scene carries on untouched.
void surfaceCreated(int w, int h);
// The surface took a new size (a window resized, a page turned): the next frame fills it.
void resize(int w, int h);
// How the design space fills the surface: stretched (a phone's host), or at its own aspect
// between bars (a window of any shape). Stretched until told.
void setFit(pw::ViewFit fit);
// The design space (768 x 1024) and where a design point lies on the surface, in pixels.
pw::Size designSize();
pw::Vec2 designToView(pw::Vec2 design);

// Whether a frame in which nothing that shows changed is drawn. Every frame is, until a host
// that can keep its last picture up says otherwise. Such a host drawing straight into its
// surface then has a frame redrawn only where it changed when the surface keeps its picture
// through a swap (EGL_BUFFER_PRESERVED, or our own headless frame); on any other a changed
// frame is drawn whole.
enum class Drawing { EveryFrame, OnlyChanges };
void setDrawing(Drawing d);
Drawing drawing();

// Whether the frames follow the player's clock or come in fixed steps (a script, the monkey, a
// stepped page). In fixed steps a file write's result is handed back at a frame the game clock
// fixes, however fast the worker is, so one seed replays the same frames; on the player's clock
// as soon as it is done. The player's clock until told.
enum class Clock { Player, FixedSteps };
void setClock(Clock c);

// One frame of dt seconds: input, actions, call-backs, drawing. True when it drew; with
// Drawing::OnlyChanges (true when it changed a pixel) a host presents only then. A dt that is not finite counts as 0.
bool frame(float dt);

void pause();   // the host went to the background
void resume();  // and came back

// Delivered next frame. A point that is not finite (or would not be in design units) is
// dropped; a finger lifting there lifts where it last was. One log line a launch says so.
using Touch = pw::TouchPhase;
void touch(Touch phase, int id, float xPx, float yPx);
void backKey();                                         // delivered next frame

// The host's native callbacks. One that comes before the launch is kept (up to 16, then
// dropped with one log line) and handed to the game in the first frame that shows a scene.
void scaleMyView(const std::string& text);  // view scale in percent, minus 2
void adColonyAdAvailable();
void adColonyVideoShown();
void saveShareCallback();
// The host wrote its preferences, the settings store the game reads too ("Ad_Gravity_Bottom"):
// the text as the value it reads as, true/false, an integer, a decimal number, else the text.
void writeSetting(const std::string& key, const std::string& text);

// Frees the application with its state and puts the director back as at load, so one
// process can play several launches (tests, the runner). Not for a real host.
void endProcess();
// The process ends: the launch as endProcess, and the audio device closed too.
void shutdown();

// The game's random draws, and the particles' own stream beside them, start from seed: one
// seed replays the same run.
void seed(uint64_t n);

// How fast a file write's worker answers, to show a replay does not hang on it: as it comes,
// in the asking frame, or each write starting lateMs late.
enum class WritePace { Worker, AtOnce, Late };
void setWritePace(WritePace pace, int lateMs);
// A write is with the driver's keeper of written files and not answered yet: a stepped loop
// holds its next frame for it.
bool writeAwaited();

// The frame drawn last, saved as a PNG at fullPath; false (with a log line) when it cannot be.
bool saveScreenshot(const std::string& fullPath);
// Draws the running scene again, unchanged, into the current surface (a back buffer that is
// undefined after a swap, before a screenshot is read from it).
void redraw();

}  // namespace hostEntry
