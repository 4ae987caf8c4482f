/*
 * Hashes parameter names to ids and looks values up without inserting, so asking for an unwritten
 * parameter leaves the maps unchanged.
 */
#include "game/world/CharacterAnimator.h"

#include <cstdint>

namespace farmshop {

int CharacterAnimator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The unsigned cast keeps the id independent of whether char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

bool CharacterAnimator::GetBool(int id) const {
    auto found = _bools.find(id);
    return found != _bools.end() && found->second;
}

float CharacterAnimator::GetFloat(int id) const {
    auto found = _floats.find(id);
    return found != _floats.end() ? found->second : 0.0f;
}

}  // namespace farmshop
