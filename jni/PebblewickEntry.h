// The one start-up path of the game for every host: the JNI exports, the desktop program, the
// headless runner and the tests all call these. Each runs on the thread that owns the GL
// context and the frame loop. Coordinates are view pixels, origin top-left, y down.
#pragma once
#include <string>

// Where assets are found and where the game writes (the settings store lives there too).
// Drivers call it before the first native init; tests set up their own directories instead.
void pebblewickSetPaths(const std::string& assetDir, const std::string& writableDir);

// The surface was created, w x h pixels. First call of the process: view size, application,
// launch. Later calls (the surface came back): GL objects are re-made lazily and
// "event_come_to_foreground" is posted; the running scene carries on untouched. When no GL
// context is current, a headless one of w x h is made first.
void pebblewickNativeInit(int w, int h);

// One frame of dt seconds: input, actions, call-backs, drawing. True when it drew (a driver
// that asked the director to draw only changes swaps buffers only then).
bool pebblewickFrame(float dt);
void pebblewickOnPause();        // the host activity went to the background
void pebblewickOnResume();       // and came back

enum class PebblewickTouch { Down, Move, Up, Cancel };
void pebblewickTouch(PebblewickTouch phase, int id, float xPx, float yPx);  // delivered next frame
void pebblewickBackKey();                                                  // delivered next frame

// Frees the application and puts the director and the globals back as at load, so one
// process can play several launches (tests, the runner). Not for a real host.
void pebblewickEndProcess();
