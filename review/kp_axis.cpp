/*
 * Chooses KP axis tick steps from how wide each step falls across the plot, then draws ticks,
 * whole-kilometre labels and dotted grid lines. Widths spread kPlotWidth over the span in
 * hundredths of a kilometre.
 */
#include "review/kp_axis.h"

#include <string>

#include "review/graph_layout.h"

namespace tav {
namespace {

constexpr double kMajorWidth = 80;
constexpr double kVisibleWidth = 10;

double Width(int hundredths, int span) {
    return static_cast<double>(hundredths) * kPlotWidth / (span * 100.0);
}

}  // namespace

std::optional<KpAxisSteps> ChooseKpAxisSteps(int span) {
    if (span <= 0) return std::nullopt;
    // Majors of 1, 2 and 5 km are tried in turn; the first one wider than kMajorWidth is used.
    for (int major : {100, 200, 500}) {
        if (Width(major, span) <= kMajorWidth) continue;
        if (major == 200) return KpAxisSteps{200, 100, 20, 0};
        if (major == 500) return KpAxisSteps{500, 100, 50, 0};
        // Only the 1 km choice gets finest ticks: the first of 0.01, 0.02 and 0.05 km wider than
        // kVisibleWidth, or 0 when none is.
        int finest = 0;
        for (int step : {1, 2, 5})
            if (Width(step, span) > kVisibleWidth) {
                finest = step;
                break;
            }
        return KpAxisSteps{100, 50, 10, finest};
    }
    return std::nullopt;
}

void DrawKpAxis(DrawSurface& surface, int top, int origin, int span) {
    const int bottom = top + kPlotHeight;
    AxisText(surface, {kPlotRight + 40, bottom}, "【Km】");
    const std::optional<KpAxisSteps> steps = ChooseKpAxisSteps(span);
    if (!steps) return;
    const int smallest = steps->finest ? steps->finest : steps->fine;
    const int end = span * 100;
    // The loop advances by the smallest tick, which divides every larger step. Example: with {100,
    // 50, 10, 2}, k = 20 is a fine tick with a grid line, and k = 2 is a 10-unit tick.
    for (int k = 0; k <= end; k += smallest) {
        // The product is formed in long long so that it cannot overflow int on long spans.
        const int x = kPlotLeft + static_cast<int>(static_cast<long long>(k) * kPlotWidth / end);
        int length;
        bool grid;
        if (k % steps->major == 0) {
            length = 40, grid = true;
            AxisText(surface, {x, bottom + 40}, std::to_string(origin + k / 100),
                     {HorizontalAnchor::Centre, VerticalAnchor::Top});
        } else if (k % steps->medium == 0) {
            length = 26, grid = steps->major == 100 && steps->finest != 0;
        } else if (k % steps->fine == 0) {
            length = 13, grid = steps->finest == 1 || steps->finest == 2;
        } else {
            length = 10, grid = false;
        }
        AxisLine(surface, {x, bottom}, {x, bottom + length});
        if (grid) AxisLine(surface, {x, top}, {x, bottom}, LineStyle::Dotted);
    }
}

}  // namespace tav
