// libFuzzer harness: fuzz::particles (FuzzEntries.h).
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::particles(data, size);
  return 0;
}
