#include "game/session/Session.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "services/core/AudioController.h"

namespace farmshop {
namespace {

// The world's session, kept with the component that implements it, so a destroyed controller
// reads as no session instead of a dangling one.
class SessionSlot : public engine::WorldModule {
public:
    explicit SessionSlot(engine::World& /*world*/) {}

    Session* Get() const { return _owner ? _session : nullptr; }
    void Set(Session& session, engine::Component& owner) {
        _session = &session;
        _owner = owner;
    }

private:
    Session* _session = nullptr;
    engine::Ref<engine::Component> _owner;
};

}  // namespace

Session* Session::Of(const engine::Component& component) {
    return Of(component.GetWorld());
}

// Until the controller registers, it is looked for; once it has, a gone controller stays gone,
// so objects torn down after it never search a world that is being dismantled.
Session* Session::Of(engine::World& world) {
    if (const SessionSlot* slot = world.FindModule<SessionSlot>()) {
        return slot->Get();
    }
    return world.FindFirstObjectByType<Session>();
}

Player* Session::PlayerOf(const engine::Component& from) {
    const Session* session = Of(from);
    return session ? session->GetPlayer() : nullptr;
}

void Session::StartSound(const engine::Component& from, std::string_view id) {
    Session* session = Of(from);
    if (AudioController* audio = session ? session->GetAudioController() : nullptr) {
        audio->StartSound(id);
    }
}

void Session::Register(engine::Component& self) {
    self.GetWorld().Module<SessionSlot>().Set(*this, self);
}

}  // namespace farmshop
