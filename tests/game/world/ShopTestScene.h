#pragma once
// One shop as the shop builder makes it (see BuiltShop), in a started payment session: its
// payment, cash stack, front desk, upgrade and hiring desks, three hireable workers (base
// capacity 2) and three shelves of apples (price 7, at most 3 to a customer, 2 s between
// customers) whose customers walk short straight paths. The shop is not restored yet: Restore
// runs the map's two passes. Shelves, desk and cash stack only run in a built shop.
//
//   street (0,0,14) --enter--> (0,0,10) --to a shelf--> (0,0,8)
//   checkout: head at the desk end (4,0,0), back of the queue at (4,0,6)
//   exit: (4,0,0) --> (4,0,14)
#include <utility>

#include "game/economy/Currencies.h"
#include "game/world/CashStack.h"
#include "game/world/Customer.h"
#include "game/world/HiredEmployee.h"
#include "game/world/ItemStack.h"
#include "game/world/Siphon.h"
#include "game/world/SiphonSpot.h"
#include "tests/game/world/BuiltShop.h"
#include "tests/game/world/SiphonTestSession.h"

namespace farmshop::testing {

struct ShopOptions {
    bool startsBuilt = false;
    bool startsLocked = false;
    int buildCost = 50;
    int rewardedXP = 20;
    bool cashier = false;  // a cashier's site, whose cashier serves at the front desk
};

class ShopTestScene : public SiphonTestSession {
public:
    explicit ShopTestScene(ShopOptions options = {}) : shopOptions(options) {
        balance->PlayerEarningIncremental = 0.1f;
    }

    // Describes this scene's shop to the rig and builds it; a second rig in the same world stands
    // in for the next session's shop.
    static BuiltShop& Build(BuiltShop& rig, const ShopOptions& options) {
        rig.record = {.startsBuilt = options.startsBuilt,
                      .startsLocked = options.startsLocked,
                      .buildCost = options.buildCost,
                      .rewardedXP = options.rewardedXP};
        rig.worker = WorkerData("worker", 3.0f, 2);
        for (float z : {8.0f, 5.0f, 2.0f}) {
            rig.AddShelf({.position = {-6.0f, 0.0f, z},
                          .maxProductsPerClient = 3,
                          .delayBetweenClients = 2.0f});
        }
        for (float x : {0.0f, 1.5f, 3.0f}) {
            rig.AddWorker({x, 0.0f, -6.0f});
        }
        rig.AddSite(SiteContent::UpgradeDesk, {-8.0f, 0.0f, -8.0f});
        rig.AddSite(SiteContent::HRDesk, {-4.0f, 0.0f, -8.0f});
        if (options.cashier) {
            rig.AddSite(SiteContent::Cashier, {6.0f, 0.0f, -1.0f});
        }
        rig.Build();
        return rig;
    }

    void Restore(DataContainer record = DataContainer()) { rig.Restore(std::move(record)); }
    // Restores the shop from the record of a built shop, its payment complete, so that what
    // stands in it runs.
    void RestoreBuilt() {
        DataContainer payment;
        payment.Set(Siphon::CashReceivedKey, Currencies{.Cash = shopOptions.buildCost});
        payment.Set(Siphon::CompletedKey, true);
        DataContainer record;
        record.Set(ShopManager::BuiltKey, true);
        record.Set(ShopManager::BuildCashSiphonKey, payment);
        Restore(record);
    }

    void Stock(ShopStorage& shelf, int count) {
        for (int i = 0; i < count; ++i) {
            shelf.GetItemStack()->AddItem(apple(), nullptr, 1.0f, nullptr);
        }
    }

    const ItemData& apple() const { return rig.Item("apple"); }

    ShopOptions shopOptions;
    BuiltShop rig{world};
    // The rig's parts by their short names.
    ShopManager& shop = Build(rig, shopOptions).Shop();
    CashStack* cashStack = shop.GetCashStack();
    Siphon* siphon = shop.BuildCashSiphon();
    SiphonSpot* siphonSpot = siphon->GetGameObject().GetComponent<SiphonSpot>();
    FrontDeskSellSpot* desk = &rig.Desk();
    engine::GameObject* dilapidated = shop.DilapidatedContainer();
    engine::GameObject* built = shop.BuiltContainer();
};

}  // namespace farmshop::testing
