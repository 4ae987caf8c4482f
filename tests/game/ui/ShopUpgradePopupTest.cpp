#include "game/ui/ShopUpgradePopup.h"

#include <functional>

#include <gtest/gtest.h>

#include "tests/game/ui/ShopPopupScene.h"

namespace farmshop {
namespace {

using testing::ShopPopupScene;

class ShopUpgradePopupTest : public ShopPopupScene {
protected:
    // The dimmed view over the screen, the first object the popup templates build.
    static const engine::GameObject& View(const Popup& popup) {
        return popup.GetTransform().GetChild(0).GetGameObject();
    }
    static const engine::Button* CloseButton(const Popup& popup) {
        for (const engine::Button* button :
             popup.GetGameObject().GetComponentsInChildren<engine::Button>(true)) {
            if (button->GetGameObject().Name() == "CloseButton") {
                return button;
            }
        }
        return nullptr;
    }
};

// The templates hand their frame to Popup; a frame left out would keep the panel on screen from
// the start and its close button would do nothing.
TEST_F(ShopUpgradePopupTest, TemplatesShowTheirFrameOnlyWhileOpenAndCloseFromItsButton) {
    struct Case {
        const char* name;
        Popup* popup;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"upgrades", upgradePopup, [this] { OpenFor<UpgradePopupRequest>(*shop); }},
        {"staff", hrPopup, [this] { OpenFor<HRPopupRequest>(*shop); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(View(*c.popup).ActiveSelf());
        c.open();
        ASSERT_TRUE(c.popup->IsOpen());
        EXPECT_TRUE(View(*c.popup).ActiveSelf());

        ASSERT_TRUE(Tap(CloseButton(*c.popup)));
        Frames(30);
        EXPECT_FALSE(c.popup->IsOpen());
        EXPECT_FALSE(View(*c.popup).ActiveSelf());
    }
}

}  // namespace
}  // namespace farmshop
