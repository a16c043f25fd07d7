/*
 * Adds float and double overloads to namespace std, each a thin forward to one of three templates.
 * Parsing screens out the prefixes that from_chars refuses, then lets strtold read a copy of the
 * text. Formatting without a precision goes through fmt, and with one through snprintf. Failures
 * come back in the result's error code, as with the standard functions.
 */
#pragma once
// <charconv> with the floating-point overloads. The libc++ of the browser toolchain (before LLVM 17)
// only converts integers; there the float and double forms are filled in below with the same contract:
// no leading space or '+', the C locale's digits, `ptr` just past what was read.
#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include <fmt/format.h>

namespace std {
namespace pawhaven_compat {
// On any error `value` keeps what it held before.
template <typename T>
from_chars_result ParseFloating(const char* first, const char* last, T& value) {
    // strtold needs a terminating null, which the caller's range need not have; the copy adds one
    // and keeps the read inside the range.
    const std::string text(first, last);
    const char* start = text.c_str();
    const char* digits = start + (*start == '-' ? 1 : 0);
    // strtod would also skip spaces, take '+' and read hexadecimal; from_chars does none of that.
    if (*digits == '+' || *digits == ' ' || (*digits >= '\t' && *digits <= '\r'))
        return {first, errc::invalid_argument};
    // For "0x1F" only the "0" is a decimal number, so the result is zero and `ptr` stops at the
    // "x".
    const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    char* end = nullptr;
    errno = 0;
    const long double parsed = hex ? 0.0L : std::strtold(start, &end);
    if (hex) end = const_cast<char*>(digits + 1);
    // Nothing was converted, as for an empty range, "abc" or a lone "-".
    if (end == start) return {first, errc::invalid_argument};
    const char* ptr = first + (end - start);
    // long double can hold more than T: "1e39" parses without ERANGE but is beyond float's maximum
    // of about 3.4e38. A written "inf" is not finite, so it skips that comparison and is accepted.
    if (errno == ERANGE || (std::isfinite(parsed) && std::fabs(parsed) > std::numeric_limits<T>::max())) {
        return {ptr, errc::result_out_of_range};
    }
    // The sign survives the hexadecimal case: "-0x1" gives -0.0.
    value = static_cast<T>(hex ? (*start == '-' ? -0.0L : 0.0L) : parsed);
    return {ptr, errc{}};
}

template <typename T>
to_chars_result FormatFloating(char* first, char* last, T value) {
    // "{}" writes the shortest text that reads back as the same value. `result.size` is the full
    // length even when the output was cut, which is how a short buffer is noticed.
    const auto result = fmt::format_to_n(first, static_cast<size_t>(last - first), "{}", value);
    if (result.size > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
    return {result.out, errc{}};
}

template <typename T>
to_chars_result FormatFloating(char* first, char* last, T value, chars_format format, int precision) {
    const char* spec = format == chars_format::fixed        ? "%.*f"
                       : format == chars_format::scientific ? "%.*e"
                                                            : "%.*g";
    // snprintf appends a null that to_chars must not write, so the text is made here and only its
    // n characters are copied. The largest double has 309 digits before the point, so with a sign
    // and 200 decimals it still fits: 511 characters plus the null.
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, spec, precision, static_cast<double>(value));
    if (n < 0 || n >= static_cast<int>(sizeof buffer) || n > last - first)
        return {last, errc::value_too_large};
    std::memcpy(first, buffer, static_cast<size_t>(n));
    return {first + n, errc{}};
}
}  // namespace pawhaven_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return pawhaven_compat::ParseFloating(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return pawhaven_compat::ParseFloating(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return pawhaven_compat::FormatFloating(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return pawhaven_compat::FormatFloating(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return pawhaven_compat::FormatFloating(first, last, value, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return pawhaven_compat::FormatFloating(first, last, value, format, precision);
}
}  // namespace std
#endif
