#pragma once
// Files the game reads from outside and writes for the player, with every failure reported:
// nothing half-written is ever left where a file belongs.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The file that `file` names once symbolic links are followed; the last target need not exist.
std::filesystem::path FollowLinks(const std::filesystem::path& file);

/// Replaces `file` by `bytes` at once: a temporary file of this write's own in the same folder
/// ("<name>.tmp.<pid>.<random>", created exclusively) is written, flushed, renamed over `file`,
/// and the folder is flushed. A `file` that is a symbolic link stays one: the file it points to
/// is replaced. The new file has the permissions of the one it replaces, `newFileMode` when
/// there was none. A `file` that exists and is not a regular file (a device, a pipe) is written
/// in place instead. False with `error` set, and no temporary left behind, when any step fails.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string& error, unsigned newFileMode = 0644);

/// Copies the regular file `from` to `to` the way WriteFileAtomically writes: `to` is whole or
/// as it was, never a part. The copy has the permissions of `from`.
bool CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::string& error);

/// While it lives, holds an exclusive lock on the folder of `file`, so that writers that read
/// the file, change it and write it back take turns. Where there are no such locks (the
/// browser's file system, some network file systems) it holds nothing.
class FolderLock {
  public:
    explicit FolderLock(const std::filesystem::path& file);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_ = -1;
};

/// Removes the temporaries that WriteFileAtomically left beside `file` in processes that no
/// longer run (killed half way through a write).
void RemoveStaleTemporaries(const std::filesystem::path& file);

/// Reads a regular file of at most `limit` bytes. False with `error` set ("is a folder", "is
/// not a regular file", "is larger than ...", or the system's reason) otherwise.
bool ReadRegularFile(const std::filesystem::path& file, std::size_t limit, std::string& out,
                     std::string& error);

}  // namespace engine
