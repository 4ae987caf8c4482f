#pragma once
// A small SVG chart for the lab's pages: a plot area with ticked axes over given data ranges,
// and lines, shaded bands and dots in data coordinates, with a legend. With row labels the y axis
// is categorical: row n sits at y = n from the top, in a y range of {-0.5, rows - 0.5}. Text is
// escaped, so labels may hold any variant name.
//
//   SvgChart chart({.title = "Level", .xLabel = "game minutes"}, {0, 60}, {0, 10});
//   chart.AddLine({{0, 1}, {34, 10}}, "#2a7", "median");
//   out << chart.Render();
#include <string>
#include <string_view>
#include <vector>

namespace farmshop::lab {

struct ChartPoint {
    double x = 0.0;
    double y = 0.0;
};

struct ChartRange {
    double low = 0.0;
    double high = 1.0;
};

struct ChartText {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    std::vector<std::string> rows;  // labels of a categorical y axis; numbers when empty
};

class SvgChart {
public:
    static constexpr double kWidth = 560.0;
    static constexpr double kHeight = 340.0;

    SvgChart(ChartText text, ChartRange x, ChartRange y);

    void AddLine(const std::vector<ChartPoint>& points, std::string_view color,
                 std::string_view legend);
    // The area between two lines over the same x values, lighter than a line of its colour.
    void AddBand(const std::vector<ChartPoint>& low, const std::vector<ChartPoint>& high,
                 std::string_view color);
    void AddDots(const std::vector<ChartPoint>& points, std::string_view color);
    // A short upright mark, for a median among dots.
    void AddMark(ChartPoint point, std::string_view color);

    // Where a data point lands in the picture, in SVG pixels.
    ChartPoint ToPixel(ChartPoint point) const;
    std::string Render() const;

private:
    std::string Axes() const;
    std::string Legend() const;

    ChartText _text;
    ChartRange _x;
    ChartRange _y;
    std::vector<std::pair<std::string, std::string>> _legend;  // colour, text
    std::string _body;
};

// Escapes &, <, > and quotes for SVG and HTML text and attributes.
std::string EscapeMarkup(std::string_view text);

// Tick values over the range at a round step (1, 2 or 5 times a power of ten), about `count`.
std::vector<double> NiceTicks(ChartRange range, int count);

}  // namespace farmshop::lab
