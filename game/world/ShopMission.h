#pragma once
// The mission kinds of data/missions.json, each counted from the map's shops as things happen
// there: a sale of the target item, a site or shop built, a hire, an upgrade bought, a cash pile
// collected. A mission counts only while it is activated: the board activates the missions it
// shows, so a mission counts from when the player can see it.
//
//   std::unique_ptr<ShopMission> mission = ShopMission::Create(record, stats, world, shops);
//   mission->Init(savedProgress, record.Reward(), record.RequiredAmount());
//   mission->Activate();                      // listens to the shops from now on
//
// A Build mission looks at the map instead of counting: it completes once its site or shop
// stands built, including one built before the mission was shown. Help points at the place the
// mission is done: the item's shelf, the site's or shop's payment spot, the hiring or upgrade
// desk, the fullest cash pile.
//
// Traps: a shop destroyed first is skipped; the owner calls StopListening before it destroys an
// activated mission while its shops live (the board does in its OnDestroy).
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "game/economy/Mission.h"
#include "game/economy/MissionData.h"
#include "game/economy/StatIncreaseType.h"

namespace farmshop {

class Customer;
class ItemData;
class ShopManager;

class ShopMission : public Mission {
public:
    using Shops = std::vector<engine::Ref<ShopManager>>;

    ShopMission(const MissionData& data, PlayerStats& stats, const engine::World& world,
                Shops shops);

    // The mission of the record's kind, its text set; its progress is set by Init.
    static std::unique_ptr<ShopMission> Create(const MissionData& data, PlayerStats& stats,
                                               const engine::World& world, Shops shops);

    const MissionData& Data() const { return _data; }
    void Activate() override;
    void Deactivate() override;
    // Unsubscribes from the shops without deactivating, for an owner about to destroy it.
    void StopListening() { ListenToAll(false); }

protected:
    // The live shops the mission counts: the target shop, or every shop when none is named.
    std::vector<ShopManager*> TargetShops() const;
    const Shops& AllShops() const { return _shops; }
    virtual void Listen(ShopManager& shop, bool listen) = 0;
    void Count(int amount) { AddProgress(amount); }

private:
    void ListenToAll(bool listen);

    const MissionData& _data;
    Shops _shops;
    bool _listening = false;
};

class SellMission final : public ShopMission {
public:
    using ShopMission::ShopMission;
    std::optional<glm::vec3> GoToHelpPosition() const override;

protected:
    void Listen(ShopManager& shop, bool listen) override;

private:
    void OnItemSold(Customer& customer, const ItemData& item);
};

class BuildMission final : public ShopMission {
public:
    using ShopMission::ShopMission;
    std::optional<glm::vec3> GoToHelpPosition() const override;
    void Activate() override;

protected:
    void Listen(ShopManager& shop, bool listen) override;

private:
    void OnBuilt(const std::string& id);
    bool TargetBuilt() const;
};

// Counts hires (Hire) or the other upgrade lines (Upgrade) bought in the popups.
class UpgradeMission final : public ShopMission {
public:
    using ShopMission::ShopMission;
    std::optional<glm::vec3> GoToHelpPosition() const override;

protected:
    void Listen(ShopManager& shop, bool listen) override;

private:
    void OnUpgradeBought(StatIncreaseType type);
};

class CollectCashMission final : public ShopMission {
public:
    using ShopMission::ShopMission;
    std::optional<glm::vec3> GoToHelpPosition() const override;

protected:
    void Listen(ShopManager& shop, bool listen) override;

private:
    void OnCollected(int amount);
};

}  // namespace farmshop
