/*
 * Connects the GStreamer media layer to the Qt windows. Start-up exits the program when the layer
 * fails. Attaching gives the engine its window host and sets the still printer, and shutdown stops
 * the engine and clears the printer.
 */
#include "shell/qt/media_composition.h"

#include <cstdlib>

#include "base/message_services.h"
#include "shell/qt/program_printer.h"
#include "shell/video_commands.h"
#include "video/gst/media_layer.h"
#include "video/still_image.h"

namespace tav::qt {
namespace {

// Adapts PrintStillPage to the still-printer hook by always printing on the program's single
// printer.
bool PrintOnProgramPrinter(const StillPrintPage& page) {
    return PrintStillPage(ProgramPrinter(), page);
}

}  // namespace

void InitializeMediaLayerOrExit() {
    if (gst::InitializeMediaLayer()) return;
    Ui().ShowBox(gst::kMediaLayerFailedText, kVideoMessageCaption, BoxIcon::Error);
    std::exit(1);
}

VideoWindow* AttachVideoWindow(QWidget* frameWindow) {
    auto* window = new VideoWindow(frameWindow);
    gst::InstallMediaEngine().SetWindowHost(window);
    // When the window goes, the engine's host is cleared, so the engine keeps no pointer to a
    // destroyed window.
    window->OnGone([] { gst::MediaEngine().SetWindowHost(nullptr); });
    SetStillPrinter(&PrintOnProgramPrinter);
    return window;
}

void ShutDownVideo() {
    gst::MediaEngine().Shutdown();
    SetStillPrinter(nullptr);
}

}  // namespace tav::qt
