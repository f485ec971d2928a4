// libFuzzer harness: fuzz::settings (FuzzEntries.h).
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::settings(data, size);
  return 0;
}
