/*
 * Starts GStreamer and keeps a single video engine on a GStreamer backend for the rest of the
 * program; InstallMediaEngine hands that same engine to the program-wide entry points.
 */
#include "video/gst/media_layer.h"

#include <gst/gst.h>

#include "video/gst/gst_backend.h"

namespace tav::gst {

bool InitializeMediaLayer() {
    GError* error = nullptr;
    const bool ok = gst_init_check(nullptr, nullptr, &error);
    // The error's details are dropped; callers learn of failure only from the returned flag.
    if (error != nullptr) g_error_free(error);
    return ok;
}

VideoEngineCore& MediaEngine() {
    static GstBackend backend;
    static VideoEngineCore* engine = new VideoEngineCore(backend);  // lives to the end
    return *engine;
}

VideoEngineCore& InstallMediaEngine() {
    InstallVideoEngine(&MediaEngine());
    return MediaEngine();
}

}  // namespace tav::gst
