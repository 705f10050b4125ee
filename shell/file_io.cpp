/*
 * File helpers over POSIX calls. They cover writes that handle partial and interrupted writes and
 * are synced to disk, and whole-file replacement through a temporary file and rename. They also
 * cover moves that fall back to copying across file systems, a case-insensitive lookup of a
 * missing path, and line and whole-file reading.
 */
#include "shell/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tav {

// Each backslash in a stored path becomes '/'; nothing else changes.
std::string NativePath(std::string_view stored) {
    std::string path(stored);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A write interrupted by a signal is retried; after a short write, the written part is
        // dropped and the loop writes the rest.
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
    // The descriptor is closed even when the write failed, and a failed close also makes the
    // result false.
    return (::close(fd) == 0) && ok;
}

int ReplaceFileContents(const std::string& name, std::string_view bytes) {
    // The temporary file sits beside the target, so the rename stays in one directory and replaces
    // the target in one step. On any failure the temporary file is removed and the target is left
    // as it was. Returns 0 or −1.
    std::string temp = name + ".tmp~";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), name.c_str()) != 0) {
        ::unlink(temp.c_str());
        return -1;
    }
    return 0;
}

namespace {

// Copies the open file `in` into the new file `name`, synced to disk.
bool CopySynced(int in, const std::string& name) {
    int out = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return false;
    char buf[65536];
    ssize_t n = 0;
    bool ok = true;
    while (ok && (n = ::read(in, buf, sizeof buf)) != 0) {
        if (n < 0) {
            // An interrupted read is retried; any other read error ends the copy as a failure.
            ok = errno == EINTR;
            continue;
        }
        ok = WriteAll(out, {buf, static_cast<std::size_t>(n)});
    }
    ok = ok && ::fsync(out) == 0;
    return (::close(out) == 0) && ok;
}

// Copies `from` to `to` through a temporary file renamed over `to`.
bool CopyReplacing(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const std::string temp = to + ".tmp~";
    bool ok = CopySynced(in, temp);
    ::close(in);
    if (!ok || std::rename(temp.c_str(), to.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool MoveFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    // Only EXDEV, meaning the paths are on different file systems, leads to copying the file and
    // then removing the source.
    if (errno != EXDEV || !CopyReplacing(from, to)) return false;
    ::unlink(from.c_str());
    return true;
}

std::string FindIgnoringCase(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return path;
    std::size_t slash = path.rfind('/');
    // Without a slash the directory is "." and the result is the bare entry name. For example, a
    // missing "data/run.csv" with "data/RUN.CSV" present gives "data/RUN.CSV"; when nothing
    // matches, the path is returned unchanged.
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return path;
    std::string found = path;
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
    // pos moves past the '\n'. For "a\r\nb" this yields "a" (pos 3), then "b" (pos 5), then false;
    // a final newline adds no empty line.
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

bool ReadWholeFile(const std::string& name, std::string& out) {
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f == nullptr) return false;
    out.clear();
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // ferror tells a read error from the end of the file; out was cleared only after the open
    // succeeded.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace tav
