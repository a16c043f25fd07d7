/*
 * Measures sample buffers and rescales them in place. The two Normalise functions take their
 * measurements from Peak and MaxWindowRms, then multiply every sample by one factor, so the
 * waveform keeps its shape.
 */
#include "engine/audio/levels.h"

#include <algorithm>
#include <cmath>

namespace ph::levels {

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

float Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float MaxWindowRms(const std::vector<float>& samples, int sampleRate, float windowSeconds) {
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate * windowSeconds));
    // A clip shorter than the window is measured as if padded with silence: 100 samples of 1.0 in
    // a window of 400 give 1 × sqrt(100 / 400) = 0.5.
    if (samples.size() <= window)
        return Rms(samples) * std::sqrt(static_cast<float>(samples.size()) / window);
    // Running sums of squares, so a window's energy is one subtraction however long it is.
    std::vector<double> prefix(samples.size() + 1, 0.0);
    for (std::size_t i = 0; i < samples.size(); ++i)
        prefix[i + 1] = prefix[i] + static_cast<double>(samples[i]) * samples[i];
    const std::size_t hop = std::max<std::size_t>(1, window / 4);
    double best = 0.0;
    for (std::size_t start = 0; start + window <= samples.size(); start += hop) {
        best = std::max(best, prefix[start + window] - prefix[start]);
    }
    return static_cast<float>(std::sqrt(best / static_cast<double>(window)));
}

float LoopSeamRatio(const std::vector<float>& samples) {
    if (samples.size() < 2) return 0.0f;
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    const float seam = std::abs(samples.front() - samples.back());
    return largest > 0.0f ? seam / largest : (seam > 0.0f ? 1e9f : 0.0f);
}

void NormalisePeak(std::vector<float>& samples, float peak) {
    const float current = Peak(samples);
    // Silence has no peak to scale from and would divide by zero.
    if (current <= 0.0f) return;
    const float k = peak / current;
    for (float& s : samples) s *= k;
}

void NormaliseLoudness(std::vector<float>& samples, int sampleRate, float loudness, float maxPeak) {
    const float current = MaxWindowRms(samples, sampleRate);
    const float peak = Peak(samples);
    if (current <= 0.0f || peak <= 0.0f) return;
    // The smaller factor wins: loudness 0.2 over 0.1 asks for 2, peak 0.9 over 0.6 allows 1.5, so
    // the clip ends at 0.15.
    const float k = std::min(loudness / current, maxPeak / peak);
    for (float& s : samples) s *= k;
}

float ToDbfs(float level) {
    return level > 1e-6f ? 20.0f * std::log10(level) : -120.0f;
}

}  // namespace ph::levels
