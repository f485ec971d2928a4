#include "audio/AudioEngine.h"

#include "audio/AudioDecoder.h"
#include "base/Worker.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace pw {

struct AudioEngine::Sound {
  std::vector<int16_t> pcm;  // owned here: the chunk only points into it
  Mix_Chunk* chunk = nullptr;
  ~Sound() { if (chunk) Mix_FreeChunk(chunk); }  // halts any channel still playing it
};

namespace {

constexpr int kMusicChannel = 0;  // reserved: Mix_PlayChannel(-1) never hands it to an effect
constexpr int kChannelCount = 32;

// Written on SDL's audio thread, read on the main loop.
std::atomic<uint64_t> gMusicBytes{0};  // bytes of the music chunk the mixer has consumed
std::atomic<int> gOutputPeak{0};

void countMusicBytes(int, void*, int len, void*) { gMusicBytes += uint64_t(len); }

void measurePeak(void*, Uint8* stream, int len) {
  const int16_t* s = reinterpret_cast<const int16_t*>(stream);
  int peak = 0;
  for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
  gOutputPeak = peak;
}

int toMixVolume(float v) { return int(std::lround(v * MIX_MAX_VOLUME)); }

float clampVolume(float v) {
  if (!(v > 0.0f)) return 0.0f;  // also NaN
  return v > 1.0f ? 1.0f : v;
}

// Our own format, fixed (no allowed changes): SDL converts for the device if it must.
bool openDevice(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

AudioEngine& AudioEngine::shared() {
  // Never destroyed: the audio thread may still read cached sounds while the process exits.
  static AudioEngine* engine = new AudioEngine;
  return *engine;
}

bool AudioEngine::init() {
  if (mixerOpen_) return true;
  std::string why;
  if (!openDevice(why)) {
    logLine("audio", "no sound device (%s); using SDL's dummy audio driver", why.c_str());
    // Override beats SDL_AUDIODRIVER from the environment; reset after, so a later init tries
    // the real device again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = openDevice(why);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
      logLine("audio", "dummy audio driver failed too (%s); running without sound", why.c_str());
      return false;
    }
  }
  mixerOpen_ = true;
  gMusicBytes = 0;
  gOutputPeak = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate_, &format, &channels_);
  Mix_AllocateChannels(kChannelCount);
  Mix_ReserveChannels(1);
  channelIds_.assign(kChannelCount, 0);
  Mix_SetPostMix(measurePeak, nullptr);
  Mix_Volume(kMusicChannel, toMixVolume(musicVolume_));
  applyEffectsVolume();
  return true;
}

void AudioEngine::shutdown() {
  if (!mixerOpen_) return;
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  music_ = nullptr;
  decoding_.clear();  // waits for any preload still decoding
  sounds_.clear();    // chunks go before the device
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixerOpen_ = false;
  musicStarted_ = musicPaused_ = false;
  channelIds_.clear();
}

void AudioEngine::report(AudioEvent event) const {
  if (observer_) observer_(event);
}

struct AudioEngine::Decoded {
  std::string path;  // "" when not found
  std::vector<int16_t> pcm;
  bool ok = false;
  std::string error;
};

// Runs on the main loop or on a preload's own thread.
AudioEngine::Decoded AudioEngine::decodeFile(std::string path, int rate, int channels) {
  Decoded d;
  d.path = std::move(path);
  if (!d.path.empty()) d.ok = decodeAudioFile(d.path, rate, channels, d.pcm, d.error);
  return d;
}

AudioEngine::Sound* AudioEngine::soundFor(const std::string& name) {
  auto it = sounds_.find(name);
  if (it != sounds_.end()) return it->second.get();
  if (auto job = decoding_.find(name); job != decoding_.end()) {
    Decoded d = job->second.get();  // waits only for what the worker has left to do
    decoding_.erase(job);
    return adopt(name, std::move(d));
  }
  return adopt(name, decodeFile(FileUtils::shared().fullPathFor(name), rate_, channels_));
}

AudioEngine::Sound* AudioEngine::adopt(const std::string& name, Decoded d) {
  // A failure is cached too, so a bad file logs once rather than on every touch.
  std::unique_ptr<Sound> sound;
  if (d.path.empty()) {
    logLine("audio", "sound \"%s\" not found in the asset search paths", name.c_str());
  } else if (!d.ok) {
    logLine("audio", "cannot decode sound \"%s\" (%s): %s", name.c_str(), d.path.c_str(), d.error.c_str());
  } else {
    auto decoded = std::make_unique<Sound>();
    decoded->pcm = std::move(d.pcm);
    decoded->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(decoded->pcm.data()),
                                       Uint32(decoded->pcm.size() * sizeof(int16_t)));
    if (!decoded->chunk) logLine("audio", "cannot load sound \"%s\": %s", name.c_str(), Mix_GetError());
    else sound = std::move(decoded);
  }
  Sound* result = sound.get();
  sounds_[name] = std::move(sound);
  return result;
}

void AudioEngine::preloadEffect(const std::string& name) {
  if (mixerOpen_) soundFor(name);
}

