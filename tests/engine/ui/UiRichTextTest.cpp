/*
 * Feeds a table of markup strings to UiRichText and compares the plain text and the coloured runs
 * that come out. A well-formed colour tag leaves the text and becomes a run, while anything that
 * only resembles a tag stays in the text as written. One parser object serves the whole table, so
 * each row also shows that Parse drops the result of the row before.
 */
#include "engine/ui/UiRichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr glm::vec4 kBlue{0.0f, 121.0f / 255.0f, 1.0f, 1.0f};  // #0079FF
constexpr glm::vec4 kCyan{0.0f, 209.0f / 255.0f, 1.0f, 1.0f};  // #00D1FF
// The fourth pair of digits is alpha: 0x80 is 128, which gives 128/255.
constexpr glm::vec4 kHalfRed{1.0f, 0.0f, 0.0f, 128.0f / 255.0f};

// A run holds its first character, the character after its last one, and a colour. In "help" the
// run {0, 2} covers "he"; characters without a colour get no run at all.
struct MarkupCase {
    const char* name;
    std::string markup;
    std::string text;
    std::vector<UiTextRun> runs;
};

TEST(UiRichTextTest, SplitsMarkupIntoTextAndColouredRuns) {
    // Positions refer to the text after the tags are removed. In the row with "é€x" the run is {1,
    // 3}, where counting bytes would give {2, 6}. When an opening tag is refused, its closing tag
    // has nothing to close and stays as text too. In the row cut short, the colour is still open,
    // so it also covers the leftover "</col": six characters with the "a".
    const std::vector<MarkupCase> cases = {
        {"plain", "help", "help", {}},
        {"one run", "<color=#0079FF>he</color>lp", "help", {{0, 2, kBlue}}},
        {"lower-case hex with alpha", "<color=#ff000080>x</color>", "x", {{0, 1, kHalfRed}}},
        {"the console's hint line",
         "<color=#0079FF>he</color><color=#00D1FF>lp</color> - Lists",
         "help - Lists",
         {{0, 2, kBlue}, {2, 4, kCyan}}},
        {"nested: the inner colour shows, the outer one resumes",
         "a<color=#0079FF>b<color=#00D1FF>c</color>d</color>e",
         "abcde",
         {{1, 2, kBlue}, {2, 3, kCyan}, {3, 4, kBlue}}},
        {"runs count characters, not bytes", "é<color=#0079FF>€x</color>", "é€x", {{1, 3, kBlue}}},
        {"left open: to the end", "a<color=#0079FF>bc", "abc", {{1, 3, kBlue}}},
        {"empty runs are dropped", "<color=#0079FF></color>a", "a", {}},
        {"a close with nothing open is text", "a</color>b", "a</color>b", {}},
        {"an unknown tag is text", "<b>a</b>", "<b>a</b>", {}},
        {"a named colour is text", "<color=red>a</color>", "<color=red>a</color>", {}},
        {"a short colour is text", "<color=#FFF>a</color>", "<color=#FFF>a</color>", {}},
        {"a bad digit is text", "<color=#00GG00>a", "<color=#00GG00>a", {}},
        {"no closing bracket", "<color=#0079FF", "<color=#0079FF", {}},
        {"a bracket alone", "a < b >", "a < b >", {}},
        {"cut in the middle of a tag", "<color=#0079FF>a</col", "a</col", {{0, 6, kBlue}}},
    };
    UiRichText rich;
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.name);
        rich.Parse(c.markup);
        EXPECT_EQ(rich.Text(), c.text);
        EXPECT_EQ(rich.Runs(), c.runs);
    }
}

}  // namespace
}  // namespace engine
