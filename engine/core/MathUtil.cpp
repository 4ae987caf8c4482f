/*
 * Converts directions and Euler degrees to quaternions and back, and steps, maps and compares
 * floats. The functions keep no state and work on their arguments alone. QuatToEuler undoes the Y
 * * X * Z product that EulerToQuat builds, so the order in one can't change without the other.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

namespace engine {

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) {
        return {1.0f, 0.0f, 0.0f, 0.0f};
    }
    forward /= length;
    glm::vec3 right = glm::cross(up, forward);
    if (glm::length(right) < 1e-6f) {
        // Looking straight along `up`: any right vector perpendicular to forward will do.
        right = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), forward);
        // Reached when forward lies along Z and up is parallel to it or zero: both cross products
        // vanish, and normalizing a zero vector would give NaN.
        if (glm::length(right) < 1e-6f) {
            right = glm::vec3(1.0f, 0.0f, 0.0f);
        }
    }
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, trueUp, forward));
}

glm::quat EulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat x = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return y * x * z;
}

glm::vec3 QuatToEuler(glm::quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; m[2][1] (column 2, row 1) is -sin(x).
    const float sx = -m[2][1];
    float x;
    float y;
    float z;
    // Beyond about 89.2 degrees of pitch the y and z turns share nearly one axis and the atan2
    // arguments here approach zero, so the other branch gives the whole turn to y and leaves z at
    // 0.
    if (std::abs(sx) < 0.9999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        // fmod keeps the sign of its input, so -30 comes out as 330.
        return deg < 0.0f ? deg + 360.0f : deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // Returning target itself ends the motion exactly there; the second test prevents a division
    // by zero when maxDelta is negative.
    if (distance <= maxDelta || distance < 1e-9f) {
        return target;
    }
    return current + delta / distance * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    // Works for a above b too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    const float t = (value - a) / (b - a);
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(b - a) < tolerance;
}

}  // namespace engine
