#pragma once
// The colours of the cues that carry meaning: a progress ring filling, something ready to take
// (a finished mission, a claim), something still to do, and a warning. Two palettes come from
// data/palettes.json: the standard red and green one and a colour-blind-safe blue and orange one
// (Okabe-Ito), picked by the accessibility options.
//
//   const CuePalettes palettes = CuePalettes::Load(folders.dataRoot);
//   image.SetColor(palettes.colourBlindSafe.Colour(Cue::Progress));
//
// Each palette names every cue as "#RRGGBB"; a missing cue or a bad colour throws
// DataFileError naming the field. Default-made palettes are the standard look, so a scene built
// without the file looks as the game always has.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine {
class DataReader;
}

namespace farmshop {

enum class Cue : std::size_t { Progress, Ready, Pending, Warning };

struct CuePalette {
    // Indexed by Cue, in its order.
    std::array<glm::vec4, 4> colours{{
        {0.42f, 0.78f, 0.33f, 1.0f},
        {0.3f, 0.78f, 0.35f, 1.0f},
        {0.25f, 0.55f, 0.95f, 1.0f},
        {0.75f, 0.15f, 0.12f, 1.0f},
    }};

    glm::vec4 Colour(Cue cue, float alpha = 1.0f) const;
    static CuePalette Read(const engine::DataReader& reader);
};

struct CuePalettes {
    static constexpr std::string_view FileName = "palettes.json";

    CuePalette standard;
    CuePalette colourBlindSafe;

    static CuePalettes Read(const engine::DataReader& root);
    static CuePalettes Load(const std::filesystem::path& dataRoot);
};

}  // namespace farmshop
