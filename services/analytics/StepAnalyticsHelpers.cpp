/*
 * Turns the steps of a tutorial or dialogue into "start" and "end" events on the hub, timed by
 * named timers. StartStep starts the timer and remembers the step as its category's last one;
 * EndStep stops the timer and adds the elapsed time. StartStepAndEndLastOne chains the two, so a
 * caller need not know which step came before.
 */
#include "services/analytics/StepAnalyticsHelpers.h"

#include "services/analytics/TesselAnalytics.h"
#include "services/core/TimersManager.h"

namespace farmshop {

AnalyticsParameters StepAnalyticsHelper::StepParameters(const std::string& stepName,
                                                        const std::string& category) {
    // The counter goes up after it is read, and a new category begins at 0: the first step's start
    // is sent as 0, its end as 1 and the next step's start as 2.
    return {{"st1", _settings.st1},
            {"st2", _settings.st2},
            {"step_name", stepName},
            {"step", static_cast<std::int32_t>(_steps[category]++)},
            {_settings.categoryKey, category}};
}

void StepAnalyticsHelper::StartStep(const std::string& stepName, const std::string& category) {
    TimersManager::StartTimer(stepName);
    _hub.LogEvent("start", StepParameters(stepName, category));
    _lastStepName[category] = stepName;
    _hub.ForceSendBatchedEvents();
}

void StepAnalyticsHelper::EndStep(const std::string& stepName, const std::string& category) {
    AnalyticsParameters parameters = StepParameters(stepName, category);
    parameters["step_time"] = TimersManager::StopAndGetTimerTime(stepName);
    _hub.LogEvent("end", std::move(parameters));
    _hub.ForceSendBatchedEvents();
}

void StepAnalyticsHelper::StartStepAndEndLastOne(const std::string& stepName,
                                                 const std::string& category) {
    EndLastStep(category);
    StartStep(stepName, category);
}

void StepAnalyticsHelper::EndLastStep(const std::string& category) {
    const auto last = _lastStepName.find(category);
    if (last == _lastStepName.end()) {
        return;
    }
    // Copied out first, because the erase destroys the string that EndStep still needs.
    const std::string stepName = last->second;
    _lastStepName.erase(last);
    EndStep(stepName, category);
}

// Dialogues bypass StepParameters, so these events carry no step number and leave the category
// counters alone.
void DialogueAnalyticsHelper::DialogueStarted(const std::string& name) {
    TimersManager::StartTimer(name);
    Hub().LogEvent(
        "start",
        {{"st1", std::string("dialogue")}, {"st2", std::string("dialogue")}, {"st3", name}});
}

void DialogueAnalyticsHelper::DialogueFinished(const std::string& name, bool wasDialogueSkipped) {
    Hub().LogEvent("end", {{"st1", std::string("dialogue")},
                           {"st2", std::string("dialogue")},
                           {"st3", name},
                           {"skipped", wasDialogueSkipped},
                           {"step_time", TimersManager::StopAndGetTimerTime(name)}});
}

}  // namespace farmshop
