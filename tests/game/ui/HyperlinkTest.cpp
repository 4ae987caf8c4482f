#include "game/ui/Hyperlink.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace farmshop {
namespace {

class HyperlinkTest : public engine::UiFixture {
protected:
    // A link of 400x100 canvas units at the canvas's bottom-left corner.
    Hyperlink& AddLink(std::string link) {
        engine::RectTransform& canvas = MakeCanvas("Canvas");
        Hyperlink& hyperlink =
            Hyperlink::Add(canvas, "Link", "Privacy policy", {400.0f, 100.0f},
                           {.link = std::move(link), .openWebAddress = launcher});
        engine::RectTransform& rect = *hyperlink.GetComponent<engine::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        return hyperlink;
    }

    std::vector<std::string> opened;
    // Captures the fixture and appends to opened, which is declared first. Returning true reports
    // the address as opened.
    engine::WebLauncher launcher = [this](const std::string& address) {
        opened.push_back(address);
        return true;
    };
};

// Nothing but a web address reaches the browser: the others could run a file or a script.
TEST_F(HyperlinkTest, ATapOpensOnlyHttpAndHttpsLinks) {
    struct Case {
        const char* link;
        bool opens;
    };
    const Case cases[] = {
        {"https://farmshop.example/privacy", true},
        {"HTTP://farmshop.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@farmshop.example", false},
        {"https://farmshop.example/a b", false},
        {"https://", false},
        {"", false},
        {"xdg-open; rm -rf ~", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        Hyperlink& link = AddLink(c.link);
        // A fresh capture for each case, so the warning count below belongs to this link alone.
        engine::LogCapture log;
        // The link takes the tap even when its address is refused, so a refusal is seen in the
        // empty list and the single warning.
        EXPECT_EQ(world.Module<engine::EventSystem>().Click({50.0f, 50.0f}), &link.GetGameObject())
            << c.link;
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.link} : std::vector<std::string>{})
            << c.link;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.opens ? 0u : 1u) << c.link;
        // Hides this case's canvas. Each case adds a new one with its link in the same place, and
        // the next tap must not land on an old link.
        link.GetTransform().Parent()->GetGameObject().SetActive(false);
    }
}

TEST_F(HyperlinkTest, ATapBesideTheLinkOrWithoutALauncherOpensNothing) {
    Hyperlink& link = AddLink("https://farmshop.example/privacy");
    // The link is 400 units wide, so x = 450 falls just beside it and hits nothing.
    EXPECT_EQ(world.Module<engine::EventSystem>().Click({450.0f, 50.0f}), nullptr);
    // Configuring again without a launcher drops the one set by AddLink, so even a valid address
    // has nowhere to go.
    link.Configure({.link = "https://farmshop.example/privacy"});
    world.Module<engine::EventSystem>().Click({50.0f, 50.0f});
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace farmshop
