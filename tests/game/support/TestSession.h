#pragma once
// The session the world, presentation and screen tests run in, in place of the game controller:
// on its first frame it restores the player and the map from empty records (a first start), runs
// InitAbove, then completes initialisation. What the objects ask of it (camera visits, cash
// rewards, shop popups) is recorded in order; a rig above the world overrides InitAbove and the
// requests to pass them on to its camera or popups.
//
//   auto& session = world.CreateGameObject("Session").AddComponent<TestSession>(
//       TestSession::Settings{.player = player, .map = map});
//   world.Tick(kFrame);  // the session starts
#include <memory>
#include <set>
#include <typeindex>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/session/Session.h"

namespace farmshop {

class Map;

namespace testing {

class TestSession : public engine::Component, public Session {
public:
    struct Settings {
        engine::Ref<Player> player;
        engine::Ref<Map> map;
        std::shared_ptr<const Balance> balance;
        engine::Ref<AudioController> audioController;
        engine::Ref<CameraController> cameraController;
        engine::Ref<PopupManager> popupManager;
        bool visiting = false;
    };

    struct ShopPopupAsked {
        ShopPopup popup;
        engine::ObjectId shop;
        engine::ObjectId requester;
    };

    TestSession() = default;
    explicit TestSession(Settings settings) : _settings(std::move(settings)) {}

    Player* GetPlayer() const override { return _settings.player.Get(); }
    const Balance* GetBalance() const override { return _settings.balance.get(); }
    AudioController* GetAudioController() const override { return _settings.audioController.Get(); }
    CameraController* GetCameraController() const override {
        return _settings.cameraController.Get();
    }
    PopupManager* GetPopupManager() const override { return _settings.popupManager.Get(); }
    bool Visiting() const override { return _settings.visiting; }
    bool Initialized() const override { return _initialized; }
    // The map's shops and depots; none without a map.
    const std::vector<engine::Ref<ShopManager>>& Shops() const override;
    const std::vector<engine::Ref<ShopDepotSpot>>& ShopDepotSpots() const override;

    void TemporarilyFocusCamera(glm::vec3 position, bool /*skipIfInView*/) override {
        cameraVisits.push_back(position);
    }
    void ShowCashReward(int amount, engine::Transform& /*origin*/) override {
        cashRewards.push_back(amount);
    }
    void RequestShopPopup(ShopPopup popup, ShopManager& shop, engine::ObjectId requester) override;
    bool IsShowingOrQueuedPopupOfType(std::type_index popupType) const override {
        return popupsShowingOrQueued.contains(popupType);
    }

    std::vector<glm::vec3> cameraVisits;
    std::vector<int> cashRewards;
    std::vector<ShopPopupAsked> shopPopupsAsked;
    // The popup types the session reports as showing or queued.
    std::set<std::type_index> popupsShowingOrQueued;

protected:
    void Awake() override { Register(*this); }
    void Start() override;
    // What the layers above the world set up before initialisation completes.
    virtual void InitAbove() {}

private:
    Settings _settings;
    bool _initialized = false;
};

}  // namespace testing
}  // namespace farmshop
