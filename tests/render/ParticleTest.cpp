// Particle emitters from property-list files: embedded and named textures, emission, the end
// of a timed emitter, and files that cannot be used.
#include <gtest/gtest.h>

#include "base/Random.h"
#include "base/Ref.h"
#include "render/PropertyList.h"
#include "render/RenderFixture.h"
#include "render/TextureCache.h"
#include "scene/ParticleSystem.h"

using namespace pw;
using namespace pwtest;

namespace {

// Encoding runs PNG, then gzip, then base64, so a loader has to undo base64 first. The picture is
// opaque white, so the colours set in the dict show up unaltered in the drawn pixels.
std::string embeddedWhitePicture() {
  Image img(8, 8);
  std::fill(img.pixels.begin(), img.pixels.end(), 255);
  std::vector<uint8_t> png;
  img.encodePNG(png);
  return base64Of(gzipOf(png));
}

// A gravity emitter shooting up from its place; extra is spliced into the dict.
std::string plist(const std::string& extra) {
  // Some values are odd on purpose: the lifespan variance is an empty element, green starts at 50
  // and finishColorBlue is absent. No texture key is given here, so plist("") describes an emitter
  // without a picture. The extra text lands just before the closing dict tag, so it must be whole
  // key and value pairs.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>emitterType</key><integer>0</integer>
<key>maxParticles</key><integer>40</integer>
<key>duration</key><real>0.5</real>
<key>particleLifespan</key><real>0.4</real>
<key>particleLifespanVariance</key><integer></integer>
<key>angle</key><real>90</real><key>angleVariance</key><real>10</real>
<key>speed</key><real>50</real><key>speedVariance</key><real>5</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-10</real>
<key>startParticleSize</key><real>12</real><key>finishParticleSize</key><real>-1</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>50</real>
<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real><key>finishColorAlpha</key><real>1</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>771</integer>
)" + extra + "</dict></plist>\n";
}

void writeText(const std::string& name, const std::string& text) {
  writeFile(fixtureDir() + name, std::vector<uint8_t>(text.begin(), text.end()));
}

// Emission draws on random variances, so a fixed seed makes the particle counts and pixels repeat
// from run to run. Textures are dropped after each test, so a picture cached by one cannot serve
// the next.
class Particles : public testing::Test {
 protected:
  void SetUp() override { seedAllRandom(7); }
  void TearDown() override {
    TextureCache::shared().removeAllTextures();
    AutoreleasePool::shared().drain();
  }
};

