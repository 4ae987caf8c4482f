#pragma once
// Counts heap allocations made through the global operator new, for tests that pin that a steady
// frame allocates nothing. Linking farmshop_allocation_counter replaces operator new for the
// whole test program. Sanitizer builds bring their own allocator: there, counting is off and
// AllocationCountingAvailable() is false, so such tests skip.
#include <cstddef>

namespace farmshop::testing {

bool AllocationCountingAvailable();
std::size_t AllocationCount();

}  // namespace farmshop::testing
