// The limits a particle file meets past the parser: an embedded picture that inflates beyond
// 16 MiB (a deflate bomb) and a particle count beyond the cap. Each logs why and falls back.
#include <gtest/gtest.h>

#include "base/Ref.h"
#include "render/RenderFixture.h"
#include "scene/ParticleSystem.h"

using namespace pw;
using namespace pwtest;

namespace {

void writePlist(const std::string& name, const std::string& dict) {
  std::string xml = "<plist version=\"1.0\"><dict><key>particleLifespan</key><real>1</real>" + dict + "</dict></plist>";
  writeFile(fixtureDir() + name, std::vector<uint8_t>(xml.begin(), xml.end()));
}

}  // namespace

TEST(InputLimits, AnEmbeddedPictureInflatingPast16MiBIsRefusedWithAReason) {
  std::vector<uint8_t> zeros((16u << 20) + 4096, 0);  // a few KiB of gzip
  writePlist("bomb.plist", "<key>maxParticles</key><integer>10</integer><key>textureImageData</key><string>" +
                               base64Of(gzipOf(zeros)) + "</string>");
  LogCatcher log;
  RefPtr<ParticleSystem> ps = ParticleSystem::create("bomb.plist");
  EXPECT_FALSE(ps->isLoaded());
  EXPECT_EQ(log.count("larger than 16 MiB"), 1);
}

TEST(InputLimits, MaxParticlesAboveTheCapIsCappedAndSaid) {
  writePlist("many.plist", "<key>maxParticles</key><integer>50000</integer><key>textureFileName</key><string>x.png</string>");
  LogCatcher log;
  RefPtr<ParticleSystem> ps = ParticleSystem::create("many.plist");
  EXPECT_EQ(ps->getTotalParticles(), ParticleSystem::kMaxParticlesCap);
  EXPECT_EQ(log.count("capped at 2000"), 1);
}
