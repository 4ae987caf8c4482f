/*
 * Writes and checks the type tag of JSON objects; both directions build the expected text with
 * TypeTag::Text, so they agree on its form.
 */
#include "services/core/TypeTag.h"

#include <stdexcept>

#include <fmt/format.h>

namespace farmshop {

std::string TypeTag::Text() const {
    return fmt::format("{}.{}, {}", Namespace, Name, Module);
}

nlohmann::ordered_json TaggedObject(const TypeTag& tag, const nlohmann::ordered_json& fields) {
    if (!fields.is_object()) {
        throw std::logic_error(fmt::format("{} must write its fields as a JSON object", tag.Name));
    }
    // The inner pair makes this an object with one member. An ordered_json keeps insertion order,
    // so the tag stays ahead of the fields added below.
    nlohmann::ordered_json object = {{"$type", tag.Text()}};
    for (const auto& [key, value] : fields.items()) {
        object[key] = value;
    }
    return object;
}

void ExpectTypeTag(const engine::DataReader& object, const TypeTag& tag) {
    std::optional<engine::DataReader> found = object.Find("$type");
    if (!found) {
        return;
    }
    std::string text = found->AsString();
    if (text != tag.Text()) {
        found->Fail(fmt::format("names the type '{}', expected '{}'", text, tag.Text()));
    }
}

}  // namespace farmshop
