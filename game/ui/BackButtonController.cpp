/*
 * Forwards a screen's back button calls to the service, which is looked up on every call and
 * skipped when absent.
 */
#include "game/ui/BackButtonController.h"

namespace farmshop {

void BackButtonController::Inject(engine::LifetimeScope& scope) {
    // When the scope has no service, one given earlier through `Configure` stays in place.
    if (AndroidBackButtonService* service = scope.TryResolve<AndroidBackButtonService>()) {
        _settings.backButtonService = *service;
    }
}

void BackButtonController::AddAction() {
    if (AndroidBackButtonService* service = _settings.backButtonService.Get()) {
        // Pushes a copy, so the stored action can be added again; each call adds one more entry,
        // which needs its own pop.
        service->AddAction(_settings.actionToAdd);
    }
}

void BackButtonController::PopAction() {
    if (AndroidBackButtonService* service = _settings.backButtonService.Get()) {
        service->PopAction();
    }
}

void BackButtonController::PopActions(int count) {
    if (AndroidBackButtonService* service = _settings.backButtonService.Get()) {
        service->PopActions(count);
    }
}

void BackButtonController::SetLocked(bool isLocked) {
    if (AndroidBackButtonService* service = _settings.backButtonService.Get()) {
        service->SetLocked(isLocked);
    }
}

}  // namespace farmshop
