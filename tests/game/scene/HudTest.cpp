/*
 * Runs the real farm scene and checks what its HUD and popups put on the screen: where the pieces
 * lie at several screen sizes, what the upgrade rows say, and whether the images name sprites that
 * exist. The fixture turns components into screen rectangles and finds widgets by type, starting
 * from the HUD's root or from the object above it that also holds the popups. Each test starts a
 * session first, then changes the state and lets frames pass before it reads anything, since
 * layout and popups follow only as the world runs.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PhoneCutouts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSpriteLoader.h"
#include "game/economy/StatIncreaseType.h"
#include "game/ui/GameUI.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ShopPopupRequests.h"
#include "game/ui/UISettingsButton.h"
#include "game/ui/UITaskButton.h"
#include "game/ui/UITasksMidScreen.h"
#include "game/ui/UiShopButton.h"
#include "game/ui/UpgradeContainer.h"
#include "game/ui/UpgradePopup.h"
#include "game/world/Map.h"
#include "game/world/ShopManager.h"
#include "tests/game/scene/FarmSceneTest.h"

namespace farmshop {
namespace {

class HudTest : public FarmSceneTest {
protected:
    // Works for a component of whatever kind, since the rectangle comes from the RectTransform
    // beside it. The object must carry one, as the result is used without a check.
    static engine::Rect RectOf(const engine::Component& component) {
        return component.GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    }
    // Searches below the HUD's root only, so a widget of the same type inside a popup is not
    // picked up by mistake.
    template <class T>
    engine::Rect RectOfHud() {
        return RectOf(
            *Session().GetGameUI()->Root().GetGameObject().GetComponentInChildren<T>(true));
    }
    // The comparisons are strict, so pieces that merely share an edge count as apart: {0, 0, 10,
    // 10} and {10, 0, 5, 5} do not overlap, because 10 < 10 is false.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
    }
    // The smallest rectangle around both, including a gap between them: {0, 0, 10, 10} and {20, 5,
    // 10, 10} give {0, 0, 30, 15}.
    static engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
        const glm::vec2 low = glm::min(a.Min(), b.Min());
        const glm::vec2 high = glm::max(a.Max(), b.Max());
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // The HUD's root and the popups lie side by side under it.
    engine::GameObject& Screens() {
        return Session().GetGameUI()->Root().GetTransform().Parent()->GetGameObject();
    }
    // Returns the first row of that type. Throwing when there is none lets the callers use the
    // reference without a check and still fails the test with a message.
    UpgradeContainer& Row(StatIncreaseType type) {
        for (UpgradeContainer* row : Screens().GetComponentsInChildren<UpgradeContainer>(true)) {
            if (row->UpgradeType() == type) {
                return *row;
            }
        }
        throw std::runtime_error("no row");
    }
};

// With a phone's notch and home indicator the whole HUD moves into the safe area.
TEST_F(HudTest, HudPiecesStayInTheSafeAreaAndApartInPortraitAndLandscape) {
    StartSession();
    struct Case {
        int width;
        int height;
        bool notch;
    };
    for (const Case& c : {Case{540, 960, false}, Case{1280, 720, false}, Case{1080, 1920, false},
                          Case{540, 960, true}, Case{1280, 720, true}}) {
        SCOPED_TRACE(fmt::format("{}x{}{}", c.width, c.height, c.notch ? " notched" : ""));
        engine::Screen& shown = world->GetScreen();
        shown.Resize(c.width, c.height);
        // Set after Resize, because the cutouts are worked out for the new size. Without a notch
        // the safe area stays as Resize leaves it.
        if (c.notch) {
            shown.safeArea = engine::SimulatePhoneCutouts(c.width, c.height).safeArea;
        }
        // The frame lets the layout follow the new size before the rectangles are read.
        Frames(1);
        const GameUI& hud = *Session().GetGameUI();
        const PlayerUI& player = hud.GetPlayerUI();
        const engine::RectTransform& xpBar = *player.XPBar();
        // Bar and badge are measured as one piece. Otherwise a badge that sticks out of the safe
        // area or covers a neighbour would go unnoticed.
        const engine::Rect xp =
            Union(xpBar.ScreenRect(), RectOf(*player.LevelLabel()));  // the badge at its end
        // For cash and premium the label's parent is measured, so the whole counter counts and not
        // just its text. Cash must stay first, as the check of the bar's height below reads entry
        // 0.
        const std::vector<std::pair<const char*, engine::Rect>> pieces = {
            {"cash", RectOf(*player.CashLabel()
                                 ->GetTransform()
                                 .Parent()
                                 ->GetGameObject()
                                 .GetComponent<engine::RectTransform>())},
            {"premium", RectOf(*player.PremiumLabel()
                                    ->GetTransform()
                                    .Parent()
                                    ->GetGameObject()
                                    .GetComponent<engine::RectTransform>())},
            {"xp bar", xp},
            {"settings", RectOfHud<UISettingsButton>()},
            {"gem shop", RectOfHud<UiShopButton>()},
            {"tasks", RectOfHud<UITaskButton>()},
            {"task banner", RectOfHud<UITasksMidScreen>()},
            {"instruction box", hud.InstructionBoxSlot()->ScreenRect()},
        };
        const engine::Rect safe{shown.safeArea.x, shown.safeArea.y, shown.safeArea.width,
                                shown.safeArea.height};
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const engine::Rect& piece = pieces[i].second;
            // Two opposite corners are enough, since both the piece and the safe area are upright
            // rectangles.
            EXPECT_TRUE(safe.Contains(piece.Min()) && safe.Contains(piece.Max()))
                << pieces[i].first << " leaves the safe area";
            // Starting at i + 1 compares each pair once and no piece with itself; eight pieces
            // give 28 pairs.
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                EXPECT_FALSE(Overlap(piece, pieces[j].second))
                    << pieces[i].first << " overlaps " << pieces[j].first;
            }
        }
        EXPECT_GE(xp.y, pieces[0].second.y) << "the bar sits in the top strip";
    }
}

TEST_F(HudTest, UpgradeRowsSayTheShippedStepsAndAMaxedLineShowsItsSign) {
    StartSession();
    auto& market = static_cast<ShopManager&>(*Session().GetMap()->GetElement("shop_market"));
    // The top level comes from the shop's own price line, so the test keeps working when the
    // economy data changes it.
    const int top = market.GetUpgradePrices()->Line(StatIncreaseType::MoveSpeed).max;
    // One purchase for each level from zero: with a max of 5 the loop buys five times and leaves
    // the line maxed.
    for (int level = 0; level < top; ++level) {
        market.IncreaseUpgrade(StatIncreaseType::MoveSpeed);
    }
    ShopPopupRequest::Request<UpgradePopupRequest>(*Session().GetPopupManager(), PopupRequester{},
                                                   market);
    // Gives the popup time to open and fill its rows.
    Frames(30);

    EXPECT_EQ(Row(StatIncreaseType::CarryCapacity).EffectText()->Text(), "+1 carry");
    EXPECT_EQ(Row(StatIncreaseType::EarningMultiplyer).EffectText()->Text(), "+10% earnings");
    const UpgradeContainer& speed = Row(StatIncreaseType::MoveSpeed);
    // Asks about the whole chain of parents, so a sign that is switched on inside a hidden
    // container would fail. The other two lines were not bought and still show their next step.
    ASSERT_TRUE(speed.MaxSign()->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(speed.MaxSign()->GetGameObject().GetComponentInChildren<engine::Label>()->Text(),
              "MAX");
}

// A sprite id the table lacks draws as a plain grey square: the max sign once did.
TEST_F(HudTest, EveryImageOfTheScreensNamesASpriteOfTheShippedTable) {
    StartSession();
    // Loaded here afresh from the data folder, so the ids are checked against the shipped table
    // itself.
    const engine::UiSpriteRegistry sprites = engine::LoadUiSprites(DataRoot());
    for (const engine::Image* image : Screens().GetComponentsInChildren<engine::Image>(true)) {
        // An image without an id asks for no sprite and is left out.
        if (!image->SpriteId().empty()) {
            EXPECT_NE(sprites.Find(image->SpriteId()), nullptr)
                << image->SpriteId() << " of " << image->GetGameObject().Name();
        }
    }
}

}  // namespace
}  // namespace farmshop
