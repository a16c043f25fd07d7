#pragma once
// Names of states and parameters are compared by a 32-bit id (CRC-32 of the name), computed once
// per name: class-wide constants such as `static const int Happy = Animator::StringToHash("Happy");`.
#include <cstdint>
#include <string_view>

namespace ph {

constexpr int AnimationHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : name) {
        crc ^= static_cast<std::uint8_t>(ch);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return static_cast<int>(~crc);
}

}  // namespace ph
