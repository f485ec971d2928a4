// The game's sound: short effects (optionally looping) with ids, one background music track,
// two volumes, and pause/resume with the host. Plays through SDL_mixer; every file is decoded by
// FFmpeg (SDL_mixer cannot read AAC) into a chunk cached by asset name. The music is a chunk on
// a reserved mixer channel, so muting only changes its volume and it keeps its place.
// Without a sound device it runs on SDL's dummy driver; without even that it runs silently.
// Either way every operation is reported to the observer. Not thread-safe: call it from the
// main loop only (a file preloaded in the background is decoded on a thread of its own and
// taken over by the main loop at its first use). No streaming, no 3D or panning, no per-effect
// volume.
#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pw {

struct AudioEvent {
  std::string op;    // "play", "stop", "stopAll", "pauseAll", "resumeAll", "music",
                     // "pauseMusic", "resumeMusic", "musicVolume" or "effectsVolume"
  std::string file;  // asset name, for "play" and "music"
  bool loop = false; // for "play" and "music"
  unsigned id = 0;   // effect id, for "play" and "stop"
  float value = 0;   // the volume set (0..1), for the two volume ops
};

class AudioEngine {
 public:
  static AudioEngine& shared();

  // Opens the sound device; falls back to the dummy driver, then to silence. True when a mixer
  // (real or dummy) is running. A second call while open does nothing.
  bool init();
  void shutdown();  // stops everything, frees the cached sounds, closes the device
  bool hasMixer() const { return mixerOpen_; }

  // Ids start at 1 and grow with every call, also for a sound that could not be played;
  // stopping such an id, or one already finished, does nothing.
  unsigned playEffect(const std::string& name, bool loop = false);
  void stopEffect(unsigned id);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  void preloadEffect(const std::string& name);  // decodes into the cache without playing
  // Starts decoding on a worker thread and returns at once: a long track (the music) is then
  // ready, or nearly, when it is first played; that play waits only for what is left.
  void preloadInBackground(const std::string& name);
  bool isEffectPlaying(unsigned id) const;      // true while started and not finished (paused counts)

  // Replaces any music playing. Fails like an effect: a log line, then no music.
  void playBackgroundMusic(const std::string& name, bool loop = true);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const;  // started, not finished and not paused (muted counts)
  // Seconds into the track, counted from the samples the mixer has consumed; 0 without music.
  double backgroundMusicPosition() const;

  void setBackgroundMusicVolume(float volume);  // clamped to 0..1
  float backgroundMusicVolume() const { return musicVolume_; }
  void setEffectsVolume(float volume);  // clamped to 0..1
  float effectsVolume() const { return effectsVolume_; }

  // Largest absolute sample of the last buffer the mixer handed to the device; shows that
  // something audible is going out (0 when muted or silent).
  int outputPeak() const;

  void setObserver(std::function<void(const AudioEvent&)> observer) { observer_ = std::move(observer); }

 private:
  struct Sound;  // a decoded file and its mixer chunk
  AudioEngine() = default;
  bool openMixer();
  Sound* soundFor(const std::string& name);  // cached; null (after one log line) when unusable
  struct Decoded;
  static Decoded decodeFile(std::string path, int rate, int channels);  // touches nothing shared
  Sound* adopt(const std::string& name, Decoded decoded);  // into the cache, with its chunk
  void report(AudioEvent event) const;
  void applyEffectsVolume();
  int channelOf(unsigned id) const;  // -1 when that id no longer holds a channel

  bool mixerOpen_ = false;
  bool sdlAudioInited_ = false;
  int rate_ = 44100;
  int channels_ = 2;
  unsigned nextId_ = 1;
  std::vector<unsigned> channelIds_;  // id of the effect last started on each mixer channel
  std::map<std::string, std::unique_ptr<Sound>> sounds_;  // null entry: known to be unusable
  std::map<std::string, std::future<Decoded>> decoding_;  // preloads still on their threads
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  bool musicStarted_ = false;  // silent mode stands in for the mixer's own state with these
  bool musicPaused_ = false;
  Sound* music_ = nullptr;
  std::function<void(const AudioEvent&)> observer_;
};

}  // namespace pw
