// A console's one-line field and hint line laid over the real farm scene's screen with the
// sprites and font the window loads: the scene's input, event system and UI batch serve them as
// they do the game's own widgets.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiRenderer.h"
#include "tests/game/scene/FarmSceneTest.h"

namespace farmshop {
namespace {

using engine::InputMoment;
using engine::RectTransform;

// The tests start the session themselves, since the scripted source can only be added to the input
// module once the world exists; TapAt therefore needs script to be set first.
class TextFieldSceneTest : public FarmSceneTest {
protected:
    void BeforeLoad(engine::World& scene) override {
        // Runs before the scene loads, so the renderer already has its assets when the widgets are
        // added.
        scene.Module<engine::UiRenderer>().LoadAssets(DataRoot());
    }
    // Stretched across the top of the screen, `top` units down.
    RectTransform& TopStrip(RectTransform& parent, const char* name, float top, float height) {
        // The anchors span the parent's width along its top edge and the pivot is the strip's own
        // top centre, so a negative y moves it down. The -10 is relative to the parent's width and
        // leaves 5 units free on each side: top 70 with height 60 covers 70 to 130 units below the
        // edge.
        RectTransform& strip = RectTransform::CreateObject(*world, name, &parent);
        strip.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        strip.SetPivot({0.5f, 1.0f});
        strip.SetSizeDelta({-10.0f, height});
        strip.SetAnchoredPosition({0.0f, -top});
        return strip;
    }
    bool MeshHasColour(glm::u8vec4 colour) {
        // Compares exact vertex colours in the batched mesh, alpha included, so it shows what was
        // really drawn and not just what a label was told.
        const auto& vertices = world->Module<engine::UiRenderer>().Batcher().Mesh().Vertices();
        return std::ranges::any_of(vertices, [colour](const auto& v) { return v.color == colour; });
    }
    void TapAt(glm::vec2 point) {
        // The tap is scheduled for the coming frame, because the current one has already read its
        // input; the two frames then let it play out.
        script->Tap(InputMoment::Frame(world->GetTime().FrameCount() + 1), 0, point);
        Frames(2);
    }

    // Owned by the input module; null until a test adds the source.
    engine::ScriptedInputSource* script = nullptr;
};

TEST_F(TextFieldSceneTest, TypesIntoAFieldOverTheFarmAndColoursTheHintLine) {
    StartSession();
    script = &world->Module<engine::Input>().AddSource<engine::ScriptedInputSource>();
    auto& screen = *world->Find("Screen")->GetComponent<RectTransform>();
    RectTransform& box = TopStrip(screen, "Console", 5.0f, 60.0f);
    box.GetGameObject().AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    RectTransform& text = TopStrip(box, "ConsoleText", 0.0f, 60.0f);
    auto& label = text.GetGameObject().AddComponent<engine::Label>();
    label.SetAlignment(engine::TextAnchor::MiddleLeft);
    RectTransform& caret = RectTransform::CreateObject(*world, "ConsoleCaret", &box);
    caret.SetSizeDelta({3.0f, 40.0f});
    caret.GetGameObject().AddComponent<engine::Image>();
    auto& field = box.GetGameObject().AddComponent<engine::TextField>();
    field.Configure({.label = label, .caret = caret});
    auto& hint =
        TopStrip(screen, "Hint", 70.0f, 60.0f).GetGameObject().AddComponent<engine::Label>();
    hint.SetRichText(true);
    field.TextChanged.Subscribe([&hint](const std::string& typed) {
        // Typing "he" colours those two letters #0079FF and the fixed "lp" #00D1FF, which the mesh
        // checks below look for as (0, 121, 255) and (0, 209, 255).
        hint.SetText("<color=#0079FF>" + typed + "</color><color=#00D1FF>lp</color> - Lists");
    });

    TapAt(box.ScreenRect().Center());
    // Typed text reaches the field only because the tap before it gave the field focus.
    script->TypeText(InputMoment::Frame(world->GetTime().FrameCount() + 1), "he");
    Frames(2);
    EXPECT_TRUE(field.Focused());
    EXPECT_TRUE(world->Module<engine::Input>().TextInputActive());
    EXPECT_EQ(label.Text(), "he");
    EXPECT_GT(caret.ScreenPosition().x, text.ScreenRect().x + 10.0f) << "after the typed text";
    EXPECT_TRUE(MeshHasColour({0, 121, 255, 255})) << "the typed part of the name";
    EXPECT_TRUE(MeshHasColour({0, 209, 255, 255})) << "the rest of the only match";

    // The screen's centre lies outside the strip at the top, so this tap takes the focus away and
    // ends text input.
    TapAt(screen.ScreenRect().Center());
    EXPECT_FALSE(field.Focused());
    EXPECT_FALSE(world->Module<engine::Input>().TextInputActive());
}

}  // namespace
}  // namespace farmshop
