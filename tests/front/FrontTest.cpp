/*
 * Keeps a log of the calls that the front screens make to the host, so that tests can check their
 * names, order and arguments. SetUp installs an observer that appends each call to hostCalls, and
 * hostCount and hostMethods read that list. TearDown removes the observer first, because its
 * lambda holds this fixture.
 */
#include "front/FrontTest.h"

#include <cstdlib>

#include "headless/HeadlessGL.h"
#include "render/Image.h"
#include "platform/FileUtils.h"
#include "scene/Node.h"

void FrontTest::SetUp() {
  GameTest::SetUp();
  hostCalls.clear();
  standInHost().setAnswer(nullptr);
  setHostCallObserver([this](const HostCall& c) { hostCalls.push_back(c); });
}

void FrontTest::TearDown() {
  setHostCallObserver(nullptr);
  GameTest::TearDown();
}

int FrontTest::hostCount(const std::string& method) const {
  int n = 0;
  for (auto& c : hostCalls) n += c.method == method;
  return n;
}

std::vector<std::string> FrontTest::hostMethods() const {
  std::vector<std::string> out;
  for (auto& c : hostCalls) out.push_back(c.method);
  return out;
}

pw::Vec2 FrontTest::centre(const std::string& nodeName) const {
  pw::Node* n = node(nodeName);
  // A null node yields a default point instead of a dereference, so the caller gets no sign of it
  // here.
  if (!n) return {};
  pw::Rect r = n->worldBoundingBox();
  return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

void FrontTest::screenshot(const std::string& name) const {
  if (!std::getenv("PW_SCREENSHOTS")) return;
  std::vector<uint8_t> rgba;
  auto& gl = pw::HeadlessGL::shared();
  if (!gl.readPixels(rgba)) return;
  pw::Image img(gl.width(), gl.height());
  img.pixels = rgba;
  std::vector<uint8_t> png;
  if (img.encodePNG(png)) pw::FileUtils::shared().writeFileAtomic("/tmp/front-" + name + ".png", png.data(), png.size());
}
