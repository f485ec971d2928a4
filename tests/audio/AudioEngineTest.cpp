/*
 * Plays real sounds through the one shared AudioEngine and checks it by its state queries, the
 * events it reports and the lines it logs under "audio". The fixture opens the engine before each
 * test, collects events and logs in vectors, and restores the volumes and closes the device
 * afterwards, since the engine object outlives every test. State is checked straight after a call,
 * but what is heard and how far the music has got change as the mixer runs, so those are mostly
 * polled with waitUntil. Without the ffmpeg command the tests are skipped.
 */
#include "audio/AudioEngine.h"
#include "audio/AudioFixtures.h"
#include "base/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pw::AudioEngine;
using pw::AudioEvent;
using pwtest::waitUntil;

class AudioEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    if (pwtest::audioFixtureDir().empty()) GTEST_SKIP() << "ffmpeg command not available";
    ASSERT_TRUE(audio.init()) << "the dummy driver should always open";
    // Set after init, so both vectors are still empty when the test body starts and its event
    // counts begin with its own first call.
    audio.setObserver([this](const AudioEvent& e) { events.push_back(e); });
    pw::setLogObserver([this](const std::string& tag, const std::string& text) {
      if (tag == "audio") logs.push_back(text);
    });
  }
  // A fresh device per test: no music or peak carries over from the test before.
  void TearDown() override {
    // Runs even when SetUp skipped or failed. The observers capture this fixture, so they must be
    // gone before it is destroyed; removing this one first also keeps the volume resets out of
    // events.
    audio.setObserver(nullptr);
    audio.setEffectsVolume(1.0f);
    audio.setBackgroundMusicVolume(1.0f);
    audio.shutdown();
    pw::setLogObserver(nullptr);
  }
  // Lets the mixer run until the music has moved on by `seconds` from where it is now.
  bool musicAdvances(double seconds = 0.1) {
    // The target must lie inside the track: music that loops at 1 s never passes 0.95 + 0.1, so a
    // call close to the end of a short track would time out.
    const double from = audio.backgroundMusicPosition();
    return waitUntil([&] { return audio.backgroundMusicPosition() > from + seconds; });
  }

  AudioEngine& audio = AudioEngine::shared();
  std::vector<AudioEvent> events;
  std::vector<std::string> logs;
};

TEST_F(AudioEngineTest, EachPlayGetsItsOwnIdAndStoppingOneLeavesTheOther) {
  const unsigned a = audio.playEffect("tone.mp3", true);
  const unsigned b = audio.playEffect("tone.mp3", true);
  EXPECT_GT(b, a);
  EXPECT_TRUE(audio.isEffectPlaying(a));
  EXPECT_TRUE(audio.isEffectPlaying(b));
  audio.stopEffect(a);
  EXPECT_FALSE(audio.isEffectPlaying(a));
  EXPECT_TRUE(audio.isEffectPlaying(b));
  // Two plays and one stop; the isEffectPlaying queries report nothing.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].op, "play");
  EXPECT_EQ(events[0].file, "tone.mp3");
  EXPECT_TRUE(events[0].loop);
  EXPECT_EQ(events[1].id, b);
  EXPECT_EQ(events[2].op, "stop");
  EXPECT_EQ(events[2].id, a);
  EXPECT_TRUE(logs.empty());
}

TEST_F(AudioEngineTest, OneShotEffectEndsByItself) {
  const unsigned id = audio.playEffect("tone.m4a");
  EXPECT_TRUE(audio.isEffectPlaying(id));
  EXPECT_TRUE(waitUntil([&] { return !audio.isEffectPlaying(id); }));
}

// The freed channel goes to the next effect; the old id must not reach it.
TEST_F(AudioEngineTest, StaleIdDoesNotStopTheEffectThatReusedItsChannel) {
  // Looping keeps the second effect from ending by itself, so the last check can fail only if the
  // old id reached it.
  const unsigned first = audio.playEffect("tone.mp3", true);
  audio.stopEffect(first);
  const unsigned second = audio.playEffect("tone.mp3", true);
  audio.stopEffect(first);
  EXPECT_TRUE(audio.isEffectPlaying(second));
}

TEST_F(AudioEngineTest, StopAllStopsLoopsButNotTheMusic) {
  audio.playBackgroundMusic("music.m4a");
  const unsigned a = audio.playEffect("tone.mp3", true);
  const unsigned b = audio.playEffect("tone.m4a", true);
  audio.stopAllEffects();
  EXPECT_FALSE(audio.isEffectPlaying(a));
  EXPECT_FALSE(audio.isEffectPlaying(b));
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  // The playing flag alone could stay true over a stalled track; a moving position shows that the
  // mixer still feeds it.
  EXPECT_TRUE(musicAdvances());
}

