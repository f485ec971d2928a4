// Feeds files through the fuzz entries, the same functions the libFuzzer harnesses call: every
// seed input and every kept finding, so a mended crash stays mended. Arguments are folders
// laid out as <folder>/<harness>/<file>; prints each harness's count and stops at a crash.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "FuzzEntries.h"

// As under the fuzzer (scripts/fuzz: -malloc_limit_mb): an input that makes a parser ask for a
// gigabyte at once is a finding, though an overcommitting machine would hand it out.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1024"; }

int main(int argc, char** argv) {
  const std::map<std::string, void (*)(const uint8_t*, size_t)> entries = {
      {"particles", fuzz::particles}, {"png", fuzz::png}, {"settings", fuzz::settings}, {"script", fuzz::script}};
  namespace fs = std::filesystem;
  int files = 0;
  for (int a = 1; a < argc; ++a) {
    if (!fs::is_directory(argv[a])) continue;
    for (const auto& [name, entry] : entries) {
      fs::path dir = fs::path(argv[a]) / name;
      if (!fs::is_directory(dir)) continue;
      int n = 0;
      for (const auto& f : fs::directory_iterator(dir)) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        entry(bytes.data(), bytes.size());
        ++n;
      }
      std::printf("%s/%s: %d inputs\n", argv[a], name.c_str(), n);
      files += n;
    }
  }
  if (files == 0) {
    std::fprintf(stderr, "fuzz_replay: no inputs found\n");
    return 1;
  }
  return 0;
}
