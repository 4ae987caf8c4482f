// The consent screens in the booted game: on a first start the loading scene waits at the terms
// of service, then at the consent platform's form, and hands over once both are accepted, by a
// player, the bot or --consent.
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "app/BootedGame.h"
#include "app/GameLoader.h"
#include "app/LaunchOptions.h"
#include "app/TermsAnswer.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CMPForm.h"
#include "services/consent/CMPService.h"
#include "services/consent/EditorCMPBridge.h"
#include "services/consent/TOSService.h"
#include "tests/app/BootedFarm.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

// One frame of game time at 60 frames a second, so 60 ticks make one second.
constexpr float kFrame = 1.0f / 60.0f;

// The folder decides whether a start is the first: a new one has no stored answers, a reused one
// brings those of the earlier game. With no consent answer and no bot, the screens wait for a
// click.
LaunchOptions Options(const engine::TempFolder& folder, std::optional<ConsentAnswer> consent,
                      bool autoplay = false) {
    LaunchOptions options;
    options.dataDir = folder / "data";
    options.consent = consent;
    options.autoplay = autoplay;
    return options;
}

void Frames(engine::World& world, int count) {
    for (int i = 0; i < count; ++i) {
        world.Tick(kFrame);
    }
}

// Clicks through the event system at the middle of the button's screen area, as a pointer would,
// instead of calling the button's handler. The button's object must have a RectTransform.
void Click(engine::World& world, const engine::Button& button) {
    const glm::vec2 centre =
        button.GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
    world.Module<engine::EventSystem>().Click(centre);
}

// The folder outlives both games, which is how the second start finds the first one's answers. The
// inner block destroys the first game before the second opens the same data.
TEST(TermsOfService, AFirstStartWaitsAtTheTermsThenAtTheConsentFormAndASecondStartAsksNothing) {
    engine::TempFolder folder;
    {
        BootedGame game(Options(folder, std::nullopt));
        engine::World& world = game.GetWorld();
        Frames(world, 60);
        EXPECT_FALSE(IsPlaying());
        // Loading may not get past its first third while the terms are open, however many frames
        // go by.
        EXPECT_LE(world.FindFirstObjectByType<GameLoader>()->LoadingProgress(), 1.0f / 3.0f);
        // The data consent takes three values in this test: false while the terms are not
        // accepted, unset once they are but the form is still open, and true after the form is
        // accepted.
        EXPECT_EQ(game.Consent().data, false);
        EXPECT_EQ(world.FindFirstObjectByType<CMPForm>(), nullptr) << "the terms come first";
        const engine::Button* accept = ShownTermsAcceptButton(world);
        ASSERT_NE(accept, nullptr);

        Click(world, *accept);
        Frames(world, 30);
        EXPECT_FALSE(IsPlaying()) << "the loading waits at the consent form";
        EXPECT_EQ(ShownTermsAcceptButton(world), nullptr);
        // The answer to the terms is stored as soon as it is given, before the form has been
        // answered.
        EXPECT_EQ(game.Store().GetInt(TOSService::TOSStatusKey), 1);
        EXPECT_EQ(game.Consent().data, std::nullopt) << "the platform has not answered yet";
        const CMPForm* form = world.FindFirstObjectByType<CMPForm>();
        ASSERT_NE(form, nullptr);
        // The lookup for the accept button must find the very button of the form on screen, not
        // one that merely exists.
        EXPECT_EQ(ShownConsentAcceptButton(world), form->Widgets().acceptButton.Get());

        Click(world, *form->Widgets().acceptButton.Get());
        UntilPlaying(world);
        EXPECT_EQ(world.FindFirstObjectByType<CMPForm>(), nullptr);
        EXPECT_EQ(game.Store().GetInt(CMPService::CMPLastStatusKey), 1);
        EXPECT_EQ(game.Consent().data, true);
        EXPECT_EQ(game.Consent().ads, true);
    }
    BootedGame again(Options(folder, std::nullopt));
    // Looks after each frame, because a form that appeared briefly and closed again would be
    // missed by a check at the end. The loop stops at play or after 60 frames, and the line below
    // it tells the two apart.
    for (int frame = 0; frame < 60 && !IsPlaying(); ++frame) {
        again.GetWorld().Tick(kFrame);
        ASSERT_EQ(ShownConsentAcceptButton(again.GetWorld()), nullptr);
    }
    EXPECT_TRUE(IsPlaying());
}

