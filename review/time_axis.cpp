/*
 * Picks tick steps for a time span and draws the time graph's bottom axis from them.
 * ChooseTimeAxisSteps measures how wide each candidate step would be on the plot and takes the
 * first that is wide enough to label. DrawTimeAxis then walks the smallest step across the range
 * and ranks each tick by the largest step that divides its time of day.
 */
#include "review/time_axis.h"

#include <array>
#include <cstdio>

#include "review/graph_layout.h"

namespace tav {
namespace {

constexpr double kLabelledWidth = 120;  // a step narrower than this is not labelled
constexpr double kVisibleWidth = 10;    // nor drawn when narrower than this
constexpr int kLabelSpacing = 80;

// Plot units covered by `step` seconds when `span` seconds fill kPlotWidth.
double Width(int step, int span) { return static_cast<double>(step) * kPlotWidth / span; }

// Stored as major, fine, medium; ChooseTimeAxisSteps reorders them into TimeAxisSteps' major,
// medium, fine.
struct MinuteSteps {
    int major, fine, medium;
};

// The steps below an hour with their fine and medium steps.
constexpr std::array<MinuteSteps, 7> kMinuteSteps = {{
    {60, 5, 10},
    {120, 10, 60},
    {300, 30, 60},
    {600, 60, 300},
    {1200, 300, 600},
    {1800, 300, 600},
    {3600, 600, 1800},
}};

std::string TimeLabel(int seconds) {
    char text[8];
    // Hours wrap at a day, so 90000 seconds reads 01:00; seconds are not shown.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60);
    return text;
}

}  // namespace

std::optional<TimeAxisSteps> ChooseTimeAxisSteps(int span) {
    if (span <= 0) return std::nullopt;
    for (int hours : {1, 2, 3, 6}) {
        // A step too narrow to label moves the search on to 2, 3, then 6 hours. For example, if an
        // hour spans 100 units, two hours span 200, so the major step becomes 7200.
        if (Width(hours * 3600, span) <= kLabelledWidth) continue;
        if (hours == 1) {
            for (const MinuteSteps& s : kMinuteSteps) {
                if (Width(s.major, span) <= kLabelledWidth) continue;
                // One-second ticks are drawn only when even ten seconds are wider than a labelled
                // step.
                const int finest = Width(10, span) > kLabelledWidth ? 1 : 0;
                return TimeAxisSteps{s.major, s.medium, s.fine, finest};
            }
            return std::nullopt;
        }
        // Above an hour, the fine step is the first of 10, 20 or 30 minutes that is still wider
        // than kVisibleWidth; if none is, it is half an hour.
        int fine = 1800;
        for (int minutes : {10, 20, 30})
            if (Width(minutes * 60, span) > kVisibleWidth) {
                fine = minutes * 60;
                break;
            }
        return TimeAxisSteps{hours * 3600, 3600, fine, 0};
    }
    return std::nullopt;
}

void DrawTimeAxis(DrawSurface& surface, int top, int origin, int span) {
    if (origin < 0) return;
    const std::optional<TimeAxisSteps> steps = ChooseTimeAxisSteps(span);
    if (!steps) return;
    const int bottom = top + kPlotHeight;
    const int smallest = steps->finest ? steps->finest : steps->fine;
    // Ticks fall on multiples of the steps in the time of day.
    const int first = (origin + smallest - 1) / smallest * smallest;
    // Starting two spacings left of the plot means the first major tick always gets a label.
    int lastLabelX = kPlotLeft - 2 * kLabelSpacing;
    for (int time = first; time <= origin + span; time += smallest) {
        // The product is taken in long long, so a long span times the plot width stays out of int
        // range.
        const int x =
            kPlotLeft + static_cast<int>(static_cast<long long>(time - origin) * kPlotWidth / span);
        int length, step;
        if (time % steps->major == 0) {
            length = 40, step = steps->major;
        } else if (time % steps->medium == 0) {
            length = 26, step = steps->medium;
        } else if (time % steps->fine == 0) {
            length = 13, step = steps->fine;
        } else {
            length = 10, step = steps->finest;
        }
        AxisLine(surface, {x, bottom}, {x, bottom + length});
        if (step == steps->major || Width(step, span) > kLabelledWidth)
            AxisLine(surface, {x, top}, {x, bottom}, LineStyle::Dotted);
        // A major tick closer than kLabelSpacing to the last label keeps its tick and grid line
        // but gets no label.
        if (step == steps->major && x - lastLabelX >= kLabelSpacing) {
            AxisText(surface, {x, bottom + 40}, TimeLabel(time),
                     {HorizontalAnchor::Centre, VerticalAnchor::Top});
            lastLabelX = x;
        }
    }
}

}  // namespace tav
