/*
 * Gathers the About box texts from POSIX and Linux calls; each reader returns kUnknownText when
 * its call fails. FreeSpaceText uses MountPointOf to name the file system. ReadAboutInfo reads the
 * current folder and the running program's file.
 */
#include "shell/about_info.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <ctime>

namespace tav {

std::string TotalMemoryText() {
    struct sysinfo si {};
    if (::sysinfo(&si) != 0) return kUnknownText;
    // The multiplication is done in unsigned long long before dividing, because totalram counts
    // blocks of mem_unit bytes.
    unsigned long kb = static_cast<unsigned long>(static_cast<unsigned long long>(si.totalram) *
                                                  si.mem_unit / 1024);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lu KB", kb);
    return buf;
}

std::string MountPointOf(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return {};
    std::string current = resolved;
    struct stat st {};
    if (::stat(current.c_str(), &st) != 0) return {};
    const dev_t device = st.st_dev;
    // Climbs one folder at a time while the parent is on the same device. For /home/u/data with
    // /home mounted separately, it stops at /home, because / is on another device.
    while (current != "/") {
        std::size_t slash = current.rfind('/');
        std::string parent = slash == 0 ? "/" : current.substr(0, slash);
        struct stat up {};
        if (::stat(parent.c_str(), &up) != 0 || up.st_dev != device) break;
        current = parent;
    }
    return current;
}

std::string FreeSpaceText(const std::string& folder) {
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) != 0) return kUnknownText;
    std::string mount = MountPointOf(folder);
    if (mount.empty()) return kUnknownText;
    // f_bavail counts the blocks free for unprivileged users, each f_frsize bytes.
    unsigned long kb = static_cast<unsigned long>(static_cast<unsigned long long>(vfs.f_bavail) *
                                                  vfs.f_frsize / 1024);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lu KB", kb);
    return std::string(buf) + " (ﾄﾞﾗｲﾌﾞ " + mount + ")";
}

std::string FileTimeText(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return kUnknownText;
    std::tm local{};
    if (::localtime_r(&st.st_mtime, &local) == nullptr) return kUnknownText;
    char buf[64];
    // strftime returns 0 when the text does not fit in buf.
    if (std::strftime(buf, sizeof buf, "%Y-%m-%d %H.%M.%S", &local) == 0) return kUnknownText;
    return buf;
}

AboutInfo ReadAboutInfo() {
    AboutInfo info;
    info.totalMemory = TotalMemoryText();
    info.freeSpace = FreeSpaceText(".");
    // On Linux, /proc/self/exe is a link to the running program; stat follows it to that file.
    info.programTime = FileTimeText("/proc/self/exe");
    info.version = kVersionLabel;
    return info;
}

}  // namespace tav
