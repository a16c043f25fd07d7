#include "content/sounds/background_tune.h"

#include <array>

#include "content/sounds/sound_common.h"
#include "engine/audio/levels.h"
#include "engine/audio/synth.h"

namespace ph::content {
using namespace ph::synth;

namespace {
constexpr double kBeat = 0.6;  // 100 beats a minute
constexpr int kBeats = 32;     // eight bars of four

struct Note {
    double beat;
    double length;  // beats
    float key;      // MIDI note
};

// I - vi - IV - V, twice; the melody answers itself in the second half and leads back to the start.
constexpr std::array<Note, 31> kMelody{
    {{0, 1, 76},    {1, 1, 79},      {2, 1.5, 84}, {3.5, 0.5, 83},  // C:  E G C' B
     {4, 1, 81},    {5, 1, 79},      {6, 2, 76},                    // Am: A G E
     {8, 1, 77},    {9, 1, 81},      {10, 1, 84},  {11, 1, 81},     // F:  F A C' A
     {12, 1.5, 79}, {13.5, 0.5, 77}, {14, 1, 76},  {15, 1, 74},     // G:  G F E D
     {16, 1, 76},   {17, 1, 79},     {18, 1, 84},  {19, 1, 88},     // C:  E G C' E'
     {20, 1, 86},   {21, 1, 84},     {22, 2, 81},                   // Am: D' C' A
     {24, 0.5, 77}, {24.5, 0.5, 79}, {25, 1, 81},  {26, 0.5, 79},  {26.5, 0.5, 77}, {27, 1, 76},  // F
     {28, 1, 79},   {29, 1, 77},     {30, 1, 74}}};  // G:  G F D (B on beat 31 below)

constexpr std::array<std::array<float, 3>, 4> kChords{
    {{60, 64, 67}, {60, 64, 69}, {60, 65, 69}, {59, 62, 67}}};
constexpr std::array<float, 4> kRoots{48, 45, 41, 43};  // C3 A2 F2 G2

float Mallet(float t, float hz) {
    const float index = 1.0f * std::exp(-t / 0.06f);
    const float tine = 0.2f * std::sin(kTwoPi * 3.98f * hz * t) * std::exp(-t / 0.04f);
    return (Fm(t, hz, 1.0f, index) + tine) * AttackDecay(t, 0.003f, 0.3f);
}

float Bass(float t, float hz, float length) {
    const float tone = std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2.0f * hz * t);
    return tone * Gate(t, 0.012f, length, 0.08f) * std::exp(-t / 1.5f);
}

float Keys(float t, float hz) {
    const float tone =
        std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2.0f * hz * t) * std::exp(-t / 0.1f);
    return tone * AttackDecay(t, 0.006f, 0.35f);
}

float Kick(float t) {
    const float hz = 48.0f + 60.0f * std::exp(-t / 0.03f);
    return std::sin(kTwoPi * hz * t) * AttackDecay(t, 0.002f, 0.11f);
}
}  // namespace

AudioClipPtr MakeBackgroundTune() {
    return LazyClip(
        "BackgroundMusic", kSoundRate, static_cast<float>(kBeats * kBeat), [](std::size_t frames) {
            Mixdown out(kSoundRate, frames, true);
            Noise noise(0xB6);
            auto at = [](double beat) { return beat * kBeat; };

            for (const Note& n : kMelody) {
                const float hz = NoteToHz(n.key);
                out.AddVoice(at(n.beat), 1.8, [=](float t) { return 0.30f * Mallet(t, hz); });
            }
            const float lastNote = NoteToHz(71.0f);  // B4 on the last beat, leading back to the opening E
            out.AddVoice(at(31), 1.8, [=](float t) { return 0.30f * Mallet(t, lastNote); });

            for (int bar = 0; bar < kBeats / 4; ++bar) {
                const int chord = bar % 4;
                const double downbeat = bar * 4.0;
                // Bass: root held, fifth on three, a pickup root on the "and" of four.
                const float root = kRoots[static_cast<std::size_t>(chord)];
                const struct {
                    double beat;
                    float key;
                    float length;
                } bass[] = {{0, root, 1.4f}, {2, root + 7, 0.9f}, {3.5, root, 0.4f}};
                for (const auto& b : bass) {
                    const float hz = NoteToHz(b.key);
                    const float length = b.length * static_cast<float>(kBeat);
                    out.AddVoice(at(downbeat + b.beat), length + 0.1,
                                 [=](float t) { return 0.26f * Bass(t, hz, length); });
                }
                // Soft chords on the "and" of one and of three.
                for (double offbeat : {0.5, 2.5}) {
                    for (float key : kChords[static_cast<std::size_t>(chord)]) {
                        const float hz = NoteToHz(key);
                        out.AddVoice(at(downbeat + offbeat), 1.5,
                                     [=](float t) { return 0.06f * Keys(t, hz); });
                    }
                }
                // Kick on one and three, a snap of noise on two and four, a shaker on every eighth.
                for (double beat : {0.0, 2.0})
                    out.AddVoice(at(downbeat + beat), 0.5, [](float t) { return 0.32f * Kick(t); });
                for (double beat : {1.0, 3.0}) {
                    Biquad snap(Biquad::Kind::BandPass, kSoundRate, 1900.0f, 1.2f);
                    Noise grit(static_cast<std::uint32_t>(7 + bar * 4 + beat));
                    out.AddVoice(at(downbeat + beat), 0.25, [=](float t) mutable {
                        return 0.22f * snap.Process(grit.Next()) * AttackDecay(t, 0.001f, 0.045f);
                    });
                }
                for (int eighth = 0; eighth < 8; ++eighth) {
                    Biquad shaker(Biquad::Kind::HighPass, kSoundRate, 6500.0f, 0.7f);
                    Noise grit(static_cast<std::uint32_t>(noise.Range(1.0f, 4e9f)));
                    const float level = eighth % 2 ? 0.07f : 0.045f;
                    out.AddVoice(at(downbeat + eighth * 0.5), 0.12, [=](float t) mutable {
                        return level * shaker.Process(grit.Next()) * AttackDecay(t, 0.004f, 0.02f);
                    });
                }
            }
            Master(out.samples(), kMusicLoudnessDb);
            return out.Take();
        });
}

}  // namespace ph::content
