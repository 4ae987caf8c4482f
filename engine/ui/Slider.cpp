/*
 * Keeps a number inside a range and mirrors it in the width of a fill rectangle. Value and range
 * changes all end in Set, which constrains, stores, redraws the fill and then raises the event, so
 * listeners find the slider already up to date.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float value) {
    _minValue = value;
    // Goes through Set even if the value stays the same, because the fill depends on the range
    // too: 5 in a range to 10 fills half, in a range to 20 a quarter, and no event is raised.
    Set(_value, true);
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::NormalizedValue() const {
    const float range = _maxValue - _minValue;
    // A swapped range still works, as both differences change sign: with minimum 10 and maximum 0,
    // the value 0 gives -10 / -10 = 1.
    return range == 0.0f ? 0.0f : std::clamp((_value - _minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(_minValue + (_maxValue - _minValue) * normalized);
}

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    UpdateFill();
}

float Slider::Constrain(float value) const {
    // std::clamp needs low <= high; designer data may swap them.
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    const float clamped = std::clamp(value, low, high);
    return _wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::Set(float value, bool notify) {
    const float constrained = Constrain(value);
    const bool changed = constrained != _value;
    _value = constrained;
    UpdateFill();
    if (changed && notify) {
        ValueChangedEvent.Raise(_value);
    }
}

void Slider::UpdateFill() {
    if (RectTransform* fill = _fill.Get()) {
        fill->SetAnchorMin({0.0f, fill->AnchorMin().y});
        fill->SetAnchorMax({NormalizedValue(), fill->AnchorMax().y});
    }
}

}  // namespace engine
