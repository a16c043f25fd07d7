#include "content/sounds/thunder_sounds.h"

#include <string>

#include "content/sounds/sound_common.h"
#include "engine/audio/levels.h"
#include "engine/audio/synth.h"

namespace ph::content {
using namespace ph::synth;

namespace {
struct ThunderShape {
    const char* name;
    float seconds;
    std::uint32_t seed;
    float crack;  // level of the initial crack, 0 for none
    float swell;  // seconds the first rise takes
    int rolls;    // bumps of the rumble after the first
    float decay;  // time constant of the overall fade
};

AudioClipPtr MakeThunder(ThunderShape shape) {
    return LazyClip(shape.name, kSoundRate, shape.seconds, [shape](std::size_t frames) {
        Mixdown out(kSoundRate, frames, false);
        Noise noise(shape.seed);
        // Where the rumble swells again, and how much.
        struct Roll {
            float at, width, height;
        };
        std::vector<Roll> rolls{{shape.swell, shape.swell * 1.5f, 1.0f}};
        // Spread through the clip with some jitter, so the roll keeps going until the fade.
        const float spacing = shape.seconds * 0.75f / static_cast<float>(shape.rolls);
        for (int r = 0; r < shape.rolls; ++r) {
            const float at = shape.swell + spacing * (static_cast<float>(r) + noise.Range(0.5f, 1.0f));
            rolls.push_back({at, noise.Range(0.25f, 0.5f), noise.Range(0.4f, 0.9f)});
        }
        OnePole low1(kSoundRate, 110.0f);
        OnePole low2(kSoundRate, 110.0f);
        Biquad texture(Biquad::Kind::BandPass, kSoundRate, 320.0f, 0.7f);
        Biquad crack(Biquad::Kind::BandPass, kSoundRate, 1500.0f, 0.8f);
        const float end = shape.seconds;
        for (std::size_t i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) / kSoundRate;
            float envelope = 0.0f;
            for (const Roll& r : rolls) {
                const float d = (t - r.at) / r.width;
                envelope += r.height * std::exp(-d * d);
            }
            envelope *=
                Ramp(t, 0.0f, shape.swell) * std::exp(-t / shape.decay) * (1.0f - Ramp(t, end - 0.6f, end));
            const float n = noise.Next();
            // Two one-pole stages make a deep, soft rumble; a little mid band keeps it audible on a phone.
            const float rumble = 14.0f * low2.Process(low1.Process(n)) + 0.35f * texture.Process(n);
            const float snap = shape.crack * crack.Process(n) * AttackDecay(t, 0.003f, 0.07f);
            out.Add(i, envelope * rumble + snap);
        }
        Master(out.samples(), kThunderLoudnessDb);
        return out.Take();
    });
}
}  // namespace

AudioClipPtr MakeThunderNear() {
    return MakeThunder({"Thunder1", 3.5f, 0x7D1, 0.9f, 0.08f, 4, 2.2f});
}
AudioClipPtr MakeThunderFar() {
    return MakeThunder({"Thunder2", 4.0f, 0x7D2, 0.0f, 0.5f, 5, 2.8f});
}

}  // namespace ph::content
