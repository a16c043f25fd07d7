/*
 * Writes a 44-byte header and then the samples in one forward pass, with the sizes worked out from
 * the sample count beforehand.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace ph {
namespace {
// WAV is little-endian; shifting the low byte out first gives that order on any host.
void Put32(std::ofstream& out, std::uint32_t v) {
    const char bytes[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                           char((v >> 24) & 0xff)};
    out.write(bytes, 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(bytes, 2);
}
}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::vector<float>& samples = clip.data();
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.frequency());
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: mono at 44100 Hz gives 88200.
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples) {
        // Full scale is symmetric: -1 becomes -32767, and 0.5 becomes 16384.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(v));
    }
    // A failed open also ends up here, since writes to a failed stream do nothing.
    if (!out) {
        Debug::LogError(fmt::format("[audio] cannot write \"{}\"", path));
        return false;
    }
    return true;
}

}  // namespace ph
