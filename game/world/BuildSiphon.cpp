/*
 * Moves a build site from unbuilt to built, by payment, from a saved record or because its data
 * says it starts built. All three routes end in Build, which unlocks the following sites, tells
 * the shop, swaps the visible objects and switches the siphon off. Its fromInit flag separates a
 * silent restore from a purchase with celebration and sound. Deserialize has to run before a
 * payment can count, since it gives the siphon its price and subscribes to its completion.
 */
#include "game/world/BuildSiphon.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/economy/BuildData.h"
#include "game/economy/Currencies.h"
#include "game/session/Session.h"
#include "game/world/BuildCelebration.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"
#include "game/world/Siphon.h"

namespace farmshop {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

}  // namespace

void BuildSiphon::Configure(Settings settings) {
    // The element settings are moved to the base class and left empty here, so they are held in
    // one place.
    MapElement::Configure(std::exchange(settings.element, {}));
    _settings = std::move(settings);
}

DataContainer BuildSiphon::Serialize() const {
    DataContainer data = MapElement::Serialize();
    if (const Siphon* siphon = _settings.buildCashSiphon.Get()) {
        data.Set(BuildCashSiphonKey, siphon->Serialize());
    }
    data.Set(BuiltKey, _built);
    return data;
}

void BuildSiphon::Deserialize(DataContainer data) {
    MapElement::Deserialize(data);
    // Cost, XP and starting state all come from the build data, so without it the restore stops
    // after the base part.
    if (_settings.shelfData == nullptr) {
        engine::Log::Error(
            "Build site '{}' has no build data; check its entry in the map's data "
            "and in data/builds.json",
            Id());
        return;
    }
    if (!_settings.shelfData->StartsLocked()) {
        // Only the flag: the unlock update follows in InitAfterDeserialize. Run from here, it
        // would build a site that starts built before the lines below hide its built look again.
        _isUnlocked = true;
    }
    if (Siphon* siphon = _settings.buildCashSiphon.Get()) {
        // A missing siphon record becomes an empty one, so a new site still receives its cost and
        // XP reward.
        SaveMap siphonRecord = data.Get(BuildCashSiphonKey, SaveMap{});
        siphon->Deserialize(this, _settings.shelfData->ShelfName(), std::string(),
                            Currencies{.Cash = _settings.shelfData->BuildCost()},
                            _settings.shelfData->RewardedXP(), DataContainer(siphonRecord));
        siphon->PaymentCompletedEvent.Subscribe(this, &BuildSiphon::OnPaymentCompleted);
    }
    // Everything built is hidden first, so an unbuilt site looks right whatever the scene had
    // active; Build shows it again if the record says so.
    SetShown(_settings.builtContainer, false);
    for (const engine::Ref<engine::GameObject>& addition : _settings.builtAdditions) {
        SetShown(addition, false);
    }
    if (data.Get(BuiltKey, false)) {
        Build(true);
    }
}

void BuildSiphon::Unlocked(bool /*firstUnlock*/) {
    // A site already built from its record is skipped here, so it does not unlock its followers
    // and notify the shop a second time.
    if (!_built && _settings.shelfData != nullptr && _settings.shelfData->StartsBuilt()) {
        Build(true);
    }
}

void BuildSiphon::Build(bool fromInit) {
    // Set before the following sites unlock, so if that chain leads back here, Unlocked finds the
    // site built and stops.
    _built = true;
    for (const engine::Ref<BuildSiphon>& next : _settings.nextSiphons) {
        if (BuildSiphon* site = next.Get()) {
            site->UnlockThis();
        }
    }
    if (ShopManager* shop = GetGameObject().GetComponentInParent<ShopManager>(true)) {
        shop->BuildSiphonBuild(Id());
    }
    SetShown(_settings.dilapidatedContainer, false);
    ShowBuilt(fromInit);
    if (Siphon* siphon = _settings.buildCashSiphon.Get()) {
        siphon->SetActive(false);
    }
}

void BuildSiphon::ShowBuilt(bool fromInit) {
    SetShown(_settings.builtContainer, true);
    for (const engine::Ref<engine::GameObject>& addition : _settings.builtAdditions) {
        SetShown(addition, true);
    }
    if (fromInit) {
        return;
    }
    if (engine::GameObject* built = _settings.builtContainer.Get()) {
        BuildCelebration::Play(*this, *built);
    }
    // Outside the check above, so a purchase is heard even when the site has no built container.
    Session::StartSound(*this, "purchase");
}

void BuildSiphon::OnPaymentCompleted(Siphon& siphon) {
    Build(false);
    // The build stands even if there is no player to receive the XP.
    if (Player* player = Session::PlayerOf(*this)) {
        player->Stats().AddXP(siphon.RewardedXP());
    }
}

void BuildSiphon::OnDestroy() {
    if (Siphon* siphon = _settings.buildCashSiphon.Get()) {
        siphon->PaymentCompletedEvent.Unsubscribe(this, &BuildSiphon::OnPaymentCompleted);
    }
}

}  // namespace farmshop
