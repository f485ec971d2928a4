// One entry per parser the game feeds from files or from the outside: the libFuzzer harnesses
// (fuzz_*.cpp) call them, and the regression replayer feeds every kept input through the same
// function. Each must return normally for any bytes; a crash, a sanitizer report or an
// assertion is a finding. Header-only so both programs build them with their own flags.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Script.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "platform/FileUtils.h"
#include "platform/SettingsStore.h"
#include "render/Image.h"
#include "render/TextureCache.h"
#include "scene/ParticleSystem.h"

namespace fuzz {

// Quiet logs and a private search path for the particle files, made once per process (in
// $TMPDIR, else /tmp) and removed when the process ends.
struct ScratchDir {
  std::string path = "./";  // ends with '/'
  bool made = false;
  ScratchDir() {
    pw::setLogEcho(false);
    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "pebblewick-fuzz-XXXXXX").string();
    if (!ec && mkdtemp(tmpl.data())) path = tmpl + "/", made = true;
    pw::FileUtils::shared().setSearchPaths({path});
  }
  ~ScratchDir() {
    std::error_code ec;
    if (made) std::filesystem::remove_all(path, ec);
  }
};

inline const std::string& scratchDir() {
  static const ScratchDir dir;
  return dir.path;
}

// The particle loader, as the game calls it: a .plist found on the search path, with an
// embedded (base64, gzip) texture or a named one; then a few steps of the emitter.
inline void particles(const uint8_t* data, size_t size) {
  const std::string& dir = scratchDir();
  if (std::FILE* f = std::fopen((dir + "fuzz.plist").c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  pw::ParticleSystem* p = pw::ParticleSystem::create("fuzz.plist");
  p->retain();
  pw::AutoreleasePool::shared().drain();
  for (int i = 0; i < 5; ++i) p->update(1.0f / 30.0f);
  p->release();
  pw::TextureCache::shared().removeAllTextures();
  pw::AutoreleasePool::shared().drain();
}

// The PNG decoding wrapper: whatever it accepts must be a well-formed picture within limits.
inline void png(const uint8_t* data, size_t size) {
  pw::Image img;
  std::string error;
  if (pw::Image::decodePNG(data, size, img, error)) {
    if (img.width <= 0 || img.height <= 0 || img.width > pw::Image::kMaxSide || img.height > pw::Image::kMaxSide ||
        img.pixels.size() != size_t(img.width) * size_t(img.height) * 4)
      std::abort();
  } else if (error.empty() || !img.empty()) {
    std::abort();
  }
}

// The settings store file: every line that parses is kept, and what was kept writes back to
// the same values with no bad line.
inline void settings(const uint8_t* data, size_t size) {
  std::map<std::string, pw::SettingsStore::Value> values, again;
  int bad = -1;
  bool clean = pw::SettingsStore::parse(std::string(reinterpret_cast<const char*>(data), size), values, &bad);
  if (bad < 0 || clean != (bad == 0)) std::abort();
  if (!pw::SettingsStore::parse(pw::SettingsStore::serialize(values), again) ||
      pw::SettingsStore::serialize(again) != pw::SettingsStore::serialize(values))
    std::abort();
}

// The script runner's command language.
inline void script(const uint8_t* data, size_t size) {
  std::vector<ScriptCommand> out;
  std::string error;
  if (!parseScript(std::string(reinterpret_cast<const char*>(data), size), out, error) && error.empty()) std::abort();
}

}  // namespace fuzz
