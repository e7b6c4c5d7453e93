/*
 * Decodes the words one at a time and sorts them into arguments and ignored words, with one flag
 * carrying over from an option to the word after it.
 */
#include "engine/run/QueryString.h"

#include "engine/run/CommandLine.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Decode(const std::string& word, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        // A digit that is missing or not hexadecimal counts as -1 and fails the word: "%41" gives
        // 4 * 16 + 1 = 65, the letter A, while "%4" at the end is refused.
        const int high = i + 1 < word.size() ? HexDigit(word[i + 1]) : -1;
        const int low = i + 2 < word.size() ? HexDigit(word[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// The usage is where the options are listed, a value's name in capitals after the option
// ("  --seed N"), so the two cannot disagree.
bool TakesValue(const std::string& option) {
    const std::string usage = UsageText();
    // The line break before and the space after make the whole option match, so "--see" does not
    // find "--seed".
    const std::string line = "\n  " + option + " ";
    const std::size_t at = usage.find(line);
    if (at == std::string::npos) return false;
    const std::size_t next = usage.find_first_not_of(' ', at + line.size());
    return next != std::string::npos && usage[next] >= 'A' && usage[next] <= 'Z';
}

}  // namespace

bool ReadQueryWords(const std::vector<std::string>& words, QueryCommandLine& out,
                    std::string& error) {
    out = {};
    bool valueDue = false;
    std::string word;
    for (const std::string& escaped : words) {
        if (!Decode(escaped, word)) {
            error = "the address holds a malformed % escape in '" + escaped + "'";
            return false;
        }
        if (word.rfind("--", 0) == 0) {
            out.args.push_back(word);
            // Set afresh by each option, so in "--seed --trace" the second word is an option, not
            // a value. After "--seed 7" a further plain word is ignored.
            valueDue = TakesValue(word);
        } else if (valueDue) {
            out.args.push_back(word);
            valueDue = false;
        } else {
            out.ignored.push_back(word);
        }
    }
    return true;
}

}  // namespace engine
