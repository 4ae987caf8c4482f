#pragma once
// The crash-reporting service: at start it checks what crash collection needs, switches it on,
// and warns of the reports that earlier runs left.
//
//   FirebaseService crashes({.crashFolder = persistent / "crashes"}, commandHandlers);
//   crashes.Initialize();   // once, an entry point of the root
//
// Collection is our own engine::CrashHandler: once switched on, a crash of the process leaves a
// report in the crash folder, and the next start logs a warning naming it (once per report).
// Its one dependency is a crash folder it can write to; without one it logs an error and
// collection stays off, so no crash writes anything.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/platform/CrashHandler.h"
#include "services/core/ICommandHandlers.h"

namespace farmshop {

enum class DependencyStatus { Available, UnavailableCrashFolder };
std::string_view Name(DependencyStatus status);

class FirebaseService {
public:
    struct Settings {
        std::filesystem::path crashFolder;
    };

    // The crash package's commands that provoke crashes are never registered in this game, so
    // the command registry the root hands in goes unused.
    FirebaseService(Settings settings, ICommandHandlers& commandHandlers);

    void Initialize();
    bool IsInitialized() const { return _crashHandler != nullptr; }
    // Where a crash of this process writes its report; empty while collection is off.
    std::filesystem::path CrashReportPath() const;

    engine::Event<> Initialized;

private:
    DependencyStatus CheckAndFixDependencies() const;
    void WarnOfEarlierCrashes() const;

    Settings _settings;
    std::unique_ptr<engine::CrashHandler> _crashHandler;
};

}  // namespace farmshop
