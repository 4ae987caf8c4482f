#pragma once
// What the world, its presentation and the screens use of the running session: the player, the
// balance, audio, the session's state, the shops and depots of the map, and the few requests they
// make of objects above them (a camera visit, a cash reward label, a shop's popup). The game
// controller implements it; objects below the controller reach it through Session::Of(*this), so
// none of them includes the controller or anything else above its own layer.
//
//   if (Session* session = Session::Of(*this)) {
//       session->TemporarilyFocusCamera(GetTransform().Position(), false);
//   }
//
// The camera controller and the popup manager are named here only by declaration: presentation
// and the screens include them themselves, the world cannot (the layer check says so), and asks
// through the requests instead.
//
// Traps: Of() answers null before the controller exists and after it is destroyed; before the
// controller's Awake it finds it by searching the loaded scenes. Subscribers to
// InitializationCompletedEvent unsubscribe through Of() too, which is null once it is gone. A
// world has one session: a second controller destroys itself.
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Component;
class Transform;
class World;
}  // namespace engine

namespace farmshop {

struct Balance;
class AudioController;
class CameraController;
class Player;
class PopupManager;
class ShopDepotSpot;
class ShopManager;

// The popups a shop's desks open.
enum class ShopPopup { Upgrade, Hiring };

class Session {
public:
    static Session* Of(const engine::Component& component);
    static Session* Of(engine::World& world);
    // The session's player; null without a session.
    static Player* PlayerOf(const engine::Component& from);
    // Plays a sound of the session's audio controller; nothing without a session.
    static void StartSound(const engine::Component& from, std::string_view id);

    virtual Player* GetPlayer() const = 0;
    virtual const Balance* GetBalance() const = 0;
    virtual AudioController* GetAudioController() const = 0;
    virtual CameraController* GetCameraController() const = 0;
    virtual PopupManager* GetPopupManager() const = 0;
    virtual bool Visiting() const = 0;
    virtual bool Initialized() const = 0;
    // Every shop and every shelf depot of the map, in scene order.
    virtual const std::vector<engine::Ref<ShopManager>>& Shops() const = 0;
    virtual const std::vector<engine::Ref<ShopDepotSpot>>& ShopDepotSpots() const = 0;

    virtual void TemporarilyFocusCamera(glm::vec3 position, bool skipIfInView) = 0;
    virtual void ShowCashReward(int amount, engine::Transform& origin) = 0;
    // `requester` identifies the asking object (a desk) to the popup; the popup is not asked for
    // again while it is open or queued.
    virtual void RequestShopPopup(ShopPopup popup, ShopManager& shop,
                                  engine::ObjectId requester) = 0;
    virtual bool IsShowingOrQueuedPopupOfType(std::type_index popupType) const = 0;

    // Raised once, at the end of the session's start sequence.
    engine::Event<> InitializationCompletedEvent;

protected:
    Session() = default;
    ~Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The controller registers with its world when it wakes; `self` is its own component.
    void Register(engine::Component& self);
};

}  // namespace farmshop
