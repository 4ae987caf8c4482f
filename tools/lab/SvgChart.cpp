/*
 * Builds an SVG chart as text. The Add methods convert data points through ToPixel at once and
 * append finished markup to _body, so the ranges and row labels given to the constructor fix the
 * scale for good, and the order of the calls is the painting order. Render wraps that body between
 * the axes and the legend. Row labels switch the y axis from numbers growing upwards to rows
 * counted downwards, and this choice runs through ToPixel, Axes and the left margin.
 */
#include "tools/lab/SvgChart.h"

#include <cmath>

#include <fmt/format.h>

namespace farmshop::lab {
namespace {

// Margins around the plot area, in pixels. The top one holds the title and legend, the bottom one
// the tick numbers and x label; the left one is wider when row labels are drawn.
constexpr double kTop = 40.0;
constexpr double kRight = 16.0;
constexpr double kBottom = 44.0;
constexpr double kNumberLeft = 64.0;
constexpr double kRowLabelLeft = 110.0;

std::string Points(const SvgChart& chart, const std::vector<ChartPoint>& points) {
    std::string text;
    for (const ChartPoint& point : points) {
        const ChartPoint pixel = chart.ToPixel(point);
        text += fmt::format("{}{:.1f},{:.1f}", text.empty() ? "" : " ", pixel.x, pixel.y);
    }
    return text;
}

// Ticks print as few digits as their step needs: 1500 as 1.5k, 0.25 as 0.25.
std::string TickText(double value) {
    // Thousands are shortened only from 10000 in size: 15000 prints as 15k, while 1500 stays 1500.
    if (std::abs(value) >= 10000.0) {
        return fmt::format("{:g}k", value / 1000.0);
    }
    return fmt::format("{:g}", value);
}

}  // namespace

std::string EscapeMarkup(std::string_view text) {
    std::string escaped;
    // A single pass over the input, so the '&' of an entity just written is not escaped again.
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Takes the smallest round step that is not below span / count. For 0 to 100 and a count of 6,
// `rough` is 16.7 and `power` 10, so the step is 20 and the ticks are 0, 20 ... 100.
std::vector<double> NiceTicks(ChartRange range, int count) {
    const double span = range.high - range.low;
    // Written as a negation so that a NaN span also ends here, along with empty and reversed
    // ranges.
    if (!(span > 0.0) || count < 1) {
        return {range.low};
    }
    const double rough = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // Stands when even 5 times `power` is too small: a `rough` of 7 gives a step of 10.
    double step = power * 10.0;
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (power * factor >= rough) {
            step = power * factor;
            break;
        }
    }
    std::vector<double> ticks;
    // Starts at the first multiple of the step inside the range, so a low of 3 with step 2 starts
    // at 4. The margin keeps a last tick that rounding pushed just past the end.
    for (double tick = std::ceil(range.low / step) * step; tick <= range.high + step * 1e-9;
         tick += step) {
        // Rounding can leave a tiny remainder or a negative zero, which would print as an odd
        // label instead of 0.
        ticks.push_back(std::abs(tick) < step * 1e-9 ? 0.0 : tick);
    }
    return ticks;
}

SvgChart::SvgChart(ChartText text, ChartRange x, ChartRange y)
    : _text(std::move(text)), _x(x), _y(y) {}

// Scales each coordinate by its share of the range. With numeric axes the plot is 480 by 256
// pixels, so (30, 5) in ranges 0 to 60 and 0 to 10 lands at (304, 168). Nothing is clamped: a
// point outside the range lands outside the plot.
ChartPoint SvgChart::ToPixel(ChartPoint point) const {
    const double left = _text.rows.empty() ? kNumberLeft : kRowLabelLeft;
    const double width = kWidth - left - kRight;
    const double height = kHeight - kTop - kBottom;
    const auto share = [](double value, ChartRange range) {
        // A range without width puts everything at its low end instead of dividing by zero.
        return range.high > range.low ? (value - range.low) / (range.high - range.low) : 0.0;
    };
    // SVG y grows downwards, which suits rows as it is; numbers need the flip below. With two rows
    // and a range of -0.5 to 1.5, they sit at 104 and 232.
    if (!_text.rows.empty()) {
        return {left + share(point.x, _x) * width, kTop + share(point.y, _y) * height};
    }
    return {left + share(point.x, _x) * width, kTop + (1.0 - share(point.y, _y)) * height};
}

void SvgChart::AddLine(const std::vector<ChartPoint>& points, std::string_view color,
                       std::string_view legend) {
    _body +=
        fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n",
                    EscapeMarkup(color), Points(*this, points));
    // Without legend text the line is drawn but gets no entry.
    if (!legend.empty()) {
        _legend.emplace_back(color, legend);
    }
}

void SvgChart::AddBand(const std::vector<ChartPoint>& low, const std::vector<ChartPoint>& high,
                       std::string_view color) {
    std::vector<ChartPoint> outline = high;
    // The low line is added backwards so the outline runs out along the top and returns along the
    // bottom; in forward order the polygon would cross itself.
    outline.insert(outline.end(), low.rbegin(), low.rend());
    _body +=
        fmt::format("<polygon fill=\"{}\" fill-opacity=\"0.2\" stroke=\"none\" points=\"{}\"/>\n",
                    EscapeMarkup(color), Points(*this, outline));
}

