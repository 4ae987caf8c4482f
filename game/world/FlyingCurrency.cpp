/*
 * Moves cash tokens with tweens and removes them once collected. Collect starts the Fly routine,
 * which waits, hangs the token on the player's anchor and calls Land, whose jump ends in Bounce.
 * Fly keeps its own time with waits and does not listen for the end of that jump.
 */
#include "game/world/FlyingCurrency.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "game/world/Looks.h"
#include "game/world/Player.h"
#include "game/world/TweenHelper.h"

namespace farmshop {

engine::Prefab FlyingCurrency::Template(std::string name) {
    return engine::Prefab(std::move(name), [](engine::GameObject& root) {
        Looks::CashBill(root);
        root.AddComponent<FlyingCurrency>();
    });
}

float FlyingCurrency::Swerve(int index) {
    constexpr float kNarrowest = 0.25f;
    constexpr float kWidthStep = 0.15f;
    const float side = index % 2 == 0 ? 1.0f : -1.0f;
    // Indices go in pairs through the three widths: 0 and 1 give 0.25 and -0.25, 2 and 3 give 0.4
    // and -0.4, 4 and 5 give 0.55 and -0.55, and 6 is back at 0.25.
    return side * (kNarrowest + kWidthStep * static_cast<float>(index / 2 % 3));
}

void FlyingCurrency::Land(glm::vec3 slot, float swerve) {
    TweenHelper::DOLocalJump(GetTransform(), slot, true, swerve).OnComplete([this] { Bounce(); });
}

void FlyingCurrency::Collect(Player& player, float delay, float swerve) {
    StartRoutine(Fly(player, delay, swerve));
}

engine::Routine FlyingCurrency::Fly(engine::Ref<Player> player, float delay, float swerve) {
    co_await engine::WaitForSeconds(delay);
    // Resolved after the wait, because the player may be gone by then; without a player or anchor
    // the token skips the flight and is destroyed at once.
    const Player* receiver = player.Get();
    if (engine::Transform* anchor = receiver ? receiver->CashReceiveAnchor() : nullptr) {
        engine::Transform& transform = GetTransform();
        // Must come before Land, whose slot is local to the parent: zero then means the anchor
        // itself.
        transform.SetParent(anchor, true);
        Land(glm::vec3(0.0f), swerve);
        co_await engine::WaitForSeconds(FlightSeconds);
        engine::TweenSystem::Of(*this)
            .Scale(transform, 0.0f, LandSeconds)
            .SetEase(engine::Ease::InBack);
        co_await engine::WaitForSeconds(LandSeconds);
    }
    GetWorld().Destroy(GetGameObject());
}

// A full turn about the vertical ends where it began, so the pile stays neat.
void FlyingCurrency::Bounce() {
    engine::Transform& transform = GetTransform();
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    tweens.LocalJump(transform, transform.LocalPosition(), BounceHeight, 1, LandSeconds);
    tweens
        .LocalRotate(transform, glm::vec3(0.0f, 360.0f, 0.0f), LandSeconds,
                     engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::OutQuad);
}

}  // namespace farmshop
