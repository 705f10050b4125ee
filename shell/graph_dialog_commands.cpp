#include "shell/graph_dialog_commands.h"

#include <cstdio>

#include "base/message_services.h"
#include "config/point_list.h"
#include "config/settings_file_names.h"
#include "config/site_file.h"
#include "review/graph_texts.h"

namespace tav {
namespace {

GraphDialogRunner graphDialogRunner;

// 保存: the form applied, the first header line written into the KP table
// and the point's settings saved; without a table only the applying.
void SaveGraphSettings(bool kpGraph, const GraphForm& form, GraphRange& range) {
    ApplyGraphForm(kpGraph, form, range);
    if (GraphTexts.kpTablePath.empty()) return;
    if (WriteHeaderIntoKpTable() != 0) {
        char text[1024];
        std::snprintf(text, sizeof text, kKpTableWriteErrorText, GraphTexts.kpTablePath.c_str());
        ShowError(text);
    }
    if (SaveSite(kSiteListFileName) != 0) ShowError(kPointSaveErrorText);
}

}  // namespace

void SetGraphDialogRunner(GraphDialogRunner runner) { graphDialogRunner = std::move(runner); }

int RunGraphDialog(bool kpGraph, const std::array<int, 3>& drawn, GraphRange& range) {
    if (!graphDialogRunner) return kGraphDialogCancel;
    GraphForm form = MakeGraphForm(kpGraph, drawn, range);
    const int result = graphDialogRunner(
        kpGraph, form, [&](const GraphForm& shown) { SaveGraphSettings(kpGraph, shown, range); });
    if (result != kGraphDialogCancel) ApplyGraphForm(kpGraph, form, range);
    return result;
}

}  // namespace tav
