// The engine's layers, read from the sources: the engine never includes game code, the
// renderer knows drawing and textures, not nodes, and a platform's driver reaches the game only
// through its host entry and the engine only through the platform face.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The file is relative to the scanned root; the include is the text between the quotes, as
// written.
struct Breach {
  std::string file, include;
};

// Every quoted include under engine/ must name an engine header (by its engine/-relative path
// or beside the including file); none under engine/render/ may name a scene/ header.
std::vector<Breach> layeringBreaches(const fs::path& engine, int* filesRead) {
  // Blanks before and after the # are allowed, and an include in angle brackets does not match, so
  // system headers are left out.
  static const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::vector<Breach> out;
  for (const auto& e : fs::recursive_directory_iterator(engine)) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    // The count is added to and not set, so the caller has to start it at zero.
    ++*filesRead;
    const auto rel = fs::relative(e.path(), engine).generic_string();
    std::ifstream in(e.path());
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
      if (!std::regex_search(line, m, quoted)) continue;
      const std::string inc = m[1];
      // A name is accepted if it exists from the root or beside the including file. The render
      // rule is separate: it goes by the prefixes of both paths, for which generic_string gives
      // forward slashes on every platform.
      const bool inEngine = fs::exists(engine / inc) || fs::exists(e.path().parent_path() / inc);
      const bool renderOnScene = rel.starts_with("render/") && inc.starts_with("scene/");
      if (!inEngine || renderOnScene) out.push_back({rel, inc});
    }
  }
  return out;
}

// The engine headers a driver may include (platform/README.md): basic types, the drawing layer,
// the touch phase, the flag that asks for a frame, the keeper of written files and the pacer of
// a display's frames.
bool inPlatformFace(const std::string& inc) {
  return inc.starts_with("base/") || inc.starts_with("render/") || inc == "input/TouchPhase.h" ||
         inc == "scene/FrameChanges.h" || inc == "platform/FileUtils.h" || inc == "platform/FramePacer.h";
}

// The drivers: every source under platform/, jni/, desktop/src/ and web/src/ (the desktop
// program with its script runner and monkey, the page's program). Each quoted include that
// names an engine header must be in the platform face; one that names a game header must be
// the host entry, the host face it includes, or the inspection beside it.
std::vector<Breach> driverBreaches(const fs::path& root, int* filesRead) {
  static const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::vector<fs::path> files;
  for (const char* dir : {"platform", "jni", "desktop/src", "web/src"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / dir))
      if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp")) files.push_back(e.path());
  }
  std::vector<Breach> out;
  for (const auto& f : files) {
    ++*filesRead;
    std::ifstream in(f);
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
      if (!std::regex_search(line, m, quoted)) continue;
      const std::string inc = m[1];
      const bool engine = fs::exists(root / "engine" / inc), game = fs::exists(root / "Classes" / inc);
      const bool hostEntry = inc == "app/HostEntry.h" || inc == "app/Host.h" || inc == "app/HostInspect.h";
      if ((engine && !inPlatformFace(inc)) || (game && !hostEntry))
        out.push_back({fs::relative(f, root).generic_string(), inc});
    }
  }
  return out;
}

std::string describe(const std::vector<Breach>& bs) {
  std::string s;
  for (const auto& b : bs) s += b.file + " includes \"" + b.include + "\"\n";
  return s;
}

// The stream is a temporary, closed at the end of the statement, so the text is on disk before a
// scan reads it.
void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

}  // namespace

TEST(Layering, EngineSourcesKeepTheirLayers) {
  int files = 0;
  const auto breaches = layeringBreaches(fs::path(PW_SOURCE_DIR) / "engine", &files);
  // A scan that read no files would report no breaches either, so the count has to show that there
  // was something to check.
  EXPECT_GT(files, 50) << "the engine's sources were not found under " << PW_SOURCE_DIR;
  EXPECT_TRUE(breaches.empty()) << describe(breaches);
}

