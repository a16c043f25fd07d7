/*
 * Synthesises the eating, whistle, hide and pouring sounds. Each function gives LazyClip a
 * callback that mixes into a Mixdown, runs Master over the finished buffer and returns it with
 * Take, so anything added after Master would escape the levelling. Random values come from a Noise
 * with a fixed seed and are drawn in sequence, so adding or removing a draw shifts the ones that
 * follow.
 */
#include "content/sounds/home_sounds.h"

#include "content/sounds/sound_common.h"
#include "engine/audio/levels.h"
#include "engine/audio/synth.h"

namespace ph::content {
using namespace ph::synth;

AudioClipPtr MakeEating() {
    return LazyClip("Eating", kSoundRate, 2.4f, [](std::size_t frames) {
        Mixdown out(kSoundRate, frames, false);
        Noise noise(0xEA7);
        const double munches[] = {0.05, 0.43, 0.79, 1.16, 1.55, 1.91};
        for (double at : munches) {
            // The jitter is smaller than the first munch time, so the earliest start is 0.05 -
            // 0.03 = 0.02 s, still inside the clip.
            const double start = at + noise.Range(-0.03f, 0.03f);
            const float strength = noise.Range(0.75f, 1.0f);
            // The jaw closing: a low, short thump.
            out.AddVoice(start, 0.12, [=](float t) {
                const float hz = 90.0f + 60.0f * std::exp(-t / 0.02f);
                return 0.6f * strength * std::sin(kTwoPi * hz * t) * AttackDecay(t, 0.004f, 0.045f);
            });
            // The crunch: a few crackles of band-passed noise, each a little brighter or darker.
            const int crackles = 3 + static_cast<int>(noise.Range(0.0f, 2.99f));
            // The 2.99 limit keeps the truncated draw at 0, 1 or 2, which gives 3 to 5 crackles.
            for (int c = 0; c < crackles; ++c) {
                const double when = start + 0.005 + noise.Range(0.0f, 0.08f);
                const float level = strength * noise.Range(0.4f, 1.0f);
                Biquad band(Biquad::Kind::BandPass, kSoundRate, noise.Range(1600.0f, 3200.0f), 1.1f);
                // The start time in microseconds is the seed: a crackle at 0.5 s gets 500000, so
                // crackles at different times get different grain.
                Noise grit(static_cast<std::uint32_t>(when * 1e6));
                // The voice owns copies of the filter and the noise, and each call advances them,
                // hence mutable.
                out.AddVoice(when, 0.06, [=](float t) mutable {
                    return level * band.Process(grit.Next()) * AttackDecay(t, 0.001f, 0.012f) * 2.5f;
                });
            }
        }
        Master(out.samples(), kEatingLoudnessDb);
        return out.Take();
    });
}

AudioClipPtr MakeWhistle() {
    return LazyClip("Whistle", kSoundRate, 0.9f, [](std::size_t frames) {
        Mixdown out(kSoundRate, frames, false);
        Noise noise(0x7157);
        Biquad breath(Biquad::Kind::BandPass, kSoundRate, 2000.0f, 6.0f);
        double phase = 0.0;
        for (std::size_t i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) / kSoundRate;
            // First note glides up 1.4 -> 2.2 kHz, the second falls back from 2.1 to 1.6 kHz.
            float hz;
            if (t < 0.38f) {
                hz = 1400.0f + 800.0f * Ramp(t, 0.0f, 0.3f);
            } else {
                hz = 2100.0f - 500.0f * Ramp(t, 0.45f, 0.85f);
            }
            hz *= 1.0f + 0.012f * std::sin(kTwoPi * 5.5f * t);  // a human wobble
            // The phase is summed step by step because the pitch keeps changing. At 2000 Hz a step
            // is about 0.285 radians. When the pitch drops from 2200 to 2100 Hz between the notes,
            // only the step size changes and the wave does not jump.
            phase += kTwoPi * hz / kSoundRate;
            const float first = Gate(t, 0.04f, 0.3f, 0.06f);
            const float second = Gate(t - 0.42f, 0.03f, 0.33f, 0.12f);
            const float level = std::max(first, second);
            // Retuned for every sample so the breath noise follows the glide and the wobble of the
            // tone.
            breath.Set(Biquad::Kind::BandPass, kSoundRate, hz, 6.0f);
            const float air = 0.25f * breath.Process(noise.Next());
            out.Add(i, level * (std::sin(static_cast<float>(phase)) + air));
        }
        Master(out.samples(), kWhistleLoudnessDb);
        return out.Take();
    });
}

