/*
 * Boots in two stages. The constructor opens the folders, log, build configuration and store,
 * configures the root scope, then registers both scenes and loads the loading scene. The rest
 * waits for the game scene: its data is read by the queued loads, and OnGameSceneLoaded then
 * starts the tally, the popup or overview asked for, and the console. A shared GameSceneContext
 * links the stages, filled partly here and partly by those loads. The remaining methods answer
 * questions about the run, mostly by resolving a service from the root scope.
 */
#include "app/BootedGame.h"

#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/AutoplayBot.h"
#include "app/GameFolders.h"
#include "app/LoadingScene.h"
#include "app/MapOverview.h"
#include "app/RootLifetimeScope.h"
#include "app/ShownPopup.h"
#include "app/TermsAnswer.h"
#include "debug/DebugCheats.h"
#include "debug/DebugTools.h"
#include "debug/HeadlessConsole.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/storage/EventStore.h"
#include "game/economy/EconomyData.h"
#include "game/scene/GameScene.h"
#include "game/tutorial/TutorialData.h"
#include "game/world/MapLayout.h"
#include "services/analytics/LoadingAnalyticHelper.h"
#include "services/consent/ConsentManager.h"
#include "services/core/Scheduling.h"
#include "services/core/SoundBank.h"
#include "services/core/TimeService.h"