TEST(Layering, CatchesGameCodeAndRendererOnNodes) {
  const fs::path root = fs::temp_directory_path() / ("pw-layering-" + std::to_string(::getpid()));
  fs::remove_all(root);
  write(root / "scene/Node.h", "#pragma once\n");
  // There is no Local.h at the root, only beside Quad.h, so this include passes by the second
  // lookup.
  write(root / "render/Quad.h", "#pragma once\n#include \"Local.h\"\n");
  write(root / "render/Local.h", "#pragma once\n");
  // The second include names a header that exists, so only the render rule can report it; its odd
  // spacing tests the pattern too.
  write(root / "render/Draw.cpp", "#include \"render/Quad.h\"\n  #  include \"scene/Node.h\"\n");
  write(root / "scene/Node.cpp", "#include \"scene/Node.h\"\n#include \"app/ScreenFlow.h\"\n#include <vector>\n");
  int files = 0;
  const auto breaches = layeringBreaches(root, &files);
  // The tree is removed before the checks, because a failed ASSERT leaves the test at once.
  fs::remove_all(root);
  ASSERT_EQ(breaches.size(), 2u) << describe(breaches);
  const auto text = describe(breaches);
  EXPECT_NE(text.find("render/Draw.cpp includes \"scene/Node.h\""), std::string::npos) << text;
  EXPECT_NE(text.find("scene/Node.cpp includes \"app/ScreenFlow.h\""), std::string::npos) << text;
}

TEST(Layering, DriversReachOnlyTheHostEntryAndThePlatformFace) {
  int files = 0;
  const auto breaches = driverBreaches(fs::path(PW_SOURCE_DIR), &files);
  EXPECT_GT(files, 30) << "the drivers' sources were not found under " << PW_SOURCE_DIR;
  EXPECT_TRUE(breaches.empty()) << describe(breaches);
}

TEST(Layering, CatchesADriverReachingPastTheHostEntry) {
  const fs::path root = fs::temp_directory_path() / ("pw-drivers-" + std::to_string(::getpid()));
  fs::remove_all(root);
  for (const char* h : {"engine/scene/Director.h", "engine/render/Renderer.h", "engine/input/TouchPhase.h",
                        "engine/input/TouchDispatcher.h", "engine/platform/FramePacer.h", "Classes/app/HostEntry.h",
                        "Classes/app/HostInspect.h", "Classes/app/ScreenFlow.h", "Classes/treatment/Playarea1.h",
                        "platform/tablet/Tablet.h"})
    write(root / h, "#pragma once\n");
  write(root / "platform/tablet/Tablet.cpp",
        "#include \"tablet/Tablet.h\"\n#include \"app/HostEntry.h\"\n#include \"render/Renderer.h\"\n"
        "#include \"input/TouchPhase.h\"\n#include \"scene/Director.h\"\n#include <vector>\n");
  write(root / "jni/Exports.cpp", "#include \"app/ScreenFlow.h\"\n#include \"input/TouchDispatcher.h\"\n");
  write(root / "web/src/WebCanvas.cpp", "#include \"WebCanvas.h\"\n#include \"scene/Director.h\"\n");
  write(root / "web/src/WebMain.cpp", "#include \"app/HostInspect.h\"\n#include \"scene/Director.h\"\n");
  write(root / "desktop/src/Monkey.cpp", "#include \"Monkey.h\"\n#include \"app/HostInspect.h\"\n"
        "#include \"platform/FramePacer.h\"\n#include \"treatment/Playarea1.h\"\n#include \"scene/Director.h\"\n");
  int files = 0;
  const auto breaches = driverBreaches(root, &files);
  fs::remove_all(root);
  const auto text = describe(breaches);
  ASSERT_EQ(breaches.size(), 7u) << text;
  for (const char* want : {"platform/tablet/Tablet.cpp includes \"scene/Director.h\"",
                           "jni/Exports.cpp includes \"app/ScreenFlow.h\"",
                           "jni/Exports.cpp includes \"input/TouchDispatcher.h\"",
                           "web/src/WebCanvas.cpp includes \"scene/Director.h\"",
                           "web/src/WebMain.cpp includes \"scene/Director.h\"",
                           "desktop/src/Monkey.cpp includes \"treatment/Playarea1.h\"",
                           "desktop/src/Monkey.cpp includes \"scene/Director.h\""})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
}
