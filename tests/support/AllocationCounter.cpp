/*
 * Replaces the global operator new and delete so that allocations add to one process-wide atomic,
 * which tests read as a running total. The total never goes down, so compare two readings.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define FARMSHOP_COUNTS_ALLOCATIONS 0
#else
#define FARMSHOP_COUNTS_ALLOCATIONS 1
#endif

namespace {
std::atomic<std::size_t> g_allocations{0};
}  // namespace

namespace farmshop::testing {

bool AllocationCountingAvailable() {
    return FARMSHOP_COUNTS_ALLOCATIONS != 0;
}
std::size_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace farmshop::testing

#if FARMSHOP_COUNTS_ALLOCATIONS
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which here would be taken for running out of memory.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// Must pair with the malloc in operator new.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif
