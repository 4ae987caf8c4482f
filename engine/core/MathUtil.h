#pragma once
// Small vector helpers in the engine's axis convention (+X right, +Y up, +Z forward).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The rotation that turns +Z to `forward` and keeps +Y as close to `up` as it can.
// A zero forward gives the identity.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});
// Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat rotation);
// Moves `current` toward `target` by at most `maxDelta`.
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
float InverseLerp(float a, float b, float value);
// Equal within a millionth of the larger magnitude, or eight times the smallest positive float
// near zero: layout values that went through a few float operations still compare equal.
bool Approximately(float a, float b);

}  // namespace engine
