/*
 * Maps the camera setting to a capture size, profile file and window aspect, picks a device
 * capability for a wanted size and frame rate, and places the video window. ChooseCapability first
 * fixes the picture size with TargetSize over all capabilities, and only then lets ChooseByRate
 * pick among the capabilities offering exactly that size, so the rate never changes the size. The
 * SizeSpan helpers treat a step of 1 or less as 1.
 */
#include "video/camera_setup.h"

#include <optional>

namespace tav {

// Setting 2 is the default case, shared with every value outside 0..3; settings 0 and 1 give a
// 9:16 (height:width) window, 2 and 3 give 3:4.
CameraSetup CameraSetupFor(int setting) {
    switch (setting) {
        case 0:
            return {640, 360, kProfileFiles[0], 9, 16};
        case 1:
            return {800, 450, kProfileFiles[1], 9, 16};
        case 3:
            return {960, 720, kProfileFiles[3], 3, 4};
        default:
            return {640, 480, kProfileFiles[2], 3, 4};
    }
}

namespace {

struct Size {
    int width = 0;
    int height = 0;
};

// A camera running at 30000/1001 frames per second serves a wanted 30.
constexpr double kRateTolerance = 0.995;

long long Area(Size s) { return static_cast<long long>(s.width) * s.height; }

int Step(const SizeSpan& span) { return span.step > 1 ? span.step : 1; }

bool Offers(const SizeSpan& span, int v) {
    // Only values on the step grid from min count: with min 160, max 1920 and step 16, 640 is
    // offered (30 steps) and 650 is not.
    return v >= span.min && v <= span.max && (v - span.min) % Step(span) == 0;
}

int Largest(const SizeSpan& span) {
    if (span.max < span.min) return -1;
    // Rounds max down onto the grid: min 100, max 205, step 50 gives 200. A reversed span gives
    // −1.
    return span.min + (span.max - span.min) / Step(span) * Step(span);
}

// The smallest value of the span that is at least `v`; −1 when none is.
int SmallestAtLeast(const SizeSpan& span, int v) {
    if (v <= span.min) return span.min <= span.max ? span.min : -1;
    // Rounds up to the next grid value, in long long so that v − min + step − 1 cannot overflow
    // int. Example: min 160, step 16, v 650 gives 31 steps and 656.
    const long long steps = (static_cast<long long>(v) - span.min + Step(span) - 1) / Step(span);
    const long long up = span.min + steps * Step(span);
    return up <= span.max ? static_cast<int>(up) : -1;
}

bool OffersSize(const CaptureCapability& c, Size s) {
    return Offers(c.width, s.width) && Offers(c.height, s.height);
}

// The picture size to capture: the requested one when offered, else the
// smallest offered size above it, else the largest offered.
Size TargetSize(const std::vector<CaptureCapability>& caps, Size wanted) {
    std::optional<Size> above;
    Size largest;
    for (const CaptureCapability& c : caps) {
        const Size up{SmallestAtLeast(c.width, wanted.width),
                      SmallestAtLeast(c.height, wanted.height)};
        // Every result is at least the wanted size in both directions, so an exactly offered size
        // has the smallest possible area and wins; on equal areas the earlier capability stays.
        if (up.width >= 0 && up.height >= 0 && (!above || Area(up) < Area(*above))) above = up;
        const Size most{Largest(c.width), Largest(c.height)};
        // largest starts at 0 × 0, so with no size above and no positive span the target is 0 × 0.
        if (most.width > 0 && most.height > 0 && Area(most) > Area(largest)) largest = most;
    }
    return above.value_or(largest);
}

// Of the capabilities giving `size`: the first that reaches the wanted
// rate, else the fastest.
int ChooseByRate(const std::vector<CaptureCapability>& caps, Size size, double wantedRate) {
    int best = -1;
    for (std::size_t i = 0; i < caps.size(); ++i) {
        if (!OffersSize(caps[i], size)) continue;
        // 30 × 0.995 = 29.85, so a 29.97 camera reaches a wanted 30. The first capability fast
        // enough returns at once, so the device order decides.
        if (caps[i].maxFrameRate >= wantedRate * kRateTolerance) return static_cast<int>(i);
        if (best < 0 || caps[i].maxFrameRate > caps[best].maxFrameRate) best = static_cast<int>(i);
    }
    return best;
}

}  // namespace

CaptureCapability FixedCapability(CaptureFormat format, int width, int height, double frameRate) {
    return {format, {width, width, 1}, {height, height, 1}, frameRate};
}

CaptureChoice ChooseCapability(const std::vector<CaptureCapability>& caps, int width, int height,
                               double wantedRate) {
    const Size size = TargetSize(caps, {width, height});
    const int index = ChooseByRate(caps, size, wantedRate);
    // No capability offers the target size, an empty list included: index −1 and a 0 × 0 size.
    if (index < 0) return {};
    return {index, size.width, size.height};
}

WindowPlacement PlaceVideoWindow(int clientLeft, int clientTop, int aspectHeight, int aspectWidth) {
    if (aspectHeight <= 0 || aspectWidth <= 0) {
        aspectHeight = 3;
        aspectWidth = 4;
    }
    WindowPlacement p;
    p.height = kVideoWindowHeight;
    // Example: aspect 9, 16 gives 572 × 16 / 9 = 1016 wide and left = clientLeft + 2; aspect 3, 4
    // gives 762 wide and left = clientLeft + 129.
    p.width = kVideoWindowHeight * aspectWidth / aspectHeight;
    p.left = clientLeft + (1018 - p.width) / 2 + 1;
    p.top = clientTop + 52;
    return p;
}

}  // namespace tav
