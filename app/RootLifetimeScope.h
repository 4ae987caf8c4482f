#pragma once
// The process's composition root: the framework services every scene reaches, made and started
// once, before the first scene loads, in a fixed order.
//
//   auto& root = world.Module<RootLifetimeScope>();
//   root.Configure({.store = &store, .persistentFolder = folders.persistent, .sounds = bank});
//   LoadingScene::Register(world, root.Scope());
//
// The order: the shared services (the ORB analytics back end with its event store, the
// attribution back end, the consent platform, the terms of service, the data files' service, the
// consent manager, the social network SDK, the loading reporter, the analytics hub, the consent
// flow's reporter); the entry points, started Initialize() then PostInitialize() (the consent
// services' registration, the game's analytics start-up, the crash reporting, the settings, the
// time service, the command registry bound as ICommandHandlers: DummyCommandHandlers, or
// CommandHandlers with debugTools; the tools spawner); then the audio service, made while the
// scope is configured, and the music player, made once the settings it needs have started.
//
// A world module, so the scope dies after the world's objects (the music player unsubscribes
// from the settings as it goes) and before the audio system its audio service plays on.
#include <filesystem>
#include <memory>

#include "engine/core/LifetimeScope.h"
#include "engine/core/World.h"
#include "game/ui/Hyperlink.h"

namespace engine {
class PreferenceStore;
}

namespace farmshop {

struct SoundBank;

class RootLifetimeScope : public engine::WorldModule {
public:
    struct Settings {
        engine::PreferenceStore* store = nullptr;  // owned by the application, outlives the world
        std::filesystem::path persistentFolder;    // where the data files' service keeps them
        std::filesystem::path dataRoot;            // the designer data, for the services' records
        std::shared_ptr<const SoundBank> sounds;   // none: silent music player and buttons
        Hyperlink::Settings termsLink;             // on the terms screen and the consent form
        // The working command registry (CommandHandlers) instead of the shipped inert one.
        bool debugTools = false;
    };

    explicit RootLifetimeScope(engine::World& world);

    // Builds the scope and starts its entry points; once.
    void Configure(const Settings& settings);
    engine::LifetimeScope& Scope() { return *_scope; }

private:
    engine::World& _world;
    std::unique_ptr<engine::LifetimeScope> _scope;
};

}  // namespace farmshop
