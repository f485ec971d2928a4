// The asset pack's own list of its files, "manifest.txt": a first line "pebblewick-pack 1", then
// one line per file, "NAME<TAB>BYTES<TAB>CRC32" (the CRC-32 of the file as 8 lower-case hex
// digits), sorted by name. A folder without it is not a pack. Checking a pack reads every file
// it lists once (a few megabytes) and tells the files that are missing or not as listed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pw {

constexpr const char* kPackManifest = "manifest.txt";
constexpr const char* kPackManifestHeader = "pebblewick-pack 1";

struct PackCheck {
  enum class Verdict {
    Good,      // every listed file is there as listed
    Damaged,   // a pack, but some files are missing or differ from the list
    NotAPack,  // no folder, or a folder without a readable manifest
  };
  Verdict verdict = Verdict::NotAPack;
  std::string reason;                // why it is not a pack
  size_t listed = 0;                 // files in the manifest
  std::vector<std::string> missing;  // listed, not in the folder
  std::vector<std::string> damaged;  // in the folder, not as listed (size or CRC)
};

PackCheck checkAssetPack(const std::string& dir);

// CRC-32 (the zlib / PNG polynomial) of a block, as the manifest holds it.
uint32_t packChecksum(const void* data, size_t size);

}  // namespace pw
