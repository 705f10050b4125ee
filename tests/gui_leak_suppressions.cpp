// LeakSanitizer suppressions for the window and media test programs and for
// tavrin-cli with its video: GLib,
// GStreamer, fontconfig and Qt keep one-time allocations (type registries,
// plugin caches, font lists) until the process ends. The program's own
// allocations are still checked.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libgstreamer-1.0.so\n"
           "leak:libgstbase-1.0.so\n"
           "leak:libgstvideo-1.0.so\n"
           "leak:libgstaudio-1.0.so\n"
           "leak:libgstpbutils-1.0.so\n"
           "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libQt6Core.so\n"
           "leak:libQt6Gui.so\n"
           "leak:libQt6Widgets.so\n"
           "leak:libasound.so\n"
           "leak:libopenal.so\n";
}

// ThreadSanitizer: Qt, GLib, GStreamer and the font libraries are not built
// with it, so their own threads (font loading, the media streaming threads)
// look racy to it. Reports whose racing accesses are inside those libraries
// are dropped; the program's own code is still watched.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Widgets.so.6\n"
           "called_from_lib:libharfbuzz.so.0\n"
           "called_from_lib:libfontconfig.so.1\n"
           "called_from_lib:libfreetype.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "called_from_lib:libgobject-2.0.so.0\n"
           "called_from_lib:libgstreamer-1.0.so.0\n"
           "called_from_lib:libgstbase-1.0.so.0\n"
           "race:libQt6Core.so.6\n"
           "race:libQt6Gui.so.6\n"
           "race:libQt6Widgets.so.6\n"
           "race:libglib-2.0.so.0\n"
           "race:libgstreamer-1.0.so.0\n";
}
