#pragma once
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeScope.h"
#include "game/ui/AndroidBackButtonService.h"

namespace farmshop {

// Lets a screen push, pop and lock the scene's back button without holding the service itself:
// the screen is given its action, the scene's scope the service, and it forwards to it. Without
// a service every call does nothing.
class BackButtonController : public engine::Component, public engine::Injectable {
public:
    struct Settings {
        engine::Ref<AndroidBackButtonService> backButtonService;
        AndroidBackButtonService::Action actionToAdd;
    };

    void Configure(Settings settings) { _settings = std::move(settings); }
    void Inject(engine::LifetimeScope& scope) override;

    void AddAction();
    void PopAction();
    void PopActions(int count);
    void SetLocked(bool isLocked);

private:
    Settings _settings;
};

}  // namespace farmshop
