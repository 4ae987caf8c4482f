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

void FlyingCurrency::Collect(Player& player, float delay) {
    StartRoutine(Fly(player, delay));
}

engine::Routine FlyingCurrency::Fly(engine::Ref<Player> player, float delay) {
    co_await engine::WaitForSeconds(delay);
    const Player* receiver = player.Get();
    if (engine::Transform* anchor = receiver ? receiver->CashReceiveAnchor() : nullptr) {
        engine::Transform& transform = GetTransform();
        transform.SetParent(anchor, true);
        TweenHelper::DOLocalJump(transform, glm::vec3(0.0f), true);
        engine::TweenSystem::Of(*this)
            .Scale(transform, 0.0f, FlightSeconds)
            .SetEase(engine::Ease::InBack);
        co_await engine::WaitForSeconds(FlightSeconds);
    }
    GetWorld().Destroy(GetGameObject());
}

}  // namespace farmshop
