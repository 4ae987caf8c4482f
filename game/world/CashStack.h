#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/save/DataContainer.h"
#include "game/world/FlyingCurrency.h"
#include "game/world/StackGrid.h"

namespace farmshop {

class Player;

// The pile of bills by a shop's front desk: payments land on it and the player collects the
// whole sum by walking in. The sum is exact; the pile only shows it, one bill per
// amountPerCash, at most maxCashCount bills.
//
//   stack.AddCash(price, &customerHand);   // new bills jump from the hand onto the pile
//   stack.PlayerEnter(player);             // collects at once, and again at every payment
//   stack.PlayerExit(player);
//
// Traps: Deserialize replaces what the pile holds with the record, bills included. Without a
// maxCashCount the sum is kept but no bill shows. Collection is refused while the session is
// visiting.
class CashStack : public engine::Component {
public:
    static constexpr std::string_view StoredCashKey = "StoredCash";
    static constexpr float CollectDelayStep = 0.02f;
    static constexpr glm::vec3 SalePunch{0.25f, 0.25f, 0.25f};
    static constexpr float SalePunchSeconds = 0.25f;

    struct Settings {
        std::string source;  // designer label
        int amountPerCash = 1;
        StackGrid grid;
        engine::Prefab cashTemplate = FlyingCurrency::Template("Cash");
        // Unset: the pile's own transform. The shop gives it a child of its own, so the sale's
        // punch scales the bills and not the pile's trigger.
        engine::Ref<engine::Transform> cashParent;
        int maxCashCount = 0;
    };

    void Configure(Settings settings);

    int StoredCash() const { return _storedCash; }
    // Bottom first.
    const std::vector<engine::Ref<FlyingCurrency>>& Bills() const { return _cashList; }
    Player* InteractingPlayer() const { return _interactingPlayer.Get(); }

    // `origin` (may be null) is where new bills jump from; a player in the pile collects at once.
    void AddCash(int cash, engine::Transform* origin);
    void PlayerEnter(Player& player);
    void PlayerExit(Player& player);
    // Hands the whole sum to the player standing in the pile; the bills fly to it, top first.
    void Collect();
    // The pop of a sale: the bills' parent punches its scale. A pile without a parent of its
    // own for the bills stays still, as its own scale sizes its trigger.
    void Punch();

    // (amount) when the player took the pile's cash.
    engine::Event<int> CollectedEvent;

    DataContainer Serialize() const;
    void Deserialize(DataContainer data);

    // What the bills stand on: the settings' cash parent, else the pile itself.
    engine::Transform& CashParent() const;

private:
    void AddBill(int index, engine::Transform* origin);

    Settings _settings;
    engine::Ref<Player> _interactingPlayer;
    std::vector<engine::Ref<FlyingCurrency>> _cashList;
    int _storedCash = 0;
};

}  // namespace farmshop
