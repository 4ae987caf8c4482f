/*
 * Scrolls by moving the content's anchored y, which is the only record of the scroll position.
 * Drags, wheel turns and ScrollIntoView each work out a new position and hand it to
 * SetScrollPosition, which clamps it against the current heights. Screen distances are first
 * divided by PixelsPerUnit, so they need content under a canvas.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollView::Configure(Settings settings) {
    _settings = settings;
    if (RectTransform* content = _settings.content.Get()) {
        content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        content->SetSizeDelta({0.0f, content->SizeDelta().y});
        content->SetAnchoredPosition({0.0f, content->AnchoredPosition().y});
    }
    // Setting the position to itself applies the clamp for the new viewport and content.
    SetScrollPosition(ScrollPosition());
}

float ScrollView::ScrollPosition() const {
    const RectTransform* content = _settings.content.Get();
    return content ? content->AnchoredPosition().y : 0.0f;
}

void ScrollView::SetScrollPosition(float position) {
    RectTransform* content = _settings.content.Get();
    // std::clamp lets NaN through, and a NaN stored as the anchored y would spoil each later
    // position computed from it.
    if (!content || std::isnan(position)) {
        return;
    }
    content->SetAnchoredPosition(
        {content->AnchoredPosition().x, std::clamp(position, 0.0f, MaxScroll())});
}

float ScrollView::MaxScroll() const {
    const RectTransform* viewport = _settings.viewport.Get();
    const RectTransform* content = _settings.content.Get();
    if (!viewport || !content) {
        return 0.0f;
    }
    return std::max(0.0f, content->LocalRect().height - viewport->LocalRect().height);
}

void ScrollView::OnDrag(const PointerEventData& event) {
    if (const float pixels = PixelsPerUnit(); pixels > 0.0f) {
        SetScrollPosition(ScrollPosition() + event.delta.y / pixels);
    }
}

void ScrollView::OnScroll(const PointerEventData& event) {
    SetScrollPosition(ScrollPosition() - event.scrollDelta.y * _settings.wheelStep);
}

// The first step lifts a target that starts below the view, the second lowers it if its top then
// sticks out. For a view from 100 to 500, a target from 60 to 140 gives up = 40. A target from 0
// to 600 gives 100 - 200 = -100, which lines up the tops, so for a taller target the top wins.
void ScrollView::ScrollIntoView(const RectTransform& target) {
    const RectTransform* viewport = _settings.viewport.Get();
    const float pixels = PixelsPerUnit();
    if (viewport == nullptr || pixels <= 0.0f) {
        return;
    }
    const Rect view = viewport->ScreenRect();
    const Rect shown = target.ScreenRect();
    float up = std::max(view.y - shown.y, 0.0f);  // pixels the content moves up
    up -= std::max(shown.y + shown.height + up - (view.y + view.height), 0.0f);
    if (up != 0.0f) {
        SetScrollPosition(ScrollPosition() + up / pixels);
    }
}

// Returns 0 without content or a root canvas; callers take that as "do not move" and so never
// divide by it.
float ScrollView::PixelsPerUnit() const {
    const RectTransform* content = _settings.content.Get();
    const Canvas* canvas = content ? Canvas::RootOf(content->GetGameObject()) : nullptr;
    return canvas ? std::abs(content->Frame().scale.y) * canvas->ScaleFactor() : 0.0f;
}

}  // namespace engine
