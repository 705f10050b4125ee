/*
 * Picks value-axis steps in hundredths of the unit and draws the left axis, either linear or in
 * three decades. ChooseValueAxisSteps takes the first whole-unit step tall enough on the plot and
 * derives the medium, fine and finest steps from it. DrawValueAxis walks the smallest step from
 * the minimum upwards and ranks each tick by which step divides its offset, adding grid lines and
 * labels to the larger ones.
 */
#include "review/value_axis.h"

#include <cmath>

#include "review/graph_layout.h"

namespace tav {
namespace {

constexpr double kMajorHeight = 80;
constexpr double kVisibleHeight = 10;
constexpr int kCharacterWidth = 20;
constexpr int kDecadeHeight = 300;

// Plot units covered by `hundredths` when `range` whole units fill kPlotHeight.
double Height(long long hundredths, int range) {
    return static_cast<double>(hundredths) * kPlotHeight / (range * 100.0);
}

// True for 5, 50, 500 and so on: trailing zeros are stripped and the rest is compared with 5. Such
// major steps split into fifths instead of halves.
bool IsThirdOfDecade(int step) {
    while (step >= 10 && step % 10 == 0) step /= 10;
    return step == 5;
}

// A value label right-aligned 40 units left of the axis, centred on the
// tick at `y`.
void ValueLabel(DrawSurface& surface, int y, const std::string& text) {
    const int width = kCharacterWidth * static_cast<int>(text.size());
    AxisText(surface, {kPlotLeft - 40 - width, y - AxisFont().height / 2}, text);
}

void Tick(DrawSurface& surface, int y, int length) {
    AxisLine(surface, {kPlotLeft - length, y}, {kPlotLeft, y});
}

void GridLine(DrawSurface& surface, int y) {
    AxisLine(surface, {kPlotLeft, y}, {kPlotRight, y}, LineStyle::Dotted);
}

}  // namespace

std::optional<ValueAxisSteps> ChooseValueAxisSteps(int minimum, int maximum) {
    const int range = maximum - minimum;
    if (range <= 0) return std::nullopt;
    for (int step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000}) {
        // The first step taller than kMajorHeight is chosen. For example, step 20 gives major
        // 2000, medium 1000 and fine 200; step 50 gives 5000, 1000 and 500.
        if (Height(step * 100LL, range) <= kMajorHeight) continue;
        const int major = step * 100;
        if (step != 1)
            return ValueAxisSteps{major, IsThirdOfDecade(step) ? major / 5 : major / 2, major / 10,
                                  0};
        // With one-unit majors, the finest step is the first of 1, 2 or 5 hundredths taller than
        // kVisibleHeight, or 0 if none is.
        int finest = 0;
        for (int s : {1, 2, 5})
            if (Height(s, range) > kVisibleHeight) {
                finest = s;
                break;
            }
        return ValueAxisSteps{100, 50, 10, finest};
    }
    return std::nullopt;
}

std::string UnitLabel(const std::string& unit) {
    const auto first = unit.find_first_not_of(' ');
    // An empty or all-blank unit gives five blanks, while "  m/s " gives "【m/s】".
    if (first == std::string::npos) return "     ";
    const auto last = unit.find_last_not_of(' ');
    return "【" + unit.substr(first, last - first + 1) + "】";
}

void DrawValueAxis(DrawSurface& surface, int top, int minimum, int maximum,
                   const std::string& unit) {
    AxisText(surface, {kPlotLeft - 40, top - 60}, UnitLabel(unit));
    const std::optional<ValueAxisSteps> steps = ChooseValueAxisSteps(minimum, maximum);
    if (!steps) return;
    const int bottom = top + kPlotHeight;
    const int smallest = steps->finest ? steps->finest : steps->fine;
    // Ticks count hundredths up from the minimum, not from zero. So with minimum −3 and major 500,
    // the labels read −3, 2, 7.
    const long long end = (maximum - minimum) * 100LL;
    for (long long k = 0; k <= end; k += smallest) {
        const int y = bottom - static_cast<int>(k * kPlotHeight / end);
        if (k % steps->major == 0) {
            Tick(surface, y, 40);
            GridLine(surface, y);
            ValueLabel(surface, y, std::to_string(minimum + k / 100));
        } else if (k % steps->medium == 0) {
            Tick(surface, y, 20);
            if (steps->major == 100 && steps->finest != 0) GridLine(surface, y);
        } else if (k % steps->fine == 0) {
            Tick(surface, y, 10);
            if (steps->finest == 1 || steps->finest == 2) GridLine(surface, y);
        } else {
            Tick(surface, y, 5);
        }
    }
}

void DrawLogValueAxis(DrawSurface& surface, int top, const std::string& unit) {
    AxisText(surface, {kPlotLeft - 40, top - 60}, UnitLabel(unit));
    const int bottom = top + kPlotHeight;
    const char* const labels[] = {"10", "100", "1000"};
    for (int decade = 0; decade < 3; ++decade) {
        const int y = bottom - decade * kDecadeHeight;
        Tick(surface, y, 40);
        ValueLabel(surface, y, labels[decade]);
        if (decade == 1) GridLine(surface, y);
        // The top decade has no minor ticks above it.
        if (decade == 2) break;
        // Minor ticks sit at log10 of each digit within the decade: 2 is lround(300 × 0.301) = 90
        // units up, and 5 is 210.
        for (int digit = 2; digit <= 9; ++digit)
            Tick(surface, y - static_cast<int>(std::lround(kDecadeHeight * std::log10(digit))), 20);
    }
}

}  // namespace tav
