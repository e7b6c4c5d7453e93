#pragma once
// Player preferences: integer and text keys, kept in a small text file.
//
// File format, one preference a line, `#` starts a comment:
//   music = 0
//   lang = "fr"
// Texts are in double quotes with \" \\ and \n escapes. Every change is written at once and
// atomically (a temporary file in the same folder, flushed, renamed over the old one).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
    /// In memory only: nothing is read or written.
    Preferences() = default;
    /// Reads `file` now (a missing file is an empty store) and writes every change to it.
    /// A damaged file gives the defaults for what cannot be read, one log line, and is kept
    /// beside it as `prefs.corrupt`.
    explicit Preferences(std::filesystem::path file);

    /// The stored integer, or `fallback` when the key is absent or holds a text.
    int GetInt(std::string_view key, int fallback = 0) const;
    /// The stored text, or `fallback` when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool HasKey(std::string_view key) const { return values_.contains(std::string(key)); }

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteAll();

    const std::filesystem::path& file() const { return file_; }
    /// The default place: $XDG_CONFIG_HOME/halves/prefs, else ~/.config/halves/prefs.
    static std::filesystem::path DefaultFile();

    /// Parses the text of a preference file; false when any line could not be read.
    static bool Parse(std::string_view text,
                      std::map<std::string, std::variant<int, std::string>, std::less<>>& out);
    static std::string Serialize(
        const std::map<std::string, std::variant<int, std::string>, std::less<>>& values);

private:
    void Load();
    void Save();

    std::filesystem::path file_;
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
    bool writeFailedLogged_ = false;
};

}  // namespace engine
