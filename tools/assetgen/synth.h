// Tiny sound synthesizer for the pack's effects: mono float samples at 44.1 kHz, oscillators
// with envelopes, filtered noise and a formant voice. Deterministic: noise comes from a seeded LCG.
#pragma once

#include <string>
#include <vector>

namespace gen {

constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

struct Sound {
    std::vector<float> s;
    explicit Sound(double seconds) : s(size_t(seconds * kRate), 0.f) {}
    double seconds() const { return double(s.size()) / kRate; }

    // A tone sweeping from f0 to f1 Hz (exponentially), attack/release in seconds.
    void tone(double t0, double dur, double f0, double f1, Wave w, double amp, double attack = 0.005,
              double release = 0.05, double vibratoHz = 0, double vibratoDepth = 0);
    // A plucked/struck note: fast attack, exponential decay (decay: seconds to -60 dB).
    void pluck(double t0, double f, double amp, double decay, Wave w = Wave::Triangle, bool wrap = false);
    // Noise through a band (lowHz..highHz), shaped by attack/release; am: amplitude wobble in Hz.
    void noise(double t0, double dur, double lowHz, double highHz, double amp, double attack, double release,
               unsigned seed, double amHz = 0, double amDepth = 0);
    // Sung syllables: pitch glides f0 -> f1, formants glide from the vowel a to the vowel b.
    struct Vowel {
        double f1, f2, f3;
    };
    void voice(double t0, double dur, double pitch0, double pitch1, Vowel a, Vowel b, double amp,
               double attack = 0.03, double release = 0.06);

    void normalize(double peak = 0.89);
    // 16-bit PCM WAV file bytes.
    std::string wav() const;
};

// Encodes wav bytes with the ffmpeg command into the format the file extension names
// (".mp3" MP3, ".m4a" AAC in MP4); workDir holds the temporary files.
std::string encodeSound(const std::string& wav, const std::string& name, const std::string& workDir);

}  // namespace gen
