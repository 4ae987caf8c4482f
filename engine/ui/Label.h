#pragma once
// Label: a line or block of text drawn in its rectangle with the graphic's colour, aligned to
// one of nine anchor points. Font size is in canvas units. Like every graphic it catches
// touches unless RaycastTarget is switched off; a label on a button passes its touches on to
// the button, because handlers are looked up from the hit object upward. A label with a shadow
// colour draws its text a second time under itself, a little down and right, in that colour
// (same mesh, no extra draw call); a clear shadow, the default, draws nothing. With RichText set,
// the text's colour markup ("<color=#RRGGBB>...</color>", see UiRichText) colours its runs and
// is not drawn (UiRenderer::TextWidth with richText measures without it); the shadow keeps its
// one colour.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Label : public Graphic {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    glm::vec4 ShadowColor() const { return _shadowColor; }
    void SetShadowColor(glm::vec4 color) { _shadowColor = color; }
    bool RichText() const { return _richText; }
    void SetRichText(bool rich) { _richText = rich; }

private:
    std::string _text;
    float _fontSize = 36.0f;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    glm::vec4 _shadowColor{0.0f};
    bool _richText = false;
};

}  // namespace engine
