#include "game/world/FormatNumber.h"

#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>

namespace farmshop {
namespace {

// Commas every three digits; 64 bits so that the lowest int has a magnitude.
std::string Grouped(std::int64_t num) {
    std::string digits = std::to_string(std::llabs(num));
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return num < 0 ? "-" + digits : digits;
}

}  // namespace

std::string FormatNumber(int num) {
    if (num > 99999) {
        return FormatNumber(num / 1000) + "K";
    }
    if (num < 1000) {
        return Grouped(num);
    }
    // Tenths of a thousand, rounded half up in whole numbers, so 1250 shows as 1.3K exactly as
    // a decimal reading of the amount would.
    const int tenths = (num + 50) / 100;
    if (tenths % 10 == 0) {
        return fmt::format("{}K", tenths / 10);
    }
    return fmt::format("{}.{}K", tenths / 10, tenths % 10);
}

}  // namespace farmshop
