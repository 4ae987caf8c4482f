/*
 * Runs the front end on a real window with its drawing devices and checks what each frame did to
 * the world, the log and the picture. A test fills in the options, opens the front end or skips if
 * the window cannot be opened, hooks code into the counter's update, and calls Run, whose result
 * is 0 or, after a failed screenshot, 1. World, window and devices belong to the fixture and
 * outlive the front end; some tests destroy it early to see what it hands back.
 */
#include "engine/platform/FrontEnd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/Log.h"
#include "engine/debugui/DebugPanels.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/platform/WindowTestSupport.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Counts updates and quit notifications, and lets a test run code inside a frame. The count goes
// up before onUpdate is called, so the first frame is number 1.
class FrameCounter : public Component {
public:
    int updates = 0;
    int quits = 0;
    std::function<void(int)> onUpdate;

protected:
    void Update() override {
        ++updates;
        // Tests that just count leave this empty, and calling an empty function would throw.
        if (onUpdate) {
            onUpdate(updates);
        }
    }
    void OnApplicationQuit() override { ++quits; }
};

// Draws nothing; the test that uses it needs a device with an address of its own.
class IdleDevice : public RenderDevice {
public:
    void DrawFrame(const FrameView&, const RenderSettings&, const DrawList&) override {}
};

// A screenshot the front end wrote, as rows of red, green and blue from the top; empty when it
// cannot be read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<stbi_uc> rgb;
};

Picture ReadPicture(const std::string& path) {
    Picture picture;
    int channels = 0;
    // Asks for three channels whatever the file holds, so pixel (x, y) starts at 3 * (y * width +
    // x). The deleter is the library's own, since the library allocated the memory.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3), stbi_image_free);
    if (pixels) {
        const stbi_uc* begin = pixels.get();
        picture.rgb.assign(begin, begin + 3 * picture.width * picture.height);
    }
    return picture;
}

class FrontEndTest : public testing::Test {
protected:
    // Null, after marking the test skipped, where this machine has no OpenGL to offer.
    std::unique_ptr<FrontEnd> OpenOrSkip(const FrontEndOptions& options = {}) {
        if (!display.Open(TestWindowOptions(), error)) {
            return nullptr;
        }
        return std::make_unique<FrontEnd>(world, *display.window, display.Devices(), options);
    }

    World world;
    // Refers to a component owned by the world, so the world has to be declared first.
    FrameCounter& counter = world.CreateGameObject("Counter").AddComponent<FrameCounter>();
    WindowError error;
    TestWindow display;
};

TEST_F(FrontEndTest, RunsTheWorldOnTheWallClockUntilTheFrameLimit) {
    FrontEndOptions options;
    options.maxFrames = 5;
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip(options);
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    const glm::ivec2 pixels = display.window->DrawableSize();
    // Compared before Run, so opening the front end must already give the world the window's size
    // in pixels.
    EXPECT_EQ(world.GetScreen().width, pixels.x);
    EXPECT_EQ(world.GetScreen().height, pixels.y);

    // Stays negative if no first update comes, which the check after the run would then catch.
    double realTimeAtFirstFrame = -1.0;
    counter.onUpdate = [&](int update) {
        if (update == 1) {
            realTimeAtFirstFrame = world.GetTime().RealTime();
        }
    };
    EXPECT_EQ(frontEnd->Run(), 0);
    EXPECT_EQ(frontEnd->FramesRun(), 5);
    EXPECT_EQ(counter.updates, 5);
    EXPECT_EQ(counter.quits, 1);
    EXPECT_GE(realTimeAtFirstFrame, 0.0);
    EXPECT_GT(world.GetTime().RealTime(), realTimeAtFirstFrame);
    EXPECT_GT(world.GetTime().UnscaledTime(), 0.0);
}

// The test window has no vsync, so the pacer alone sets the rate; no frame begins before its
// deadline, so the lower bounds hold on a busy machine too.
TEST_F(FrontEndTest, SleepsBetweenFramesToTheFocusedRateWithoutVsync) {
    FrontEndOptions options;
    options.maxFrames = 6;
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip(options);
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    std::vector<double> frameTimes;
    counter.onUpdate = [&](int) { frameTimes.push_back(world.GetTime().RealTime()); };
    EXPECT_EQ(frontEnd->Run(), 0);
    ASSERT_EQ(frameTimes.size(), 6u);
    const double interval = 1.0 / FramePacer::kFocusedFps;
    // Six frames span five intervals. The half interval of slack allows for the first frame's time
    // being read somewhat late, which shortens the measured span.
    EXPECT_GE(frameTimes.back() - frameTimes.front(), 4.5 * interval);
    EXPECT_GE(world.GetTime().UnscaledTime(), 4.5 * interval)
        << "the game's steps leave out the time slept between frames";
}

