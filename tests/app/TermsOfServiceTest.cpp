// The terms of service screen in the booted game: the loading scene waits at it on a first start
// and hands over once Accept is tapped, by a player, the bot or --consent.
#include <optional>

#include <gtest/gtest.h>

#include "app/BootedGame.h"
#include "app/GameLoader.h"
#include "app/LaunchOptions.h"
#include "app/TermsAnswer.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TOSPopup.h"
#include "services/consent/TOSService.h"
#include "tests/app/BootedFarm.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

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

TEST(TermsOfService, TheLoadingWaitsAtTheScreenUntilAPlayerTapsAcceptAndThenNeverAsksAgain) {
    engine::TempFolder folder;
    {
        BootedGame game(Options(folder, std::nullopt));
        engine::World& world = game.GetWorld();
        Frames(world, 60);
        EXPECT_FALSE(IsPlaying());
        EXPECT_LE(world.FindFirstObjectByType<GameLoader>()->LoadingProgress(), 1.0f / 3.0f);
        EXPECT_EQ(game.Consent().data, false);
        const engine::Button* accept = ShownTermsAcceptButton(world);
        ASSERT_NE(accept, nullptr);

        const glm::vec2 centre =
            accept->GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
        world.Module<engine::EventSystem>().Click(centre);
        UntilPlaying(world);
        EXPECT_EQ(ShownTermsAcceptButton(world), nullptr);
        EXPECT_EQ(game.Store().GetInt(TOSService::TOSStatusKey), 1);
        EXPECT_EQ(game.Consent().data, true);
        EXPECT_EQ(game.Consent().ads, true);
    }
    BootedGame again(Options(folder, std::nullopt));
    for (int frame = 0; frame < 60 && !IsPlaying(); ++frame) {
        again.GetWorld().Tick(kFrame);
        ASSERT_EQ(again.GetWorld().FindFirstObjectByType<TOSPopup>(), nullptr);
    }
    EXPECT_TRUE(IsPlaying());
}

TEST(TermsOfService, TheBotAndTheAcceptAnswerTapAccept) {
    struct Case {
        const char* name;
        std::optional<ConsentAnswer> consent;
        bool autoplay;
    };
    const Case cases[] = {{"bot", std::nullopt, true},
                          {"--consent accept", ConsentAnswer::Accept, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TempFolder folder;
        BootedGame game(Options(folder, c.consent, c.autoplay));
        UntilPlaying(game.GetWorld());
        EXPECT_EQ(game.Store().GetInt(TOSService::TOSStatusKey), 1);
        EXPECT_FALSE(game.TermsDeclined());
    }
}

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
    EXPECT_EQ(game.Consent().data, false);
    EXPECT_FALSE(game.Store().HasKey(TOSService::TOSStatusKey));
}

}  // namespace
}  // namespace farmshop
