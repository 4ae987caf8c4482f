#pragma once
// Step reporters for tutorials and dialogues: numbered "start" and "end" events per category,
// each end with the time since its start from the named timers. The farm has no dialogues and
// its first-time tutorial reports through CustomEventManager, so nothing in the game calls
// these; they are here for the framework's other games' screens.
//
//   TutorialAnalyticsHelper tutorial(hub);
//   tutorial.StartStepAndEndLastOne("open_shop", "shop");   // ends the category's last step
//   tutorial.EndLastStep("shop");
//
//   DialogueAnalyticsHelper dialogue(hub);
//   dialogue.DialogueStarted("farmer_intro"); ... dialogue.DialogueFinished("farmer_intro", true);
//
// Each category's counter starts at 0 and counts every start and end event of that category.
#include <map>
#include <string>

#include "services/analytics/IAnalytics.h"

namespace farmshop {

class TesselAnalytics;

class StepAnalyticsHelper {
public:
    struct Settings {
        std::string st1;          // "tutorial" or "dialogue"
        std::string st2;          // "tutorial_step" or "dialogue_step"
        std::string categoryKey;  // the parameter naming the category
    };

    StepAnalyticsHelper(TesselAnalytics& hub, Settings settings)
        : _hub(hub), _settings(std::move(settings)) {}

    void StartStep(const std::string& stepName, const std::string& category);
    void EndStep(const std::string& stepName, const std::string& category);
    void StartStepAndEndLastOne(const std::string& stepName, const std::string& category);

protected:
    void EndLastStep(const std::string& category);
    TesselAnalytics& Hub() { return _hub; }

private:
    AnalyticsParameters StepParameters(const std::string& stepName, const std::string& category);

    TesselAnalytics& _hub;
    Settings _settings;
    std::map<std::string, int> _steps;
    std::map<std::string, std::string> _lastStepName;
};

class TutorialAnalyticsHelper final : public StepAnalyticsHelper {
public:
    explicit TutorialAnalyticsHelper(TesselAnalytics& hub)
        : StepAnalyticsHelper(hub, {"tutorial", "tutorial_step", "tutorial_category"}) {}

    using StepAnalyticsHelper::EndLastStep;
};

class DialogueAnalyticsHelper final : public StepAnalyticsHelper {
public:
    explicit DialogueAnalyticsHelper(TesselAnalytics& hub)
        : StepAnalyticsHelper(hub, {"dialogue", "dialogue_step", "st3"}) {}

    void DialogueStarted(const std::string& name);
    void DialogueFinished(const std::string& name, bool wasDialogueSkipped);
};

}  // namespace farmshop
