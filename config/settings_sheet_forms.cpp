/*
 * Copies the graph and monitor sheets between a point's record tail and their dialog forms. Each
 * Fill turns stored slot bytes into list positions through GraphSlotPosition or
 * MonitorSlotPosition. Each Store turns positions back through GraphSlotValue or MonitorSlotValue,
 * handing in the byte being replaced. Fill and Store walk the same page and slot ranges, so a form
 * stored back touches exactly the bytes it was filled from.
 */
#include "config/settings_sheet_forms.h"

#include "config/channel_choice_list.h"

namespace tav {

GraphPageForm FillGraphPageForm(const SiteRecord& site) {
    GraphPageForm form;
    for (int p = 0; p < kGraphPages; ++p) {
        for (int g = 0; g < kGraphsPerPage; ++g) {
            form.graphs[p][g] = GraphSlotPosition(site.tail.graphSlots[p][g]);
        }
    }
    return form;
}

void StoreGraphPageForm(const GraphPageForm& form, SiteRecord& site) {
    for (int p = 0; p < kGraphPages; ++p) {
        for (int g = 0; g < kGraphsPerPage; ++g) {
            uint8_t& slot = site.tail.graphSlots[p][g];
            // The current byte is passed along with the new position, so the stored value is
            // derived from both.
            slot = GraphSlotValue(form.graphs[p][g], slot);
        }
    }
}

MonitorPageForm FillMonitorPageForm(const SiteRecord& site) {
    MonitorPageForm form;
    for (int p = 0; p < kMonitorPages; ++p) {
        MonitorPageForm::Page& page = form.pages[p];
        // Any nonzero flag reads as the graph panel, so the form cannot tell which nonzero value
        // was stored; the Store side keeps that value instead.
        page.graphPanel = site.tail.monitorFlags[p] != 0;
        for (int s = 0; s < kMonitorSlots; ++s) {
            page.panels[s] = MonitorSlotPosition(site.tail.monitorSlots[p][s]);
        }
        for (int t = 0; t < kMonitorTrends; ++t) {
            // Trend slots come from monitorExtra but use the same position conversion as the value
            // panels.
            page.trends[t] = MonitorSlotPosition(site.tail.monitorExtra[p][t]);
        }
    }
    return form;
}

void StoreMonitorPageForm(const MonitorPageForm& form, SiteRecord& site) {
    for (int p = 0; p < kMonitorPages; ++p) {
        const MonitorPageForm::Page& page = form.pages[p];
        uint8_t& flag = site.tail.monitorFlags[p];
        if (!page.graphPanel) {
            flag = 0;
        } else if (flag == 0) {
            flag = 1;
        }
        for (int s = 0; s < kMonitorSlots; ++s) {
            uint8_t& slot = site.tail.monitorSlots[p][s];
            slot = MonitorSlotValue(page.panels[s], slot);
        }
        for (int t = 0; t < kMonitorTrends; ++t) {
            uint8_t& slot = site.tail.monitorExtra[p][t];
            slot = MonitorSlotValue(page.trends[t], slot);
        }
    }
}

}  // namespace tav
