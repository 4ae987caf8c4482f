/*
 * Reads two cue palettes from a data file and looks colours up by cue, with an optional fade. Load
 * opens the file, and each palette is then filled from its own object in it.
 */
#include "game/session/CuePalette.h"

#include "engine/storage/DataFile.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/UiSpriteLoader.h"

namespace farmshop {
namespace {

// Must follow the order of Cue: Read fills by position here, while Colour indexes by the enum's
// value.
constexpr std::array<std::string_view, 4> kCueNames{"Progress", "Ready", "Pending", "Warning"};

}  // namespace

glm::vec4 CuePalette::Colour(Cue cue, float alpha) const {
    glm::vec4 colour = colours[static_cast<std::size_t>(cue)];
    // Multiplies rather than replaces, so an opaque colour asked for at 0.5 gets alpha 0.5, and a
    // translucent one fades further.
    colour.a *= alpha;
    return colour;
}

CuePalette CuePalette::Read(const engine::DataReader& reader) {
    CuePalette palette;
    for (std::size_t i = 0; i < kCueNames.size(); ++i) {
        palette.colours[i] = engine::ReadHexColour(reader.Child(kCueNames[i]));
    }
    return palette;
}

CuePalettes CuePalettes::Read(const engine::DataReader& root) {
    return {.standard = CuePalette::Read(root.Object("Standard")),
            .colourBlindSafe = CuePalette::Read(root.Object("ColourBlindSafe"))};
}

CuePalettes CuePalettes::Load(const std::filesystem::path& dataRoot) {
    const engine::DataFile file = engine::DataFile::Open(dataRoot, FileName);
    return Read(file.Reader());
}

}  // namespace farmshop
