/*
 * Keeps integer and text preferences in a sorted map and mirrors them to a file. Construction
 * loads and parses the file; afterwards the getters answer from memory alone, and each setter
 * changes the map and then rewrites the whole file through Serialize and Save. Parse and Serialize
 * are a pair: the quoting and escapes written by one are what the other undoes. Damage is handled
 * entry by entry, so one bad line does not cost the player the others.
 */
#include "engine/Preferences.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/Trace.h"

namespace engine {

namespace {

// Load refuses anything larger unread: 65536 bytes still pass, 65537 count as damage.
constexpr std::size_t kMaxFileSize = 64 * 1024;

bool IsKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

// Carriage returns are dropped only at the end, which lets files with Windows line endings parse.
// The result is a view into the caller's text and must not outlive it.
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
            // After the closing quote only blanks or a comment may follow: "fr" # French passes,
            // "fr" x does not.
            return Trim(s.substr(i + 1)).empty() || Trim(s.substr(i + 1)).front() == '#';
        }
        if (c == '\\') {
            // A backslash as the last character has nothing to escape, so the text cannot be
            // complete.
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
        } else {
            out += c;
        }
    }
    return false;
}

// Strips a trailing comment, then demands that the whole rest be one decimal int: "12 # low" gives
// 12, while "12px", an empty value or a number too big for int fails.
bool ParseInteger(std::string_view s, int& out) {
    const auto hash = s.find('#');
    if (hash != std::string_view::npos) s = Trim(s.substr(0, hash));
    if (s.empty()) return false;
    const char* begin = s.data();
    // from_chars accepts a minus sign but no plus, so the plus is skipped by hand.
    if (*begin == '+') ++begin;
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

// A variable that is set but empty counts as unset. With neither usable, the file lands in the
// working directory.
std::filesystem::path Preferences::DefaultFile() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "halves" / "prefs";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "halves" / "prefs";
    return std::filesystem::path("halves-prefs");
}

bool Preferences::Parse(std::string_view text,
                        std::map<std::string, std::variant<int, std::string>, std::less<>>& out) {
    bool clean = true;
    // A NUL byte marks the text as damaged, yet the lines are still read for whatever they hold.
    if (text.find('\0') != std::string_view::npos) clean = false;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        // The first equals sign splits the line, so a quoted text may itself contain more of them.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            clean = false;
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        bool keyOk = !key.empty();
        for (char c : key)
            keyOk = keyOk && IsKeyChar(c);
        if (!keyOk) {
            clean = false;
            continue;
        }
        if (!value.empty() && value.front() == '"') {
            std::string s;
            if (ParseQuoted(value, s)) {
                // When a key appears twice the later line wins, even if it changes the type.
                out[std::string(key)] = std::move(s);
                continue;
            }
        } else if (int n = 0; ParseInteger(value, n)) {
            out[std::string(key)] = n;
            continue;
        }
        // Reached only by a value that is neither a valid quoted text nor an integer; its key is
        // left out of the map, so getters use their fallback.
        clean = false;
    }
    return clean;
}

// The map's order makes the output sorted by key. Only values are written, so comments in a file
// that was read are not carried over by the next save.
std::string Preferences::Serialize(
    const std::map<std::string, std::variant<int, std::string>, std::less<>>& values) {
    std::string text = "# Halves preferences\n";
    for (const auto& [key, value] : values) {
        text += key;
        text += " = ";
        if (const int* n = std::get_if<int>(&value)) {
            text += std::to_string(*n);
        } else {
            text += '"';
            for (char c : std::get<std::string>(value)) {
                if (c == '"' || c == '\\') text += '\\';
                // A raw line break would end the entry for Parse, which works line by line, so it
                // is written as backslash and n.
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
    return text;
}

// Fills values_ from the file. A missing file returns early with an empty store and no log line;
// an oversized, unopenable or partly unreadable one goes on to the damage report below.
void Preferences::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    const auto size = std::filesystem::file_size(file_, ec);
    bool clean = !ec;
    std::string text;
    if (clean && size > kMaxFileSize) {
        clean = false;
    } else if (clean) {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
        clean = in.good() || in.eof();
        if (clean) clean = Parse(text, values_);
    }
    if (clean) return;
    // Keep the damaged file for whoever wants to look at it, and carry on with what was read.
    std::filesystem::path keep = file_;
    // For example prefs becomes prefs.corrupt in the same folder, replacing any earlier copy. The
    // original stays in place until the next save overwrites it.
    keep.replace_filename(file_.filename().string() + ".corrupt");
    std::filesystem::copy_file(file_, keep, std::filesystem::copy_options::overwrite_existing, ec);
    Log("preferences: " + file_.string() + " is damaged; unreadable entries use their defaults" +
        (ec ? std::string(" (could not keep a copy)") : " (kept as " + keep.string() + ")"));
}

void Preferences::Save() {
    // A store built without a file has an empty path and lives in memory only.
    if (file_.empty()) return;
    const std::string text = Serialize(values_);
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path().empty() ? "." : file_.parent_path(),
                                        ec);
    const std::string temp = file_.string() + ".tmp";
    bool ok = false;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        std::size_t written = 0;
        // write may accept only part of the text or be interrupted by a signal, so it is repeated
        // from where it stopped until everything is out or a real error occurs.
        while (written < text.size()) {
            const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        // The data must reach the disk before the rename; otherwise a crash could leave the new
        // name on an incomplete file.
        ok = written == text.size() && ::fsync(fd) == 0;
        // close stands first in the condition so that the descriptor is released even after a
        // failed write.
        ok = ::close(fd) == 0 && ok;
        ok = ok && std::rename(temp.c_str(), file_.c_str()) == 0;
        if (!ok) ::unlink(temp.c_str());
    }
    // A run of failed saves logs one line; a success rearms the message for the next failure.
    if (ok) {
        writeFailedLogged_ = false;
    } else if (!writeFailedLogged_) {
        writeFailedLogged_ = true;
        Log("preferences: cannot write " + file_.string() + " (" + std::strerror(errno) +
            "); changes are kept in memory only");
    }
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* n = std::get_if<int>(&it->second);
    return n ? *n : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string(fallback);
}

// Replaces whatever the key held, a text included, and does not return until the save has been
// tried.
void Preferences::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    Save();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    Save();
}

void Preferences::DeleteAll() {
    values_.clear();
    Save();
}

}  // namespace engine
