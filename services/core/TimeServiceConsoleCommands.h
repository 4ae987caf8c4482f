#pragma once
// The time service's debug commands: shifting its debug offset, logging the boot clock and
// choosing the clock. Registered with the registry for as long as the object lives; each change
// is written to MonotonicClockData.data at once.
#include "services/core/DataService.h"
#include "services/core/DateTimeUtils.h"
#include "services/core/ICommandHandlers.h"

namespace farmshop {

class TimeService;

class TimeServiceConsoleCommands {
public:
    TimeServiceConsoleCommands(TimeService& timeService, DataService& dataService,
                               ICommandHandlers& commandHandlers);
    TimeServiceConsoleCommands(const TimeServiceConsoleCommands&) = delete;
    TimeServiceConsoleCommands& operator=(const TimeServiceConsoleCommands&) = delete;
    ~TimeServiceConsoleCommands();

    // Negative amounts move the debug offset back.
    void AddSeconds(int seconds);
    void AddMinutes(int minutes);
    void AddHours(int hours);
    void AddDays(int days);
    void AddWeeks(int weeks);
    void LogMonotonicTime() const;
    void SetTimeAntiCheatEnabled(bool enabled);

private:
    void AddDebugOffset(TimeSpan span);
    void Register();

    TimeService& _timeService;
    DataService& _dataService;
    ICommandHandlers& _commandHandlers;
};

}  // namespace farmshop
