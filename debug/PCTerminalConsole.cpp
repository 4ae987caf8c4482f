/*
 * Builds the input row and the output panel once at Awake and then only shows or hides them, while
 * the hint list is instantiated at each opening and destroyed at closing. The handle to the hint
 * list doubles as the open flag. A submitted line goes from the field to Run, which closes the
 * console, runs the line and shows what was logged until a set time passes. Open does nothing
 * until Inject has supplied the scope.
 */
#include "debug/PCTerminalConsole.h"

#include "debug/CommandTerminalHints.h"
#include "debug/CommandTerminalHintsCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/TextField.h"
#include "game/ui/PopupWidgets.h"
#include "services/core/ICommandHandlers.h"

namespace farmshop {
namespace {

constexpr float kFontSize = 12.0f;
constexpr float kPadding = 5.0f;
constexpr glm::vec2 kCaretSize{1.5f, 14.0f};
constexpr glm::vec4 kFieldColour{0.02f, 0.03f, 0.05f, 0.92f};
constexpr glm::vec4 kTypedColour{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void PCTerminalConsole::Awake() {
    GetWorld().DontDestroyOnLoad(GetGameObject());
    BuildCanvas();
}

void PCTerminalConsole::Inject(engine::LifetimeScope& scope) {
    _scope = &scope;
    // May stay null: the console still opens then, but submitting a line only closes it.
    _commandHandlers = scope.TryResolve<ICommandHandlers>();
}

void PCTerminalConsole::BuildCanvas() {
    engine::GameObject& root = GetWorld().CreateGameObject("ConsoleCanvas", &GetTransform());
    engine::RectTransform& canvas = AddConsoleCanvas(root);
    engine::RectTransform& row = AddConsoleRow(canvas, "Input", kConsoleMargin, kConsoleLineHeight);
    row.GetGameObject().AddComponent<engine::Image>().SetColor(kFieldColour);
    engine::Label& text = AddLabel(row, "Text", "", {});
    StretchOverParent(RectOf(text));
    // The label is stretched over the row, so its size delta is relative to the row: -2 * 5 makes
    // it 10 units narrower.
    RectOf(text).SetSizeDelta({-2.0f * kPadding, 0.0f});
    text.SetFontSize(kFontSize);
    text.SetColor(kTypedColour);
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Image& caret = AddImage(row, "Caret", "square", kCaretSize);
    caret.SetColor(kTypedColour);
    auto& field = row.GetGameObject().AddComponent<engine::TextField>();
    field.Configure({.label = text, .caret = RectOf(caret)});
    field.Submitted.Subscribe([this](const std::string& line) { Run(line); });
    _field = field;
    row.GetGameObject().SetActive(false);

    _output = AddConsolePanel(canvas, "ConsoleOutput", kConsoleTextTop);
    _output.background->GetGameObject().SetActive(false);
}

void PCTerminalConsole::Update() {
    const engine::Input& input = GetWorld().Module<engine::Input>();
    if (input.GetKeyDown(engine::Key::BackQuote)) {
        IsOpen() ? Close() : Open();
    }
    // Checked after the key, so an opening in this frame also hides the previous output in this
    // frame.
    if (engine::Image* output = _output.background.Get();
        output != nullptr && GetWorld().GetTime().UnscaledTime() >= _outputHiddenAt) {
        output->GetGameObject().SetActive(false);
    }
}

// After the field's Update, so the hints show this frame's typing, and a field that Escape or a
// press elsewhere left has the focus back before the next frame's keys arrive.
void PCTerminalConsole::LateUpdate() {
    engine::TextField* field = _field.Get();
    if (IsOpen() && field != nullptr) {
        field->Focus();
        // IsOpen has just shown that the hint list exists, so the handle is used without another
        // check.
        _hints->RefreshHintText(field->Text());
    }
}

void PCTerminalConsole::Open() {
    engine::TextField* field = _field.Get();
    if (IsOpen() || _scope == nullptr || field == nullptr) {
        return;
    }
    // Unscaled time is at or past 0, so the next check in Update hides the panel whatever time it
    // had left.
    _outputHiddenAt = 0.0;
    field->GetGameObject().SetActive(true);
    // The field is reused between openings and would otherwise still hold the last line.
    field->SetText("");
    field->Focus();
    // From here on IsOpen is true. The template must carry CommandTerminalHintsCanvas, because the
    // result is dereferenced directly.
    _hints =
        *_scope->Instantiate(GetWorld(), CommandTerminalHintsCanvas::Template(), &GetTransform())
             .GetComponent<CommandTerminalHintsCanvas>();
    _hints->RefreshHintText("");
}

void PCTerminalConsole::Close() {
    if (CommandTerminalHintsCanvas* hints = _hints.Get()) {
        GetWorld().Destroy(hints->GetGameObject());
    }
    // Makes IsOpen false at once, whenever the destroyed object actually goes.
    _hints = nullptr;
    if (engine::TextField* field = _field.Get()) {
        field->GetGameObject().SetActive(false);
    }
}

void PCTerminalConsole::Run(const std::string& line) {
    Close();
    if (_commandHandlers == nullptr) {
        return;
    }
    std::string shown;
    for (const std::string& logged :
         CommandTerminalHints::RunCommandString(line, *_commandHandlers)) {
        // Joins the logged lines with a newline between them and none after the last.
        shown += shown.empty() ? logged : "\n" + logged;
    }
    if (!shown.empty()) {
        ShowOutput(shown);
    }
}

void PCTerminalConsole::ShowOutput(const std::string& text) {
    if (engine::Image* output = _output.background.Get()) {
        output->GetGameObject().SetActive(true);
        _output.Show(text);
        // Output shown at 10 seconds is hidden from 16 on; newer output before then starts the 6
        // seconds again. Unscaled time keeps this independent of the game's time scale.
        _outputHiddenAt = GetWorld().GetTime().UnscaledTime() + OutputSeconds;
    }
}

}  // namespace farmshop
