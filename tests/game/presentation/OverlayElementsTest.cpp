/*
 * Runs the overlay factory inside a ticking OverlayRig world and checks its level-up particles and
 * its answer to an unusable template. Particles are observed from outside: one test counts the
 * live ones, another adds a recorder component to the template, which writes into a vector held by
 * the test body.
 */
#include "game/presentation/OverlayElements.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/presentation/LevelUpParticle.h"
#include "tests/game/presentation/OverlayRig.h"

namespace farmshop {
namespace {

using testing::OverlayRig;

// Notes where a particle was when it went.
class LandingRecorder : public engine::Component {
public:
    explicit LandingRecorder(std::vector<glm::vec2>& landings) : _landings(landings) {}

protected:
    void OnDestroy() override {
        // Reads the position in OnDestroy, the last moment at which the particle still has one.
        _landings.push_back(GetComponent<engine::RectTransform>()->ScreenPosition());
    }

private:
    std::vector<glm::vec2>& _landings;
};

std::size_t Particles(const OverlayRig& rig) {
    return rig.world.FindObjectsByType<LevelUpParticle>().size();
}

TEST(OverlayElements, PlaysTenExperienceParticlesAtEveryXPGain) {
    OverlayRig rig(true);
    rig.player->Stats().AddXP(5);
    rig.player->Stats().AddXP(5);
    // No tick runs between the two gains and this count, so no particle can have landed yet: 2
    // gains of 10 make 20.
    EXPECT_EQ(Particles(rig), 20u);
    rig.Seconds(2.5f);  // two hops of at most 0.7 s and 0.35 s, then one second to the bar
    EXPECT_EQ(Particles(rig), 0u);
}

TEST(OverlayElements, SendsEachParticleIntoTheXPBar) {
    OverlayRig rig;
    std::vector<glm::vec2> landings;
    OverlayElements::Settings settings;
    settings.transform = *rig.canvas;
    settings.levelUpParticleDestination = *rig.xpBar;
    // The stock template builds the root first, so the recorder rides on a real particle and finds
    // that particle's own RectTransform.
    settings.levelUpParticleTemplate =
        engine::Prefab("Particle", [&landings](engine::GameObject& root) {
            LevelUpParticle::Template().Build(root);
            root.AddComponent<LandingRecorder>(landings);
        });
    rig.overlays->Configure(std::move(settings));

    rig.overlays->CreateLevelUpEffect();
    rig.Seconds(2.5f);
    // Asserted, because with an empty vector the loop below would pass without checking a landing.
    ASSERT_EQ(landings.size(), 10u);
    const glm::vec2 bar = rig.xpBar->ScreenPosition();
    for (glm::vec2 landing : landings) {
        EXPECT_NEAR(landing.x, bar.x, 0.01f);
        EXPECT_NEAR(landing.y, bar.y, 0.01f);
    }
}

TEST(OverlayElements, RefusesATemplateWithoutItsElement) {
    OverlayRig rig;
    OverlayElements::Settings settings;
    settings.transform = *rig.canvas;
    // Builds a bare root, so there is an object to create but no CashReward on it.
    settings.cashRewardTemplate = engine::Prefab("Empty", [](engine::GameObject&) {});
    rig.overlays->Configure(std::move(settings));
    engine::LogCapture log;
    EXPECT_EQ(rig.overlays->CreateCashReward(10, rig.camera->GetTransform()), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The overlay template 'Empty' has no CashReward; add one to it"));
}

}  // namespace
}  // namespace farmshop
