// The desktop program run headless on scripts, as a separate process: events on standard
// output, messages on standard error, the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "render/Image.h"

namespace fs = std::filesystem;

namespace {
// Starts the desktop program through the shell and judges it by what it leaves behind: exit
// status, event lines, messages and saved pictures. Runner::run() writes the script into the
// test's own folder, sends both output streams to files there and returns them as a Played. Tests
// search the events as plain text, so they depend on the order and spacing of the JSON fields, and
// they compare positions in the list to check what came first. Tests that compare runs give them
// the same seed.
struct Played {
  int status = -1;
  std::vector<std::string> events;  // one JSON object a line
  std::string err;
  bool has(const std::string& part) const { return count(part) > 0; }
  // Counts events, not occurrences: a line that holds the part twice adds one.
  int count(const std::string& part) const {
    int n = 0;
    for (const auto& e : events) n += e.find(part) != std::string::npos;
    return n;
  }
  // Gives the first match, or -1 when no event holds the part, so a result is checked for being 0
  // or more before it is used to index events.
  int indexOf(const std::string& part) const {
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i].find(part) != std::string::npos) return int(i);
    return -1;
  }
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so missing output
// appears as a run without events.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("pw-runner-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are used again, so a folder kept from an earlier failure may have this name; its
    // old pictures and settings must not reach this test.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // After a failure the folder stays, with the script and both outputs to look at.
    if (!HasFailure()) fs::remove_all(dir_);
  }

  // Runs the program on the script; extra options go before --script. stdinScript feeds it
  // through "-" instead of a file.
  Played run(const std::string& script, const std::string& extra = "", bool stdinScript = false) {
    fs::path file = dir_ / "script.txt";
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before the program starts.
    std::ofstream(file) << script;
    // The cd makes relative shot names land in the test's folder, and the dummy driver spares the
    // need for a sound device. The quotes keep paths with spaces whole. Because extra follows the
    // default --writable, a test can give a folder of its own there and have it used instead.
    std::string cmd = std::string("cd '") + dir_.string() + "' && SDL_AUDIODRIVER=dummy '" + PW_DESKTOP_EXE +
                      "' --headless --writable '" + (dir_ / "writable").string() + "' " + extra + " --script " +
                      (stdinScript ? "- < '" + file.string() + "'" : "'" + file.string() + "'") + " > out.jsonl 2> err.txt";
    Played r;
    int raw = std::system(cmd.c_str());
    // std::system returns a wait status, which has to be unpacked before it compares with an exit
    // code. -1 marks a shell that did not exit normally, and no test expects it.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(slurp(dir_ / "out.jsonl"));
    for (std::string l; std::getline(lines, l);) r.events.push_back(l);
    r.err = slurp(dir_ / "err.txt");
    return r;
  }
  fs::path dir_;
};
}  // namespace

