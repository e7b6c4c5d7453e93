#include "engine/run/Preferences.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Trace.h"
#include "engine/platform/posix/Files.h"

namespace engine {

namespace {

bool IsKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

bool IsKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!IsKeyChar(c)) return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Reads a quoted text; false for a missing closing quote, an unknown escape or trailing junk.
bool ParseQuoted(std::string_view s, std::string& out) {
    if (s.size() < 2 || s.front() != '"') return false;
    out.clear();
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            return Trim(s.substr(i + 1)).empty() || Trim(s.substr(i + 1)).front() == '#';
        }
        if (c == '\\') {
            if (++i >= s.size()) return false;
            switch (s[i]) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case 'n':
                    out += '\n';
                    break;
                default:
                    return false;
            }
        } else if (c == '\0') {
            return false;
        } else {
            out += c;
        }
    }
    return false;
}

bool ParseInteger(std::string_view s, int& out) {
    const auto hash = s.find('#');
    if (hash != std::string_view::npos) s = Trim(s.substr(0, hash));
    if (s.empty()) return false;
    const char* begin = s.data();
    // from_chars takes a minus but no plus; one plus, and only before a digit.
    if (*begin == '+') {
        ++begin;
        if (begin == s.data() + s.size() || *begin < '0' || *begin > '9') return false;
    }
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    RemoveStaleTemporaries(file_);
    // Writes go beside the file that a link points to.
    if (const auto target = FollowLinks(file_); target != file_) RemoveStaleTemporaries(target);
    Load();
}

std::filesystem::path Preferences::DefaultFile() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "halves" / "prefs";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "halves" / "prefs";
    const std::filesystem::path here("halves-prefs");
    Log("preferences: neither XDG_CONFIG_HOME nor HOME is set; using " +
        (std::filesystem::current_path() / here).string());
    return here;
}

bool Preferences::Parse(std::string_view text,
                        std::map<std::string, std::variant<int, std::string>, std::less<>>& out) {
    bool clean = true;
    if (text.find('\0') != std::string_view::npos) clean = false;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            clean = false;
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (!IsKey(key)) {
            clean = false;
            continue;
        }
        if (!value.empty() && value.front() == '"') {
            std::string s;
            if (ParseQuoted(value, s)) {
                out[std::string(key)] = std::move(s);
                continue;
            }
        } else if (int n = 0; ParseInteger(value, n)) {
            out[std::string(key)] = n;
            continue;
        }
        clean = false;
    }
    return clean;
}

std::string Preferences::Serialize(
    const std::map<std::string, std::variant<int, std::string>, std::less<>>& values) {
    // Spaced lines under a title read best; without them a file that was read whole, and had
    // no comments, is written no longer than it was, give or take its last line break.
    for (const bool spaced : {true, false}) {
        std::string text = spaced ? "# Halves preferences\n" : "";
        for (const auto& [key, value] : values) {
            // Only what Parse reads back: a key it could not read would make the whole file look
            // damaged at every later start.
            if (!IsKey(key)) continue;
            text += key;
            text += spaced ? " = " : "=";
            if (const int* n = std::get_if<int>(&value)) {
                text += std::to_string(*n);
            } else {
                text += '"';
                for (char c : std::get<std::string>(value)) {
                    if (c == '\0') continue;
                    if (c == '"' || c == '\\') text += '\\';
                    if (c == '\n') {
                        text += "\\n";
                        continue;
                    }
                    text += c;
                }
                text += '"';
            }
            text += '\n';
        }
        if (text.size() <= kLargestFile || !spaced) return text;
    }
    return {};
}

