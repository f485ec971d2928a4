/*
 * Runs every render test against a single 256 x 256 headless GL context and defines the helpers
 * the tests share. main sets the search and writable paths, creates the context, runs the tests,
 * then destroys the context and removes the temp directory. That directory is made by the first
 * fixtureDir call, and later calls return the same path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "headless/HeadlessGL.h"
#include "render/RenderFixture.h"

namespace pwtest {

std::ostream& operator<<(std::ostream& os, const RGBA& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

const std::string& fixtureDir() {
  static std::string dir = [] {
    // mkdtemp writes the final name over the X's, so the template has to be a writable array.
    char tmpl[] = "/tmp/pw-render-XXXXXX";
    std::string d = mkdtemp(tmpl);
    return d + "/";
  }();
  return dir;
}

pw::Texture* solidTexture(int w, int h, RGBA c) {
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = uint8_t(c.r); px[i + 1] = uint8_t(c.g); px[i + 2] = uint8_t(c.b); px[i + 3] = uint8_t(c.a);
  }
  return pw::Texture::createWithRGBA(w, h, px.data());
}

// Rows are stored top first, so y is flipped: in an image 20 high, y = 17 reads row 2. The point
// must lie inside the image.
RGBA at(const pw::Image& img, int x, int y) {
  const uint8_t* p = &img.pixels[(size_t(img.height - 1 - y) * img.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

bool near(RGBA a, RGBA b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
         std::abs(a.a - b.a) <= tol;
}

LogCatcher::LogCatcher() {
  pw::setLogObserver([this](const std::string& tag, const std::string& text) { lines.push_back(tag + ": " + text); });
}
// The observer holds this, so it is cleared before lines goes away.
LogCatcher::~LogCatcher() { pw::setLogObserver({}); }
int LogCatcher::count(const std::string& fragment) const {
  int n = 0;
  // Adds one per matching line, however often the fragment occurs in it.
  for (auto& l : lines) n += l.find(fragment) != std::string::npos;
  return n;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace pwtest

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  pw::FileUtils::shared().setSearchPaths({pwtest::fixtureDir()});
  pw::FileUtils::shared().setWritablePath(pwtest::fixtureDir() + "writable");
  if (!pw::HeadlessGL::shared().create(256, 256)) {
    std::fprintf(stderr, "no headless GL context\n");
    return 1;
  }
  int rc = RUN_ALL_TESTS();
  pw::HeadlessGL::shared().destroy();
  std::error_code ec;
  std::filesystem::remove_all(pwtest::fixtureDir(), ec);
  return rc;
}