namespace farmshop {
namespace {

// In the data folder; runs without a window keep their info lines here, off the terminal.
constexpr const char* kLogFileName = "farmshop.log";

engine::DataFolders OpenFolders(const LaunchOptions& options) {
    return engine::ResolveDataFolders(GameFolders(), options.dataDir, options.dataRoot);
}

// The game scene's context, read a piece a frame while the loading scene shows its bar.
std::vector<std::function<void(engine::World&)>> GameLoads(
    const LaunchOptions& options, const engine::DataFolders& folders,
    const std::shared_ptr<GameSceneContext>& context) {
    // The loads run frames later, so they capture copies of the path and the options and share the
    // context, rather than refer to the constructor's arguments.
    const std::filesystem::path data = folders.dataRoot;
    // The order matters: the layout is read against the economy, and the tutorial against both,
    // each through a pointer that an earlier load has set.
    return {
        [context, data](engine::World&) {
            context->economy = std::make_shared<EconomyData>(EconomyData::Load(data));
        },
        [context, data, options](engine::World&) {
            auto layout =
                std::make_shared<MapLayout>(MapLayout::Load(data, options.map, *context->economy));
            // Two saves from the options win over the layout's own pair. Any other number of them
            // is ignored, and a layout with only one of its two saves does not turn testing on.
            if (options.testSave.size() == 2) {
                context->isTesting = true;
                context->testMapSave = options.testSave[0];
                context->testPlayerSave = options.testSave[1];
            } else if (layout->testMapSave && layout->testPlayerSave) {
                context->isTesting = true;
                context->testMapSave = *layout->testMapSave;
                context->testPlayerSave = *layout->testPlayerSave;
            }
            // Moved last, as the test saves above are still read through layout.
            context->layout = std::move(layout);
        },
        [context, data](engine::World&) {
            context->tutorial = std::make_shared<TutorialData>(
                TutorialData::Load(data, *context->economy, *context->layout));
        },
    };
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here:
// _folders must come first because the log, the build configuration and the store all take their
// paths from it.
BootedGame::BootedGame(const LaunchOptions& options)
    : _folders(OpenFolders(options)),
      _logFile(options.headless ? std::optional<engine::LogFile>(std::in_place,
                                                                 _folders.persistent / kLogFileName)
                                : std::nullopt),
      _buildConfig(CurrentBuildConfig::Load(_folders.dataRoot, options.buildConfig)),
      _store(
          engine::PreferenceStore::Open(_folders.persistent / engine::PreferenceStore::FileName)) {
    // Seeded before the services and scenes are set up, so whatever they draw from the global
    // generator follows from the run's seed.
    engine::Random::Global().Seed(options.seed);
    InstallScheduling(_world);
    auto sounds = std::make_shared<const SoundBank>(SoundBank::Open(_folders.dataRoot));
    // Read before the loading scene, whose terms of service screen links to the privacy policy.
    auto context = std::make_shared<GameSceneContext>();
    context->links = Links::Load(_folders.dataRoot);
    context->cuePalettes = CuePalettes::Load(_folders.dataRoot);
    RootLifetimeScope& root = _world.Module<RootLifetimeScope>();
    // Configured before its scope is first asked for below. The store is passed by address, so it
    // has to outlive the world that holds this module.
    root.Configure({.store = &_store,
                    .persistentFolder = _folders.persistent,
                    .dataRoot = _folders.dataRoot,
                    .sounds = sounds,
                    .termsLink = {.link = context->links.privacyPolicy,
                                  .openWebAddress = context->openWebAddress},
                    .debugTools = options.debug});

    context->store = &_store;
    context->rootScope = &root.Scope();
    context->sounds = sounds;
    // A time service that could not start leaves the daily chests shut, not the game unplayable.
    const TimeService& time = root.Scope().Resolve<TimeService>();
    context->timeService = time.Initialized() ? &time : nullptr;
    // One per map, so playing another map does not bake over this one's.
    context->navMeshCache = _folders.persistent / fmt::format("{}.navmesh", options.map);
    if (options.debug) {
        context->debugTools.push_back(DebugCheats::Template());
    }
    LoadingScene::Register(_world, root.Scope());
    _world.RegisterScene(GameScene::Definition(context, GameLoads(options, _folders, context)));
    // Subscribed before any scene is loaded. The handler fires for the loading scene too, when
    // context->layout is still null, so the name check also guards the dereference. It copies the
    // options because it runs after the constructor has returned.
    _world.SceneLoadedEvent.Subscribe([this, options, context](engine::Scene& scene) {
        if (scene.Name() == GameScene::Name) {
            OnGameSceneLoaded(options, *context->layout);
        }
    });
    _world.LoadScene(LoadingScene::Name);
    // The headless console takes the place of the window's consoles, so a run never gets both.
    if (options.console) {
        OpenConsole(options.debug);
    } else if (options.debug && !options.headless) {
        AddConsoles(_world, root.Scope());  // the window's backquote console and phone terminal
    }
    // The bot wins over a consent answer: with both options given, no TermsAnswer is added and
    // TermsDeclined stays false.
    if (options.autoplay) {
        AttachBot();
    } else if (options.consent) {
        _termsAnswer =
            &_world.Module<engine::Input>().AddSource<TermsAnswer>(_world, *options.consent);
    }
}

// Defined here, where HeadlessConsole is a complete type, as the unique_ptr needs that to delete
// it.
BootedGame::~BootedGame() = default;

// Reads from the start, so the lines piped in wait for the game to play.
void BootedGame::OpenConsole(bool debug) {
    // Leaves _console null, which OnGameSceneLoaded takes as no console to open.
    if (!debug) {
        std::printf("The command console is not available in this build; start with --debug.\n");
        return;
    }
    _console = std::make_unique<HeadlessConsole>(
        _world.Module<RootLifetimeScope>().Scope().Resolve<ICommandHandlers>(), std::cin, stdout);
}

bool BootedGame::TermsDeclined() const {
    return _termsAnswer != nullptr && _termsAnswer->Declined();
}

ConsentFigures BootedGame::Consent() {
    const ConsentManager& consent =
        _world.Module<RootLifetimeScope>().Scope().Resolve<ConsentManager>();
    return {.data = consent.DataConsent(), .ads = consent.AdsConsent()};
}

void BootedGame::OnGameSceneLoaded(const LaunchOptions& options, const MapLayout& layout) {
    _tally.Watch(_world);
    if (options.popup) {
        ShowPopupAtStart(*options.popup);
    }
    if (options.overview) {
        ShowWholeMapAtStart(layout.groundMin, layout.groundMax);
    }
    // Once the game plays, so the lines find the session's commands; a later scene keeps it.
    if (_console) {
        _console->Open();
    }
}

std::optional<double> BootedGame::LoadingSeconds() {
    return _world.Module<RootLifetimeScope>().Scope().Resolve<LoadingAnalyticHelper>().Seconds();
}

std::int64_t BootedGame::AnalyticsEventsRecorded() {
    engine::EventStore& store =
        _world.Module<RootLifetimeScope>().Scope().Resolve<engine::EventStore>();
    // Waits before reading the count, so events still queued for the writer are not left out.
    store.Wait();
    return store.Written();
}

std::optional<std::filesystem::path> BootedGame::LogToFile() {
    const std::filesystem::path path = _folders.persistent / kLogFileName;
    // A headless run has had its log since construction, so this keeps that one. A log that failed
    // to open also stays in place: a later call does not try again.
    if (!_logFile) {
        _logFile.emplace(path);
    }
    return _logFile->IsOpen() ? std::optional(path) : std::nullopt;
}

void BootedGame::AttachBot() {
    // The flag keeps a second bot from feeding the same input, whether the first came from the
    // options or from an earlier call.
    if (!_botAttached) {
        _world.Module<engine::Input>().AddSource<AutoplayBot>(_world);
        _botAttached = true;
    }
}

}  // namespace farmshop
