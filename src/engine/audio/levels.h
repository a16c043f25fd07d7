#pragma once
// Level measures for synthesised clips: used to set their loudness against each other and to check
// that none clips or clicks at a loop seam.
#include <vector>

namespace ph::levels {

// Largest absolute sample.
float Peak(const std::vector<float>& samples);
// Root mean square over the whole clip.
float Rms(const std::vector<float>& samples);
// The loudest short stretch: the largest RMS over windows of `windowSeconds` (hop of a quarter window).
// Short and long sounds compare fairly with it, where whole-clip RMS favours short ones.
float MaxWindowRms(const std::vector<float>& samples, int sampleRate, float windowSeconds = 0.05f);
// The step from the last sample back to the first, over the largest step inside the clip; at or below 1
// the loop point is no sharper than the sound itself.
float LoopSeamRatio(const std::vector<float>& samples);
// Scales so the peak is `peak` (silence stays silence).
void NormalisePeak(std::vector<float>& samples, float peak);
// Scales so the loudest 50 ms stands at `loudness` (linear RMS), or lower if the peak would pass `maxPeak`.
void NormaliseLoudness(std::vector<float>& samples, int sampleRate, float loudness, float maxPeak);
// In dBFS, -120 for silence.
float ToDbfs(float level);

}  // namespace ph::levels
