// libFuzzer harness: fuzz::png (FuzzEntries.h).
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::png(data, size);
  return 0;
}
