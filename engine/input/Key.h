#pragma once
// Keyboard keys and mouse buttons the game can ask about, independent of any window system.
//
// A front end maps its own key codes onto these; keys it has no name for are simply not fed.
// Key::Count is not a key: it sizes the tables in Input.
#include <cstddef>

namespace engine {

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Escape, BackQuote, Return, Space, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl,
    F3,
    Home, End,
    Count
};
// clang-format on

enum class MouseButton { Left, Right, Middle, Count };

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
inline constexpr std::size_t kMouseButtonCount = static_cast<std::size_t>(MouseButton::Count);

}  // namespace engine