void SvgChart::AddDots(const std::vector<ChartPoint>& points, std::string_view color) {
    for (const ChartPoint& point : points) {
        const ChartPoint pixel = ToPixel(point);
        _body += fmt::format(
            "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3.5\" fill=\"{}\" fill-opacity=\"0.6\"/>\n",
            pixel.x, pixel.y, EscapeMarkup(color));
    }
}

// Reaches 9 pixels above and below the point, whatever the y range is.
void SvgChart::AddMark(ChartPoint point, std::string_view color) {
    const ChartPoint pixel = ToPixel(point);
    _body += fmt::format(
        "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\" "
        "stroke-width=\"3\"/>\n",
        pixel.x, pixel.y - 9.0, pixel.y + 9.0, EscapeMarkup(color));
}

std::string SvgChart::Axes() const {
    // Picks the y ends so that `origin` is the bottom left and `corner` the top right in both
    // modes. With rows, the high end of the range is at the bottom; swapping the ends would make
    // the rectangle's height negative.
    const ChartPoint origin = ToPixel({_x.low, _text.rows.empty() ? _y.low : _y.high});
    const ChartPoint corner = ToPixel({_x.high, _text.rows.empty() ? _y.high : _y.low});
    std::string axes = fmt::format(
        "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#fff\" "
        "stroke=\"#999\"/>\n",
        origin.x, corner.y, corner.x - origin.x, origin.y - corner.y);
    for (const double tick : NiceTicks(_x, 6)) {
        // Only x is used, and it does not depend on the y passed in.
        const double x = ToPixel({tick, 0.0}).x;
        axes += fmt::format(
            "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"#eee\"/>"
            "<text x=\"{0:.1f}\" y=\"{3:.1f}\" text-anchor=\"middle\">{4}</text>\n",
            x, corner.y, origin.y, origin.y + 16.0, TickText(tick));
    }
    if (_text.rows.empty()) {
        for (const double tick : NiceTicks(_y, 5)) {
            const double y = ToPixel({0.0, tick}).y;
            axes += fmt::format(
                "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\" "
                "stroke=\"#eee\"/><text x=\"{3:.1f}\" y=\"{4:.1f}\" "
                "text-anchor=\"end\">{5}</text>\n",
                origin.x, y, corner.x, origin.x - 6.0, y + 4.0, TickText(tick));
        }
    }
    for (std::size_t row = 0; row < _text.rows.size(); ++row) {
        const double y = ToPixel({0.0, static_cast<double>(row)}).y;
        // Text is placed by its baseline, so 4 pixels down roughly centres a label on its line.
        axes += fmt::format(
            "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\" stroke=\"#eee\"/>"
            "<text x=\"{3:.1f}\" y=\"{4:.1f}\" text-anchor=\"end\">{5}</text>\n",
            origin.x, y, corner.x, origin.x - 6.0, y + 4.0, EscapeMarkup(_text.rows[row]));
    }
    axes += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">{}</text>\n",
                        (origin.x + corner.x) / 2.0, kHeight - 8.0, EscapeMarkup(_text.xLabel));
    // Rotated about its own anchor, so the label stays centred on the plot's height and reads
    // upwards.
    axes += fmt::format(
        "<text x=\"14\" y=\"{0:.1f}\" text-anchor=\"middle\" transform=\"rotate(-90 14 "
        "{0:.1f})\">{1}</text>\n",
        (origin.y + corner.y) / 2.0, EscapeMarkup(_text.yLabel));
    return axes;
}

// Lays entries out from the right edge leftwards, going through them backwards so they read in the
// order they were added. Text width is estimated at 7 pixels a byte: "median" takes 14 + 42 + 12 =
// 68, which puts its swatch at 476 when it is the last entry.
std::string SvgChart::Legend() const {
    std::string legend;
    double x = kWidth - kRight;
    for (auto entry = _legend.rbegin(); entry != _legend.rend(); ++entry) {
        x -= 14.0 + 7.0 * static_cast<double>(entry->second.size()) + 12.0;
        legend += fmt::format(
            "<rect x=\"{:.1f}\" y=\"24\" width=\"10\" height=\"10\" fill=\"{}\"/>"
            "<text x=\"{:.1f}\" y=\"33\">{}</text>\n",
            x, EscapeMarkup(entry->first), x + 14.0, EscapeMarkup(entry->second));
    }
    return legend;
}

// Axes come before the body because their filled white rectangle would otherwise cover the data.
// _body goes in unescaped, being markup already.
std::string SvgChart::Render() const {
    return fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:.0f}\" height=\"{1:.0f}\" "
        "viewBox=\"0 0 {0:.0f} {1:.0f}\" font-family=\"sans-serif\" font-size=\"12\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#fafafa\"/>\n"
        "<text x=\"{2:.1f}\" y=\"18\" font-size=\"14\" font-weight=\"bold\">{3}</text>\n"
        "{4}{5}{6}</svg>\n",
        kWidth, kHeight, _text.rows.empty() ? kNumberLeft : kRowLabelLeft,
        EscapeMarkup(_text.title), Axes(), _body, Legend());
}

}  // namespace farmshop::lab
