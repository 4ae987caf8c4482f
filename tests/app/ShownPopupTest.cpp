/*
 * Boots a new game for each popup name on offer, lets the farm start, and checks that the named
 * popup, and no other, is open.
 */
#include "app/ShownPopup.h"

#include <gtest/gtest.h>

#include "app/BootedGame.h"
#include "app/LaunchOptions.h"
#include "game/scene/GameController.h"
#include "game/ui/PopupManager.h"
#include "tests/app/BootedFarm.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

// Every name --popup offers opens that popup in the booted farm, as the game would open it.
TEST(ShownPopup, EveryOfferedPopupOpensAtStart) {
    for (const std::string& name : ShowablePopups()) {
        SCOPED_TRACE(name);
        engine::TempFolder folder;
        LaunchOptions options;
        options.dataDir = folder / "data";
        options.consent = ConsentAnswer::Accept;
        options.popup = name;
        BootedGame game(options);
        UntilPlaying(game.GetWorld());
        // Gives the popup three more frames to open once play has begun.
        for (int frame = 0; frame < 3; ++frame) {
            game.GetWorld().Tick(1.0f / 60.0f);
        }
        const PopupManager* popups = GameController::Instance().GetPopupManager();
        ASSERT_NE(popups, nullptr);
        std::vector<std::string> open;
        for (const ScreenSection section :
             {ScreenSection::FullScreen, ScreenSection::LevelUp, ScreenSection::PopupOverlay}) {
            // A section may have no popup list, in which case there is nothing to collect from it.
            if (const auto* shown = popups->GetScreenSectionPopups(section)) {
                for (const auto& request : shown->OpenPopups) {
                    open.push_back(request->RequestTypeName());
                }
            }
        }
        // Cuts a name at its first dot, so "A.b" expects "ARequest". Without a dot, find gives
        // npos and substr keeps the whole name.
        const std::string popup = name.substr(0, name.find('.'));
        // Comparing the full list also catches a second popup or the same one opened twice.
        EXPECT_EQ(open, std::vector<std::string>{popup + "Request"});
    }
}

}  // namespace
}  // namespace farmshop