TEST_F(AudioEngineTest, MutingKeepsTheMusicGoingSilentlyAndUnmutingGoesOnFromThere) {
  audio.playBackgroundMusic("music.m4a");
  // Sound must be heard first, otherwise the wait for a peak of 0 would pass before anything had
  // played.
  ASSERT_TRUE(waitUntil([&] { return audio.outputPeak() > 1000; })) << "no sound reached the device";
  audio.setBackgroundMusicVolume(0.0f);
  audio.setEffectsVolume(0.0f);
  EXPECT_TRUE(waitUntil([&] { return audio.outputPeak() == 0; }));
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_TRUE(musicAdvances());
  // Read after the music has advanced while muted, so a restart on unmuting would show up as a
  // smaller position.
  const double mutedAt = audio.backgroundMusicPosition();
  audio.setBackgroundMusicVolume(1.0f);
  EXPECT_TRUE(waitUntil([&] { return audio.outputPeak() > 1000; }));
  // Heard again from where it had got to, not from the start (3 s track, so no wrap yet).
  EXPECT_GE(audio.backgroundMusicPosition(), mutedAt);
  EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 1.0f);
  // The order is music, musicVolume 0, effectsVolume 0, musicVolume 1; the checks below rely on
  // these places.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1].op, "musicVolume");
  EXPECT_EQ(events[1].value, 0.0f);
  EXPECT_EQ(events[2].op, "effectsVolume");
  EXPECT_EQ(events[3].value, 1.0f);
}

TEST_F(AudioEngineTest, EffectsVolumeSilencesEffectsOnly) {
  // With the music at volume 0, any peak comes from the effect alone.
  audio.setBackgroundMusicVolume(0.0f);
  audio.playBackgroundMusic("music.m4a");
  audio.playEffect("tone.mp3", true);
  EXPECT_TRUE(waitUntil([&] { return audio.outputPeak() > 1000; }));
  audio.setEffectsVolume(0.0f);
  EXPECT_TRUE(waitUntil([&] { return audio.outputPeak() == 0; }));
}

TEST_F(AudioEngineTest, PauseAndResumeKeepTheMusicsPlace) {
  audio.playBackgroundMusic("music.m4a");
  ASSERT_TRUE(musicAdvances());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  const double pausedAt = audio.backgroundMusicPosition();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // several mixer buffers
  // Exact equality is meant: a paused position must not move at all.
  EXPECT_EQ(audio.backgroundMusicPosition(), pausedAt);
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_TRUE(musicAdvances(0.05));
  EXPECT_GT(audio.backgroundMusicPosition(), pausedAt);
  EXPECT_LT(audio.backgroundMusicPosition(), pausedAt + 1.5);  // went on, did not restart or jump
}

// The host's background/foreground order: music, then effects.
TEST_F(AudioEngineTest, PauseAllHoldsEffectsAndLeavesTheMusicAlone) {
  // Silent music leaves outputPeak to measure only the effect, while its position still shows that
  // the music runs on.
  audio.setBackgroundMusicVolume(0.0f);
  audio.playBackgroundMusic("music.m4a");
  const unsigned loop = audio.playEffect("tone.mp3", true);
  audio.pauseAllEffects();
  EXPECT_TRUE(audio.isEffectPlaying(loop));  // held, not stopped
  EXPECT_TRUE(waitUntil([&] { return audio.outputPeak() == 0; }));
  EXPECT_TRUE(musicAdvances());
  audio.resumeAllEffects();
  EXPECT_TRUE(waitUntil([&] { return audio.outputPeak() > 1000; }));
  const std::vector<std::string> ops = {"musicVolume", "music", "play", "pauseAll", "resumeAll"};
  ASSERT_EQ(events.size(), ops.size());
  for (size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(events[i].op, ops[i]);
}

TEST_F(AudioEngineTest, LoopingMusicWrapsAround) {
  audio.playBackgroundMusic("tone.m4a");  // 1 s
  // Keeps the highest position seen, so the start of the track can't pass for a wrap: at 0.1 the
  // highest is 0.1 too. Only after going beyond 0.8 does a position under 0.3 count.
  double highest = 0;
  EXPECT_TRUE(waitUntil([&] {
    highest = std::max(highest, audio.backgroundMusicPosition());
    return highest > 0.8 && audio.backgroundMusicPosition() < 0.3;
  }));
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, BadFilesLogTheirNameOnceAndGiveHarmlessIds) {
  audio.playBackgroundMusic("music.m4a");
  struct Case { const char* name; const char* says; };
  for (const Case& c : {Case{"x.mp3", "cannot decode"}, Case{"nowhere.mp3", "not found"}}) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the counts of 1 below cover both plays of this file and nothing
    // earlier.
    logs.clear();
    // Played as a loop, so "not playing" can't be explained by the sound having already ended.
    const unsigned id = audio.playEffect(c.name, true);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(std::string("\"") + c.name + "\""), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find(c.says), std::string::npos) << logs[0];
    EXPECT_GT(id, 0u);
    EXPECT_FALSE(audio.isEffectPlaying(id));
    audio.stopEffect(id);
    // A file already known to be bad still uses up a new, higher id.
    EXPECT_GT(audio.playEffect(c.name), id);
    EXPECT_EQ(logs.size(), 1u) << "a known bad file logs only once";
  }
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  // Bad music replaces the old track with silence, and the game goes on.
  audio.playBackgroundMusic("x.mp3");
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.backgroundMusicPosition(), 0.0);
  audio.pauseBackgroundMusic();
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isEffectPlaying(audio.playEffect("tone.mp3", true)));
}

