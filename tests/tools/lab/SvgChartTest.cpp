/*
 * Checks the chart's data-to-pixel mapping, its rendered SVG text and its tick choice against
 * figures worked out by hand. ToPixel is tested alone first, so that the coordinates expected in
 * the text from Render can be read as the same mapping written with one decimal. Rendered text is
 * searched for fragments rather than compared whole, and TagsBalance covers the nesting that such
 * searches miss.
 */
#include "tools/lab/SvgChart.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace farmshop::lab {
namespace {

// Every element opened is closed in order, or closes itself: the browser draws it all.
bool TagsBalance(const std::string& svg) {
    std::vector<std::string> open;
    // The middle part is lazy so that a closing slash lands in the third group; a greedy one would
    // swallow it and a self-closed circle would count as left open.
    const std::regex tag(R"(<(/?)([a-z]+)[^>]*?(/?)>)");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator();
         ++it) {
        const std::smatch& match = *it;
        if (match[1] == "/") {
            if (open.empty() || open.back() != match[2]) {
                return false;
            }
            open.pop_back();
        } else if (match[3] != "/") {
            open.push_back(match[2]);
        }
    }
    return open.empty();
}

// Plot area 64..544 by 40..296 pixels for a chart 560 by 340.
TEST(SvgChart, DataPointsLandInThePlotAreaUpsideUp) {
    const SvgChart chart({.title = "t"}, {0.0, 60.0}, {0.0, 10.0});
    struct Case {
        ChartPoint data;
        ChartPoint pixel;
    };
    // The plot is 480 by 256 pixels, so x 30 of 60 gives 64 + 240 = 304, and y 2.5 of 10 gives 296
    // - 64 = 232.
    const std::vector<Case> cases = {
        {{0.0, 0.0}, {64.0, 296.0}},
        {{60.0, 10.0}, {544.0, 40.0}},
        {{30.0, 2.5}, {304.0, 232.0}},
    };
    for (const Case& c : cases) {
        const ChartPoint pixel = chart.ToPixel(c.data);
        EXPECT_DOUBLE_EQ(pixel.x, c.pixel.x) << c.data.x;
        EXPECT_DOUBLE_EQ(pixel.y, c.pixel.y) << c.data.y;
    }
}

TEST(SvgChart, RowsRunFromTheTopBesideTheirLabels) {
    const SvgChart chart({.title = "m", .rows = {"first sale", "level 2"}}, {0.0, 10.0},
                         {-0.5, 1.5});
    // With rows, y grows downwards: over -0.5 to 1.5, row 0 lies a quarter down and row 1 three
    // quarters. The left edge moves from 64 to 110.
    EXPECT_DOUBLE_EQ(chart.ToPixel({0.0, 0.0}).y, 40.0 + 256.0 / 4.0);
    EXPECT_DOUBLE_EQ(chart.ToPixel({0.0, 1.0}).y, 40.0 + 256.0 * 3.0 / 4.0);
    EXPECT_DOUBLE_EQ(chart.ToPixel({0.0, 0.0}).x, 110.0);
    const std::string svg = chart.Render();
    EXPECT_NE(svg.find("text-anchor=\"end\">first sale</text>"), std::string::npos) << svg;
    EXPECT_TRUE(TagsBalance(svg));
}

TEST(SvgChart, RendersLinesBandsAndDotsAtTheirPixels) {
    SvgChart chart({.title = "Cash <& co>", .xLabel = "game minutes", .yLabel = "cash"},
                   {0.0, 60.0}, {0.0, 10.0});
    chart.AddBand({{0.0, 0.0}, {60.0, 0.0}}, {{0.0, 10.0}, {60.0, 10.0}}, "#123456");
    chart.AddLine({{0.0, 0.0}, {30.0, 2.5}}, "#abcdef", "median \"a\"");
    chart.AddDots({{60.0, 10.0}}, "#00ff00");
    const std::string svg = chart.Render();
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_TRUE(TagsBalance(svg)) << svg;
    EXPECT_NE(svg.find("stroke=\"#abcdef\" stroke-width=\"2\" points=\"64.0,296.0 304.0,232.0\""),
              std::string::npos)
        << svg;
    // The upper line forward, then the lower one back.
    EXPECT_NE(svg.find("points=\"64.0,40.0 544.0,40.0 544.0,296.0 64.0,296.0\""), std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<circle cx=\"544.0\" cy=\"40.0\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("Cash &lt;&amp; co&gt;"), std::string::npos);
    EXPECT_NE(svg.find("median &quot;a&quot;"), std::string::npos);
    // No raw markup may survive anywhere, even where an escaped copy was found.
    EXPECT_EQ(svg.find("<&"), std::string::npos);
}

TEST(SvgChart, TicksFallOnRoundSteps) {
    struct Case {
        ChartRange range;
        int count;
        std::vector<double> ticks;
    };
    // The count is a target: 23456 / 5 is about 4691, which becomes steps of 5000 and stops at
    // 20000, inside the range. An empty range gives its one value.
    const std::vector<Case> cases = {
        {{0.0, 60.0}, 6, {0, 10, 20, 30, 40, 50, 60}},
        {{0.0, 10.0}, 5, {0, 2, 4, 6, 8, 10}},
        {{0.0, 23456.0}, 5, {0, 5000, 10000, 15000, 20000}},
        {{-0.5, 0.5}, 4, {-0.5, 0, 0.5}},
        {{3.0, 3.0}, 5, {3.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.high);
        const std::vector<double> ticks = NiceTicks(c.range, c.count);
        // Stops the test here on a length mismatch, since the loop below indexes both lists.
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (std::size_t at = 0; at < ticks.size(); ++at) {
            EXPECT_NEAR(ticks[at], c.ticks[at], 1e-9);
        }
    }
}

}  // namespace
}  // namespace farmshop::lab