// A step far longer than the machine takes for a frame, so the wall clock could not give it.
TEST_F(FrontEndTest, FixedStepsGiveEveryFrameTheSameStepAndTheRealClockTheirSum) {
    FrontEndOptions options;
    options.maxFrames = 4;
    // A quarter is exact in binary, so the steps and their sums can be compared for equality.
    options.fixedStep = 0.25f;
    std::vector<double> timed;
    options.frameTimed = [&timed](double milliseconds) { timed.push_back(milliseconds); };
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip(options);
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    std::vector<float> steps;
    std::vector<double> realTimes;
    counter.onUpdate = [&](int) {
        steps.push_back(world.GetTime().DeltaTime());
        realTimes.push_back(world.GetTime().RealTime());
    };
    EXPECT_EQ(frontEnd->Run(), 0);
    EXPECT_EQ(steps, std::vector<float>(4, 0.25f));
    // The first update already sees 0.25, so the step is added to the clock before the components
    // run.
    EXPECT_EQ(realTimes, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    ASSERT_EQ(timed.size(), 4u);
    // These are real measurements, independent of the fixed step, so the count and the sign are
    // what can be checked.
    for (const double milliseconds : timed) {
        EXPECT_GE(milliseconds, 0.0);
    }
}

TEST_F(FrontEndTest, StopsAfterTheFrameThatAskedToQuit) {
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip();
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    // Asks from inside the third update, while that frame is still running. Run ends after it, so
    // there is no fourth update and one quit notification.
    counter.onUpdate = [&](int update) {
        if (update == 3) {
            frontEnd->RequestQuit();
        }
    };
    EXPECT_EQ(frontEnd->Run(), 0);
    EXPECT_EQ(counter.updates, 3);
    EXPECT_EQ(counter.quits, 1);
}

TEST_F(FrontEndTest, ClosingTheWindowEndsTheRunWithTheQuitNotification) {
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip();
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    // The event is queued before Run, which handles it ahead of the first frame: there is no
    // update, yet the world is still told that it is quitting.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // error.
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    EXPECT_EQ(frontEnd->Run(), 0);
    EXPECT_EQ(counter.updates, 0);
    EXPECT_EQ(counter.quits, 1);
}

// The picture is due on the first of two frames. Its failure is logged once and does not stop the
// run, so both frames happen and the failure shows in the result.
TEST_F(FrontEndTest, FailsTheRunWhenTheScreenshotCannotBeWritten) {
    FrontEndOptions options;
    options.maxFrames = 2;
    options.screenshotFrame = 1;
    options.screenshotPath = "/nonexistent-folder/shot.png";
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip(options);
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    // Starts after the front end is open, so messages from opening it are not counted.
    LogCapture log;
    EXPECT_EQ(frontEnd->Run(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(frontEnd->FramesRun(), 2);
}

// The test window lies on its side, so the notch is on its left edge.
TEST_F(FrontEndTest, ASimulatedPhoneCoversItsCutoutsAndSetsTheirSafeArea) {
    TempFolder temp;
    FrontEndOptions options;
    options.maxFrames = 1;
    options.screenshotFrame = 1;
    options.screenshotPath = (temp / "phone.png").string();
    options.simulatePhoneCutouts = true;
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip(options);
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    const Screen& screen = world.GetScreen();
    const ScreenRect safe = SimulatePhoneCutouts(screen.width, screen.height).safeArea;
    // Makes sure that there is an inset on the left at all; otherwise the comparison below could
    // pass with two zeros.
    EXPECT_GT(safe.x, 0.0f);
    EXPECT_EQ(screen.safeArea.x, safe.x);
    EXPECT_EQ(screen.safeArea.height, safe.height);
    ASSERT_EQ(frontEnd->Run(), 0);
    const Picture shot = ReadPicture(options.screenshotPath);
    ASSERT_FALSE(shot.rgb.empty());
    const int width = shot.width;
    const int height = shot.height;
    // The offsets below need the picture and the screen to have the same width.
    ASSERT_EQ(width, screen.width);
    // Rows count from the top of the picture, so height - 7 is the seventh row from the bottom.
    // The corner and the notch are black and the indicator nearly white, so one channel is enough
    // to tell them apart.
    const auto red = [&](int x, int yFromTop) { return shot.rgb[3 * (yFromTop * width + x)]; };
    EXPECT_EQ(red(0, 0), 0) << "a rounded corner";
    EXPECT_EQ(red(1, height / 2), 0) << "the notch";
    EXPECT_GT(red(width / 2, height / 2), 0) << "the game";
    EXPECT_GT(red(width / 2, height - 7), 200) << "the home indicator";
}

TEST_F(FrontEndTest, DrawsTheWorldsDebugPanelsOverEachFrameWithItsFigures) {
    TempFolder temp;
    FrontEndOptions options;
    options.maxFrames = 3;
    options.screenshotFrame = 3;
    options.screenshotPath = (temp / "panel.png").string();
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip(options);
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    std::vector<FrameFigures> seen;
    // Called once per frame with that frame's figures. The square goes on the foreground list,
    // above the other panels, and reaches 20 units each way from the middle, so the centre pixel
    // is well inside it.
    world.Module<DebugPanels>().Add([&seen](const FrameFigures& frame) {
        seen.push_back(frame);
        const ImVec2 middle(ImGui::GetIO().DisplaySize.x / 2.0f,
                            ImGui::GetIO().DisplaySize.y / 2.0f);
        ImGui::GetForegroundDrawList()->AddRectFilled({middle.x - 20.0f, middle.y - 20.0f},
                                                      {middle.x + 20.0f, middle.y + 20.0f},
                                                      IM_COL32(255, 255, 255, 255));
    });
    ASSERT_EQ(frontEnd->Run(), 0);
    ASSERT_EQ(seen.size(), 3u);
    for (const FrameFigures& frame : seen) {
        EXPECT_GT(frame.frameMilliseconds, 0.0);
        EXPECT_GT(frame.tickMilliseconds, 0.0);
        // Rendering is part of the tick, so its time cannot exceed the tick's.
        EXPECT_GE(frame.tickMilliseconds, frame.renderMilliseconds);
    }
    const Picture shot = ReadPicture(options.screenshotPath);
    ASSERT_FALSE(shot.rgb.empty());
    const int width = shot.width;
    const int height = shot.height;
    const stbi_uc* middle = shot.rgb.data() + 3 * ((height / 2) * width + width / 2);
    // Three channels add up to 765 only when each is 255, so one comparison checks for pure white.
    EXPECT_EQ(middle[0] + middle[1] + middle[2], 3 * 255) << "the panel's square, in the picture";
}

TEST_F(FrontEndTest, DrawsThroughTheDevicesItIsHandedAndGivesThemBack) {
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip();
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    // The fixture keeps the devices and the modules hold plain pointers to them. Destroying the
    // front end has to clear those pointers, and the tick at the end shows that the world runs
    // without a device.
    EXPECT_EQ(world.Module<Renderer>().Device(), display.scene.get());
    EXPECT_EQ(world.Module<UiRenderer>().Device(), display.ui.get());
    frontEnd.reset();
    EXPECT_EQ(world.Module<Renderer>().Device(), nullptr);
    EXPECT_EQ(world.Module<UiRenderer>().Device(), nullptr);
    world.Tick(0.016f);  // renders headless again
}

TEST_F(FrontEndTest, LeavesADeviceSwappedInSinceAttached) {
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip();
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    IdleDevice other;
    world.Module<Renderer>().SetDevice(&other);
    // The front end takes back just the device it attached itself: the replacement stays on the
    // renderer, while the untouched UI device is cleared.
    frontEnd.reset();
    EXPECT_EQ(world.Module<Renderer>().Device(), &other);
    EXPECT_EQ(world.Module<UiRenderer>().Device(), nullptr);
    // The replacement is a local that dies before the fixture's world, so its address must not
    // stay behind.
    world.Module<Renderer>().SetDevice(nullptr);
}

// SDL starts a desktop window typing; the game types only while a field asks for it.
TEST_F(FrontEndTest, SwitchesSdlTextInputWithTheInputsAndGivesItBack) {
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip();
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    Input& input = world.Module<Input>();
    // Opening the front end has to switch typing off by itself; no field has asked for anything
    // yet.
    EXPECT_FALSE(SDL_IsTextInputActive());
    input.StartTextInput();
    EXPECT_TRUE(SDL_IsTextInputActive());
    input.StopTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
    frontEnd.reset();
    // The input outlives the front end, so it must not keep pointing at it as its text device.
    EXPECT_EQ(input.GetTextInputDevice(), nullptr);
}

// A field typed into by the scripted input and a hint line in two colours, as a console shows
// them, read back from the window's picture.
TEST_F(FrontEndTest, DrawsATypedFieldWithItsCaretAndColouredHintRuns) {
    const std::optional<std::filesystem::path> fontFile = UiFont::FindDefault();
    if (!fontFile) {
        GTEST_SKIP() << "no system font";
    }
    TempFolder temp;
    FrontEndOptions options;
    options.maxFrames = 6;
    options.screenshotFrame = 6;
    options.fixedStep = 0.1f;
    options.screenshotPath = (temp / "console.png").string();
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip(options);
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    world.Module<UiRenderer>().SetAssets({}, UiFont::Load(*fontFile));
    RectTransform& canvas = RectTransform::CreateObject(world, "Canvas");
    // The reference resolution equals the screen, so a canvas unit is one pixel and the rectangles
    // below can be matched with rows of the picture.
    canvas.GetGameObject().AddComponent<Canvas>().SetReferenceResolution(
        {world.GetScreen().width, world.GetScreen().height});
    canvas.GetGameObject().AddComponent<GraphicRaycaster>();
    // Anchors and pivot go to the lower left corner, so the rectangle is measured from the
    // parent's lower left, with y upwards.
    const auto place = [&](RectTransform& rect, Rect at) {
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(at.Min());
        rect.SetSizeDelta(at.Size());
        return &rect;
    };
    RectTransform& box =
        *place(RectTransform::CreateObject(world, "Field", &canvas), {5, 195, 310, 40});
    box.GetGameObject().AddComponent<Image>().SetColor({0.2f, 0.2f, 0.2f, 1.0f});
    RectTransform& text = *place(RectTransform::CreateObject(world, "Text", &box), {5, 0, 300, 40});
    auto& label = text.GetGameObject().AddComponent<Label>();
    label.SetAlignment(TextAnchor::MiddleLeft);
    label.SetFontSize(24.0f);
    RectTransform& caret = *place(RectTransform::CreateObject(world, "Caret", &box), {0, 0, 3, 28});
    caret.SetPivot({0.0f, 0.5f});
    caret.GetGameObject().AddComponent<Image>();
    auto& field = box.GetGameObject().AddComponent<TextField>();
    field.Configure({.label = label, .caret = caret});
    auto& hint = place(RectTransform::CreateObject(world, "Hint", &canvas), {10, 100, 300, 60})
                     ->GetGameObject()
                     .AddComponent<Label>();
    // Without rich text the colour tags would be shown as letters instead of colouring the two
    // runs.
    hint.SetRichText(true);
    hint.SetFontSize(40.0f);
    hint.SetText("<color=#0079FF>he</color><color=#FFD100>lp</color>");
    // The field has to be focused before the script types in frame 2, or the letters would have
    // nowhere to go. The picture is taken in frame 6, after the text has arrived.
    field.Focus();
    world.Module<Input>().AddSource<ScriptedInputSource>().TypeText(InputMoment::Frame(2), "help");

    ASSERT_EQ(frontEnd->Run(), 0);
    EXPECT_EQ(field.Text(), "help");
    const Picture shot = ReadPicture(options.screenshotPath);
    ASSERT_FALSE(shot.rgb.empty());
    const int width = shot.width;
    const int height = shot.height;
    // Pixels of the rows between two heights from the bottom, as red, green, blue.
    const auto count = [&](int fromY, int toY, auto&& match) {
        int found = 0;
        for (int y = height - toY; y < height - fromY; ++y) {
            for (int x = 0; x < width; ++x) {
                const stbi_uc* p = shot.rgb.data() + 3 * (y * width + x);
                found += match(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return found;
    };
    // The ranges surround the tag colours, #0079FF being (0, 121, 255) and #FFD100 being (255,
    // 209, 0). They have some width because the edges of letters blend with what is behind them.
    const auto blue = [](int r, int g, int b) { return r < 40 && g > 90 && g < 150 && b > 200; };
    const auto yellow = [](int r, int g, int b) { return r > 200 && g > 180 && b < 40; };
    const auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    EXPECT_GT(count(100, 160, blue), 20) << "the typed part";
    EXPECT_GT(count(100, 160, yellow), 20) << "the rest of the name";
    // The field's box is dark grey and far below the white limit, so its own area adds nothing to
    // this count.
    EXPECT_GT(count(195, 235, white), 40) << "the typed text and the caret";
}

}  // namespace
}  // namespace engine