void AudioEngine::preloadInBackground(const std::string& name) {
  if (!mixerOpen_ || sounds_.count(name) || decoding_.count(name)) return;
  // The path is found here: the file lookup belongs to the main loop.
  decoding_[name] = runOnWorker(decodeFile, FileUtils::shared().fullPathFor(name), rate_, channels_);
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop) {
  const unsigned id = nextId_++;
  report({"play", name, loop, id, 0});
  if (!mixerOpen_) return id;
  Sound* sound = soundFor(name);
  if (!sound) return id;
  const int channel = Mix_PlayChannel(-1, sound->chunk, loop ? -1 : 0);
  if (channel < 0) {
    logLine("audio", "no free channel for \"%s\": %s", name.c_str(), Mix_GetError());
    return id;
  }
  channelIds_[size_t(channel)] = id;
  return id;
}

int AudioEngine::channelOf(unsigned id) const {
  if (!mixerOpen_ || id == 0) return -1;
  // A channel reused by a later effect holds that effect's id, so an old id never stops it.
  for (int ch = 0; ch < kChannelCount; ++ch) {
    if (ch != kMusicChannel && channelIds_[size_t(ch)] == id && Mix_Playing(ch)) return ch;
  }
  return -1;
}

bool AudioEngine::isEffectPlaying(unsigned id) const { return channelOf(id) >= 0; }

void AudioEngine::stopEffect(unsigned id) {
  report({"stop", "", false, id, 0});
  const int channel = channelOf(id);
  if (channel >= 0) Mix_HaltChannel(channel);
}

// The effect operations below skip the music channel: Mix_HaltChannel(-1) and Mix_Pause(-1)
// would take the music with them.
void AudioEngine::stopAllEffects() {
  report({"stopAll", "", false, 0, 0});
  if (!mixerOpen_) return;
  for (int ch = 0; ch < kChannelCount; ++ch)
    if (ch != kMusicChannel) Mix_HaltChannel(ch);
}

void AudioEngine::pauseAllEffects() {
  report({"pauseAll", "", false, 0, 0});
  if (!mixerOpen_) return;
  for (int ch = 0; ch < kChannelCount; ++ch)
    if (ch != kMusicChannel) Mix_Pause(ch);
}

void AudioEngine::resumeAllEffects() {
  report({"resumeAll", "", false, 0, 0});
  if (!mixerOpen_) return;
  for (int ch = 0; ch < kChannelCount; ++ch)
    if (ch != kMusicChannel) Mix_Resume(ch);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
  report({"music", name, loop, 0, 0});
  musicStarted_ = false;
  musicPaused_ = false;
  if (!mixerOpen_) {
    musicStarted_ = true;
    return;
  }
  // Halting runs the channel's "done" path, which drops its effects; unregister anyway in case
  // it was not playing, so the byte counter is attached exactly once.
  Mix_HaltChannel(kMusicChannel);
  Mix_UnregisterAllEffects(kMusicChannel);
  music_ = nullptr;
  gMusicBytes = 0;
  Sound* sound = soundFor(name);
  if (!sound) return;
  Mix_RegisterEffect(kMusicChannel, countMusicBytes, nullptr, nullptr);
  if (Mix_PlayChannel(kMusicChannel, sound->chunk, loop ? -1 : 0) < 0) {
    logLine("audio", "cannot play music \"%s\": %s", name.c_str(), Mix_GetError());
    return;
  }
  music_ = sound;
  musicStarted_ = true;
}

void AudioEngine::pauseBackgroundMusic() {
  report({"pauseMusic", "", false, 0, 0});
  musicPaused_ = true;
  if (mixerOpen_) Mix_Pause(kMusicChannel);
}

void AudioEngine::resumeBackgroundMusic() {
  report({"resumeMusic", "", false, 0, 0});
  musicPaused_ = false;
  if (mixerOpen_) Mix_Resume(kMusicChannel);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
  if (!mixerOpen_) return musicStarted_ && !musicPaused_;
  return music_ && Mix_Playing(kMusicChannel) && !Mix_Paused(kMusicChannel);
}

double AudioEngine::backgroundMusicPosition() const {
  if (!mixerOpen_ || !music_) return 0.0;
  const uint64_t length = music_->chunk->alen;
  uint64_t bytes = gMusicBytes;
  // A loop starts over at the chunk's start; a single play stops at its end.
  bytes = Mix_Playing(kMusicChannel) ? bytes % length : std::min(bytes, length);
  return double(bytes) / double(sizeof(int16_t) * unsigned(channels_)) / double(rate_);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  report({"musicVolume", "", false, 0, musicVolume_});
  // Volume only: the music goes on at 0 and is heard again where it then is.
  if (mixerOpen_) Mix_Volume(kMusicChannel, toMixVolume(musicVolume_));
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  report({"effectsVolume", "", false, 0, effectsVolume_});
  applyEffectsVolume();
}

void AudioEngine::applyEffectsVolume() {
  if (!mixerOpen_) return;
  for (int ch = 0; ch < kChannelCount; ++ch)
    if (ch != kMusicChannel) Mix_Volume(ch, toMixVolume(effectsVolume_));
}

int AudioEngine::outputPeak() const { return mixerOpen_ ? gOutputPeak.load() : 0; }

}  // namespace pw
