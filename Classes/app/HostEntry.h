// The game's host entry: the one face through which every host enters the game. The Java
// host's JNI exports (jni/), the desktop window and the headless runner (desktop/), the
// browser (web/src/) and the tests that launch as a host does all call these: start-up, the
// surface, frames, touches, the back key, pause and resume, and the host's callbacks. Each
// runs on the thread that owns the GL context and the frame loop. View coordinates are
// pixels, origin top-left, y down.
#pragma once
#include <string>

#include "platform/AssetPack.h"

namespace hostEntry {

// Where assets are found and where the game writes (the settings store lives there too).
// Hosts call it before the first surface; tests set up their own directories instead. The
// half-written files that writes cut off by a kill left there are removed (only the game's).
void setPaths(const std::string& assetDir, const std::string& writableDir);

// The asset pack check of start-up. A pack with files missing or damaged, or a folder that is
// no pack at all, is named in one log line; the game plays on, each picture it cannot load
// showing the visible fallback. A host that can refuse to start (the desktop) reads the result.
pw::PackCheck checkAssets(const std::string& assetDir);
// "3 missing (a.png, b.png, c.png); 1 damaged (d.png)": the files of a damaged pack, shortened.
std::string packDamage(const pw::PackCheck& pack);

// The surface was created, w x h pixels. First call of the process: view size, application,
// launch. Later calls (the surface came back): GL objects are re-made lazily and
// "event_come_to_foreground" is posted; the running scene carries on untouched. When no GL
// context is current, a headless one of w x h is made first.
void surfaceCreated(int w, int h);

// Whether a frame in which nothing that shows changed is drawn. Every frame is, until a host
// that can keep its last picture up says otherwise.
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
// Drawing::OnlyChanges a host presents only then. A dt that is not finite counts as 0.
bool frame(float dt);

void pause();   // the host went to the background
void resume();  // and came back

// Delivered next frame. A point that is not finite (or would not be in design units) is
// dropped; a finger lifting there lifts where it last was. One log line a launch says so.
enum class Touch { Down, Move, Up, Cancel };
void touch(Touch phase, int id, float xPx, float yPx);
void backKey();                                         // delivered next frame

// The host's native callbacks. One that comes before the launch is kept (up to 16, then
// dropped with one log line) and handed to the game in the first frame that shows a scene.
void scaleMyView(const std::string& text);  // view scale in percent, minus 2
void adColonyAdAvailable();
void adColonyVideoShown();
void saveShareCallback();

// Frees the application with its state and puts the director back as at load, so one
// process can play several launches (tests, the runner). Not for a real host.
void endProcess();

}  // namespace hostEntry
