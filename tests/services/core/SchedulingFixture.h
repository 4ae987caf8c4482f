#pragma once
// A world with scheduling installed, stepped in frames of a quarter second, which sums exactly,
// so due times fall on known frames.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "services/core/Scheduling.h"

namespace farmshop {

class SchedulingFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    SchedulingFixture() { InstallScheduling(world); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }

    engine::World world;
};

}  // namespace farmshop
