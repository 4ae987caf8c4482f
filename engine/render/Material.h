#pragma once
// Material: how a surface looks — a colour and whether the scene's light falls on it.
//
//   renderer.SetMaterial({ColourFromHex(0xF4A259)});                 // soft orange, lit
//   marker.SetMaterial({ColourFromHex(0xFFFFFF, 0.6f), Shading::Unlit});
//
// The colour travels with each drawn instance, so any number of colours share one draw call;
// only the shading and whether the colour is see-through (alpha below 1) split batches.
// See-through surfaces are drawn after all solid ones without sorting among themselves, which
// suits flat markers and blob shadows; stacked glass would show in draw order.
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

enum class Shading : std::uint8_t { Lit, Unlit, Count };
inline constexpr std::size_t kShadingCount = static_cast<std::size_t>(Shading::Count);

// 0xRRGGBB as the designers write it, with an alpha.
constexpr glm::vec4 ColourFromHex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, alpha};
}

struct Material {
    glm::vec4 colour{1.0f};
    Shading shading = Shading::Lit;

    bool SeeThrough() const { return colour.a < 1.0f; }
};

}  // namespace engine