TEST_F(Particles, EmbeddedTextureLoadsEmitsDrawsAndTheEmitterRemovesItselfAtTheEnd) {
  writeText("burst.plist", plist("<key>textureImageData</key><string>" + embeddedWhitePicture() + "</string>\n"));
  RefPtr<Node> parent = Node::create();
  ParticleSystem* ps = ParticleSystem::create("burst.plist");
  ASSERT_TRUE(ps->isLoaded());
  ASSERT_NE(ps->getTexture(), nullptr);
  EXPECT_EQ(ps->getTexture()->width(), 8);
  EXPECT_EQ(ps->getBlendFunc(), BlendFunc::premultiplied());  // straight-alpha file blend, premultiplied pictures
  parent->addChild(ps);
  ps->setPosition(32, 10);
  // Ten steps cover about 0.17 s, less than the 0.4 s lifespan, so nothing emitted has expired
  // yet. The upper bound of 40 is the file's maxParticles.
  for (int i = 0; i < 10; ++i) ps->update(1 / 60.f);
  EXPECT_GT(ps->particleCount(), 10u);
  EXPECT_LE(ps->particleCount(), 40u);

  RefPtr<RenderTarget> t = RenderTarget::create(64, 64);
  t->beginWithClear(0, 0, 0, 0);
  t->drawNode(parent.get());
  t->end();
  Image img = t->newImage();
  int lit = 0;
  // At speed 50 the oldest particles have risen about 8 units from y 10, so the column through the
  // emitter is sampled just above it, while the corner at (2, 60) must stay clear.
  for (int y = 10; y < 30; ++y) lit += at(img, 32, y).a > 0;
  EXPECT_GT(lit, 5);
  EXPECT_EQ(at(img, 2, 60).a, 0);
  // With green clamped, the start and finish colours are the same, so a particle's age does not
  // shift the expected yellow.
  EXPECT_PRED3(near, at(img, 32, 14), (RGBA{255, 255, 0, 255}), 2);  // green 50 clamps to 1

  // Emission and the last particle's life end after about 0.9 s, or 54 steps, ten of which have
  // already run. The loop stops as soon as the emitter has left its parent.
  for (int i = 0; i < 60 && ps->getParent(); ++i) ps->update(1 / 60.f);  // 0.5 s emitting, 0.4 s life
  EXPECT_FALSE(ps->isActive());
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(Particles, NamedTextureComesThroughTheCache) {
  Image img(4, 4);
  std::fill(img.pixels.begin(), img.pixels.end(), 255);
  std::vector<uint8_t> png;
  img.encodePNG(png);
  writeFile(fixtureDir() + "spark.png", png);
  writeText("named.plist", plist("<key>textureFileName</key><string>spark.png</string>\n"));
  ParticleSystem* ps = ParticleSystem::create("named.plist");
  EXPECT_TRUE(ps->isLoaded());
  // Comparing pointers shows that the emitter shares the cache's texture instead of holding its
  // own copy. The key is the file name exactly as the plist gives it.
  EXPECT_EQ(ps->getTexture(), TextureCache::shared().textureForKey("spark.png"));
}

TEST_F(Particles, UnusableFilesLogOnceAndEmitNothing) {
  std::string truncatedData = embeddedWhitePicture();
  // Half of the base64 text still decodes, but the gzip stream inside it ends early, which is a
  // different failure from malformed XML.
  truncatedData.resize(truncatedData.size() / 2);
  struct Case { const char* name; std::string text; const char* reason; } cases[] = {
      {"cut.plist", plist("").substr(0, 200), "XML error"},
      {"doctype.plist", "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x \"y\">]><plist><dict/></plist>", "DOCTYPE"},
      {"deep.plist", "<plist><dict>" + std::string(40 * 7, ' ') + "</dict></plist>", ""},
      {"truncated.plist", plist("<key>textureImageData</key><string>" + truncatedData + "</string>"), "truncated"},
      {"notexture.plist", plist(""), "no texture"},
      {"missing.plist", "", "not found"},
  };
  std::string nest;
  for (int i = 0; i < 40; ++i) nest += "<array>";
  for (int i = 0; i < 40; ++i) nest += "</array>";
  // The entry is patched by its position, so deep.plist must stay third in the table. Its 40
  // nested arrays are well-formed XML, so only the depth can be the reason for refusal.
  cases[2].text = "<plist><dict><key>a</key>" + nest + "</dict></plist>";
  cases[2].reason = "nesting";
  for (auto& c : cases) {
    // The missing case depends on its file never being written to the fixture directory.
    if (std::string(c.name) != "missing.plist") writeText(c.name, c.text);
    LogCatcher log;
    RefPtr<Node> parent = Node::create();
    ParticleSystem* ps = ParticleSystem::create(c.name);
    parent->addChild(ps);
    // Thirty steps make a full second, so the checks below also show that updating a failed
    // emitter neither emits nor logs the failure again.
    for (int i = 0; i < 30; ++i) ps->update(1 / 30.f);
    EXPECT_FALSE(ps->isLoaded()) << c.name;
    EXPECT_EQ(ps->particleCount(), 0u) << c.name;
    EXPECT_EQ(log.count(std::string("cannot load particles ") + c.name), 1) << c.name;
    EXPECT_EQ(log.count(c.reason), 1) << c.name << ": " << (log.lines.empty() ? "" : log.lines[0]);
  }
  // One whose keys were read keeps its duration and still goes away when it ends.
  RefPtr<Node> parent = Node::create();
  // This reuses the file the loop above wrote. Forty steps are about 0.67 s, past the 0.5 s
  // duration but short of the 0.9 s a working emitter needs, so with no particles to wait for it
  // must leave once the duration ends.
  ParticleSystem* ps = ParticleSystem::create("notexture.plist");
  parent->addChild(ps);
  for (int i = 0; i < 40; ++i) ps->update(1 / 60.f);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(PropertyListTest, NumbersFromEitherTypeAndEmptyIsZero) {
  // The nested dict repeats key a with 9, so reading 7 below proves that inner keys do not
  // overwrite outer ones.
  const std::string xml = "<plist><dict><key>a</key><integer>7</integer><key>b</key><real>2.5</real>"
                          "<key>c</key><integer></integer><key>d</key><string>x.png</string>"
                          "<key>n</key><dict><key>a</key><real>9</real></dict></dict></plist>";
  PropertyList pl;
  std::string err;
  ASSERT_TRUE(pl.parse(xml.data(), xml.size(), err)) << err;
  EXPECT_EQ(pl.number("a"), 7);
  EXPECT_EQ(pl.number("b"), 2.5f);
  // A key that is present but empty gives 0 and ignores the fallback of 3; only an absent key
  // returns the fallback.
  EXPECT_EQ(pl.number("c", 3), 0);
  EXPECT_EQ(pl.number("absent", 3), 3);
  EXPECT_EQ(pl.text("d"), "x.png");
}

}  // namespace

// This is the counterpart of doctype.plist above: a DOCTYPE with just a public identifier parses,
// while one that declares an entity in brackets is refused.
TEST(PropertyListTest, TheUsualPlistDoctypeIsReadAndNeverFetched) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>5</integer></dict></plist>";
  PropertyList pl;
  std::string err;
  ASSERT_TRUE(pl.parse(xml.data(), xml.size(), err)) << err;
  EXPECT_EQ(pl.number("maxParticles"), 5.0);
}
