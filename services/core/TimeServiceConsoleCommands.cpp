/*
 * Registers console commands that change the stored clock record or log the boot clock. The amount
 * commands share one path: a table row gives the name and the member function, which converts its
 * unit to a time span and passes it to AddDebugOffset. Changes go through the data service's
 * Update, not through the time service.
 */
#include "services/core/TimeServiceConsoleCommands.h"

#include "engine/core/Log.h"
#include "services/core/MakeCommand.h"
#include "services/core/MonotonicClockData.h"
#include "services/core/TimeService.h"

namespace farmshop {

TimeServiceConsoleCommands::TimeServiceConsoleCommands(TimeService& timeService,
                                                       DataService& dataService,
                                                       ICommandHandlers& commandHandlers)
    : _timeService(timeService), _dataService(dataService), _commandHandlers(commandHandlers) {
    Register();
}

TimeServiceConsoleCommands::~TimeServiceConsoleCommands() {
    // The handlers capture this object, so they must leave the registry before it is gone.
    _commandHandlers.UnregisterCommandHandlers(this);
}

void TimeServiceConsoleCommands::Register() {
    using Adder = void (TimeServiceConsoleCommands::*)(int);
    struct AddCommand {
        const char* name;
        const char* unit;
        Adder add;
    };
    // One row makes one command. The unit serves both as the parameter's name and in the
    // description, so AddHours reads "Adds hours to time service debug time".
    static constexpr AddCommand kAdders[] = {
        {"AddSeconds", "seconds", &TimeServiceConsoleCommands::AddSeconds},
        {"AddMinutes", "minutes", &TimeServiceConsoleCommands::AddMinutes},
        {"AddHours", "hours", &TimeServiceConsoleCommands::AddHours},
        {"AddDays", "days", &TimeServiceConsoleCommands::AddDays},
        {"AddWeeks", "weeks", &TimeServiceConsoleCommands::AddWeeks},
    };
    for (const AddCommand& command : kAdders) {
        // The handler copies the member pointer out of the row and calls it on this object.
        // Wrapping it in std::function spells out the int argument in the handler's type.
        _commandHandlers.RegisterCommandHandler(MakeCommand(
            this, command.name, std::string("Adds ") + command.unit + " to time service debug time",
            {command.unit},
            std::function<void(int)>([this, add = command.add](int n) { (this->*add)(n); })));
    }
    _commandHandlers.RegisterCommandHandler(
        MakeCommand(this, "LogMonotonicTime", "Logs monotonic time", {},
                    std::function<void()>([this] { LogMonotonicTime(); })));
    _commandHandlers.RegisterCommandHandler(MakeCommand(
        this, "SetTimeAntiCheatEnabled", "Sets enabled state for time service anti cheat",
        {"enabled"},
        std::function<void(bool)>([this](bool enabled) { SetTimeAntiCheatEnabled(enabled); })));
}

void TimeServiceConsoleCommands::AddSeconds(int seconds) {
    AddDebugOffset(std::chrono::seconds{seconds});
}

void TimeServiceConsoleCommands::AddMinutes(int minutes) {
    AddDebugOffset(std::chrono::minutes{minutes});
}

void TimeServiceConsoleCommands::AddHours(int hours) {
    AddDebugOffset(std::chrono::hours{hours});
}

void TimeServiceConsoleCommands::AddDays(int days) {
    AddDebugOffset(std::chrono::days{days});
}

void TimeServiceConsoleCommands::AddWeeks(int weeks) {
    // The weeks convert to the span's own unit without loss; 2 weeks are 1,209,600 seconds.
    AddDebugOffset(std::chrono::weeks{weeks});
}

void TimeServiceConsoleCommands::LogMonotonicTime() const {
    engine::Log::Info("Monotonic time {}", _timeService.MonotonicClock());
}

void TimeServiceConsoleCommands::SetTimeAntiCheatEnabled(bool enabled) {
    // Only the flag changes. The snapshot and the offset stay, so switching back finds the same
    // calibration.
    _dataService.Update<MonotonicClockData>(
        [enabled](MonotonicClockData& data) { data.AntiCheatEnabled = enabled; });
}

void TimeServiceConsoleCommands::AddDebugOffset(TimeSpan span) {
    // Adds to the stored offset instead of replacing it: starting from zero, 2 hours followed by
    // -30 minutes leave 1 hour 30 minutes.
    _dataService.Update<MonotonicClockData>(
        [span](MonotonicClockData& data) { data.DebugOffset += span; });
}

}  // namespace farmshop
