#pragma once
// The browser build's command line comes from the page address: `index.html?--trace&--seed&7`
// runs `halves --trace --seed 7`. Sites that pass a link on add parameters of their own
// (`fbclid=...`, `utm_source=...`), so only what is plainly the game's is read.
#include <string>
#include <vector>

namespace engine {

struct QueryCommandLine {
    /// The game's arguments, decoded: each word beginning with "--", and the word after it
    /// when the usage gives that option a value.
    std::vector<std::string> args;
    /// Every other word, decoded, left alone.
    std::vector<std::string> ignored;
};

/// Reads the words of a query string (the text between its `&`s, still %-escaped). False,
/// with `error` set, when a word holds a malformed % escape.
bool ReadQueryWords(const std::vector<std::string>& words, QueryCommandLine& out,
                    std::string& error);

}  // namespace engine
