/*
 * Checks a folder against its manifest in one pass. The verdict starts as NotAPack, and each early
 * return keeps it and gives a reason; only after the whole list is read does it become Good or
 * Damaged. parseEntry validates a line before its name is used in a path, and packChecksum
 * compares contents.
 */
#include "platform/AssetPack.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/FileUtils.h"

namespace pw {

// Feeds zlib at most 1 GiB a step, carrying the running CRC over, so the result equals that of a
// single pass.
uint32_t packChecksum(const void* data, size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const Bytef* p = static_cast<const Bytef*>(data);
  while (size > 0) {  // crc32 takes an unsigned int length
    uInt n = size > (1u << 30) ? (1u << 30) : uInt(size);
    crc = crc32(crc, p, n);
    p += n;
    size -= n;
  }
  return uint32_t(crc);
}

namespace {
bool parseEntry(const std::string& line, std::string& name, unsigned long long& bytes, uint32_t& crc) {
  size_t t1 = line.find('\t'), t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
  if (t1 == std::string::npos || t1 == 0 || t2 == std::string::npos) return false;
  name = line.substr(0, t1);
  // A name must stay directly inside the pack folder, so any separator or ".." makes the line
  // invalid.
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
  std::string b = line.substr(t1 + 1, t2 - t1 - 1), c = line.substr(t2 + 1);
  // Eight hex digits are 32 bits, so the cast to uint32_t below loses nothing.
  if (b.empty() || c.size() != 8) return false;
  char* end = nullptr;
  errno = 0;
  bytes = std::strtoull(b.c_str(), &end, 10);
  // strtoull accepts a minus sign and wraps the value, hence the explicit test; errno catches a
  // number too large.
  if (*end || errno || b[0] == '-') return false;
  unsigned long v = std::strtoul(c.c_str(), &end, 16);
  if (*end) return false;
  crc = uint32_t(v);
  return true;
}
}  // namespace

PackCheck checkAssetPack(const std::string& dir) {
  PackCheck r;
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0) {
    r.reason = std::string("there is no such folder (") + std::strerror(errno) + ")";
    return r;
  }
  if (!S_ISDIR(st.st_mode)) {
    r.reason = "it is not a folder";
    return r;
  }
  std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  FileUtils& files = FileUtils::shared();
  std::vector<uint8_t> data;
  if (!files.isFileExist(base + kPackManifest) || !files.readFile(base + kPackManifest, data)) {
    r.reason = std::string("it holds no readable ") + kPackManifest;
    return r;
  }
  std::istringstream in(std::string(data.begin(), data.end()));
  std::string line;
  if (!std::getline(in, line) || line != kPackManifestHeader) {
    r.reason = std::string(kPackManifest) + " does not start with \"" + kPackManifestHeader + "\"";
    return r;
  }
  std::vector<uint8_t> bytes;
  for (int n = 2; std::getline(in, line); ++n) {
    if (line.empty()) continue;
    std::string name;
    unsigned long long size = 0;
    uint32_t crc = 0;
    if (!parseEntry(line, name, size, crc)) {
      r.reason = std::string(kPackManifest) + " is damaged at line " + std::to_string(n);
      return r;
    }
    ++r.listed;
    std::string path = base + name;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      r.missing.push_back(name);
      continue;
    }
    // The cheap size test comes first, so a file of the wrong size is not read. The size is tested
    // again on the bytes actually read.
    if ((unsigned long long)st.st_size != size || !files.readFile(path, bytes) || bytes.size() != size ||
        packChecksum(bytes.data(), bytes.size()) != crc)
      r.damaged.push_back(name);
  }
  if (r.listed == 0) {
    r.reason = std::string(kPackManifest) + " lists no file";
    return r;
  }
  r.verdict = r.missing.empty() && r.damaged.empty() ? PackCheck::Verdict::Good : PackCheck::Verdict::Damaged;
  return r;
}

}  // namespace pw
