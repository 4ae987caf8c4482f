/*
 * Checks a single-line text field: editing at the caret, its events, how focus switches text input
 * on and off, and the blinking and placing of the caret. The fixture builds a field from a box, a
 * label and a caret image, and feeds it through a scripted input source whose events are set for
 * coming frames. A test therefore schedules input first and then ticks the world far enough to
 * play it. Calls such as Focus, Blur and SetText act on the field directly, without waiting for a
 * frame. Text is UTF-8, with caret positions counted in bytes and the length limit in characters.
 */
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

class TextFieldTest : public UiFixture {
protected:
    // A box that catches presses, holding a left-aligned label and a thin caret.
    TextField& MakeField(const std::string& name, Rect rect, std::size_t characterLimit = 0) {
        RectTransform& box = MakeImage(canvas, name, rect);
        // Inset by 10 on either side, which is where the caret test gets the left edge of its
        // text.
        RectTransform& text = MakeRect(box, name + "Text", {10, 0, rect.width - 20, rect.height});
        Label& label = text.GetGameObject().AddComponent<Label>();
        label.SetAlignment(TextAnchor::MiddleLeft);
        // Presses on the text have to reach the box behind it, which carries the field.
        label.SetRaycastTarget(false);
        RectTransform& caret = MakeImage(box, name + "Caret", {0, 0, 4, rect.height * 0.6f});
        carets[name] = &caret.GetGameObject();
        auto& field = box.GetGameObject().AddComponent<TextField>();
        field.Configure({.label = label, .caret = caret, .characterLimit = characterLimit});
        return field;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    void TapAt(glm::vec2 point) {
        // Scheduled for the next frame to be ticked; an event for the current frame number would
        // already be too late.
        script.Tap(InputMoment::Frame(world.GetTime().FrameCount() + 1), 0, point);
        Frames(2);
    }
    void Tap(const TextField& field) {
        TapAt(field.GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center());
    }
    // Each step in a frame of its own, two apart so a key is released before it is pressed
    // again: "[Name]" presses a key, anything else is typed.
    void Play(const std::vector<std::string>& steps) {
        static const std::map<std::string, Key> keys = {
            {"[Back]", Key::Backspace},   {"[Del]", Key::Delete}, {"[Left]", Key::LeftArrow},
            {"[Right]", Key::RightArrow}, {"[Home]", Key::Home},  {"[End]", Key::End},
            {"[Enter]", Key::Return},     {"[Esc]", Key::Escape}};
        std::int64_t frame = world.GetTime().FrameCount() + 1;
        for (const std::string& step : steps) {
            if (const auto key = keys.find(step); key != keys.end()) {
                script.PressKey(InputMoment::Frame(frame), key->second);
            } else {
                script.TypeText(InputMoment::Frame(frame), step);
            }
            frame += 2;
        }
        Frames(static_cast<int>(steps.size()) * 2);
    }
    // Found by name only while shown, so kept here.
    std::map<std::string, GameObject*> carets;

    // The order of these members matters: the script is added to input, so input has to be
    // initialised before it.
    RectTransform& canvas = MakeCanvas("Canvas");
    Input& input = world.Module<Input>();
    EventSystem& events = world.Module<EventSystem>();
    ScriptedInputSource& script = input.AddSource<ScriptedInputSource>();
};

struct EditCase {
    const char* name;
    // 0 sets no limit.
    std::size_t limit;
    std::vector<std::string> steps;
    std::string text;
    std::size_t caret;  // bytes
};

// In UTF-8 é takes 2 bytes, € 3 and 😀 4, so the caret after "é€y" is at 2 + 3 + 1 = 6. With a
// limit of 3, "é€" followed by "xyz" has room for x alone. Two literals are split in the table
// because a hex escape would otherwise take the following c or b as another digit.
TEST_F(TextFieldTest, EditsAtTheCaretOneCharacterAtATime) {
    const std::vector<EditCase> cases = {
        {"typed text goes in at the caret", 0, {"hlp", "[Left]", "[Left]", "e"}, "help", 2},
        {"typing in several frames appends", 0, {"he", "lp"}, "help", 4},
        {"backspace deletes whole multi-byte characters", 0, {"aé€😀", "[Back]", "[Back]"}, "aé", 3},
        {"backspace in the middle", 0, {"aé€", "[Left]", "[Back]"}, "a€", 1},
        {"left and right step over multi-byte characters",
         0,
         {"é€x", "[Home]", "[Right]", "[Right]", "y"},
         "é€yx",
         6},
        {"delete removes the character after the caret", 0, {"é€", "[Home]", "[Del]"}, "€", 0},
        {"keys at the ends do nothing",
         0,
         {"ab", "[Right]", "[Del]", "[Home]", "[Left]", "[Back]"},
         "ab",
         0},
        {"end goes back to the end", 0, {"ab", "[Home]", "[End]", "c"}, "abc", 3},
        {"control characters are left out",
         0,
         {"a\tb\n\x7f"
          "c"},
         "abc",
         3},
        {"broken bytes are left out",
         0,
         {"a\xc3"
          "b"},
         "ab",
         2},
        {"the limit counts characters", 3, {"é€", "xyz"}, "é€x", 6},
        {"a full field still deletes and takes again", 2, {"abc", "[Back]", "d"}, "ad", 2},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextField& field = MakeField(c.name, {100, 100, 600, 80}, c.limit);
        field.Focus();
        Play(c.steps);
        EXPECT_EQ(field.Text(), c.text);
        EXPECT_EQ(field.CaretPosition(), c.caret);
        // The label is looked up by the name MakeField gave it, to see that the shown text follows
        // the stored one.
        EXPECT_EQ(world.Find(std::string(c.name) + "Text")->GetComponent<Label>()->Text(), c.text);
        // Fields of earlier cases stay in the world at the same place, so each gives up the focus
        // before the next is made.
        field.Blur();
    }
}

// "he" arrives as one change, moving the caret raises none, and Backspace after h leaves "e",
// which Return submits. The second SetText has the same text and so raises nothing.
TEST_F(TextFieldTest, RaisesTextChangedForEveryChangeAndSubmittedOnReturn) {
    TextField& field = MakeField("Field", {100, 100, 600, 80});
    std::vector<std::string> changes;
    std::vector<std::string> submitted;
    field.TextChanged.Subscribe([&changes](const std::string& text) { changes.push_back(text); });
    field.Submitted.Subscribe([&submitted](const std::string& text) { submitted.push_back(text); });
    field.Focus();
    Play({"he", "[Left]", "[Back]", "[Enter]"});
    field.SetText("help");
    field.SetText("help");
    EXPECT_EQ(changes, (std::vector<std::string>{"he", "e", "help"}));
    EXPECT_EQ(submitted, std::vector<std::string>{"e"});
    EXPECT_TRUE(field.Focused()) << "Return keeps the focus";
}

// "héllo" is cut after three characters, and "hél" is 1 + 2 + 1 = 4 bytes long.
TEST_F(TextFieldTest, SetTextKeepsToTheLimitAndPutsTheCaretAtTheEnd) {
    TextField& field = MakeField("Field", {100, 100, 600, 80}, 3);
    field.SetText("héllo");
    EXPECT_EQ(field.Text(), "hél");
    EXPECT_EQ(field.CaretPosition(), 4u);
}

TEST_F(TextFieldTest, TypesOnlyWhileFocusedAndTextInputFollowsTheFocus) {
    TextField& field = MakeField("Field", {100, 100, 600, 80});
    Play({"ignored"});
    EXPECT_EQ(field.Text(), "");
    EXPECT_FALSE(input.TextInputActive());

    Tap(field);
    EXPECT_TRUE(field.Focused());
    EXPECT_TRUE(input.TextInputActive());
    Play({"ok"});
    EXPECT_EQ(field.Text(), "ok");

    // Far from the field, which covers x 100 to 700 and y 100 to 180.
    TapAt({900, 1500});
    EXPECT_FALSE(field.Focused()) << "a press elsewhere";
    EXPECT_FALSE(input.TextInputActive());

    Tap(field);
    Play({"[Esc]", "x"});
    EXPECT_FALSE(field.Focused());
    EXPECT_FALSE(input.TextInputActive());
    // Escape gives up the focus but keeps the text, and the x typed afterwards goes nowhere.
    EXPECT_EQ(field.Text(), "ok");

    field.Focus();
    // Deactivating has to end text input as well, since the field can no longer do it through a
    // press or a key.
    field.GetGameObject().SetActive(false);
    EXPECT_FALSE(field.Focused()) << "deactivated";
    EXPECT_FALSE(input.TextInputActive());
    field.Focus();
    EXPECT_FALSE(field.Focused()) << "an inactive field takes no focus";
}

TEST_F(TextFieldTest, TheFocusMovesBetweenFieldsWithTextInputKeptOn) {
    TextField& first = MakeField("First", {100, 100, 600, 80});
    TextField& second = MakeField("Second", {100, 300, 600, 80});
    Tap(first);
    Tap(second);
    EXPECT_FALSE(first.Focused());
    EXPECT_TRUE(second.Focused());
    EXPECT_TRUE(input.TextInputActive()) << "the first one's stop came before the second's start";
    Play({"b"});
    EXPECT_EQ(first.Text(), "");
    EXPECT_EQ(second.Text(), "b");
    first.Focus();
    // Focusing from code goes through the event system's selection too, which is what takes the
    // focus from the other field.
    EXPECT_EQ(events.Selected(), &first);
    EXPECT_FALSE(second.Focused());
}

// Both ways in are tried, a press and a direct call.
TEST_F(TextFieldTest, ANonInteractableFieldTakesNoFocus) {
    TextField& field = MakeField("Field", {100, 100, 600, 80});
    field.SetInteractable(false);
    Tap(field);
    field.Focus();
    EXPECT_FALSE(field.Focused());
    EXPECT_FALSE(input.TextInputActive());
}

TEST_F(TextFieldTest, TheCaretBlinksOnUnscaledTimeAndShowsAfreshAtEachEdit) {
    TextField& field = MakeField("Field", {100, 100, 600, 80});
    GameObject& caret = *carets.at("Field");
    // Scaled time stands still from here on, so a caret that used it would never blink.
    world.GetTime().SetTimeScale(0.0f);
    EXPECT_FALSE(caret.ActiveSelf()) << "unfocused";
    field.Focus();
    std::vector<bool> shown;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        shown.push_back(caret.ActiveSelf());
    }
    // A period of a second in frames of a tenth, from the focus at 0.
    EXPECT_EQ(shown, (std::vector<bool>{1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1}));
    // Moves on to 1.6, inside the hidden half. The two frames of typing end at 1.8, still hidden
    // if the edit did not restart the period.
    Frames(4);
    ASSERT_FALSE(caret.ActiveSelf());
    Play({"a"});
    EXPECT_TRUE(caret.ActiveSelf()) << "typing shows it at once";
    field.Blur();
    EXPECT_FALSE(caret.ActiveSelf());
}

