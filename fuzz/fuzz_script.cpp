// libFuzzer harness: fuzz::script (FuzzEntries.h).
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::script(data, size);
  return 0;
}
