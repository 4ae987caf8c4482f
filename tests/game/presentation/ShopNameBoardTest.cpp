/*
 * Checks the name board that hangs at a shop's door: its width against the measured text, its
 * height against the top bar, and its visibility against the door's active state. Each test builds
 * an OverlayRig and then one or more Board fixtures, which place a door in the camera's view and
 * tick once so that the panel's size and position can be read.
 */
#include "game/presentation/ShopNameBoard.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiFont.h"
#include "tests/game/presentation/OverlayRig.h"

namespace farmshop {
namespace {

using testing::OverlayRig;

// A board pinned to a door at viewport height `doorY` of the view, after a frame to lay it out.
struct Board {
    // The door is placed before Init and the tick, so the first layout already sees its final
    // position.
    explicit Board(OverlayRig& rig, std::string name, float doorY = 0.5f)
        : door(rig.world.CreateGameObject("Door")),
          board(*rig.world.Instantiate(ShopNameBoard::Template(), &rig.canvas->GetTransform())
                     .GetComponent<ShopNameBoard>()) {
        door.GetTransform().SetPosition(rig.PointAtViewport(0.5f, doorY));
        board.Init(door.GetTransform(), std::move(name));
        rig.world.Tick(testing::kFrame);
    }
    float Width() const { return board.Widgets().panel->SizeDelta().x; }
    // Canvas units the panel stands below the door.
    float Drop() const { return -board.Widgets().panel->AnchoredPosition().y; }
    bool Shown() const { return board.VisualContainer()->ActiveSelf(); }

    engine::GameObject& door;
    ShopNameBoard& board;
};

TEST(ShopNameBoard, FitsItsPanelToTheName) {
    const std::optional<std::filesystem::path> font = engine::UiFont::FindDefault();
    if (!font) {
        GTEST_SKIP() << "no UI font on this machine to measure the names with";
    }
    OverlayRig rig;
    engine::UiRenderer& ui = rig.world.Module<engine::UiRenderer>();
    // The font goes in before the boards are built, since each board is laid out by the tick in
    // its own constructor.
    ui.SetAssets({}, engine::UiFont::Load(*font));
    const Board shortName(rig, "Barn");
    const Board longName(rig, "Pumpkin Patch and Farm Market");
    for (const Board* board : {&shortName, &longName}) {
        const engine::Label& label = *board->board.Widgets().nameText.Get();
        EXPECT_GT(board->Width(), ui.TextWidth(label.Text(), label.FontSize())) << label.Text();
    }
    // The margin of 100 units rules out a fixed width that merely happens to exceed both names.
    EXPECT_GT(longName.Width(), shortName.Width() + 100.0f);
}

TEST(ShopNameBoard, StaysOnItsDoorUnlessTheHudsTopBarWouldCoverIt) {
    OverlayRig rig;
    const float top = rig.canvas->LocalRect().height - ShopNameBoard::TopBarHeight;
    struct Case {
        float doorY;  // of the viewport
        float drop;   // canvas units below the door
    };
    // On a canvas 1920 units high, a door at 0.98 sits at 1881.6. The expected drop brings the
    // panel's centre to half its height below the bar's lower edge, so its top just touches the
    // bar.
    const Case cases[] = {
        {0.5f, 0.0f},
        {0.9f, 0.0f},  // just clear of the bar
        {0.98f, rig.canvas->LocalRect().height * 0.98f - top + ShopNameBoard::Height * 0.5f},
    };
    for (const Case& test : cases) {
        const Board board(rig, "Dairy", test.doorY);
        EXPECT_NEAR(board.Drop(), test.drop, 0.5f) << test.doorY;
    }
}

TEST(ShopNameBoard, ShowsOnlyWhileItsDoorStands) {
    OverlayRig rig;
    const Board board(rig, "Bakery");
    EXPECT_TRUE(board.Shown());
    board.door.SetActive(false);
    // The board is read again only after a frame, in which it can notice that the door went
    // inactive.
    rig.world.Tick(testing::kFrame);
    EXPECT_FALSE(board.Shown());
}

}  // namespace
}  // namespace farmshop
