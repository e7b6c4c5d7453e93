// The parsers log through the engine; a fuzzer has no engine and wants no output.
#include <string_view>

#include "engine/core/Trace.h"

namespace engine {

void Log(std::string_view) {}

}  // namespace engine
