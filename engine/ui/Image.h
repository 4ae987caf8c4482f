#pragma once
// Image: a sprite drawn over its rectangle, tinted by the graphic's colour, optionally only
// partly filled (progress bars, radial cooldowns). The sprite is named by the id the renderer
// knows it by; an empty id draws a plain rectangle of the colour.
//
// The fill amount (0..1) cuts the sprite: Horizontal from the left, Vertical from the bottom,
// Radial360 clockwise from the top. An amount of 1 shows all of it.
#include <algorithm>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    const std::string& SpriteId() const { return _spriteId; }
    void SetSpriteId(std::string id) { _spriteId = std::move(id); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

private:
    std::string _spriteId;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
};

}  // namespace engine
