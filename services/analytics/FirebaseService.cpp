/*
 * Switches crash collection on if the crash folder can be used, then logs the unseen reports found
 * there. Initialize drives it in a fixed order: the folder check, the handler, the Initialized
 * event, the warnings. The handler pointer is the sign of success, and both IsInitialized and
 * CrashReportPath read it.
 */
#include "services/analytics/FirebaseService.h"

#include <unistd.h>

#include <system_error>

#include "engine/core/ApplicationVersion.h"
#include "engine/core/Log.h"

namespace farmshop {

std::string_view Name(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableCrashFolder:
            return "UnavailableCrashFolder";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // about an enumerator left out of the switch.
    return "Unknown";
}

FirebaseService::FirebaseService(Settings settings, ICommandHandlers& /*commandHandlers*/)
    : _settings(std::move(settings)) {}

void FirebaseService::Initialize() {
    const DependencyStatus status = CheckAndFixDependencies();
    if (status != DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all Firebase dependencies: {}", Name(status));
        return;
    }
    // Made before Initialized is raised, so listeners find IsInitialized true.
    _crashHandler = std::make_unique<engine::CrashHandler>(engine::CrashHandler::Settings{
        .folder = _settings.crashFolder, .version = std::string(engine::ApplicationVersion())});
    Initialized.Raise();
    engine::Log::Info("Firebase initialized.");
    WarnOfEarlierCrashes();
}

std::filesystem::path FirebaseService::CrashReportPath() const {
    return _crashHandler ? _crashHandler->ReportPath() : std::filesystem::path{};
}

DependencyStatus FirebaseService::CheckAndFixDependencies() const {
    std::error_code error;
    std::filesystem::create_directories(_settings.crashFolder, error);
    // create_directories accepts a folder that already exists, so access is what catches one that
    // cannot be written.
    if (error || ::access(_settings.crashFolder.c_str(), W_OK) != 0) {
        return DependencyStatus::UnavailableCrashFolder;
    }
    return DependencyStatus::Available;
}

void FirebaseService::WarnOfEarlierCrashes() const {
    for (const std::filesystem::path& report :
         engine::CrashHandler::TakeUnseenReports(_settings.crashFolder)) {
        engine::Log::Warning("An earlier run crashed; its report is {}", report.string());
    }
}

}  // namespace farmshop
