/*
 * Builds sounds by adding generated samples into a mono buffer, then turns the buffer into WAV
 * bytes and has ffmpeg compress them. The generators add to what is already there, so layers may
 * overlap and their sum may pass 1. That is why normalize belongs after the last layer and before
 * wav, which clips whatever is still too loud. Noise is seeded and the encoder flags suppress
 * varying metadata, so that repeated runs can match.
 */
#include "synth.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace gen {

namespace {

double waveAt(Wave w, double phase) {  // phase in cycles
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(2 * M_PI * p);
    // Starts at its peak: 1 at p = 0, 0 at a quarter cycle, -1 at a half.
    case Wave::Triangle: return 4 * std::abs(p - 0.5) - 1;
    case Wave::Square:  // soft square: three odd harmonics keep it gentle
        return (std::sin(2 * M_PI * p) + std::sin(6 * M_PI * p) / 3 + std::sin(10 * M_PI * p) / 5) * 0.8;
    case Wave::Saw: {
        // Eight harmonics instead of a true ramp limit the high overtones. Their sum peaks near
        // 1.67, which 0.55 brings to about 0.92.
        double v = 0;
        for (int k = 1; k <= 8; ++k) v += std::sin(2 * M_PI * k * p) / k;
        return v * 0.55;
    }
    }
    return 0;
}

double envelope(double t, double dur, double attack, double release) {
    if (t < 0 || t > dur) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double r = release > 0 ? std::min(1.0, (dur - t) / release) : 1.0;
    return a * r;
}

struct Rng {
    uint32_t s;
    double next() {
        s = s * 1664525u + 1013904223u;
        // The top 24 bits give a value from -1 up to but not including 1. The low bits of such a
        // generator repeat quickly, so they are dropped.
        return (s >> 8) / double(1 << 23) - 1.0;
    }
};

}  // namespace

void Sound::tone(double t0, double dur, double f0, double f1, Wave w, double amp, double attack, double release,
                 double vibratoHz, double vibratoDepth) {
    size_t i0 = size_t(std::max(0.0, t0) * kRate), n = size_t(dur * kRate);
    double phase = 0;
    for (size_t i = 0; i < n && i0 + i < s.size(); ++i) {
        double t = double(i) / kRate;
        // Equal times give equal pitch ratios: 900 to 260 Hz passes about 484 Hz halfway. Both
        // ends must be above zero.
        double f = f0 * std::pow(f1 / f0, t / dur);
        if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(2 * M_PI * vibratoHz * t);
        // Phase is summed per sample because the frequency changes; f * t would bend the pitch
        // wrongly.
        phase += f / kRate;
        s[i0 + i] += float(amp * envelope(t, dur, attack, release) * waveAt(w, phase));
    }
}

void Sound::pluck(double t0, double f, double amp, double decay, Wave w, bool wrap) {
    size_t i0 = size_t(t0 * kRate), n = size_t(decay * kRate);
    for (size_t i = 0; i < n; ++i) {
        size_t j = i0 + i;
        // Wrapping carries a tail into the start, so a loop has no gap: a 0.9 s note at 15.5 s of
        // a 16 s buffer spends its last 0.4 s there.
        if (j >= s.size()) {
            if (!wrap) break;
            j %= s.size();
        }
        double t = double(i) / kRate;
        // The 4 ms rise prevents a click, and exp(-6.9) is about 0.001, the -60 dB point at t =
        // decay.
        double env = std::min(1.0, t / 0.004) * std::exp(-6.9 * t / decay);
        double v = waveAt(w, f * t) + 0.25 * std::sin(2 * M_PI * 4 * f * t) * std::exp(-20 * t);
        s[j] += float(amp * env * v);
    }
}

