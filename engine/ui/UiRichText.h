#pragma once
// UiRichText: the colour markup of a label whose RichText flag is set, split into the text that
// is drawn and the runs that are coloured.
//
//   UiRichText rich;                            // keep one: its buffers are reused
//   rich.Parse("<color=#0079FF>he</color>lp");  // Text() "help", one run [0, 2) in #0079FF
//
// "<color=#RRGGBB>" and "<color=#RRGGBBAA>" (hex digits in either case) open a colour that
// "</color>" closes; colours nest, the innermost one showing. A colour left open runs to the end.
// Anything else that looks like a tag (an unknown name, a bad or short colour, a "</color>" with
// no colour open, a '<' with no '>') is ordinary text and drawn as written. Runs are ranges of
// code points of Text(), in order, never overlapping and never empty; text outside every run
// takes the label's own colour.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct UiTextRun {
    std::size_t begin = 0;  // code points of the drawn text
    std::size_t end = 0;
    glm::vec4 color{1.0f};
    bool operator==(const UiTextRun&) const = default;
};

class UiRichText {
public:
    void Parse(std::string_view markup);

    const std::string& Text() const { return _text; }
    const std::vector<UiTextRun>& Runs() const { return _runs; }

private:
    // The length of the tag at `at`, or 0 when there is none; a tag changes the open colours.
    std::size_t ReadTag(std::string_view markup, std::size_t at);
    void EndRun();

    std::string _text;
    std::vector<UiTextRun> _runs;
    std::vector<glm::vec4> _open;
    std::size_t _codePoints = 0;
    std::size_t _runBegin = 0;
};

}  // namespace engine
