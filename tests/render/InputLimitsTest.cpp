// The limits a particle file meets past the parser: an embedded picture that inflates beyond
// 16 MiB (a deflate bomb) and a particle count beyond the cap. Each logs why and falls back.
#include <gtest/gtest.h>
#include <zlib.h>

#include "base/Ref.h"
#include "render/ParticleSystem.h"
#include "render/RenderFixture.h"

using namespace pw;
using namespace pwtest;

namespace {

std::string base64Of(const std::vector<uint8_t>& in) {
  static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    unsigned v = unsigned(in[i]) << 16 | (i + 1 < in.size() ? unsigned(in[i + 1]) << 8 : 0) |
                 (i + 2 < in.size() ? in[i + 2] : 0);
    out += t[v >> 18 & 63];
    out += t[v >> 12 & 63];
    out += i + 1 < in.size() ? t[v >> 6 & 63] : '=';
    out += i + 2 < in.size() ? t[v & 63] : '=';
  }
  return out;
}

std::vector<uint8_t> gzipOf(const std::vector<uint8_t>& in) {
  z_stream zs{};
  deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&zs, uLong(in.size())));
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = uInt(in.size());
  zs.next_out = out.data();
  zs.avail_out = uInt(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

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
