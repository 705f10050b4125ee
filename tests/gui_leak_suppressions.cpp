// LeakSanitizer suppressions for the window and media test programs: GLib,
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
