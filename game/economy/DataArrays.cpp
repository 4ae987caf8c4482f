/*
 * Copies the elements of an array reader into a vector in file order, and the first bad element
 * ends the read. An empty array gives an empty vector, so a caller that needs entries must test
 * the size itself, as the level table's reader does.
 */
#include "game/economy/DataArrays.h"

namespace farmshop {

std::vector<int> ReadInts(const engine::DataReader& array, int min, int max) {
    std::vector<int> values;
    values.reserve(array.Size());
    for (std::size_t i = 0; i < array.Size(); ++i) {
        values.push_back(array.At(i).AsIntIn(min, max));
    }
    return values;
}

std::vector<std::string> ReadStrings(const engine::DataReader& array) {
    std::vector<std::string> values;
    values.reserve(array.Size());
    for (std::size_t i = 0; i < array.Size(); ++i) {
        values.push_back(array.At(i).AsString());
    }
    return values;
}

}  // namespace farmshop
