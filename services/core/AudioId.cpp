/*
 * Prints the key's two 64-bit halves as zero-padded hex groups of 8-4-4-4-12 digits.
 */
#include "services/core/AudioId.h"

#include <fmt/format.h>

namespace farmshop {

std::string AudioId::ToString() const {
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff,
                       high & 0xffff, low >> 48, low & 0xffffffffffffULL);
}

}  // namespace farmshop
