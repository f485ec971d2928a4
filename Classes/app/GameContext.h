// What a screen is handed when it is made: the session's state and the services it uses. The
// application holds the one context; screens keep a reference to it and reach nothing else
// through globals.
#pragma once

struct GameState;

namespace pw {
class AudioEngine;
class Director;
class FileUtils;
class FileWrites;
class NotificationCenter;
class SettingsStore;
class TextureCache;
}  // namespace pw

struct GameContext {
  GameState& state;
  pw::AudioEngine& audio;
  pw::TextureCache& textures;
  pw::FileUtils& files;
  pw::FileWrites& writes;
  pw::SettingsStore& settings;
  pw::NotificationCenter& notifications;
  pw::Director& director;
};
