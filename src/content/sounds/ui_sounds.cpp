#include "content/sounds/ui_sounds.h"

#include "content/sounds/sound_common.h"
#include "engine/audio/levels.h"
#include "engine/audio/synth.h"

namespace ph::content {
using namespace ph::synth;

AudioClipPtr MakeButtonClick() {
    return LazyClip("ButtonClick", kSoundRate, 0.07f, [](std::size_t frames) {
        Mixdown out(kSoundRate, frames, false);
        Noise noise(0xC11C);
        Biquad air(Biquad::Kind::HighPass, kSoundRate, 3000.0f, 0.7f);
        double phase = 0.0;
        for (std::size_t i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) / kSoundRate;
            // The chirp falls from 1.6 kHz to 900 Hz in a few milliseconds: a tap, not a beep.
            const float hz = 900.0f + 700.0f * std::exp(-t / 0.006f);
            phase += kTwoPi * hz / kSoundRate;
            const float body = std::sin(static_cast<float>(phase)) * AttackDecay(t, 0.0007f, 0.016f);
            // A wooden knock under it gives the tap its weight.
            const float knock = 0.55f * std::sin(kTwoPi * 420.0f * t) * AttackDecay(t, 0.001f, 0.022f);
            const float tick = 0.35f * air.Process(noise.Next()) * AttackDecay(t, 0.0002f, 0.0015f);
            const float tail = 1.0f - Ramp(t, 0.055f, 0.07f);
            out.Add(i, (body + knock + tick) * tail);
        }
        levels::NormalisePeak(out.samples(), Dbfs(kClickPeakDb));
        return out.Take();
    });
}

namespace {
// A small bell: harmonic FM whose brightness fades faster than its ring, plus a glassy upper partial.
float Bell(float t, float hz) {
    const float index = 1.8f * std::exp(-t / 0.05f);
    const float ring = Fm(t, hz, 2.0f, index) * AttackDecay(t, 0.002f, 0.18f);
    const float glass = 0.15f * std::sin(kTwoPi * hz * 4.2f * t) * AttackDecay(t, 0.001f, 0.03f);
    return ring + glass;
}

// A soft mallet: FM at ratio 1 (warm, rounded), a touch of odd harmonics while it is held.
float Mallet(float t, float hz, float decay) {
    const float index = 1.2f * std::exp(-t / 0.1f);
    const float tone = Fm(t, hz, 1.0f, index) + 0.12f * std::sin(kTwoPi * 3.0f * hz * t);
    return tone * AttackDecay(t, 0.004f, decay);
}
}  // namespace

AudioClipPtr MakeCoinPick() {
    return LazyClip("CoinPick", kSoundRate, 0.7f, [](std::size_t frames) {
        Mixdown out(kSoundRate, frames, false);
        const float first = NoteToHz(83.0f);   // B5
        const float second = NoteToHz(88.0f);  // E6
        out.AddVoice(0.0, 0.7, [&](float t) { return 0.6f * Bell(t, first); });
        out.AddVoice(0.07, 0.63, [&](float t) { return Bell(t, second) * (1.0f - Ramp(t, 0.55f, 0.63f)); });
        Master(out.samples(), kChimeLoudnessDb);
        return out.Take();
    });
}

AudioClipPtr MakeLevelComplete() {
    return LazyClip("LevelComplete", kSoundRate, 1.6f, [](std::size_t frames) {
        Mixdown out(kSoundRate, frames, false);
        const float fade = out.seconds();
        auto add = [&](double at, float note, float level, float decay) {
            const float hz = NoteToHz(note);
            out.AddVoice(at, fade - at, [=](float t) {
                return level * Mallet(t, hz, decay) *
                       (1.0f - Ramp(t + static_cast<float>(at), fade - 0.25f, fade));
            });
        };
        // Up the C-major arpeggio, a tenth of a second a step...
        const float run[] = {72.0f, 76.0f, 79.0f};  // C5 E5 G5
        for (int i = 0; i < 3; ++i) add(0.1 * i, run[i], 0.7f, 0.12f);
        // ...landing on a ringing C chord...
        for (float note : {84.0f, 88.0f, 91.0f}) add(0.3, note, 0.45f, 0.45f);  // C6 E6 G6
        add(0.3, 60.0f, 0.35f, 0.5f);                                           // C4 underneath
        // ...with two bell sparkles on top.
        const float g6 = NoteToHz(91.0f);
        const float c7 = NoteToHz(96.0f);
        out.AddVoice(0.45, fade - 0.45, [=](float t) { return 0.25f * Bell(t, g6); });
        out.AddVoice(0.6, fade - 0.6,
                     [=](float t) { return 0.22f * Bell(t, c7) * (1.0f - Ramp(t, 0.75f, 1.0f)); });
        Master(out.samples(), kJingleLoudnessDb);
        return out.Take();
    });
}

}  // namespace ph::content
