#pragma once
// Files the game reads from outside and writes for the player, with every failure reported:
// nothing half-written is ever left where a file belongs.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Replaces `file` by `bytes` at once: a temporary file of this write's own in the same folder
/// ("<name>.tmp.<pid>.<random>", created exclusively) is written, flushed, renamed over `file`,
/// and the folder is flushed. A `file` that exists and is not a regular file (a device, a pipe)
/// is written in place instead. False with `error` set, and no temporary left behind, when any
/// step fails.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string& error);

/// Removes the temporaries that WriteFileAtomically left beside `file` in processes that no
/// longer run (killed half way through a write).
void RemoveStaleTemporaries(const std::filesystem::path& file);

/// Reads a regular file of at most `limit` bytes. False with `error` set ("is a folder", "is
/// not a regular file", "is larger than ...", or the system's reason) otherwise.
bool ReadRegularFile(const std::filesystem::path& file, std::size_t limit, std::string& out,
                     std::string& error);

}  // namespace engine