void Sound::noise(double t0, double dur, double lowHz, double highHz, double amp, double attack, double release,
                  unsigned seed, double amHz, double amDepth) {
    Rng rng{seed * 2654435761u + 1};
    size_t i0 = size_t(t0 * kRate), n = size_t(dur * kRate);
    // band = low-pass at highHz minus low-pass at lowHz (one-pole each, run twice for slope)
    double aHi = 1 - std::exp(-2 * M_PI * highHz / kRate), aLo = 1 - std::exp(-2 * M_PI * lowHz / kRate);
    double h1 = 0, h2 = 0, l1 = 0, l2 = 0;
    for (size_t i = 0; i < n && i0 + i < s.size(); ++i) {
        double x = rng.next();
        h1 += aHi * (x - h1);
        h2 += aHi * (h1 - h2);
        l1 += aLo * (x - l1);
        l2 += aLo * (l1 - l2);
        double t = double(i) / kRate;
        // The wobble only lowers the level: a depth of 0.7 swings it between 0.3 and 1.
        double am = amHz > 0 ? 1 - amDepth * 0.5 * (1 + std::sin(2 * M_PI * amHz * t)) : 1;
        s[i0 + i] += float(amp * 2.5 * (h2 - l2) * envelope(t, dur, attack, release) * am);
    }
}

void Sound::voice(double t0, double dur, double pitch0, double pitch1, Vowel a, Vowel b, double amp, double attack,
                  double release) {
    size_t i0 = size_t(t0 * kRate), n = size_t(dur * kRate);
    double phase = 0;
    for (size_t i = 0; i < n && i0 + i < s.size(); ++i) {
        // The vowel change finishes within 0.18 s, eased at both ends, while the pitch glides over
        // the whole duration.
        double t = double(i) / kRate, u = std::min(1.0, t / std::min(dur, 0.18));
        u = u * u * (3 - 2 * u);
        double f0 = pitch0 + (pitch1 - pitch0) * std::min(1.0, t / dur);
        f0 *= 1 + 0.012 * std::sin(2 * M_PI * 5.5 * t);
        phase += f0 / kRate;
        double F[3] = {a.f1 + (b.f1 - a.f1) * u, a.f2 + (b.f2 - a.f2) * u, a.f3 + (b.f3 - a.f3) * u};
        double G[3] = {1.0, 0.6, 0.25}, B[3] = {90, 120, 160};
        double v = 0;
        // Adds every harmonic below 5000 Hz, 12 of them at 392 Hz, each weighted by its nearness
        // to the three formants. The pitch must stay above zero or this loop would not end.
        for (int k = 1; k * f0 < 5000; ++k) {
            double f = k * f0, g = 0;
            for (int m = 0; m < 3; ++m) g += G[m] / (1 + std::pow((f - F[m]) / B[m], 2));
            v += g / std::sqrt(double(k)) * std::sin(2 * M_PI * k * phase);
        }
        s[i0 + i] += float(amp * 0.5 * v * envelope(t, dur, attack, release));
    }
}

void Sound::normalize(double peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (m <= 0) return;
    float k = float(peak / m);
    for (float& v : s) v *= k;
}

std::string Sound::wav() const {
    std::ostringstream o;
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = uint32_t(s.size() * 2);
    o << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: one second has 88200 data bytes, so this is
    // 88236.
    u32(36 + bytes);
    o << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    o << "data";
    u32(bytes);
    // Clamping comes first because a value beyond 16 bits would wrap round into a loud click.
    for (float v : s) u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767))));
    return o.str();
}

std::string encodeSound(const std::string& wav, const std::string& name, const std::string& workDir) {
    std::string in = workDir + "/" + name + ".wav", out = workDir + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ffmpeg opens it.
    std::ofstream(in, std::ios::binary).write(wav.data(), std::streamsize(wav.size()));
    bool mp3 = name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0;
    std::vector<std::string> args = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", in,
                                     "-ac", "1", "-threads", "1", "-map_metadata", "-1",
                                     "-fflags", "+bitexact", "-flags:a", "+bitexact"};
    if (mp3) {
        for (const char* a : {"-c:a", "libmp3lame", "-b:a", "64k", "-id3v2_version", "0", "-f", "mp3"}) args.push_back(a);
    } else {
        for (const char* a : {"-c:a", "aac", "-b:a", "80k", "-f", "ipod"}) args.push_back(a);
    }
    args.push_back(out);
    std::vector<char*> argv;
    // These pointers refer into args, which must not change from here until the spawn. No shell is
    // involved, so names with spaces need no quoting.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start ffmpeg");
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal counts as failure, just like a nonzero exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("ffmpeg failed for " + name);
    std::ifstream f(out, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::remove(in.c_str());
    std::remove(out.c_str());
    if (bytes.empty()) throw std::runtime_error("ffmpeg wrote nothing for " + name);
    return bytes;
}

}  // namespace gen