TEST(TermsOfService, TheBotAndTheAcceptAnswerTapAccept) {
    struct Case {
        const char* name;
        std::optional<ConsentAnswer> consent;
        bool autoplay;
    };
    // The first row has the bot and no answer, the second an answer and no bot, so each way is
    // shown to work without the other. Both must pass the two screens and store the same statuses
    // as a player's clicks.
    const Case cases[] = {{"bot", std::nullopt, true},
                          {"--consent accept", ConsentAnswer::Accept, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TempFolder folder;
        BootedGame game(Options(folder, c.consent, c.autoplay));
        UntilPlaying(game.GetWorld());
        EXPECT_EQ(game.Store().GetInt(TOSService::TOSStatusKey), 1);
        EXPECT_EQ(game.Store().GetInt(CMPService::CMPLastStatusKey), 1);
        EXPECT_EQ(game.Consent().data, true);
        EXPECT_FALSE(game.TermsDeclined());
    }
}

// With the terms accepted on an earlier start, decline meets only the consent form: it closes
// unanswered, nothing is stored and the game loads without the platform's consent.
TEST(TermsOfService, DecliningTheConsentFormClosesItUnansweredAndTheRunGoesOn) {
    // Writes the accepted terms straight into the store, so the game starts as if they had been
    // answered before. The folder is created before the store is opened in it, and the block
    // closes the store before the game opens the same file.
    engine::TempFolder folder;
    {
        std::filesystem::create_directories(folder / "data");
        auto store =
            engine::PreferenceStore::Open(folder / "data" / engine::PreferenceStore::FileName);
        store.SetInt(TOSService::TOSStatusKey, 1);
        ASSERT_TRUE(store.Save());
    }
    // Made before the game, so that messages logged while it boots are captured too.
    engine::LogCapture log;
    BootedGame game(Options(folder, ConsentAnswer::Decline));
    UntilPlaying(game.GetWorld());
    EXPECT_FALSE(game.TermsDeclined());
    // HasKey tells an answer that was never stored from one stored as 0, which reading the number
    // might not.
    EXPECT_FALSE(game.Store().HasKey(CMPService::CMPLastStatusKey));
    EXPECT_FALSE(game.Store().HasKey(EditorCMPBridge::CMPEditorStatusKey));
    EXPECT_EQ(game.Consent().data, std::nullopt);
    // Declining the form is a normal way to go on and logs no error, unlike declining the terms in
    // the next test.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "The consent form is closed unanswered for this run (--consent "
                             "decline): nothing is stored"));
}

// On a new folder the decline meets the terms first, and without them the game may not load. The
// run must ask to quit within 60 frames instead of waiting for a click that will not come.
TEST(TermsOfService, DecliningEndsTheRunWithAnErrorInsteadOfWaiting) {
    engine::TempFolder folder;
    engine::LogCapture log;
    BootedGame game(Options(folder, ConsentAnswer::Decline));
    engine::World& world = game.GetWorld();
    for (int frame = 0; frame < 60 && !world.QuitRequested(); ++frame) {
        world.Tick(kFrame);
    }
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_TRUE(game.TermsDeclined());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The terms of service were declined (--consent decline): the game "
                             "does not load without them, so the run ends here"));
    EXPECT_FALSE(IsPlaying());
    // False, not unset as after a declined form, because here the terms themselves were not
    // accepted.
    EXPECT_EQ(game.Consent().data, false);
    // The refusal is not stored, so it does not count as an answer on a later start with this
    // folder.
    EXPECT_FALSE(game.Store().HasKey(TOSService::TOSStatusKey));
}

}  // namespace
}  // namespace farmshop
