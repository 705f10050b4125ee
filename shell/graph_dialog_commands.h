#pragma once

#include <array>
#include <functional>
#include <string>

#include "review/graph_dialog_form.h"

// The graph dialog opened by a right click on a graph: it edits the texts,
// the scales of the page's three channels and the drawn range; 保存 also
// writes the first header line into the KP table and the point's settings.

namespace tav {

inline constexpr int kGraphDialogCancel = 0;
inline constexpr int kGraphDialogRedraw = 1;
inline constexpr int kGraphDialogPrint = 3;
inline constexpr int kGraphDialogCopy = 1133;  // the KP graph's clipboard button

inline constexpr const char* kKpTableWriteErrorText = "KP変換ﾌｧｲﾙに見出しを書き込めません。:%s";

// Shows the dialog on `form` and returns its result with the form as the
// user left it; `save` runs for 保存 with the form as it stands then, and
// the dialog stays open.
using GraphDialogRunner = std::function<int(bool kpGraph, GraphForm& form,
                                            const std::function<void(const GraphForm&)>& save)>;

// Installed by the window layer; without one the dialog answers Cancel.
void SetGraphDialogRunner(GraphDialogRunner runner);

// Opens the dialog for the graph's three drawn channels (−1 for none) and
// its range. Any result but Cancel applies the form first (texts, scales,
// range); the caller then redraws, prints or copies.
int RunGraphDialog(bool kpGraph, const std::array<int, 3>& drawn, GraphRange& range);

}  // namespace tav
