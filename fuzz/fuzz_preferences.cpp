// Any bytes as a preferences file: the reader never crashes, and what the writer makes of what
// was read is read back cleanly, whole, the same, and written the same again.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/run/Preferences.h"

using Values = std::map<std::string, std::variant<int, std::string>, std::less<>>;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Values read;
    const bool clean = engine::Preferences::Parse(text, read);
    const std::string written = engine::Preferences::Serialize(read);
    // What was read whole is written so that it is read whole again (with room for a last line
    // break that the text lacked).
    if (clean && text.size() < engine::Preferences::kLargestFile &&
        written.size() > engine::Preferences::kLargestFile)
        __builtin_trap();
    Values again;
    if (!engine::Preferences::Parse(written, again)) __builtin_trap();
    if (again != read) __builtin_trap();
    if (engine::Preferences::Serialize(again) != written) __builtin_trap();
    return 0;
}
