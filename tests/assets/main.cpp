#include <gtest/gtest.h>

extern "C" {
#include <libavutil/log.h>
}

int main(int argc, char** argv) {
  // The decoders chatter about encoder padding; keep the test output to failures.
  av_log_set_level(AV_LOG_ERROR);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
