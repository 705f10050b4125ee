#pragma once

#include <optional>

#include "review/draw_surface.h"
#include "review/record_store.h"

// A channel's values drawn across a graph's plot, read from the record
// store in place: against the time of day or against the KP. A missing
// value lifts the pen; the next present value starts a new stretch.

namespace tav {

// A channel's scale on the value axis.
struct ValueScale {
    int minimum = 0, maximum = 0;
};

// The height of `value` on the plot whose top is `top`, clamped into the
// scale; none for a missing value or a scale whose maximum is not above its
// minimum.
std::optional<int> CurveY(double value, int top, const ValueScale& scale);

// The x of a record `seconds` into a time range of `span` seconds, the
// records of one second spread by `tenths` (0..9).
int TimeCurveX(int seconds, int tenths, int span);

// The x of a KP `kp` km from the range's origin over `span` km.
int KpCurveX(double kp, int span);

// The curve of `channel` in the time range from `origin` over `span`
// seconds, using the first `count` records. Records of one second are
// spread by the store's interval code; records outside the range lift the
// pen.
void DrawTimeCurve(DrawSurface& surface, const RecordStore& store, int count, int channel, int top,
                   int origin, int span, const ValueScale& scale, int colour);

// The curve of `channel` against the KP on `kpChannel`, in the range from
// `origin` over `span` km; records outside the range are passed over
// without lifting the pen.
void DrawKpCurve(DrawSurface& surface, const RecordStore& store, int count, int channel,
                 int kpChannel, int top, int origin, int span, const ValueScale& scale, int colour);

}  // namespace tav
