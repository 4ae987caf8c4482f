/*
 * Stores recipes in a map and finds them by id in at most two lookups; the pointers Find returns
 * stay valid as other ids are added, because map nodes do not move.
 */
#include "engine/ui/UiSpriteRegistry.h"

namespace engine {

void UiSpriteRegistry::Add(std::string id, UiSpriteRecipe recipe) {
    // A repeated id replaces the recipe in place, so pointers already handed out show the new one.
    _recipes.insert_or_assign(std::move(id), std::move(recipe));
}

const UiSpriteRecipe* UiSpriteRegistry::Find(std::string_view id) const {
    if (auto found = _recipes.find(id); found != _recipes.end()) {
        return &found->second;
    }
    const std::size_t slash = id.rfind('/');
    if (slash == std::string_view::npos) {
        return nullptr;
    }
    auto found = _recipes.find(id.substr(slash + 1));
    return found != _recipes.end() ? &found->second : nullptr;
}

const UiSpriteRecipe& UiSpriteRegistry::Fallback() {
    static const UiSpriteRecipe fallback{{{.shape = UiShape::RoundedRect,
                                           .size = {0.9f, 0.9f},
                                           .radius = 0.18f,
                                           .color = {0.72f, 0.72f, 0.74f, 1.0f}}}};
    return fallback;
}

}  // namespace engine
