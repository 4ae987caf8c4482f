/*
 * Feeds hand-made SDL events to an EventPump and checks what comes out in the Input module, in the
 * world's pause and focus events, and in the WindowRequest that Handle returns. The fixture's
 * helpers each build one event and pass it straight to the pump, so SDL needs no window and no
 * event queue. Input is read after Frame, which ticks the world; window requests and the pump's
 * own state are checked without a tick. The key table is tested on its own, through
 * KeyFromScancode.
 */
#include "engine/platform/sdl/EventPump.h"

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/sdl/KeyMapping.h"

namespace engine {
namespace {

// A window of 100 x 50 points on a screen with two pixels per point.
class EventPumpTest : public testing::Test {
protected:
    // The two sizes differ so that a mix-up of points and pixels shows in the positions. The
    // subscribers keep a full history, which lets tests check how often an event fired and in what
    // order.
    EventPumpTest() {
        pump.SetWindowMetrics({100, 50}, {200, 100});
        world.ApplicationPauseEvent.Subscribe([this](bool paused) { pauses.push_back(paused); });
        world.ApplicationFocusEvent.Subscribe([this](bool focused) { focuses.push_back(focused); });
    }

    // One tick at 60 frames a second; changes such as a key going down last for a single frame, so
    // tests check them right after it.
    void Frame() { world.Tick(1.0f / 60.0f); }

    // The event starts zeroed and carries a scancode but no keycode, so the mapping has to work
    // from the key's position.
    WindowRequest KeyEvent(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE,
                           Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        event.key.repeat = repeat;
        return pump.Handle(event);
    }
    // x and y are in window points with y counted from the top, as SDL gives them; which names the
    // mouse, and one special value marks clicks SDL made from touches.
    void MouseButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        event.button.which = which;
        pump.Handle(event);
    }
    void MouseMotionEvent(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        pump.Handle(event);
    }
    // Finger positions are fractions of the window from 0 to 1, with y counted from the top,
    // unlike the mouse's points.
    void FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        pump.Handle(event);
    }
    WindowRequest WindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return pump.Handle(event);
    }
    std::vector<int> FingerIds() const {
        std::vector<int> ids;
        for (const Touch& touch : input.Touches()) {
            ids.push_back(touch.fingerId);
        }
        return ids;
    }

    World world;
    // World is declared first because members are built in order, and both the input reference and
    // the pump need it to exist.
    Input& input = world.Module<Input>();
    EventPump pump{world};
    std::vector<bool> pauses;
    std::vector<bool> focuses;
};

// Several scancodes may share a key: the Android back button gives Escape and the keypad's Enter
// gives Return. F11 has no key of its own, so the lookup returns nothing for it.
TEST(KeyMapping, MapsKeysByTheirPlaceOnTheKeyboard) {
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Alpha1},
        {SDL_SCANCODE_9, Key::Alpha9},
        {SDL_SCANCODE_0, Key::Alpha0},
        {SDL_SCANCODE_UP, Key::UpArrow},
        {SDL_SCANCODE_LEFT, Key::LeftArrow},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_GRAVE, Key::BackQuote},
        {SDL_SCANCODE_KP_ENTER, Key::Return},
        {SDL_SCANCODE_RCTRL, Key::RightControl},
        {SDL_SCANCODE_F3, Key::F3},
    };
    for (const auto& [scancode, key] : cases) {
        EXPECT_EQ(KeyFromScancode(scancode), key) << SDL_GetScancodeName(scancode);
    }
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_F11), std::nullopt);
}

// Letters and arrows drive the same two axes, so W and the left arrow held together give vertical
// 1 and horizontal -1. After both are released, D alone turns horizontal to 1 and leaves vertical
// at 0.
TEST_F(EventPumpTest, SteersTheAxesFromWasdAndTheArrows) {
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);

    KeyEvent(SDL_KEYUP, SDL_SCANCODE_W);
    KeyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D);
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(EventPumpTest, FeedsTheBackAndConsoleKeysAndDropsRepeats) {
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_GRAVE);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKeyDown(Key::BackQuote));

    // Escape is released first, so if the repeat were fed the key would read as held again; a
    // repeat sent while it was still down would prove nothing.
    KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    Frame();
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, KMOD_NONE, 1);  // the OS repeating a held key
    Frame();
    EXPECT_FALSE(input.GetKey(Key::Escape));
}

