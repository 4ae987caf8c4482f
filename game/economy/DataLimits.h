#pragma once
// The bounds designer data is held to when it is loaded, together with each field's own lower
// bound where it is read: far beyond any tuning the game needs, and well inside what its 32-bit
// amounts and float timings handle, so that a slip of the keyboard fails to load instead of
// playing strangely.
namespace farmshop {

// Cash, premium currency and XP: prices, costs, rewards, starting cash, level thresholds.
inline constexpr int kMaxDataAmount = 1'000'000'000;
// Things counted one by one: capacities, items per customer, upgrade caps, bills in a pile.
inline constexpr int kMaxDataCount = 10'000;
// Metres per second, of the player and of the hired workers, and their upgrade steps.
inline constexpr float kMaxDataSpeed = 100.0f;
// Seconds of waiting or paying.
inline constexpr float kMaxDataSeconds = 3600.0f;

}  // namespace farmshop
