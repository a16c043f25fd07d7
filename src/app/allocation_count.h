#pragma once
// Heap allocations of the whole process, counted by the pawhaven binary's own versions of the C
// allocation functions (malloc, calloc, realloc, memalign, aligned_alloc, posix_memalign, valloc,
// pvalloc), which pass every call on to the C library. `operator new` ends in malloc, so it is
// counted too. Each allocation is put down to its immediate caller: ours when that is this
// executable or libstdc++ (our containers and strings), otherwise a library's (the GL driver,
// SDL, fonts, the C library itself). Builds with sanitizers and the web build have no hooks.
namespace ph {

struct AllocationCounts {
    long long ours = 0;
    long long libraries = 0;
};

// False where the hooks are not built in; every count then stays zero.
bool AllocationCountingAvailable();
// Learns where libstdc++ is loaded (until then its calls count as a library's); call once, early.
void ResolveAllocationCallers();
// Since the process started: every thread, and the calling thread alone.
AllocationCounts ProcessAllocations();
AllocationCounts ThreadAllocations();

}  // namespace ph