// The request comes back from Handle at once. Alt with Enter must not reach the game as Return, or
// switching to fullscreen would also confirm something in it.
TEST_F(EventPumpTest, TogglesFullscreenOnF11AndAltEnterWithoutFeedingThem) {
    EXPECT_EQ(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11), WindowRequest::ToggleFullscreen);
    EXPECT_EQ(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT),
              WindowRequest::ToggleFullscreen);
    Frame();
    EXPECT_FALSE(input.GetKey(Key::Return));

    // The same key without Alt is an ordinary press: no request, and Return goes down.
    KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN);
    EXPECT_EQ(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN), WindowRequest::None);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Return));
}

// Follows one touch through its phases: began, moved, ended, then gone a frame later. At two
// pixels per point in a window 100 pixels high, the point (10, 5) becomes x = 10 * 2 = 20 and y =
// 100 - 5 * 2 = 90.
TEST_F(EventPumpTest, DragsWithTheLeftButtonAsTheMouseFinger) {
    MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 5);
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, EventPump::kMouseFingerId);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // Points become pixels and y counts from the bottom.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(20, 90));
    // The left button feeds both the touch and the mouse button, so code that reads either one
    // sees the press.
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), glm::vec2(20, 90));

    MouseMotionEvent(30, 25);
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(60, 50));

    MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 25);
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch is reported for one frame and removed by the next.
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

// Without the left button there is no touch, though the pointer still moves: the point (50, 0) on
// the top edge becomes the pixel (100, 100).
TEST_F(EventPumpTest, MovesThePointerWithoutTouchingAndClicksOtherButtonsAsButtonsOnly) {
    MouseMotionEvent(50, 0);
    MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 50, 0);
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.MousePosition(), glm::vec2(100, 100));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
}

// SDL's finger ids can be large, so the pump hands out small ones from 0. The finger at a quarter
// across and a quarter down lands at x = 0.25 * 200 = 50 and y = 100 - 0.25 * 100 = 75.
TEST_F(EventPumpTest, GivesFingersTheLowestFreeIds) {
    FingerEvent(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    FingerEvent(SDL_FINGERDOWN, 9002, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(FingerIds(), (std::vector<int>{0, 1}));
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(50, 75));

    FingerEvent(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    // The first frame reports the lifted finger as ended and the second drops it, so id 0 is free
    // for the next finger.
    Frame();
    Frame();
    FingerEvent(SDL_FINGERDOWN, 9003, 0.75f, 1.0f);
    FingerEvent(SDL_FINGERMOTION, 9002, 0.5f, 0.0f);
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    // Touches are matched by id because their order is not part of the check: the new finger takes
    // 0 while the one still down keeps 1.
    for (const Touch& touch : input.Touches()) {
        if (touch.fingerId == 0) {
            EXPECT_EQ(touch.phase, TouchPhase::Began);
            EXPECT_EQ(touch.position, glm::vec2(150, 0));
        } else {
            EXPECT_EQ(touch.fingerId, 1);
            EXPECT_EQ(touch.phase, TouchPhase::Moved);
            EXPECT_EQ(touch.position, glm::vec2(100, 100));
        }
    }
}

// SDL can repeat a touch as a mouse click and a click as a touch, marked by these two special ids;
// feeding the copies would count one press twice. Lifting finger 77, which never went down, must
// leave no touch behind.
TEST_F(EventPumpTest, IgnoresSdlsCopiesOfTouchesAndClicksAndUnknownFingers) {
    MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID);
    FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    FingerEvent(SDL_FINGERUP, 77, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
}

// Each window event is sent twice, yet the world hears one pause and one resume, so subscribers
// need not guard against repeats.
TEST_F(EventPumpTest, PausesOnMinimiseAndResumesOnRestoreOnce) {
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(pump.Minimised());
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(pump.Minimised());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

// The pump counts as focused before any event arrives, so the first change it reports is a loss.
TEST_F(EventPumpTest, ReportsFocusChangesAndKeepsTheLast) {
    EXPECT_TRUE(pump.Focused());
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(pump.Focused());
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(pump.Focused());
    EXPECT_EQ(focuses, (std::vector<bool>{false, true}));
}

// Quitting the program and closing the window both come back as Close; the pump returns the
// request and leaves the acting to its caller.
TEST_F(EventPumpTest, AsksTheFrontEndToCloseAndResize) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(pump.Handle(quit), WindowRequest::Close);
    EXPECT_EQ(WindowEvent(SDL_WINDOWEVENT_CLOSE), WindowRequest::Close);
    EXPECT_EQ(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), WindowRequest::Resize);
}

TEST_F(EventPumpTest, PassesTypedText) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL keeps the text in a fixed array inside the event, so the copy is bounded and ends with a
    // zero. The accented letter takes two bytes in UTF-8 and must come through whole.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "hé");
    pump.Handle(text);
    Frame();
    EXPECT_EQ(input.InputString(), "hé");
}

}  // namespace
}  // namespace engine
