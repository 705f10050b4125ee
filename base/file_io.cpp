/*
 * Carries out the file helpers with POSIX calls. Writes loop until every byte is out, and success
 * is reported only after a sync. Whole-file replacement goes through a synced temporary file
 * renamed over the target, and MoveFile falls back to that replacement when a rename crosses file
 * systems.
 */
#include "base/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tav {

std::string NativePath(std::string_view stored) {
    std::string path(stored);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

namespace {

// Loops because write may take only part of the bytes; a call interrupted by a signal (EINTR) is
// retried rather than counted as a failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool WriteSynced(int fd, std::string_view bytes) {
    return WriteAll(fd, bytes) && ::fdatasync(fd) == 0;
}

bool AppendSynced(const std::string& name, std::string_view bytes) {
    int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteSynced(fd, bytes);
    // close runs even after a failed write so the descriptor is not leaked, and a failing close is
    // reported too.
    return (::close(fd) == 0) && ok;
}

int ReplaceFileContents(const std::string& name, std::string_view bytes) {
    std::string temp = name + ".tmp~";
    // O_TRUNC discards a temporary left behind by an earlier failed call.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // The temporary sits in the same folder, so the rename stays on one file system and swaps the
    // whole file at once.
    if (!ok || std::rename(temp.c_str(), name.c_str()) != 0) {
        ::unlink(temp.c_str());
        return -1;
    }
    return 0;
}

bool MoveFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) return false;
    // Across file systems: a copy written and synced beside `to`, renamed over it.
    std::string bytes;
    if (!ReadWholeFile(from, bytes) || ReplaceFileContents(to, bytes) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

std::string FindIgnoringCase(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return path;
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return path;
    std::string found = path;
    // The first match in directory order wins; without a slash the result is the bare name, not
    // "./" and the name.
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = (slash == std::string::npos ? std::string() : dir) + e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

bool NextTextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
    if (pos >= text.size()) return false;
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    line = text.substr(pos, end - pos);
    // For "a\nb" the calls give "a" (pos 2), then "b" (pos 4), then false; a final LF yields no
    // empty last line.
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

bool ReadWholeFile(const std::string& name, std::string& out) {
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f == nullptr) return false;
    // Cleared only once the file is open, so a failed open leaves `out` as it was.
    out.clear();
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace tav
