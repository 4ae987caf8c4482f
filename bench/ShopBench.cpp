// One frame of the full farm map with every shop open and built, with 10, 100 and 1,000
// customers on their way through the shops. Customers who have paid and gone home are replaced
// inside the timed frame, as the shops' own spawning does, so the crowd keeps its size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/GameFolders.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "game/economy/EconomyData.h"
#include "game/scene/GameController.h"
#include "game/scene/GameScene.h"
#include "game/scene/MapManager.h"
#include "game/world/BuildSiphon.h"
#include "game/world/Customer.h"
#include "game/world/ItemStack.h"
#include "game/world/MapLayout.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"

namespace {

using namespace farmshop;

constexpr float kFrame = 1.0f / 60.0f;

// Opens and builds every shop and site, and fills every shelf.
std::vector<ShopStorage*> OpenEverything(MapManager& manager) {
    std::vector<ShopStorage*> shelves;
    for (const auto& ref : manager.Shops()) {
        ShopManager& shop = *ref;
        shop.Unlock();
        if (!shop.Built()) {
            shop.Build(true);
        }
        for (const auto& site : shop.Siphons()) {
            site->UnlockThis();
            if (!site->Built()) {
                site->Build(true);
            }
        }
        for (const auto& shelf : shop.Shelves()) {
            ItemStack& stack = *shelf->GetItemStack();
            while (stack.ItemCount() < stack.MaxItemCount()) {
                stack.AddItem(*shelf->GetItemData(), nullptr, 1.0f, nullptr);
            }
            shelves.push_back(shelf.Get());
        }
    }
    return shelves;
}

engine::Ref<Customer> SendCustomer(engine::World& world, ShopStorage& shelf) {
    ShopManager& shop = *shelf.Shop();
    const glm::vec3 start = shop.CustomerEnterSpline().EvaluatePosition(1.0f);
    engine::GameObject& object = world.Instantiate(
        shop.CustomerTemplate(), start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &shelf.GetTransform());
    Customer& customer = *object.GetComponent<Customer>();
    customer.Init(shelf);
    shop.AddToBuyingNPC(customer);
    return customer;
}

// Keeps one customer per slot, each slot bound to a shelf, sending a new one where the last has
// gone home; returns how many were sent.
int KeepCrowd(engine::World& world, const std::vector<ShopStorage*>& shelves,
              std::vector<engine::Ref<Customer>>& crowd) {
    int sent = 0;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        if (crowd[i].Get() == nullptr) {
            crowd[i] = SendCustomer(world, *shelves[i % shelves.size()]);
            ++sent;
        }
    }
    return sent;
}

void BM_FullMapFrame(benchmark::State& state) {
    const auto root = engine::ResolveDataRoot(GameFolders(), std::nullopt);
    GameSceneContext context;
    context.economy = std::make_shared<EconomyData>(EconomyData::Load(root));
    context.layout = std::make_shared<MapLayout>(MapLayout::Load(root, "farm", *context.economy));
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    context.store = &store;
    context.isTesting = true;  // a first start that leaves the store alone

    engine::World world;
    GameScene::Register(world, context);
    world.LoadScene(GameScene::Name);
    world.Tick(kFrame);
    const std::vector<ShopStorage*> shelves =
        OpenEverything(*GameController::Instance().GetMapManager());
    std::vector<engine::Ref<Customer>> crowd(static_cast<std::size_t>(state.range(0)));
    KeepCrowd(world, shelves, crowd);
    for (int i = 0; i < 60; ++i) {
        world.Tick(kFrame);
    }
    std::int64_t replaced = 0;
    for (auto _ : state) {
        replaced += KeepCrowd(world, shelves, crowd);
        world.Tick(kFrame);
    }
    state.counters["customers"] = static_cast<double>(world.FindObjectsByType<Customer>().size());
    state.counters["replaced_per_frame"] =
        benchmark::Counter(static_cast<double>(replaced), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullMapFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
