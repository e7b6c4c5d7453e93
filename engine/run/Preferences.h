#pragma once
// Player preferences: integer and text keys, kept in a small text file.
//
// File format, one preference a line, `#` starts a comment:
//   music = 0
//   lang = "fr"
// Texts are in double quotes with \" \\ and \n escapes. Every change is written at once and
// atomically (a temporary file of its own in the same folder, flushed, renamed over the old
// one), so that several games on one file and a kill at any moment leave a whole file. A write
// puts this store's changes over what the file holds at that moment, with the file's folder
// locked, so that games on one file keep each other's changes.
#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
  public:
    /// In memory only: nothing is read or written.
    Preferences() = default;
    /// Reads `file` now (a missing file is an empty store) and writes every change to it.
    /// A `file` that is a symbolic link stays one, and the file keeps its permissions.
    /// A damaged file gives the defaults for what cannot be read, one log line, and is kept
    /// beside it as `prefs.corrupt`; of a file over 64 KiB the entries of its first 64 KiB are
    /// read. A file that exists but cannot be read (no permission, not a regular file) is never
    /// written: the store runs on defaults in memory, and says so once.
    explicit Preferences(std::filesystem::path file);

    /// The stored integer, or `fallback` when the key is absent or holds a text (which is
    /// logged, once a key).
    int GetInt(std::string_view key, int fallback = 0) const;
    /// The stored text, or `fallback` when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool HasKey(std::string_view key) const { return values_.contains(std::string(key)); }

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteAll();

    const std::filesystem::path& file() const { return file_; }
    /// The default place: $XDG_CONFIG_HOME/halves/prefs, else ~/.config/halves/prefs, else
    /// (with a log line) halves-prefs in the current folder.
    static std::filesystem::path DefaultFile();

    /// Parses the text of a preference file; false when any line could not be read.
    static bool Parse(std::string_view text,
                      std::map<std::string, std::variant<int, std::string>, std::less<>>& out);
    /// The largest file that is read whole, and so the largest that is written.
    static constexpr std::size_t kLargestFile = 64 * 1024;

    /// Only keys and bytes that Parse reads back are written: `key = value` lines under a title
    /// line, or bare `key=value` lines where those would take the text past kLargestFile.
    static std::string Serialize(
        const std::map<std::string, std::variant<int, std::string>, std::less<>>& values);

  private:
    using Values = std::map<std::string, std::variant<int, std::string>, std::less<>>;
    void Load();
    void Save();
    bool WriteChanges(std::string& error);
    void LogWrongKind(std::string_view key, const char* wanted) const;

    std::filesystem::path file_;
    Values values_;
    // What this store changed and has not written yet: a write puts only that over the file.
    Values changes_;
    bool deletedAll_ = false;
    bool writeFailedLogged_ = false;
    bool leaveFileAlone_ = false;
    mutable std::set<std::string, std::less<>> wrongKindLogged_;
};

}  // namespace engine
