#pragma once
// <fmt/format.h>, with the formatting core taken from the shared fmt library. The library builds
// `detail::vformat_to<char>` (its format.cc instantiates it), but fmt 9's header does not declare
// that instantiation, so each file that formats into a string or buffer (`fmt::format_to`,
// `fmt::format_to_n`) compiled its own copy of the whole formatter, every argument type's writer and
// the float algorithms included: about 60 KB of the executable. Declared here, the calls go to the
// library's copy. (fmt 10's header declares it itself.)
#include <fmt/format.h>

#if FMT_VERSION < 100000 && !defined(FMT_HEADER_ONLY)
FMT_BEGIN_NAMESPACE
namespace detail {
extern template FMT_API void vformat_to(buffer<char>&, string_view,
                                        basic_format_args<FMT_BUFFER_CONTEXT(char)>, locale_ref);
}  // namespace detail
FMT_END_NAMESPACE
#endif
