/*
 * Replaces the C allocation entry points with hooks that pass their return address to Count and
 * then call the matching __libc_ function. Count compares the address with two code ranges, the
 * executable's own and that of libstdc++, and adds one to a process-wide and a per-thread total
 * for the side it picks. The libstdc++ range stays empty until ResolveAllocationCallers fills it,
 * so calls made earlier are not sorted again. Without PAWHAVEN_ALLOC_HOOKS the same interface
 * reports zeros.
 */
#include "app/allocation_count.h"

#if PAWHAVEN_ALLOC_HOOKS
#include <errno.h>
#include <link.h>
#include <malloc.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

extern "C" {
// The C library's own allocator, which these hooks pass every call to.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void __libc_free(void* pointer);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
// Bounds of this executable's code, from the linker.
extern char __executable_start;
extern char __etext;
}

namespace ph {
namespace {

// Totals count allocation calls, not bytes or live blocks, and free never lowers them.
std::atomic<long long> g_ours{0};
std::atomic<long long> g_libraries{0};
thread_local long long t_ours = 0;
thread_local long long t_libraries = 0;
std::atomic<std::uintptr_t> g_stdcxxBegin{0};
std::atomic<std::uintptr_t> g_stdcxxEnd{0};

bool OurCaller(const void* caller) {
    const auto at = reinterpret_cast<std::uintptr_t>(caller);
    if (at >= reinterpret_cast<std::uintptr_t>(&__executable_start) &&
        at < reinterpret_cast<std::uintptr_t>(&__etext)) {
        return true;
    }
    // While both bounds are 0 no address passes, since none is below 0.
    return at >= g_stdcxxBegin.load(std::memory_order_relaxed) &&
           at < g_stdcxxEnd.load(std::memory_order_relaxed);
}

inline void Count(const void* caller) {
    if (OurCaller(caller)) {
        g_ours.fetch_add(1, std::memory_order_relaxed);
        ++t_ours;
    } else {
        g_libraries.fetch_add(1, std::memory_order_relaxed);
        ++t_libraries;
    }
}

// Callback for dl_iterate_phdr: 0 moves on to the next loaded object, 1 ends the walk. The range
// spans the executable segments; a load address of 0x7000000 with one at offset 0x9a000, 0x1000
// long, gives 0x709a000 up to but not including 0x709b000.
int FindStdcxx(dl_phdr_info* info, size_t, void*) {
    if (!info->dlpi_name || !strstr(info->dlpi_name, "libstdc++")) return 0;
    std::uintptr_t begin = UINTPTR_MAX, end = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (start < begin) begin = start;
        if (start + segment.p_memsz > end) end = start + segment.p_memsz;
    }
    if (end > begin) {
        g_stdcxxBegin.store(begin, std::memory_order_relaxed);
        g_stdcxxEnd.store(end, std::memory_order_relaxed);
    }
    return 1;
}

}  // namespace

bool AllocationCountingAvailable() {
    return true;
}
void ResolveAllocationCallers() {
    dl_iterate_phdr(FindStdcxx, nullptr);
}
AllocationCounts ProcessAllocations() {
    // The two loads are separate, so other threads may allocate between them.
    return {g_ours.load(std::memory_order_relaxed), g_libraries.load(std::memory_order_relaxed)};
}
AllocationCounts ThreadAllocations() {
    return {t_ours, t_libraries};
}

}  // namespace ph

extern "C" {

void* malloc(size_t size) noexcept {
    // The return address is taken in each hook itself, so that it names the hook's caller.
    ph::Count(__builtin_return_address(0));
    return __libc_malloc(size);
}

void free(void* pointer) noexcept {
    __libc_free(pointer);
}

void* calloc(size_t count, size_t size) noexcept {
    ph::Count(__builtin_return_address(0));
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) noexcept {
    // A resize counts as one allocation even if the block stays in place; size 0 is not counted.
    if (size != 0) ph::Count(__builtin_return_address(0));
    return __libc_realloc(pointer, size);
}

void* memalign(size_t alignment, size_t size) noexcept {
    ph::Count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    ph::Count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    // An alignment of 24 with 8-byte pointers passes the first test but fails the second, as 24 &
    // 23 is 16. Rejected calls are not counted, while a failed allocation is, and both leave *out
    // untouched.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    ph::Count(__builtin_return_address(0));
    void* pointer = __libc_memalign(alignment, size);
    if (!pointer) return ENOMEM;
    *out = pointer;
    return 0;
}

void* valloc(size_t size) noexcept {
    ph::Count(__builtin_return_address(0));
    return __libc_valloc(size);
}

void* pvalloc(size_t size) noexcept {
    ph::Count(__builtin_return_address(0));
    return __libc_pvalloc(size);
}

}  // extern "C"

#else

namespace ph {
bool AllocationCountingAvailable() {
    return false;
}
void ResolveAllocationCallers() {}
AllocationCounts ProcessAllocations() {
    return {};
}
AllocationCounts ThreadAllocations() {
    return {};
}
}  // namespace ph

#endif
