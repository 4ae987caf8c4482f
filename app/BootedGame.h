#pragma once
// Everything a run of the game stands on, opened in one place for the window and for runs
// without one: the data folders, the build configuration, the preference store, the root's
// services, the world with the loading scene loaded (it reads the designer data and hands over
// to the game scene over the first frames, once the terms of service are accepted), the tally of
// the game's shops, and the bot when --autoplay asks for it, else what answers the terms screen
// when --consent says; with --debug the working command registry and the cheats, and with
// --console the headless console, reading from the start and running lines once the game plays.
//
//   BootedGame game(options);
//   HeadlessRunner(game.GetWorld(), options).Run(report);
//
// The scene keeps a pointer to the store, so a BootedGame is neither copied nor moved; the
// world goes first when it dies, the store and the tally after it. A headless run logs to
// farmshop.log in the data folder from the start, so the store's and the data's lines land in
// the file too; any other run may send the log there later with LogToFile.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/LaunchOptions.h"
#include "app/RunReport.h"
#include "app/SessionTally.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "services/core/CurrentBuildConfig.h"

namespace farmshop {

class HeadlessConsole;
struct MapLayout;
class TermsAnswer;

class BootedGame {
public:
    explicit BootedGame(const LaunchOptions& options);
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    engine::World& GetWorld() { return _world; }
    const SessionTally& Tally() const { return _tally; }
    const engine::DataFolders& Folders() const { return _folders; }
    const engine::PreferenceStore& Store() const { return _store; }

    // Sends the log to the data folder's farmshop.log from now on; its path when it opened.
    std::optional<std::filesystem::path> LogToFile();
    // Lets the bot play from the next frame on. Once is enough; a second call does nothing.
    void AttachBot();
    // The consent manager's combined answers as they stand.
    ConsentFigures Consent();
    // The run ended because --consent declined the terms of service.
    bool TermsDeclined() const;
    // Analytics events the run's event store has put on the disk; waits for its writer.
    std::int64_t AnalyticsEventsRecorded();
    // Game seconds the loading scene took to hand over to the game; empty until it has.
    std::optional<double> LoadingSeconds();

private:
    void OnGameSceneLoaded(const LaunchOptions& options, const MapLayout& layout);
    void OpenConsole(bool debug);

    engine::DataFolders _folders;
    std::optional<engine::LogFile> _logFile;
    CurrentBuildConfig::Scope _buildConfig;  // the run's, for the services; gone after the world
    engine::PreferenceStore _store;
    SessionTally _tally;  // outlives the world whose shops it watches
    engine::World _world;
    bool _botAttached = false;
    const TermsAnswer* _termsAnswer = nullptr;  // owned by the world's input
    // Goes before the world, whose root holds the registry it registers with.
    std::unique_ptr<HeadlessConsole> _console;
};

}  // namespace farmshop
