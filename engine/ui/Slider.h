#pragma once
// Slider: a value between a minimum and a maximum, shown as a bar (XP, loading, mission
// progress). Setting the value clamps it to the range (and rounds it with WholeNumbers);
// ValueChangedEvent(value) is raised when the stored value changes, unless WithoutNotify.
// Changing the range re-clamps the value the same way.
//
// The fill rectangle, if set, is stretched from the left edge to the normalised value: its
// horizontal anchors become (0, value), its vertical anchors are left alone.
//
// Traps: a minimum above the maximum is taken as the range between them. With an empty range
// the normalised value is 0.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {

class RectTransform;

class Slider : public Component {
public:
    Event<float> ValueChangedEvent;

    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void SetFillRect(RectTransform* fill);

private:
    void Set(float value, bool notify);
    float Constrain(float value) const;
    void UpdateFill();

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Ref<RectTransform> _fill;
};

}  // namespace engine
