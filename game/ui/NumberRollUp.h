#pragma once
// A counter's shown value easing to its real one over a fixed time, so a changed amount counts
// up or down to its new value instead of jumping to it. A change while rolling rolls on from the
// value shown then. Plain arithmetic, no allocation.
//
//   roll.Snap(wallet);                       // the first value shows at once
//   roll.SetTarget(wallet);                  // then on every frame:
//   if (roll.Advance(dt)) label.SetText(FormatNumber(roll.Shown()));
namespace farmshop {

class NumberRollUp {
public:
    static constexpr float kSeconds = 0.4f;

    void Snap(int value);
    // Starts a roll from the shown value to `value`; the same target again changes nothing.
    void SetTarget(int value);
    // Moves the roll on; true when the shown value changed.
    bool Advance(float seconds);

    int Shown() const { return _shown; }
    int Target() const { return _to; }

private:
    int _from = 0;
    int _to = 0;
    int _shown = 0;
    float _elapsed = kSeconds;
};

}  // namespace farmshop
