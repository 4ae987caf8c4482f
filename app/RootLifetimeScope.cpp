/*
 * Composes the services that live in the root scope. Configure fills a builder with factories and
 * ready instances, builds the scope, then brings up the consent reporting and the music player
 * itself. Factories resolve what they need from the scope when they run, so registrations need not
 * follow the order of dependencies. The order of resolving inside a factory does matter, because
 * what is made later is torn down earlier. Factories keep their own copies of the folders and
 * links they need from the settings.
 */
#include "app/RootLifetimeScope.h"

#include <string>

#include "app/GameFolders.h"
#include "app/LoadingStep.h"
#include "app/ToolsSpawner.h"
#include "debug/CommandHandlers.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ApplicationVersion.h"
#include "engine/core/GameObject.h"
#include "engine/storage/EventStore.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ui/CMPForm.h"
#include "game/ui/TOSPopup.h"
#include "services/analytics/AppsFlyerService.h"
#include "services/analytics/AutomatedConsentAnalytics.h"
#include "services/analytics/FirebaseService.h"
#include "services/analytics/GameAnalytics.h"
#include "services/analytics/LoadingAnalyticHelper.h"
#include "services/analytics/LocalAttributionSdk.h"
#include "services/analytics/LocalPaxSdk.h"
#include "services/analytics/OrbAnalyticsService.h"
#include "services/analytics/TesselAnalytics.h"
#include "services/consent/CMPService.h"
#include "services/consent/ConsentManagement.h"
#include "services/consent/ConsentManager.h"
#include "services/consent/ConsentManagerConfig.h"
#include "services/consent/EditorCMPBridge.h"
#include "services/consent/TOSService.h"
#include "services/core/AudioService.h"
#include "services/core/DataService.h"
#include "services/core/DummyCommandHandlers.h"
#include "services/core/MusicPlayer.h"
#include "services/core/RoutineManager.h"
#include "services/core/SettingsService.h"
#include "services/core/SocialSdk.h"
#include "services/core/SoundBank.h"
#include "services/core/TimeService.h"

