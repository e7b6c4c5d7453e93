/*
 * Turns the text of an input script into events, each stamped with its frame. The parser cuts the
 * text into lines, drops comments, splits the rest into words and picks the event by the second
 * word; small helpers check numbers and fractions. It stops at the first malformed line, and
 * events read before that line stay in the output.
 */
#include "engine/ui/InputEvents.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    std::istringstream in{std::string(line)};
    while (in >> word)
        words.push_back(word);
    return words;
}

// The whole word has to be the number: "12x" leaves characters over and fails, and a value too
// large for T fails through `ec`. For an unsigned T such as the frame, "-1" fails too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A word as an error message shows it: its start only, with odd bytes spelled out, so that
// a message stays short and readable whatever the script holds.
std::string Quoted(const std::string& word) {
    constexpr std::size_t kShown = 32;
    std::string out = "'";
    // The limit counts bytes of the word, not characters written, so 32 odd bytes still give 128
    // characters. Byte 0xe9 comes out as \xe9: the high four bits pick 'e', the low four '9'.
    for (std::size_t i = 0; i < word.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (word.size() > kShown) out += "...";
    return out + "'";
}

// strtof also accepts words such as "nan" and "inf", which the isfinite test turns away. The end
// pointer must reach the end of the word, so "0.5x" fails. `out` is written even when the result
// is false.
bool ParseFraction(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out) && out >= 0 &&
           out <= 1;
}

}  // namespace

bool IsPadButton(std::string_view name) {
    return std::find(std::begin(kPadButtons), std::end(kPadButtons), name) != std::end(kPadButtons);
}

bool ParseInputScript(std::string_view text, std::vector<ScriptedInput>& out, std::string& error) {
    int lineNumber = 0;
    // The second condition gives an empty script one pass, which finds no words and leaves the
    // loop with success.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // `text` always holds what is still unread. A last line without a newline takes all that
        // is left and empties it.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const auto words = Words(line);
        // Blank and comment-only lines are skipped but already counted, so the line number in an
        // error matches the script.
        if (words.empty()) {
            if (text.empty()) break;
            continue;
        }
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        ScriptedInput input;
        // The frame is not compared with those of earlier lines; events keep the order of the
        // script, whatever their frames.
        if (!ParseNumber(words[0], input.frame))
            return fail("expected a frame number, got " + Quoted(words[0]));
        if (words.size() < 2) return fail("missing event after the frame number");
        const std::string& verb = words[1];
        InputEvent& e = input.event;
        // Words after the verb. Each branch checks this count before it reads words[2] and beyond,
        // which keeps the indices in range.
        const std::size_t args = words.size() - 2;
        if (verb == "down" || verb == "move") {
            if (args != 3) return fail(verb + " takes ID X Y");
            e.kind = verb == "down" ? InputEvent::Kind::FingerDown : InputEvent::Kind::FingerMove;
            if (!ParseNumber(words[2], e.finger)) return fail("bad finger id " + Quoted(words[2]));
            if (!ParseFraction(words[3], e.x) || !ParseFraction(words[4], e.y))
                return fail("X and Y must be numbers from 0 to 1");
        } else if (verb == "up") {
            if (args != 1) return fail("up takes ID");
            e.kind = InputEvent::Kind::FingerUp;
            if (!ParseNumber(words[2], e.finger)) return fail("bad finger id " + Quoted(words[2]));
        } else if (verb == "key") {
            if (args != 2 || (words[3] != "down" && words[3] != "up"))
                return fail("key takes NAME down|up");
            e.kind = words[3] == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            // Key names may hold spaces ("Left Shift"); scripts write them with underscores.
            e.name = words[2];
            std::replace(e.name.begin(), e.name.end(), '_', ' ');
        } else if (verb == "press" || verb == "release" || verb == "click") {
            if (args != 1) return fail(verb + " takes NAME");
            e.kind = verb == "press"     ? InputEvent::Kind::Press
                     : verb == "release" ? InputEvent::Kind::Release
                                         : InputEvent::Kind::Click;
            // Taken as written: unlike in key names, underscores stay underscores.
            e.name = words[2];
        } else if (verb == "focus") {
            if (args != 1 || words[2] != "lost") return fail("focus takes lost");
            e.kind = InputEvent::Kind::FocusLost;
        } else if (verb == "pad") {
            // The count tells the two forms apart: "5 pad 1 removed" has two arguments, "5 pad 1 a
            // down" has three. At least two are required here, so words[3] exists below.
            if (args < 2 || !ParseNumber(words[2], e.finger))
                return fail("pad takes ID connected|removed or ID BUTTON down|up");
            if (args == 2 && (words[3] == "connected" || words[3] == "removed")) {
                e.kind = words[3] == "connected" ? InputEvent::Kind::PadAdded
                                                 : InputEvent::Kind::PadRemoved;
            } else if (args == 3 && (words[4] == "down" || words[4] == "up")) {
                if (!IsPadButton(words[3])) return fail("unknown pad button " + Quoted(words[3]));
                e.kind = words[4] == "down" ? InputEvent::Kind::PadButtonDown
                                            : InputEvent::Kind::PadButtonUp;
                e.name = words[3];
            } else {
                return fail("pad takes ID connected|removed or ID BUTTON down|up");
            }
        } else {
            return fail("unknown event " + Quoted(verb));
        }
        // Reached only when the whole line was valid, so a half-filled event never gets into
        // `out`.
        out.push_back(std::move(input));
        if (text.empty()) break;
    }
    return true;
}

}  // namespace engine
