// The pack's sounds: short effects that match their names, a sung "thank you", the music loop.
#include "catalogue.h"
#include "synth.h"

#include <cmath>

namespace gen {

namespace {

double midi(int n) { return 440.0 * std::pow(2.0, (n - 69) / 12.0); }

using Vowel = Sound::Vowel;
constexpr Vowel kA{800, 1250, 2600}, kAe{720, 1750, 2600}, kI{290, 2250, 3000}, kU{320, 850, 2400},
    kO{480, 900, 2500}, kNasal{280, 1100, 2500};

Sound buttonPop() {  // a round pop
    Sound s(0.16);
    s.tone(0, 0.12, 900, 260, Wave::Sine, 0.9, 0.002, 0.06);
    s.noise(0, 0.02, 1500, 6000, 0.25, 0.001, 0.015, 1);
    return s;
}

Sound softBloop() {  // a two-step bloop, softer than the pop
    Sound s(0.2);
    s.tone(0, 0.08, 520, 600, Wave::Sine, 0.7, 0.004, 0.03);
    s.tone(0.07, 0.11, 780, 900, Wave::Sine, 0.7, 0.004, 0.07);
    return s;
}

Sound plink() {  // a light click with a bell ring, for the drawing screen
    Sound s(0.22);
    s.pluck(0, 1320, 0.6, 0.2, Wave::Sine);
    s.pluck(0, 1980, 0.25, 0.12, Wave::Sine);
    s.noise(0, 0.01, 2000, 8000, 0.3, 0.0005, 0.008, 2);
    return s;
}

Sound shower() {  // running water with little drips; loops
    Sound s(2.0);
    s.noise(0, 2.0, 700, 9000, 0.5, 0.05, 0.05, 3, 7, 0.3);
    Lcg r(4);
    for (int i = 0; i < 14; ++i) s.tone(r.range(0.05, 1.85), 0.05, r.range(900, 1400), r.range(1800, 2600), Wave::Sine, 0.18, 0.002, 0.03);
    return s;
}

Sound dryerHum() {  // motor hum and blowing air; loops
    Sound s(2.0);
    s.tone(0, 2.0, 118, 118, Wave::Saw, 0.35, 0.05, 0.05, 0.5, 0.01);
    s.tone(0, 2.0, 236, 236, Wave::Sine, 0.15, 0.05, 0.05);
    s.noise(0, 2.0, 300, 4000, 0.45, 0.08, 0.08, 5, 3, 0.15);
    return s;
}

Sound germSqueak() {  // a cartoon squeak: quick rising chirps
    Sound s(0.45);
    s.tone(0, 0.14, 800, 2100, Wave::Triangle, 0.6, 0.005, 0.04, 30, 0.05);
    s.tone(0.18, 0.18, 1000, 2600, Wave::Triangle, 0.6, 0.005, 0.06, 30, 0.05);
    return s;
}

Sound splat() {  // a germ squashed: thump and splat
    Sound s(0.35);
    s.tone(0, 0.18, 220, 60, Wave::Sine, 0.9, 0.002, 0.1);
    s.noise(0, 0.25, 200, 2500, 0.6, 0.002, 0.2, 6);
    s.tone(0.06, 0.1, 1400, 600, Wave::Sine, 0.25, 0.002, 0.06);
    return s;
}

Sound pullOut() {  // a splinter pulled: a rising "fwup" and a tiny pop
    Sound s(0.45);
    s.noise(0, 0.25, 400, 3000, 0.35, 0.05, 0.1, 7);
    s.tone(0, 0.28, 220, 1300, Wave::Sine, 0.7, 0.02, 0.06);
    s.tone(0.3, 0.08, 1200, 500, Wave::Sine, 0.6, 0.002, 0.05);
    return s;
}

Sound rub() {  // cotton and towel rubbing; loops
    Sound s(1.2);
    s.noise(0, 1.2, 500, 3500, 0.7, 0.04, 0.04, 8, 5, 0.7);
    return s;
}

Sound ouch() {  // "ouch!"
    Sound s(0.6);
    s.voice(0, 0.42, 520, 330, kA, kU, 0.9, 0.02, 0.08);
    s.noise(0.4, 0.1, 2500, 7000, 0.25, 0.01, 0.05, 9);
    return s;
}

Sound plasterOn() {  // tape patted on, then a happy two-note chime
    Sound s(0.9);
    s.noise(0, 0.18, 800, 6000, 0.4, 0.005, 0.05, 10, 60, 0.8);
    s.tone(0.2, 0.06, 300, 150, Wave::Sine, 0.6, 0.002, 0.04);
    s.pluck(0.3, midi(76), 0.5, 0.5, Wave::Triangle);
    s.pluck(0.45, midi(84), 0.5, 0.45, Wave::Triangle);
    return s;
}

Sound sprayHiss() {  // puffs of spray; loops
    Sound s(1.0);
    for (int i = 0; i < 3; ++i) s.noise(i / 3.0, 0.26, 2500, 11000, 0.6, 0.01, 0.12, 11 + i);
    return s;
}

Sound xrayBuzz() {  // an electronic hum with beeps; loops
    Sound s(1.0);
    s.tone(0, 1.0, 110, 110, Wave::Square, 0.25, 0.02, 0.02, 8, 0.02);
    for (int i = 0; i < 4; ++i) s.tone(i * 0.25, 0.09, 1760, 1760, Wave::Sine, 0.3, 0.005, 0.03);
    return s;
}

Sound sparkle() {  // the band-aid goes on: a rising sparkle
    Sound s(0.75);
    int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) s.pluck(i * 0.08, midi(notes[i]), 0.45, 0.35, Wave::Sine);
    s.noise(0, 0.4, 5000, 12000, 0.08, 0.02, 0.3, 12);
    return s;
}

Sound applause() {  // a small crowd clapping
    Sound s(2.4);
    Lcg r(13);
    for (int i = 0; i < 70; ++i) {
        double t = r.range(0, 2.1), fade = 1 - t / 2.6;
        s.noise(t, 0.05, r.range(700, 1200), r.range(2500, 5000), 0.5 * fade, 0.001, 0.045, 100 + i);
    }
    return s;
}

Sound thankYou() {  // sung "thank you": two notes, G4 then E4
    Sound s(1.15);
    s.noise(0, 0.07, 3000, 9000, 0.12, 0.01, 0.02, 14);              // th
    s.voice(0.06, 0.34, midi(67), midi(67), kAe, kAe, 0.9, 0.03, 0.04);  // a
    s.voice(0.38, 0.1, midi(67), midi(66), kAe, kNasal, 0.5, 0.01, 0.03);  // ng
    s.noise(0.5, 0.035, 1500, 4000, 0.35, 0.002, 0.02, 15);           // k
    s.voice(0.55, 0.55, midi(64), midi(64), kI, kU, 0.9, 0.04, 0.2);  // you
    s.voice(0.55, 0.55, midi(64) * 2, midi(64) * 2, kI, kU, 0.12, 0.04, 0.2);
    (void)kO;
    return s;
}

// A gentle 16 s loop, 120 beats a minute: C, A minor, F, G; marimba melody over a soft bass.
Sound music() {
    const double beat = 0.5;
    Sound s(16.0);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int bass[4] = {36, 33, 29, 31};
    // two-bar melodies over each chord, in eighths; 0 rests
    const int tune[4][16] = {
        {72, 0, 76, 79, 0, 76, 74, 72, 74, 0, 76, 0, 72, 0, 0, 0},
        {69, 0, 72, 76, 0, 72, 71, 69, 71, 0, 72, 0, 76, 0, 0, 0},
        {65, 0, 69, 72, 0, 74, 72, 69, 72, 0, 74, 0, 77, 76, 0, 0},
        {74, 0, 71, 74, 0, 79, 77, 74, 76, 0, 74, 0, 71, 0, 67, 0},
    };
    for (int c = 0; c < 4; ++c) {
        double bar0 = c * 8 * beat;
        for (int b = 0; b < 8; ++b) {
            double t = bar0 + b * beat;
            s.pluck(t, midi(bass[c]) * (b % 2 ? 1.5 : 1.0), 0.35, 0.9, Wave::Sine, true);
            if (b % 2 == 1)
                for (int k = 0; k < 3; ++k) s.pluck(t, midi(chords[c][k]), 0.1, 0.6, Wave::Triangle, true);
            s.noise(t + beat / 2, 0.04, 6000, 12000, 0.06, 0.002, 0.035, 200 + c * 8 + b);
        }
        for (int e = 0; e < 16; ++e)
            if (tune[c][e]) s.pluck(bar0 + e * beat / 2, midi(tune[c][e]), 0.3, 0.7, Wave::Triangle, true);
    }
    s.normalize(0.7);
    return s;
}

void addSound(Catalogue& c, const char* name, Sound (*make)(), const std::string& work) {
    std::string n = name;
    c.push_back(Asset{n, [n, make, work] {
                          Sound s = make();
                          s.normalize(n == "background.m4a" ? 0.7 : 0.89);
                          return encodeSound(s.wav(), n, work);
                      },
                      false});
}

}  // namespace

void addSounds(Catalogue& c, const std::string& work) {
    addSound(c, "button_pressed.mp3", buttonPop, work);
    addSound(c, "other button.mp3", softBloop, work);
    addSound(c, "Button.m4a", plink, work);
    addSound(c, "first_view_shower.m4a", shower, work);
    addSound(c, "dryer_sound.mp3", dryerHum, work);
    addSound(c, "germ.mp3", germSqueak, work);
    addSound(c, "small_girms_kill.m4a", splat, work);
    addSound(c, "fork_remove.m4a", pullOut, work);
    addSound(c, "nepkin_move.mp3", rub, work);
    addSound(c, "ouch_sound.mp3", ouch, work);
    addSound(c, "plaster_voice.mp3", plasterOn, work);
    addSound(c, "spray.mp3", sprayHiss, work);
    addSound(c, "xray_sound_effect.mp3", xrayBuzz, work);
    addSound(c, "bandaid add.mp3", sparkle, work);
    addSound(c, "clapping sound.mp3", applause, work);
    addSound(c, "Thank_You.mp3", thankYou, work);
    addSound(c, "background.m4a", music, work);
}

}  // namespace gen
