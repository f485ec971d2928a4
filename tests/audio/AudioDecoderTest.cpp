#include "audio/AudioDecoder.h"
#include "audio/AudioFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

int peakOf(const std::vector<int16_t>& pcm) {
  int peak = 0;
  for (int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// Hz, from the rising zero crossings of the first channel (between the first and the last, so
// the encoder's leading and trailing silence does not count).
double pitchOf(const std::vector<int16_t>& pcm, int rate, int channels) {
  size_t first = 0, last = 0;
  int rises = 0;
  const size_t frames = pcm.size() / size_t(channels);
  for (size_t i = 1; i < frames; ++i) {
    if (pcm[(i - 1) * channels] < 0 && pcm[i * channels] >= 0) {
      if (rises++ == 0) first = i;
      last = i;
    }
  }
  return rises > 1 ? (rises - 1) * double(rate) / double(last - first) : 0.0;
}

TEST(AudioDecoder, DecodesMp3AndAacToMixerFormat) {
  const std::string& dir = pwtest::audioFixtureDir();
  if (dir.empty()) GTEST_SKIP() << "ffmpeg command not available";
  struct Case { const char* file; int rate; int channels; };
  const Case cases[] = {{"tone.mp3", 44100, 2}, {"tone.m4a", 44100, 2}, {"tone.m4a", 22050, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.rate) + " Hz");
    std::vector<int16_t> pcm;
    std::string error;
    ASSERT_TRUE(pw::decodeAudioFile(dir + "/" + c.file, c.rate, c.channels, pcm, error)) << error;
    // One second of tone; encoders add a little padding.
    const double seconds = double(pcm.size()) / c.channels / c.rate;
    EXPECT_NEAR(seconds, 1.0, 0.08);
    // A clear tone (sine= makes about 1/8 of full scale) at its own pitch: a wrong rate or
    // channel count shifts the pitch.
    EXPECT_GT(peakOf(pcm), 2000);
    EXPECT_LT(peakOf(pcm), 6000);
    EXPECT_NEAR(pitchOf(pcm, c.rate, c.channels), 440.0, 5.0);
  }
}

TEST(AudioDecoder, RefusesGarbageAndMissingFiles) {
  const std::string& dir = pwtest::audioFixtureDir();
  if (dir.empty()) GTEST_SKIP() << "ffmpeg command not available";
  for (const std::string& path : {dir + "/x.mp3", dir + "/absent.mp3"}) {
    std::vector<int16_t> pcm = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(pw::decodeAudioFile(path, 44100, 2, pcm, error)) << path;
    EXPECT_TRUE(pcm.empty());
    EXPECT_FALSE(error.empty());
  }
}

// The real pack, when one has been built next to the tests.
TEST(AudioDecoder, DecodesThePacksSounds) {
  const char* assets = std::getenv("PW_ASSETS");
  if (!assets) GTEST_SKIP() << "PW_ASSETS not set";
  int found = 0;
  for (const char* name : {"button_pressed.mp3", "other button.mp3", "Button.m4a", "background.m4a"}) {
    const std::string path = std::string(assets) + "/" + name;
    if (!std::filesystem::exists(path)) continue;
    ++found;
    std::vector<int16_t> pcm;
    std::string error;
    EXPECT_TRUE(pw::decodeAudioFile(path, 44100, 2, pcm, error)) << name << ": " << error;
    EXPECT_GT(peakOf(pcm), 0) << name;
  }
  if (found == 0) GTEST_SKIP() << "no sound of the pack in " << assets;
}

}  // namespace
