// libFuzzer harness: fuzz::png (FuzzEntries.h), mutated by fuzz::mutatePng (PngMutator.h) so
// that what changes keeps its checksums and reaches the decoders past them.
#include "FuzzEntries.h"
#include "PngMutator.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  return fuzz::mutatePng(data, size, maxSize, seed, LLVMFuzzerMutate);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::png(data, size);
  return 0;
}