TEST_F(TextFieldTest, TheCaretSitsAfterTheTextBeforeIt) {
    const std::optional<std::filesystem::path> file = UiFont::FindDefault();
    std::unique_ptr<UiFont> font = file ? UiFont::Load(*file) : nullptr;
    // Text can be measured only with a font, and a machine may have none, so the test is skipped
    // there and does not fail.
    if (!font) {
        GTEST_SKIP() << "no system font";
    }
    UiRenderer& ui = world.Module<UiRenderer>();
    ui.SetAssets({}, std::move(font));
    TextField& field = MakeField("Field", {100, 100, 600, 80});
    // The box's left edge at 100 plus the label's inset of 10. The screen has the reference size,
    // so units and pixels are the same here.
    const float textLeft = 110.0f;
    const auto& caret = *carets.at("Field")->GetComponent<RectTransform>();
    field.Focus();
    Play({"Help me"});
    EXPECT_NEAR(caret.ScreenPosition().x, textLeft + ui.TextWidth("Help me", 36.0f), 0.01f);
    // Half way up the box, 100 + 80 / 2.
    EXPECT_NEAR(caret.ScreenPosition().y, 140.0f, 0.01f);
    // Three steps left pass "e", "m" and the space, which leaves the caret after "Help".
    Play({"[Left]", "[Left]", "[Left]"});
    EXPECT_NEAR(caret.ScreenPosition().x, textLeft + ui.TextWidth("Help", 36.0f), 0.01f);
    // If widths came out as 0, the checks above would pass with the caret stuck at the left edge;
    // this one rules that out.
    EXPECT_GT(ui.TextWidth("Help", 36.0f), 30.0f);
}

}  // namespace
}  // namespace engine