namespace farmshop {
namespace {

using engine::LifetimeScope;

// Factory for services that need nothing. The unused scope parameter gives it the shape Register
// expects, so it can be passed by name.
template <class T>
std::shared_ptr<T> Make(LifetimeScope&) {
    return std::make_shared<T>();
}

// The ORB and attribution back ends' SDKs keep their events in the data folder's event store,
// which the scope holds, so the store outlives the SDKs' shutdown at quit and the run's count can
// still be read.
void RegisterAnalyticsServices(LifetimeScope::Builder& builder,
                               const RootLifetimeScope::Settings& settings) {
    builder.Register<OrbAnalyticsService>([dataRoot = settings.dataRoot](LifetimeScope& scope) {
        // Resolving the store here makes it before the service, although its registration comes
        // further down.
        engine::EventStore& store = scope.Resolve<engine::EventStore>();
        // Holds the store by reference and builds an SDK from whatever options the service passes,
        // so the service needs no knowledge of the store.
        auto makeSdk = [&store](const PaxOptions& options) {
            return std::make_unique<LocalPaxSdk>(store, options);
        };
        // The configuration is read from the data root when the service is made, not when it is
        // registered.
        return std::make_shared<OrbAnalyticsService>(
            scope.Resolve<engine::World>(),
            OrbAnalyticsService::Settings{OrbAnalyticsConfig::Load(dataRoot), makeSdk});
    });
    builder.Register<engine::EventStore>([folder = settings.persistentFolder](LifetimeScope&) {
        return std::make_shared<engine::EventStore>(folder / LocalPaxSdk::FileName);
    });
    builder.Register<AppsFlyerService>([dataRoot = settings.dataRoot](LifetimeScope& scope) {
        // The ORB service is resolved first and passed as a pointer, so it exists before this
        // service and goes after it.
        OrbAnalyticsService& orb = scope.Resolve<OrbAnalyticsService>();
        // The attribution SDK writes to the same event store instance as the ORB SDK, since both
        // resolve it from this scope.
        return std::make_shared<AppsFlyerService>(
            &orb, AppsFlyerService::Settings{.store = scope.Resolve<engine::PreferenceStore>(),
                                             .world = scope.Resolve<engine::World>(),
                                             .dataRoot = dataRoot,
                                             .sdk = std::make_unique<LocalAttributionSdk>(
                                                 scope.Resolve<engine::EventStore>())});
    });
}

// The hub's clock is the interval scheduler's, so its ping follows the time of its checks.
void RegisterAnalyticsHub(LifetimeScope::Builder& builder) {
    builder.Register<TesselAnalytics>([](LifetimeScope& scope) {
        engine::World& world = scope.Resolve<engine::World>();
        // The clock captures the world by reference and reads the time at each call, so the world
        // has to outlive the hub.
        return std::make_shared<TesselAnalytics>(scope.Resolve<ConsentManager>(),
                                                 scope.Resolve<engine::PreferenceStore>(),
                                                 scope.Resolve<PersistentRoutineRunner>(),
                                                 [&world] { return world.GetTime().RealTime(); });
    });
}

// The desktop build has no device platform: the game's own form stands in for the platform's.
void RegisterConsentPlatform(LifetimeScope::Builder& builder,
                             const RootLifetimeScope::Settings& settings) {
    builder.Register<CMPService>(
        [dataRoot = settings.dataRoot, link = settings.termsLink](LifetimeScope& scope) {
            engine::PreferenceStore& store = scope.Resolve<engine::PreferenceStore>();
            // Built as a local and moved into the service's settings, so the service ends up as
            // the bridge's owner.
            auto bridge = std::make_unique<EditorCMPBridge>(
                EditorCMPBridge::Settings{.store = store,
                                          .world = scope.Resolve<engine::World>(),
                                          .form = CMPForm::Template(link)});
            // When no configuration can be loaded from the data root, a default-constructed one is
            // used.
            return std::make_shared<CMPService>(CMPService::Settings{
                .store = store,
                .bridge = std::move(bridge),
                .config = ConsentManagerConfig::Load(dataRoot).value_or(ConsentManagerConfig{})});
        });
}

// Only registers factories; none of these services is made by this call.
void RegisterSharedServices(LifetimeScope::Builder& builder,
                            const RootLifetimeScope::Settings& settings) {
    RegisterAnalyticsServices(builder, settings);
    RegisterConsentPlatform(builder, settings);
    builder.Register<TOSService>([link = settings.termsLink](LifetimeScope& scope) {
        return std::make_shared<TOSService>(
            TOSService::Settings{.store = scope.Resolve<engine::PreferenceStore>(),
                                 .scope = scope,
                                 .world = scope.Resolve<engine::World>(),
                                 .popup = TOSPopup::Template(link)});
    });
    // The data service gets the save folder and the application's version as a string of its own.
    builder.Register<DataService>([folder = settings.persistentFolder](LifetimeScope&) {
        return std::make_shared<DataService>(folder, std::string(engine::ApplicationVersion()));
    });
    builder.Register<ConsentManager>(Make<ConsentManager>);
    builder.Register<SocialSdk>(Make<SocialSdk>);
    // Reads the same real-time clock as the hub it reports to, so the times of both can be
    // compared.
    builder.Register<LoadingAnalyticHelper>([](LifetimeScope& scope) {
        engine::World& world = scope.Resolve<engine::World>();
        return std::make_shared<LoadingAnalyticHelper>(
            scope.Resolve<TesselAnalytics>(), [&world] { return world.GetTime().RealTime(); });
    });
    // Registers the function itself as a service, so its users can start routines without naming
    // the routine manager. The routine is moved on, because the wrapper received it by value.
    builder.Register<PersistentRoutineRunner>([](LifetimeScope&) {
        return std::make_shared<PersistentRoutineRunner>(
            [](engine::Routine routine) { RoutineManager::StartRoutine(std::move(routine)); });
    });
    RegisterAnalyticsHub(builder);
    // An ordinary service rather than an entry point, and no factory here asks for it, so
    // Configure has to resolve it by hand.
    builder.Register<AutomatedConsentAnalytics>([](LifetimeScope& scope) {
        return std::make_shared<AutomatedConsentAnalytics>(scope.Resolve<ConsentManager>(),
                                                           scope.Resolve<TesselAnalytics>());
    });
}

// Registers the services that start with the scope instead of waiting to be asked for. Their
// factories also decide when many of the shared services come into being.
void RegisterEntryPoints(LifetimeScope::Builder& builder,
                         const RootLifetimeScope::Settings& settings) {
    builder.RegisterEntryPoint<ConsentManagement>([](LifetimeScope& scope) {
        // Made before the manager, so the manager goes first and leaves its services' events.
        TOSService& tosService = scope.Resolve<TOSService>();
        CMPService& cmpService = scope.Resolve<CMPService>();
        return std::make_shared<ConsentManagement>(scope.Resolve<ConsentManager>(), tosService,
                                                   cmpService);
    });
    // The back ends are made before the hub, so the hub, whose caches watch them, goes first.
    builder.RegisterEntryPoint<GameAnalytics>([](LifetimeScope& scope) {
        // Locals again fix the order: both back ends exist before the call's arguments resolve the
        // hub.
        OrbAnalyticsService& orb = scope.Resolve<OrbAnalyticsService>();
        AppsFlyerService& appsFlyer = scope.Resolve<AppsFlyerService>();
        return std::make_shared<GameAnalytics>(scope.Resolve<TesselAnalytics>(), orb, appsFlyer,
                                               scope.Resolve<engine::World>());
    });
    // The crash folder's path is joined at registration and kept in the factory.
    builder.RegisterEntryPoint<FirebaseService>([folder = settings.persistentFolder /
                                                          "crashes"](LifetimeScope& scope) {
        // The command handlers are registered further down; that works because this factory runs
        // only once the scope is being built.
        return std::make_shared<FirebaseService>(FirebaseService::Settings{.crashFolder = folder},
                                                 scope.Resolve<ICommandHandlers>());
    });
    builder.RegisterEntryPoint<SettingsService>([](LifetimeScope& scope) {
        return std::make_shared<SettingsService>(scope.Resolve<AudioService>(),
                                                 scope.Resolve<engine::PreferenceStore>());
    });
    builder.RegisterEntryPoint<TimeService>([](LifetimeScope& scope) {
        return std::make_shared<TimeService>(scope.Resolve<DataService>(),
                                             scope.Resolve<ICommandHandlers>());
    });
    // Exactly one registry is registered under the shared interface, so services asking for
    // ICommandHandlers work the same with or without the debug tools.
    if (settings.debugTools) {
        builder.RegisterEntryPoint<CommandHandlers>(Make<CommandHandlers>).As<ICommandHandlers>();
    } else {
        builder.RegisterEntryPoint<DummyCommandHandlers>(Make<DummyCommandHandlers>)
            .As<ICommandHandlers>();
    }
}

// The music player's object is kept across scene loads (the player itself sees to that).
void CreateMusicPlayer(engine::World& world, LifetimeScope& scope, const SoundBank* sounds) {
    // The prefab is a local used once, right below, so its function may refer to the scope without
    // keeping it alive.
    const engine::Prefab prefab("MusicPlayer", [&scope, sounds](engine::GameObject& object) {
        auto& player = object.AddComponent<MusicPlayer>(scope.Resolve<AudioService>(),
                                                        scope.Resolve<SettingsService>());
        // Without a sound bank the player is configured with a null track.
        player.Configure({sounds != nullptr ? sounds->ambience : nullptr});
    });
    world.Instantiate(prefab);
}

}  // namespace

// The audio system is made first, so the world tears it down after this module and the audio
// service in it.
RootLifetimeScope::RootLifetimeScope(engine::World& world) : _world(world) {
    world.Module<engine::AudioSystem>();
}

// Needs a preference store in the settings, as it is dereferenced at once. Registration comes
// first, then the build, then the objects made by hand, which need the finished scope.
void RootLifetimeScope::Configure(const Settings& settings) {
    LifetimeScope::Builder builder;
    // Objects that already exist are registered as instances, so factories resolve them in the
    // same way as services made here.
    builder.RegisterInstance(_world);
    builder.RegisterInstance(*settings.store);
    RegisterSharedServices(builder, settings);
    RegisterEntryPoints(builder, settings);
    // Registered in either mode; the flag is passed on so the spawner itself can tell them apart.
    builder.RegisterEntryPoint<ToolsSpawner>([debug = settings.debugTools](LifetimeScope& scope) {
        return std::make_shared<ToolsSpawner>(
            scope,
            ToolsSpawner::Settings{.world = scope.Resolve<engine::World>(), .debugTools = debug});
    });
    // Made right here rather than by a factory, so the audio service exists before any entry point
    // starts.
    builder.RegisterInstance(
        std::make_shared<AudioService>(_world.Module<engine::AudioSystem>(), AudioServiceConfig{}));
    _scope = builder.Build();
    // Listens from the start, so the loading scene's consent flow is reported whole.
    _scope->Resolve<AutomatedConsentAnalytics>();
    // Made after the entry points have started, because it needs the settings they hold.
    CreateMusicPlayer(_world, *_scope, settings.sounds.get());
}

}  // namespace farmshop