TEST_F(AudioEngineTest, FallsBackToTheDummyDriverWhenTheDeviceWillNotOpen) {
  audio.shutdown();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const bool opened = audio.init();
  // Put back before the first ASSERT, which would leave the test at once and hand the bad driver
  // name to the tests that follow.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(opened);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("dummy"), std::string::npos) << logs[0];
  audio.playBackgroundMusic("music.m4a");
  EXPECT_TRUE(musicAdvances());
}

// Without a mixer nothing is heard, but ids, state and reports go on as before.
TEST_F(AudioEngineTest, WithoutAMixerEverythingIsStillReported) {
  // Closing the device leaves the observers from SetUp in place, so the events below are still
  // collected.
  audio.shutdown();
  ASSERT_FALSE(audio.hasMixer());
  const unsigned a = audio.playEffect("tone.mp3", true);
  EXPECT_GT(audio.playEffect("x.mp3"), a);
  // The two kinds of sound differ here: an effect has an id but doesn't count as playing, while
  // music keeps its playing and paused state.
  EXPECT_FALSE(audio.isEffectPlaying(a));
  audio.stopEffect(a);
  audio.playBackgroundMusic("music.m4a");
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.setEffectsVolume(0.0f);
  EXPECT_EQ(audio.outputPeak(), 0);
  const std::vector<std::string> ops = {"play", "play", "stop", "music", "pauseMusic", "effectsVolume"};
  ASSERT_EQ(events.size(), ops.size());
  for (size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(events[i].op, ops[i]);
  // Even the undecodable x.mp3 logs nothing here, unlike with an open mixer.
  EXPECT_TRUE(logs.empty());
}

TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRange) {
  for (float in : {-0.5f, 1.5f, 0.25f}) {
    audio.setEffectsVolume(in);
    audio.setBackgroundMusicVolume(in);
    // So -0.5 becomes 0, 1.5 becomes 1, and 0.25 stays as it is.
    const float want = in < 0 ? 0.0f : in > 1 ? 1.0f : in;
    EXPECT_EQ(audio.effectsVolume(), want);
    EXPECT_EQ(audio.backgroundMusicVolume(), want);
    // The event carries the clamped value, not the one asked for.
    EXPECT_EQ(events.back().value, want);
  }
}

}  // namespace

// A background preload hands its sound to the first play, good or bad, and a pending one does
// not outlive the device.
TEST_F(AudioEngineTest, PreloadedInTheBackgroundTheFirstPlayTakesTheDecodedSound) {
  audio.preloadInBackground("music.m4a");
  audio.preloadInBackground("x.mp3");
  audio.preloadInBackground("music.m4a");  // already on its way: nothing more
  audio.playBackgroundMusic("music.m4a");
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_TRUE(musicAdvances());
  // The preload and two plays of the bad file must together log one line, so the failure found in
  // the background is remembered.
  EXPECT_FALSE(audio.isEffectPlaying(audio.playEffect("x.mp3")));
  EXPECT_FALSE(audio.isEffectPlaying(audio.playEffect("x.mp3")));
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("cannot decode sound \"x.mp3\""), std::string::npos) << logs[0];
  audio.preloadInBackground("tone.m4a");
  audio.shutdown();  // waits for it
  ASSERT_TRUE(audio.init());
  // After the device is reopened, the sound whose preload was cut off by the shutdown must still
  // play.
  audio.playBackgroundMusic("tone.m4a");
  EXPECT_TRUE(musicAdvances());
}
