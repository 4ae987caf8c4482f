#pragma once
// Whole arrays out of a designer data file, element by element with the reader's checks, so a
// bad element is reported by its index ('LevelUpXPRequiered[3]').
#include <string>
#include <vector>

#include "engine/storage/DataReader.h"

namespace farmshop {

// Every element an integer in [min, max].
std::vector<int> ReadInts(const engine::DataReader& array, int min, int max);
std::vector<std::string> ReadStrings(const engine::DataReader& array);

}  // namespace farmshop
