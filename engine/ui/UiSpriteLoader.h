#pragma once
// The game's sprite table: reads procedural sprite recipes (UiSpriteRegistry) from a data file.
//
//   UiSpriteRegistry sprites = LoadUiSprites(folders.dataRoot);   // data/sprites.json
//
// The file holds one object, "Sprites", whose members map a sprite id to its layers, or to an
// object with its "Layers" and a nine-slice share "Slice" (0 to below 0.5):
//   { "Sprites": { "coin": [ { "Shape": "Circle", "Color": "#F2C230" },
//                            { "Shape": "Circle", "Size": [0.8, 0.8], "Outline": 0.06,
//                              "Color": "#B8860B" } ],
//                  "panel": { "Slice": 0.25, "Layers": [ { "Shape": "RoundedRect",
//                                                          "Radius": 0.2 } ] } } }
// Layer members: "Shape" ("Circle", "RoundedRect", "Star", "Polygon"; required), "Center" and
// "Size" ([x, y] fractions of the cell, or one number for both), "Radius", "Outline",
// "Rotation", "Points" (at least 2), "Inner", "Vertices" (a polygon's [x, y] list, at least 3)
// and "Color" ("#RRGGBB" or "#RRGGBBAA"). Absent members take UiShapeLayer's defaults.
//
// ReadUiSprites throws DataFileError naming the field at fault. LoadUiSprites never throws: a
// missing or bad file logs that error once and gives an empty registry, so every sprite then
// draws as the neutral fallback square. Other data files name sprites; ReadSpriteId reads such a
// name and throws DataFileError naming that field unless the registry finds it.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/DataReader.h"
#include "engine/ui/UiSpriteRegistry.h"

namespace engine {

inline constexpr std::string_view kUiSpritesFile = "sprites.json";

UiSpriteRegistry ReadUiSprites(const DataReader& reader);
// A "#RRGGBB" or "#RRGGBBAA" text as a colour; throws DataFileError naming the field otherwise.
glm::vec4 ReadHexColour(const DataReader& field);
UiSpriteRegistry LoadUiSprites(const std::filesystem::path& dataRoot);
std::string ReadSpriteId(const DataReader& reader, const UiSpriteRegistry& sprites);

}  // namespace engine