AudioClipPtr MakeHide() {
    return LazyClip("Hide", kSoundRate, 0.8f, [](std::size_t frames) {
        Mixdown out(kSoundRate, frames, false);
        Noise noise(0x41DE);
        Biquad band;
        OnePole body(kSoundRate, 500.0f);
        const float length = out.seconds();
        for (std::size_t i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) / kSoundRate;
            const float arc = std::sin(3.14159265f * t / length);  // 0 -> 1 -> 0
            // The band sweeps up with the swell and back down, as air rushing past.
            band.Set(Biquad::Kind::BandPass, kSoundRate, 350.0f + 2200.0f * arc * arc, 0.9f);
            const float n = noise.Next();
            // The arc must not go below zero, since a negative base with the power 1.5 gives NaN.
            const float level = std::pow(arc, 1.5f);
            out.Add(i, level * (band.Process(n) + 0.6f * body.Process(n)));
        }
        Master(out.samples(), kWhooshLoudnessDb);
        return out.Take();
    });
}

AudioClipPtr MakeFoodPouring() {
    return LazyClip("FoodPouring", kSoundRate, 2.0f, [](std::size_t frames) {
        Mixdown out(kSoundRate, frames, true);
        Noise noise(0xF00D);
        // Kibbles hitting the bowl: short pings at random pitches, about 45 a second, some louder clacks.
        const int kibbles = static_cast<int>(45.0f * out.seconds());
        for (int k = 0; k < kibbles; ++k) {
            // A ping may start right up to the end of the loop: a clack at 1.95 s lasts 8 * 0.012
            // = 0.096 s and so runs past 2 s, which is why this Mixdown is made as a loop.
            const double at = noise.Range(0.0f, out.seconds());
            const bool clack = noise.Next() > 0.8f;
            const float hz = clack ? noise.Range(1100.0f, 1800.0f) : noise.Range(2200.0f, 5500.0f);
            const float decay = clack ? 0.012f : noise.Range(0.003f, 0.008f);
            const float level = clack ? noise.Range(0.6f, 1.0f) : noise.Range(0.25f, 0.7f);
            const float offset = noise.Range(0.0f, kTwoPi);
            out.AddVoice(at, decay * 8.0f, [=](float t) {
                return level * std::sin(kTwoPi * hz * t + offset) * AttackDecay(t, 0.0003f, decay);
            });
        }
        // The stream of food: filtered noise under the pings. Filtering the loop twice and keeping the
        // second pass starts the filter where the loop ends, so the hiss runs through the seam.
        std::vector<float> white(frames);
        // Kept in a buffer because both passes must read the same noise. With fresh noise in the
        // second pass, the filters would start from a state that does not match the loop's end.
        for (float& w : white) w = noise.Next();
        Biquad hiss(Biquad::Kind::BandPass, kSoundRate, 3500.0f, 0.7f);
        OnePole rumble(kSoundRate, 600.0f);
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < frames; ++i) {
                const float bed = 0.10f * hiss.Process(white[i]) + 0.12f * rumble.Process(white[i]);
                if (pass == 1) out.Add(i, bed);
            }
        }
        Master(out.samples(), kPouringLoudnessDb);
        return out.Take();
    });
}

}  // namespace ph::content
