#pragma once
// The scene layers the engine and the game agree on, in one place. A GameObject's layer is a
// number from 0 to 31 (GameObject::SetLayer); only the layers named here have a meaning.
// UI objects live on Layers::UI (RectTransform::CreateObject puts them there), which is how
// touch code tells "over the interface" from "on the map".
#include <string_view>

namespace engine::Layers {

inline constexpr int Default = 0;
inline constexpr int UI = 5;

// The number of a named layer, or -1 for a name no layer has.
inline int NameToLayer(std::string_view name) {
    if (name == "Default") {
        return Default;
    }
    if (name == "UI") {
        return UI;
    }
    return -1;
}

}  // namespace engine::Layers
