/*
 * Builds the test sounds by running ffmpeg once per playable file and registers their temporary
 * directory with the asset search paths. The first call of audioFixtureDir does the work and keeps
 * the path in gDir; later calls return that same string, even the empty one after a failure, so
 * ffmpeg is not tried again. removeAudioFixtures deletes the directory but leaves gDir set, so it
 * belongs after the last test.
 */
#include "audio/AudioFixtures.h"

#include "platform/FileUtils.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace pwtest {
namespace {

std::string gDir;

// Runs ffmpeg with an argument vector (no shell); true when it exits 0.
bool runFfmpeg(std::vector<std::string> args) {
  args.insert(args.begin(), {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"});
  // These pointers lead into the strings of args, so args must not change before execvp; the
  // closing null ends the vector.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    execvp("ffmpeg", argv.data());
    // Reached when execvp fails; _exit keeps the forked child from running the test program's exit
    // handlers.
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool makeTone(const std::string& out, int hz, int seconds, const char* codec) {
  return runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=" + std::to_string(hz) + ":duration=" +
                    std::to_string(seconds), "-ac", "2", "-c:a", codec, "-b:a", "96k", out});
}

std::string makeFixtures() {
  char pattern[] = "/tmp/pw-audio-XXXXXX";
  if (!mkdtemp(pattern)) return "";
  const std::string dir = pattern;
  if (!makeTone(dir + "/tone.mp3", 440, 1, "libmp3lame") || !makeTone(dir + "/tone.m4a", 440, 1, "aac") ||
      !makeTone(dir + "/music.m4a", 330, 3, "aac")) {
    std::fprintf(stderr, "audio tests: could not run ffmpeg to make test sounds\n");
    std::filesystem::remove_all(dir);
    return "";
  }
  std::ofstream junk(dir + "/x.mp3", std::ios::binary);
  const unsigned char bytes[] = {0x3a, 0x91, 0x07, 0xee, 0x52, 0x1c, 0xb4, 0x68, 0x0d, 0xf3, 0x7e, 0x29};
  junk.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  return dir;
}

}  // namespace

const std::string& audioFixtureDir() {
  static bool made = false;
  if (!made) {
    made = true;
    gDir = makeFixtures();
    if (!gDir.empty()) pw::FileUtils::shared().addSearchPath(gDir, true);
  }
  return gDir;
}

void removeAudioFixtures() {
  if (!gDir.empty()) std::filesystem::remove_all(gDir);
}

}  // namespace pwtest
