#pragma once
// The coroutine library types under their standard names. Standard libraries that predate
// <coroutine> (the libc++ of the browser toolchain) ship them in <experimental/coroutine>; they are
// brought into std here so the rest of the code is written once against the standard header.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