namespace {

// Reads the preference file as far as it is read whole: every whole line of its first
// kLargestFile bytes. False with `problem` set when it exists and cannot be read; a missing
// file (or folder) is empty.
bool ReadText(const std::filesystem::path& file, std::string& text, bool& tooLarge,
              std::string& problem) {
    text.clear();
    tooLarge = false;
    // Not blocking, so that a pipe in the file's place cannot hold the game up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    // Nothing there yet (or no folder for it): the first change makes it.
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return true;
    struct stat info {};
    if (fd < 0) {
        problem = std::strerror(errno);
    } else if (::fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    }
    // One byte past the limit tells a file that is too large.
    char buffer[16384];
    while (problem.empty() && text.size() <= Preferences::kLargestFile) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) problem = std::strerror(errno);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    if (fd >= 0) ::close(fd);
    if (!problem.empty()) return false;
    tooLarge = text.size() > Preferences::kLargestFile;
    if (tooLarge) {
        // Keep every whole line of the first part.
        text.resize(Preferences::kLargestFile);
        const auto lastNewline = text.rfind('\n');
        text.resize(lastNewline == std::string::npos ? 0 : lastNewline + 1);
    }
    return true;
}

}  // namespace

void Preferences::Load() {
    std::string text, problem;
    bool tooLarge = false;
    if (!ReadText(file_, text, tooLarge, problem)) {
        // Whatever the player has there is theirs: never replace a file that could not be read.
        leaveFileAlone_ = true;
        Log("preferences: cannot read " + file_.string() + " (" + problem +
            "); playing with the defaults, and changes are kept in memory only");
        return;
    }
    const bool clean = Parse(text, values_) && !tooLarge;
    if (clean) return;
    // Keep the damaged file for whoever wants to look at it, and carry on with what was read.
    // Through a temporary: a copy that does not fit leaves neither a part of it nor a full disk.
    std::filesystem::path keep = file_;
    keep.replace_filename(file_.filename().string() + ".corrupt");
    std::string error;
    const bool kept = CopyFileAtomically(file_, keep, error);
    Log("preferences: " + file_.string() + " is damaged" +
        (tooLarge ? " (larger than 64 KiB, only its beginning is read)" : "") +
        "; unreadable entries use their defaults" +
        (kept ? " (kept as " + keep.string() + ")" : " (could not keep a copy: " + error + ")"));
}

void Preferences::Save() {
    if (file_.empty() || leaveFileAlone_) return;
    std::string error;
    if (WriteChanges(error) || writeFailedLogged_) return;
    // Once a run: a place that cannot be written would otherwise say so at every change.
    writeFailedLogged_ = true;
    Log("preferences: cannot write " + file_.string() + " (" + error +
        "); changes are kept in memory only");
}

bool Preferences::WriteChanges(std::string& error) {
    const std::filesystem::path target = FollowLinks(file_);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    // Another game may have written since this one read: its changes stay.
    const FolderLock lock(target);
    std::string text, problem;
    bool tooLarge = false;
    if (!ReadText(target, text, tooLarge, problem)) {
        error = problem;
        return false;
    }
    Values merged;
    if (!deletedAll_) Parse(text, merged);
    for (const auto& [key, value] : changes_)
        merged[key] = value;
    text = Serialize(merged);
    if (text.size() > kLargestFile) {
        error = "the file would be larger than 64 KiB";
        return false;
    }
    if (!WriteFileAtomically(target, text, error)) return false;
    values_ = std::move(merged);
    changes_.clear();
    deletedAll_ = false;
    return true;
}

void Preferences::LogWrongKind(std::string_view key, const char* wanted) const {
    if (!wrongKindLogged_.emplace(key).second) return;
    Log("preferences: '" + std::string(key) + "' does not hold " + wanted +
        "; it reads as its default");
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* n = std::get_if<int>(&it->second);
    if (!n) LogWrongKind(key, "a whole number");
    return n ? *n : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* s = std::get_if<std::string>(&it->second);
    if (!s) LogWrongKind(key, "a text");
    return s ? *s : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    changes_[std::string(key)] = value;
    Save();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    changes_[std::string(key)] = std::string(value);
    Save();
}

void Preferences::DeleteAll() {
    values_.clear();
    changes_.clear();
    deletedAll_ = true;
    Save();
}

}  // namespace engine
