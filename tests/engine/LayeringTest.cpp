// The engine's layers, read from the sources: the engine never includes game code, and the
// renderer knows drawing and textures, not nodes.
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
