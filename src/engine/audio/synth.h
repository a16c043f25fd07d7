#pragma once
// Small building blocks for sounds made in code: deterministic noise, filters, envelopes, note
// frequencies. Content combines them into the game's clips; nothing here knows any particular sound.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace ph::synth {

inline constexpr float kTwoPi = 6.28318530718f;

// Equal temperament, A4 (note 69) = 440 Hz.
inline float NoteToHz(float midiNote) {
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

// White noise in [-1, 1] from its own seed, so a sound is the same whatever seed the game runs with.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    // Uniform in [lo, hi].
    float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

private:
    std::uint32_t state_;
};

// Second-order filter (the usual cookbook designs). Retune it per sample for sweeps.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad() = default;
    Biquad(Kind kind, float sampleRate, float frequency, float q) { Set(kind, sampleRate, frequency, q); }
    void Set(Kind kind, float sampleRate, float frequency, float q);
    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

// One-pole low-pass: cheap smoothing of noise into rumble, or of a control signal.
class OnePole {
public:
    OnePole(float sampleRate, float cutoff) : k_(1.0f - std::exp(-kTwoPi * cutoff / sampleRate)) {}
    float Process(float x) { return y_ += k_ * (x - y_); }

private:
    float k_;
    float y_ = 0.0f;
};

// Linear rise over `attack` seconds, then exponential fall with time constant `decay`.
inline float AttackDecay(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// 0 before `start`, 1 after `end`, smooth (cosine) in between.
inline float Ramp(float t, float start, float end) {
    if (t <= start) return 0.0f;
    if (t >= end) return 1.0f;
    return 0.5f - 0.5f * std::cos(3.14159265f * (t - start) / (end - start));
}

// A note that holds then lets go: attack, sustain to `length`, release over `release` seconds.
inline float Gate(float t, float attack, float length, float release) {
    if (t < 0.0f) return 0.0f;
    const float up = t < attack ? t / attack : 1.0f;
    const float down = t <= length ? 1.0f : std::max(0.0f, 1.0f - (t - length) / release);
    return up * down;
}

// Two-operator FM: a sine carrier whose phase is pushed by a modulator at `ratio` × the carrier.
// Index falling over time gives the bright-then-mellow strike of bells and mallets.
inline float Fm(float t, float carrierHz, float ratio, float index) {
    return std::sin(kTwoPi * carrierHz * t + index * std::sin(kTwoPi * carrierHz * ratio * t));
}

// A mono buffer that voices are added into. A looping one wraps whatever runs past its end back to
// the start, as if the loop had always been playing, so its seam is as smooth as any other instant.
class Mixdown {
public:
    Mixdown(int sampleRate, std::size_t frames, bool wrap)
        : rate_(sampleRate), wrap_(wrap), samples_(frames, 0.0f) {}
    int rate() const { return rate_; }
    std::size_t size() const { return samples_.size(); }
    float seconds() const { return static_cast<float>(samples_.size()) / static_cast<float>(rate_); }
    std::size_t IndexAt(double seconds) const {
        return static_cast<std::size_t>(std::max(0.0, seconds) * rate_ + 0.5);
    }
    void Add(std::size_t index, float value) {
        if (index >= samples_.size()) {
            if (!wrap_ || samples_.empty()) return;
            index %= samples_.size();
        }
        samples_[index] += value;
    }
    // Adds voice(t) for t in [0, seconds) from `start` seconds on; t is local to the voice.
    template <class Voice>
    void AddVoice(double start, double seconds, Voice&& voice) {
        const std::size_t first = IndexAt(start);
        const auto count = static_cast<std::size_t>(seconds * rate_);
        for (std::size_t i = 0; i < count; ++i)
            Add(first + i, voice(static_cast<float>(i) / static_cast<float>(rate_)));
    }
    std::vector<float>& samples() { return samples_; }
    std::vector<float> Take() { return std::move(samples_); }

private:
    int rate_;
    bool wrap_;
    std::vector<float> samples_;
};

// A mono clip of `seconds` whose samples `render(frames)` makes on first use.
inline std::shared_ptr<const AudioClip> LazyClip(
    std::string name, int sampleRate, float seconds,
    std::function<std::vector<float>(std::size_t frames)> render) {
    const auto frames = static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
    return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, frames,
                                       [frames, render = std::move(render)] { return render(frames); });
}

}  // namespace ph::synth
