#pragma once
#include <string>

namespace farmshop {

// The short form of an amount on a price tag: digits grouped below 1000 ("999", "-1,250"),
// thousands with at most one rounded decimal up to 99999 ("1.5K", "99.9K"), and from 100000 on
// the thousands shortened again, one "K" per step ("250K", "1.2KK").
std::string FormatNumber(int num);

}  // namespace farmshop
