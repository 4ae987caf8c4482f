/*
 * Reads the sprite table from the outside in: file, "Sprites" object, recipe, layers, then single
 * fields. A bad value at any depth calls Fail on the reader of the field concerned, and the
 * resulting DataFileError passes up through all the readers to LoadUiSprites, which logs it. The
 * readers rely on Fail not returning, as they go on to use the value without another check.
 */
#include "engine/ui/UiSpriteLoader.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/DataFile.h"
#include "engine/ui/HexColour.h"

namespace engine {
namespace {

// Names match exactly, including case. A new shape needs an entry here and a mention in
// ReadShape's error text.
constexpr std::array<std::pair<std::string_view, UiShape>, 4> kShapes{{
    {"Circle", UiShape::Circle},
    {"RoundedRect", UiShape::RoundedRect},
    {"Star", UiShape::Star},
    {"Polygon", UiShape::Polygon},
}};

UiShape ReadShape(const DataReader& reader) {
    const DataReader field = reader.Child("Shape");
    const std::string name = field.AsString();
    for (const auto& [shapeName, shape] : kShapes) {
        if (name == shapeName) {
            return shape;
        }
    }
    field.Fail("unknown shape '" + name + "'; expected Circle, RoundedRect, Star or Polygon");
}

glm::vec2 ReadPoint(const DataReader& reader) {
    // One number fills both components: 0.8 reads as (0.8, 0.8).
    if (reader.Json().is_number()) {
        return glm::vec2(reader.AsFloat());
    }
    if (!reader.Json().is_array() || reader.Size() != 2) {
        reader.Fail("expected [x, y] or one number");
    }
    return {reader.At(0).AsFloat(), reader.At(1).AsFloat()};
}

glm::vec2 ReadPoint(const DataReader& reader, std::string_view key, glm::vec2 fallback) {
    const std::optional<DataReader> field = reader.Find(key);
    // The fallback stands in only for an absent field; one that is present but malformed still
    // fails.
    return field ? ReadPoint(*field) : fallback;
}

glm::vec4 ReadColor(const DataReader& reader) {
    const std::optional<DataReader> field = reader.Find("Color");
    return field ? ReadHexColour(*field) : glm::vec4(1.0f);
}

std::vector<glm::vec2> ReadVertices(const DataReader& reader) {
    std::vector<glm::vec2> vertices;
    const DataReader list = reader.Array("Vertices");
    for (std::size_t i = 0; i < list.Size(); ++i) {
        vertices.push_back(ReadPoint(list.At(i)));
    }
    if (vertices.size() < 3) {
        list.Fail("a polygon needs at least 3 vertices");
    }
    return vertices;
}

UiShapeLayer ReadLayer(const DataReader& reader) {
    UiShapeLayer layer;
    layer.shape = ReadShape(reader);
    // Passing the layer's own value as the fallback leaves UiShapeLayer the only place where
    // defaults are set.
    layer.center = ReadPoint(reader, "Center", layer.center);
    layer.size = ReadPoint(reader, "Size", layer.size);
    layer.radius = reader.Float("Radius", layer.radius);
    layer.outline = reader.Float("Outline", layer.outline);
    layer.rotation = reader.Float("Rotation", layer.rotation);
    if (const std::optional<DataReader> soft = reader.Find("Soft")) {
        layer.soft = soft->AsFloatIn(0.0f, 0.5f);
    }
    layer.points = reader.Int("Points", layer.points);
    layer.inner = reader.Float("Inner", layer.inner);
    layer.color = ReadColor(reader);
    // Tested for every shape, so a circle with "Points": 1 is refused too.
    if (layer.points < 2) {
        reader.Child("Points").Fail("a star needs at least 2 points");
    }
    // Other shapes skip "Vertices" unread, whereas a polygon without a usable list fails.
    if (layer.shape == UiShape::Polygon) {
        layer.vertices = ReadVertices(reader);
    }
    return layer;
}

UiSpriteRecipe ReadRecipe(const DataReader& reader) {
    UiSpriteRecipe recipe;
    // An object is the form with "Layers" and an optional "Slice"; anything else has to be the
    // bare list of layers, which leaves the slice at its default.
    const bool sliced = reader.Json().is_object();
    const DataReader layers = sliced ? reader.Array("Layers") : reader;
    if (!layers.Json().is_array()) {
        reader.Fail("expected a list of layers or an object with \"Layers\"");
    }
    for (std::size_t i = 0; i < layers.Size(); ++i) {
        recipe.layers.push_back(ReadLayer(layers.At(i)));
    }
    if (sliced) {
        recipe.slice = reader.Float("Slice", 0.0f);
        // The middle keeps 1 − 2 × slice of the sprite: 0.25 leaves half, while 0.5 would leave
        // nothing to stretch. Written as a negated range so that NaN fails as well.
        if (!(recipe.slice >= 0.0f && recipe.slice < 0.5f)) {
            reader.Child("Slice").Fail("a slice share must be at least 0 and below 0.5");
        }
    }
    return recipe;
}

}  // namespace

glm::vec4 ReadHexColour(const DataReader& field) {
    const std::string text = field.AsString();
    // ParseHexColour takes the digits without '#', so the sign is required here and then cut off.
    const std::optional<glm::vec4> colour =
        text.starts_with('#') ? ParseHexColour(std::string_view(text).substr(1)) : std::nullopt;
    if (!colour) {
        field.Fail("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
    }
    return *colour;
}

UiSpriteRegistry ReadUiSprites(const DataReader& reader) {
    UiSpriteRegistry registry;
    const DataReader sprites = reader.Object("Sprites");
    for (const std::string& id : sprites.Keys()) {
        // The registry is returned only once every recipe has been read, so one bad sprite costs
        // the whole table.
        registry.Add(id, ReadRecipe(sprites.Child(id)));
    }
    return registry;
}

UiSpriteRegistry LoadUiSprites(const std::filesystem::path& dataRoot) {
    try {
        const DataFile file = DataFile::Open(dataRoot, kUiSpritesFile);
        return ReadUiSprites(file.Reader());
    } catch (const DataFileError& error) {
        Log::Error("UI sprites not loaded, every sprite draws as a plain square: {}", error.what());
        return {};
    }
}

std::string ReadSpriteId(const DataReader& reader, const UiSpriteRegistry& sprites) {
    std::string id = reader.AsString();
    // Needs the sprite table loaded beforehand, since an id is checked against the registry as it
    // is at this moment.
    if (sprites.Find(id) == nullptr) {
        reader.Fail(fmt::format("no sprite '{}' in {}", id, kUiSpritesFile));
    }
    return id;
}

}  // namespace engine
