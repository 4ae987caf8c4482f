#pragma once
// The screen the game draws to, in pixels: size, density and the safe area that excludes
// notches and rounded corners. Headless runs keep a portrait phone screen so layout code sees
// the same numbers as on a device; a window front end overwrites them on every resize.
#include <glm/glm.hpp>

namespace engine {

struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 440.0f;
    ScreenRect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};

    float Aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
    void Resize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
        safeArea = {0.0f, 0.0f, static_cast<float>(newWidth), static_cast<float>(newHeight)};
    }
};

}  // namespace engine
