#pragma once
// std::bit_cast where the standard library has it; the compiler's builtin under the same name where it
// does not yet (the libc++ of the browser toolchain).
#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
