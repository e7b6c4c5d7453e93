/*
 * Reads, replaces and copies whole files through POSIX descriptors, and turns failures into text
 * for the caller. Writing and copying both end in ReplaceThroughTemporary, which takes a callback
 * that fills the descriptor and does the flushing, renaming and clean-up itself. Errors travel
 * through errno: a helper returns false with errno set, and its caller must call Reason before
 * another system call changes it. The temporary's name carries the process id, which
 * RemoveStaleTemporaries later parses to tell abandoned files from those of running processes.
 * FolderLock is separate: the writing functions do not take it, so the caller must hold it around
 * a read, change and write.
 */
#include "engine/platform/posix/Files.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Reason() {
    return std::strerror(errno);
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Shared by the writer and the cleaner, so the two must agree on it: "a.txt" gives "a.txt.tmp.",
// and the process id follows.
std::string TemporaryPrefix(const fs::path& file) {
    return file.filename().string() + ".tmp.";
}

// One write may take fewer bytes than asked, so each round goes on from `written`. Empty input
// succeeds without a call.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, and Reason would then report a stale one.
            if (n == 0) errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteInPlace(const fs::path& file, std::string_view bytes, std::string& error) {
    // Without O_CREAT, a target that has vanished since it was checked is an error, not a new
    // file.
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = Reason();
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = Reason();
    // Closing can report a write error that was held back. An earlier error is kept, since it is
    // the cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Reason();
    }
    return ok;
}

// Makes `target` at once from what `fill` writes into a temporary of its own beside it.
bool ReplaceThroughTemporary(const fs::path& target, mode_t mode,
                             const std::function<bool(int)>& fill, std::string& error) {
    const fs::path folder = FolderOf(target);
    std::string temporary =
        (folder / (TemporaryPrefix(target) + std::to_string(::getpid()) + ".XXXXXX")).string();
    // mkostemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Reason();
        return false;
    }
    temporary = name.data();
    // mkostemp creates the file with mode 0600, so the wanted mode is set explicitly, and the
    // umask does not narrow it. The flush must come before the rename, or a crash could leave the
    // final name on a file whose bytes never reached the disk.
    bool ok = ::fchmod(fd, mode) == 0 && fill(fd) && ::fsync(fd) == 0;
    if (!ok) error = Reason();
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Reason();
    }
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = Reason();
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is flushed; some file systems cannot
    // flush a folder, and the file is already whole either way.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = 1024 * 1024;
    // Only whole multiples are shortened: 2097152 gives "2 MiB", 1500000 gives "1500000 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

fs::path FollowLinks(const fs::path& file) {
    fs::path path = file;
    // As many links as the system itself follows; a loop ends there and fails to be written.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) break;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) break;
        // A relative target counts from the link's own folder: /a/b pointing to ../c becomes
        // /a/../c.
        path = target.is_absolute() ? target : FolderOf(path) / target;
    }
    return path;
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string& error,
                         unsigned newFileMode) {
    const fs::path target = FollowLinks(file);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            error = "it is a folder";
            return false;
        }
        if (!S_ISREG(existing.st_mode)) return WriteInPlace(target, bytes, error);
        // The player chose who may read it.
        newFileMode = existing.st_mode & 07777;
    }
    return ReplaceThroughTemporary(
        target, static_cast<mode_t>(newFileMode), [&](int fd) { return WriteAll(fd, bytes); },
        error);
}

bool CopyFileAtomically(const fs::path& from, const fs::path& to, std::string& error) {
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (source < 0) {
        error = Reason();
        return false;
    }
    struct stat info {};
    // Asking the open descriptor, not the path, ensures that the file checked is the one read.
    bool ok = ::fstat(source, &info) == 0;
    if (!ok) {
        error = Reason();
    } else if (!S_ISREG(info.st_mode)) {
        ok = false;
        error = "it is not a regular file";
    }
    ok = ok && ReplaceThroughTemporary(
                   FollowLinks(to), info.st_mode & 07777,
                   [&](int fd) {
                       char buffer[65536];
                       for (;;) {
                           const ssize_t n = ::read(source, buffer, sizeof buffer);
                           if (n < 0 && errno == EINTR) continue;
                           // Zero is the end of the source and means success. On a read error
                           // errno stays set for ReplaceThroughTemporary to report.
                           if (n <= 0) return n == 0;
                           if (!WriteAll(fd, std::string_view(buffer, static_cast<std::size_t>(n))))
                               return false;
                       }
                   },
                   error);
    ::close(source);
    return ok;
}

FolderLock::FolderLock(const fs::path& file) {
#ifndef __EMSCRIPTEN__
    // The folder is locked because a lock on the file would stay with the old inode once a rename
    // replaces it.
    fd_ = ::open(FolderOf(FollowLinks(file)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    int locked = -1;
    while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    // A file system without locks: the writer's re-read just before it writes is all there is.
    if (locked != 0) {
        ::close(fd_);
        fd_ = -1;
    }
#else
    (void)file;
#endif
}

FolderLock::~FolderLock() {
    // Closing the folder lets the lock go.
    if (fd_ >= 0) ::close(fd_);
}

void RemoveStaleTemporaries(const fs::path& file) {
    const std::string prefix = TemporaryPrefix(file);
    std::error_code ec;
    // The single shared name of older versions.
    fs::remove(FolderOf(file) / (file.filename().string() + ".tmp"), ec);
    for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const char* pidStart = name.data() + prefix.size();
        pid_t pid = 0;
        const auto [pidEnd, pidError] = std::from_chars(pidStart, name.data() + name.size(), pid);
        // The id must be positive digits ended by a dot: "a.txt.tmp.123.Ab12Cd" gives 123. At the
        // end of the name `pidEnd` points at the string's terminating null, which is not a dot, so
        // the file is skipped.
        if (pidError != std::errc() || pidEnd == pidStart || *pidEnd != '.' || pid <= 0) continue;
        // Signal 0 sends nothing and only tests whether the process exists. Only ESRCH proves it
        // gone; EPERM means it runs under another user, so its file stays.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        // Kept apart from `ec`, which would end the loop at the first file that cannot be removed.
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

bool ReadRegularFile(const fs::path& file, std::size_t limit, std::string& out,
                     std::string& error) {
    // Not blocking, so that a pipe in the file's place cannot hold the game up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = Reason();
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        error = Reason();
    } else if (S_ISDIR(info.st_mode)) {
        ok = false;
        error = "it is a folder";
    } else if (!S_ISREG(info.st_mode)) {
        ok = false;
        error = "it is not a regular file";
    }
    out.clear();
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            error = Reason();
        } else if (n == 0) {
            break;
        } else if (out.size() + static_cast<std::size_t>(n) > limit) {
            ok = false;
            error = "it is larger than " + SizeText(limit);
        } else {
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // A failure part way leaves no partial contents with the caller.
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine
