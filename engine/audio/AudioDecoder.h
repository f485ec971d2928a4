// Decodes a whole sound file (".mp3", ".m4a"/AAC, anything FFmpeg reads) into interleaved
// signed 16-bit PCM at the mixer's rate and channel count. Whole-file and in memory: meant for
// short effects and one music track, not for streaming.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pw {

// Fills `out` with frames of `channels` interleaved samples at `rate` Hz. On failure returns
// false, leaves `out` empty and says why in `error` (a file with no audio frames is a failure).
bool decodeAudioFile(const std::string& fullPath, int rate, int channels, std::vector<int16_t>& out,
                     std::string& error);

}  // namespace pw