TEST_F(Runner, PlaysFromTheSplashAndReportsScenesNodesAndState) {
  // Asking for a node that is not there reports found as false and the script goes on, whereas a
  // tap on such a node would stop it.
  Played r = run("wait 0.5\nnode playSprite\nnode noSuchNode\ntap @playSprite\nwait 1\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Launch writes its two keys before the first scene is reported.
  EXPECT_LT(r.indexOf("\"ev\":\"setting\",\"key\":\"Scale_Ratio\",\"value\":1"),
            r.indexOf("\"ev\":\"scene\",\"name\":\"SplashActivity\""));
  EXPECT_TRUE(r.has("\"ev\":\"setting\",\"key\":\"Ad_Gravity_Bottom\",\"value\":false"));
  EXPECT_TRUE(r.has("\"ev\":\"host\",\"class\":\"com/tumblefox/pebblewick/Analytics\",\"method\":"
                    "\"setTrackerWithTrackingId\",\"signature\":\"(Ljava/lang/String;)V\""));
  int node = r.indexOf("\"ev\":\"node\",\"name\":\"playSprite\"");
  ASSERT_GE(node, 0);
  // The fields are looked for in the node's own event, since other events could hold the same
  // text.
  for (const char* field : {"\"found\":true", "\"x\":", "\"scaleX\":", "\"rotation\":", "\"opacity\":255",
                            "\"visible\":true", "\"z\":", "\"box\":[", "\"texture\":\"play_portrait.png\"", "\"actions\":"})
    EXPECT_NE(r.events[node].find(field), std::string::npos) << field << " in " << r.events[node];
  EXPECT_TRUE(r.has("\"ev\":\"node\",\"name\":\"noSuchNode\",\"found\":false}"));
  // The tap on the play picture starts the music and opens the title screen.
  EXPECT_TRUE(r.has("\"ev\":\"sound\",\"op\":\"music\",\"file\":\"background.m4a\",\"loop\":true"));
  EXPECT_LT(r.indexOf("\"name\":\"SplashActivity\""), r.indexOf("\"ev\":\"scene\",\"name\":\"HelloWorld\""));
  // One event for the splash and one for the title screen: a scene that stays must not be reported
  // again.
  EXPECT_EQ(r.count("\"ev\":\"scene\""), 2);
  int state = r.indexOf("\"ev\":\"state\"");
  ASSERT_GE(state, 0);
  EXPECT_NE(r.events[state].find("\"scene\":\"HelloWorld\""), std::string::npos);
  for (const char* g : {"sound_On_Off", "var_select_leg", "var_which_finger_select", "var_appdelegate",
                        "Bandaid_Color_Tag", "bandaidSelectionCheck", "var_CB_injection", "var_CB_xray",
                        "var_CB_plaster", "var_CB_cream", "getposX", "getposY", "ScalePixels"})
    EXPECT_NE(r.events[state].find(std::string("\"") + g + "\":"), std::string::npos) << g;
  EXPECT_NE(r.events[state].find("\"members\":{"), std::string::npos);
}

// A screen made after the one it replaces was freed can take its address: back and forth
// between two screens still reports every switch.
TEST_F(Runner, EverySceneSwitchIsReportedBackAndForth) {
  Played r = run("wait 0.5\ntap @playSprite\nwait 2.5\ntap @startItem\nwait 2\nback\nwait 2\n"
                 "tap @startItem\nwait 2\nback\nwait 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The title screen is entered once from the splash and once by each of the two backs, which
  // makes 3; the level screen is entered by the two taps on startItem.
  EXPECT_EQ(r.count("\"ev\":\"scene\",\"name\":\"LevelScreen\""), 2);
  EXPECT_EQ(r.count("\"ev\":\"scene\",\"name\":\"HelloWorld\""), 3);
}

TEST_F(Runner, PointsReachTheGameInDesignUnitsWhateverTheFrameSize) {
  // The splash logs where a touch landed, in its own (design) space.
  Played r = run("tap 100 200\ndrag 10 20 300 400 5 0.2\n", "--size 384x512");
  ASSERT_EQ(r.status, 0) << r.err;
  // The frame is half the design size of 768 by 1024 each way. The script's 100,200 has to arrive
  // unchanged; read as frame pixels it would come out as 200,400.
  EXPECT_TRUE(r.has("\"tag\":\"SplashActivity\",\"text\":\"100,200\""));
  EXPECT_TRUE(r.has("\"text\":\"300,400\""));
  // Neither the tap nor the drag may count as a press of the play picture.
  EXPECT_EQ(r.count("\"ev\":\"scene\",\"name\":\"HelloWorld\""), 0);
}

TEST_F(Runner, AMissingNodeStopsTheScriptNamingTheLine) {
  Played r = run("wait 0.1\n\ntap @nothingHere\ndump\n");
  // A script that cannot be parsed or played to its end gives 2; an unusable writable folder gives
  // 4 and a bad asset pack 5.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("3: no node named 'nothingHere'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("SplashActivity"), std::string::npos) << r.err;  // where it looked
  EXPECT_FALSE(r.has("\"ev\":\"state\""));                             // nothing after it ran
}

TEST_F(Runner, AnUnusableWritableFolderIsRefusedBeforeTheGameStarts) {
  std::ofstream(dir_ / "a-file") << "x";
  // The second folder exists, but the kernel lets no user create a file in it, so that case holds
  // even when the tests run as root.
  struct Case {
    std::string dir, says;
  } cases[] = {
      {(dir_ / "a-file").string(), "it is not a folder"},
      {"/sys/kernel", "it takes no file"},
      {(dir_ / "nonexistent/deeper/dir").string(),
       "its parent '" + (dir_ / "nonexistent/deeper").string() + "' does not exist (only the last level is made)"},
  };
  for (const Case& c : cases) {
    Played r = run("wait 0.1\n", "--writable '" + c.dir + "'");
    EXPECT_EQ(r.status, 4) << c.dir;
    EXPECT_NE(r.err.find("cannot use '" + c.dir + "' as the writable folder: " + c.says), std::string::npos) << r.err;
    // No event at all, not even the settings written at launch, shows that the refusal came first.
    EXPECT_TRUE(r.events.empty()) << c.dir;
  }
  // The refused path must leave nothing behind, not even its first missing level.
  EXPECT_FALSE(fs::exists(dir_ / "nonexistent"));
  // Its last level is made.
  Played made = run("wait 0.1\n", "--writable '" + (dir_ / "new").string() + "'");
  EXPECT_EQ(made.status, 0) << made.err;
  // Launch writes its settings, so the file shows that the new folder was made and is really in
  // use.
  EXPECT_TRUE(fs::exists(dir_ / "new" / "settings.txt"));
}

TEST_F(Runner, APackThatIsNotAPackIsRefusedAndAFewDamagedFilesAreNamedOnce) {
  fs::create_directories(dir_ / "empty");
  // A folder that does not exist and one with nothing in it are refused alike.
  for (const std::string& pack : {(dir_ / "nothing").string(), (dir_ / "empty").string()}) {
    Played r = run("wait 0.1\n", "--assets '" + pack + "'");
    EXPECT_EQ(r.status, 5) << pack;
    EXPECT_NE(r.err.find("'" + pack + "' is not an asset pack"), std::string::npos) << r.err;
  }
  const char* env = std::getenv("PW_ASSETS");
  // Without PW_ASSETS the pack is looked for beside the folder that holds the program: /p/bin/game
  // leads to /p/assets.
  fs::path assets = env ? fs::path(env) : fs::path(PW_DESKTOP_EXE).parent_path().parent_path() / "assets";
  // The damage is done to a copy, so the real pack stays whole for the other tests. Without
  // options fs::copy takes the files of this one level and no subfolders.
  fs::copy(assets, dir_ / "pack");
  // Half a picture still exists under its name, so it has to be reported as damaged and not as
  // missing.
  fs::resize_file(dir_ / "pack" / "Bg.png", fs::file_size(dir_ / "pack" / "Bg.png") / 2);
  fs::remove(dir_ / "pack" / "start.png");
  fs::remove(dir_ / "pack" / "background.m4a");
  Played r = run("tap @playSprite\nwait 1\n", "--assets '" + (dir_ / "pack").string() + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("2 missing (background.m4a, start.png); 1 damaged (Bg.png); playing on"), std::string::npos)
      << r.err;
  for (const char* name : {"Bg.png", "start.png", "background.m4a"}) {
    size_t first = r.err.find(name);
    // The summary already holds each name once. Searching from one character past the first find
    // catches a second message, such as one given when the game comes to load the file.
    EXPECT_EQ(r.err.find(name, first + 1), std::string::npos) << name << " named twice: " << r.err;
  }
  EXPECT_TRUE(r.has("\"ev\":\"scene\",\"name\":\"HelloWorld\""));  // played on
}

TEST_F(Runner, AShotThatCannotBeSavedStopsTheScriptNamingTheLine) {
  Played r = run("wait 0.1\nshot no/such/folder/a.png\ndump\n");
  EXPECT_EQ(r.status, 2);
  // The message gives the script's line, the path as it was written and the folder that is
  // lacking.
  EXPECT_NE(r.err.find("2: cannot save the screenshot 'no/such/folder/a.png' (no folder 'no/such/folder')"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(r.has("\"ev\":\"state\""));
}

TEST_F(Runner, AFaultyScriptStopsBeforeTheGameStarts) {
  // Both scripts begin with a good line and go wrong on the second. If lines were checked only as
  // they were played, the first wait would already have produced events.
  for (const char* script : {"wait 1\ntap 1 x\n", "wait 1\njump 3\n"}) {
    Played r = run(script);
    EXPECT_EQ(r.status, 2) << script;
    EXPECT_NE(r.err.find("script.txt:2: "), std::string::npos) << r.err;
    EXPECT_TRUE(r.events.empty()) << script;
  }
}

TEST_F(Runner, HostCallbacksSettingsAndLifecycle) {
  // This run feeds the script through standard input. A setting keeps the kind of its value: true
  // arrives as a JSON boolean, and the words hello there, with their space, as one string.
  Played r = run(
      "host ScaleMyView 88\nwait 0.6\nhost isAdColonyAdAvailable\nhost AdColonyVideoShown\n"
      "host saveShareCallback\nsetting Ad_Gravity_Bottom true\nsetting Some_Text hello there\n"
      "tap @playSprite\nwait 0.2\nbackground\nwait 0.5\nforeground\nback\n",
      "", true);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.has("\"text\":\"88 View Scale\""));
  EXPECT_TRUE(r.has("\"ev\":\"setting\",\"key\":\"Scale_Ratio\",\"value\":0.90999997"));  // 0.91 in float after the double sum
  EXPECT_TRUE(r.has("\"ev\":\"messagebox\",\"title\":\"AdColony ad Available\",\"text\":\"AdColony ad Available\""));
  // The first callback sets the key to true and AdColonyVideoShown sets it back to false, so both
  // events must exist and in this order.
  int on = r.indexOf("\"key\":\"isAdColonyAdAvailable\",\"value\":true");
  int off = r.indexOf("\"key\":\"isAdColonyAdAvailable\",\"value\":false");
  EXPECT_GE(on, 0);
  EXPECT_GT(off, on);
  EXPECT_TRUE(r.has("\"text\":\"Sharing Done\""));
  EXPECT_TRUE(r.has("\"ev\":\"setting\",\"key\":\"Ad_Gravity_Bottom\",\"value\":true"));
  EXPECT_TRUE(r.has("\"ev\":\"setting\",\"key\":\"Some_Text\",\"value\":\"hello there\""));
  // Going to the background has to pause the music and coming back has to resume it, in that
  // order.
  int pause = r.indexOf("\"op\":\"pauseMusic\"");
  ASSERT_GE(pause, 0);
  EXPECT_GT(r.indexOf("\"op\":\"resumeMusic\""), pause);
  // Game time stands still while the host is in the background.
  EXPECT_NE(r.events[pause].find("\"t\":"), std::string::npos);
}

TEST_F(Runner, ShotsAreFramesOfTheAskedSizeAndMakeAContactSheet) {
  Played r = run("wait 0.2\nshot a.png\ntap @playSprite\nwait 1\nshot b.png\n", "--size 300x400");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(r.has("\"name\":\"" + (dir_ / "a.png").string()));  // the runner's own files are no events
  pw::Image a, b, sheet;
  std::string why;
  ASSERT_TRUE(pw::Image::loadPNGFile((dir_ / "a.png").string(), a, why)) << why;
  ASSERT_TRUE(pw::Image::loadPNGFile((dir_ / "b.png").string(), b, why)) << why;
  EXPECT_EQ(a.width, 300);
  EXPECT_EQ(a.height, 400);
  EXPECT_NE(a.pixels, b.pixels);  // splash, then title

  // The last picture named does not exist. The sheet must still be made and the program still end
  // with 0.
  std::string cmd = std::string("'") + PW_DESKTOP_EXE + "' --contact-sheet '" + (dir_ / "sheet.png").string() + "' '" +
                    (dir_ / "a.png").string() + "' '" + (dir_ / "b.png").string() + "' '" + (dir_ / "none.png").string() +
                    "' 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  ASSERT_TRUE(pw::Image::loadPNGFile((dir_ / "sheet.png").string(), sheet, why)) << why;
  // Three cells of 240 make 720, so a sheet that left out the unreadable picture would be too
  // narrow.
  EXPECT_GT(sheet.width, 3 * 240);  // three cells in a row, the unreadable one grey
  EXPECT_GT(sheet.height, 240);
}

TEST_F(Runner, TheSameSeedPlaysTheSameEvents) {
  const char* script = "tap @playSprite\nwait 1.5\ntap @startItem\nwait 2\ntap @leg1Item\nwait 3\ndump\n";
  Played a = run(script, "--seed 7");
  Played b = run(script, "--seed 7");
  ASSERT_EQ(a.status, 0) << a.err;
  // Whole lines are compared, times included, so an event that came at another moment fails as
  // well as a different one.
  EXPECT_EQ(a.events, b.events);
  // Two runs that both stopped early would also be equal; reaching this scene shows that the taps
  // worked.
  EXPECT_TRUE(a.has("\"ev\":\"scene\",\"name\":\"Playarea1\""));
}

// The three ways of drawing give the same pictures (a drag on the treatment, and the demo's
// picture of every screen); the window's and the browser's redraw far fewer pixels than every
// frame whole and leave unchanged frames undrawn.
TEST_F(Runner, EachHostsWayOfDrawingShowsTheSamePicturesForLessWork) {
  const char* script =
      "wait 0.5\nshot splash.png\ntap @playSprite\nwait 1.5\nshot title.png\ntap @startItem\nwait 2\n"
      "shot level.png\ntap @leg1Item\nwait 3\nshot treat.png\ndrag 384 300 384 500\nwait 1\nshot drag.png\n";
  // The counts come from the run of the script above alone. The shots come from that run and then
  // the demo's, in one fixed order of names, so that the same index means the same picture for
  // each way of drawing.
  struct Drawn {
    unsigned drawn = 0, frames = 0;
    long long pixels = 0;
    std::vector<std::vector<uint8_t>> shots;
  };
  auto play = [&](const char* way) {
    Played r = run(script, std::string("--seed 1 --draw ") + way);
    Drawn d;
    EXPECT_EQ(r.status, 0) << way << ": " << r.err;
    // The program reports its drawing on standard error, perhaps among other messages, so the line
    // is searched for before its numbers are read.
    size_t at = r.err.find("pebblewick: drew ");
    EXPECT_NE(at, std::string::npos) << way << ": " << r.err;
    if (at != std::string::npos) {
      EXPECT_EQ(std::sscanf(r.err.c_str() + at, "pebblewick: drew %u of %u frames, %lld pixels", &d.drawn, &d.frames,
                            &d.pixels), 3);
    }
    const std::string demo = slurp(fs::path(PW_SOURCE_DIR) / "desktop/scripts/demo.txt");
    EXPECT_EQ(run(demo, "--seed 1 --draw " + std::string(way)).status, 0) << way;
    for (const char* name : {"splash.png", "title.png", "level.png", "treat.png", "drag.png", "1-splash.png",
                             "2-title.png", "3-title-settings.png", "4-patient-selection.png", "5-treatment.png",
                             "6-plaster.png", "7-drawing.png"}) {
      pw::Image img;
      std::string why;
      EXPECT_TRUE(pw::Image::loadPNGFile((dir_ / name).string(), img, why)) << way << " " << name << ": " << why;
      // A picture that failed to load still takes its place in the list, so the later ones keep
      // their index.
      d.shots.push_back(img.pixels);
      // The three ways share one folder. Without this, a way that saved no picture would pass on
      // the one left by the way before it.
      fs::remove(dir_ / name);
    }
    return d;
  };
  const Drawn whole = play("whole"), window = play("window"), browser = play("browser");
  EXPECT_EQ(whole.drawn, whole.frames);
  // Drawn whole, each frame costs 768 * 1024 = 786432 pixels, which makes this run the measure for
  // the other two.
  EXPECT_EQ(whole.pixels, (long long)whole.frames * 768 * 1024);
  for (const Drawn* d : {&window, &browser}) {
    // All three play the same number of frames; only how many of them are drawn may differ.
    EXPECT_EQ(d->frames, whole.frames);
    EXPECT_LT(d->drawn, whole.drawn) << "the still frames are not drawn";
    for (size_t i = 0; i < d->shots.size(); ++i)
      EXPECT_TRUE(d->shots[i] == whole.shots[i]) << "shot " << i << " differs from the one drawn whole";
  }
  // Three times the window's pixels must stay below the whole's: it may redraw less than a third
  // of them.
  EXPECT_LT(window.pixels * 3, whole.pixels) << "the window redraws what changed";
  EXPECT_LT(browser.pixels * 3, whole.pixels) << "the browser redraws what changed";
}

// The plaster scene hands over to the drawing screen once its picture is saved: the frame that
// happens at is the clock's, whether the worker writes at once or two seconds late.
TEST_F(Runner, TheSameSeedPlaysTheSameFramesHoweverFastPicturesAreWritten) {
  const char* script =
      "tap @playSprite\nwait 1.5\ntap @startItem\nwait 2\ntap @leg1Item\nwait 3\ntap @nextShortcutItem\nwait 3\n"
      "tap @goPaintSprite\nwait 2\ndump\n";
  Played fast = run(script, "--seed 3 --write-pace at-once");
  Played late = run(script, "--seed 3 --write-pace 2000");
  ASSERT_EQ(fast.status, 0) << fast.err;
  ASSERT_EQ(late.status, 0) << late.err;
  // Walks to the first event that differs, so that a failure prints this one event from each run
  // and not two long lists. With 50 equal events and two more in the late run, i stops at 50: the
  // first check passes and the second prints the late run's event 50.
  size_t i = 0;
  while (i < fast.events.size() && i < late.events.size() && fast.events[i] == late.events[i]) ++i;
  EXPECT_EQ(i, fast.events.size()) << "at once: " << (i < fast.events.size() ? fast.events[i] : "(the end)");
  EXPECT_EQ(i, late.events.size()) << "late: " << (i < late.events.size() ? late.events[i] : "(the end)");
  // Equal runs prove little if the picture was never saved, so both the write and the scene that
  // waits for it must be there.
  EXPECT_TRUE(fast.has("\"ev\":\"file\",\"op\":\"write\",\"name\":\"Image_Save1.png\",\"ok\":true"));
  EXPECT_TRUE(fast.has("\"ev\":\"scene\",\"name\":\"Design\""));
}

// The monkey's run of one seed, its summary without the wall times: events, ways forward,
// frames and the visits of every screen.
std::string monkeySummary(const fs::path& dir, const std::string& extra) {
  // The command is built here because run() always adds --script, which --monkey refuses. Both
  // output streams go to one file, so it does not matter which of them carries the summary.
  std::string cmd = std::string("cd '") + dir.string() + "' && SDL_AUDIODRIVER=dummy '" + PW_DESKTOP_EXE +
                    "' --headless --monkey 400 --seed 5 --untimed " + extra + " > monkey.txt 2>&1";
  int raw = std::system(cmd.c_str());
  std::string summary = WIFEXITED(raw) ? "exit " + std::to_string(WEXITSTATUS(raw)) : "killed";
  std::istringstream lines(slurp(dir / "monkey.txt"));
  for (std::string l; std::getline(lines, l);) {
    // The slowest frame is measured in real time and differs from run to run, so the line is cut
    // before it. If that text is absent, find gives npos and the whole line stays.
    if (l.rfind("monkey: seed 5:", 0) == 0) summary += "\n" + l.substr(0, l.find(", slowest frame"));
    // Failure lines are kept too, so that they show when the comparison or the exit check fails.
    if (l.rfind("monkey: screens", 0) == 0 || l.rfind("monkey: FAILED", 0) == 0) summary += "\n" + l;
  }
  return summary;
}

TEST_F(Runner, TheMonkeyReplaysASeedFrameForFrameHoweverFastPicturesAreWritten) {
  std::string fast = monkeySummary(dir_, "--write-pace at-once");
  std::string late = monkeySummary(dir_, "--write-pace 1000");
  EXPECT_EQ(fast, late);
  // rfind from position 0 tries only the start of the text. The newline also demands that at least
  // one of the monkey's lines follows the status.
  EXPECT_EQ(fast.rfind("exit 0\n", 0), 0u) << fast;
  EXPECT_NE(fast.find(" Design "), std::string::npos) << fast;
  // The name is followed by its count of visits, so a run that never opened the drawing screen
  // would read Design 0 and would have tested no hand-over.
  EXPECT_EQ(fast.find(" Design 0"), std::string::npos) << "the plaster scene never handed over: " << fast;
}
