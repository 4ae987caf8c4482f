/*
 * Turns the launch's consent answer into taps or direct calls, looking the screens up afresh on
 * each Feed. The terms come before the form, so a form showing at the same time waits until the
 * terms' button is gone. Accepting keeps tapping frame after frame until the screen goes or the
 * session has initialised, while declining the terms settles the matter at once.
 */
#include "app/TermsAnswer.h"

#include "app/AutoplaySteering.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/scene/GameController.h"
#include "game/ui/CMPForm.h"
#include "game/ui/TOSPopup.h"
#include "services/consent/EditorCMPFormHandler.h"

namespace farmshop {

const engine::Button* ShownTermsAcceptButton(const engine::World& world) {
    const TOSPopup* popup = world.FindFirstObjectByType<TOSPopup>();
    return popup != nullptr ? popup->Widgets().acceptButton.Get() : nullptr;
}

const engine::Button* ShownConsentAcceptButton(const engine::World& world) {
    if (const engine::Button* terms = ShownTermsAcceptButton(world)) {
        return terms;
    }
    const CMPForm* form = world.FindFirstObjectByType<CMPForm>();
    return form != nullptr ? form->Widgets().acceptButton.Get() : nullptr;
}

void TermsAnswer::Feed(engine::Input& input, const engine::Time&) {
    if (_answered) {
        return;
    }
    // The controller may not exist yet, or exist without being initialised; in both cases the
    // screens still need watching.
    if (const GameController* session = GameController::TryInstance();
        session != nullptr && session->Initialized()) {
        _answered = true;
        return;
    }
    if (const engine::Button* accept = ShownTermsAcceptButton(_world)) {
        AnswerTerms(input, *accept);
    } else if (const CMPForm* form = _world.FindFirstObjectByType<CMPForm>()) {
        AnswerForm(input, *form);
    }
}

void TermsAnswer::AnswerTerms(engine::Input& input, const engine::Button& accept) {
    if (_answer == ConsentAnswer::Accept) {
        Tap(input, accept, "The terms of service are accepted for this run (--consent accept)");
        return;
    }
    // Set before quitting, so a later Feed neither logs the error nor asks to quit again.
    _answered = true;
    engine::Log::Error(
        "The terms of service were declined (--consent decline): the game does not load without "
        "them, so the run ends here");
    _declined = true;
    _world.RequestQuit();
}

void TermsAnswer::AnswerForm(engine::Input& input, const CMPForm& form) {
    if (_answer == ConsentAnswer::Accept) {
        if (const engine::Button* accept = form.Widgets().acceptButton.Get()) {
            Tap(input, *accept, "The consent form is accepted for this run (--consent accept)");
        }
        return;
    }
    // _answered stays false here, so a terms screen that shows up later is still dealt with.
    if (EditorCMPFormHandler* handler = form.Widgets().handler.Get()) {
        engine::Log::Info(
            "The consent form is closed unanswered for this run (--consent decline): nothing is "
            "stored");
        handler->Dismiss();
    }
}

void TermsAnswer::Tap(engine::Input& input, const engine::Button& accept, const char* message) {
    // Compares pointers, not text. That works because both callers pass string literals, which
    // also outlive this object; a temporary string would not do.
    if (_told != message) {
        engine::Log::Info("{}", message);
        _told = message;
    }
    AutoplaySteering::Tap(input, accept);
}

}  // namespace farmshop
