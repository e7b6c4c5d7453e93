/*
 * Prints one line to standard error and yields a null backend.
 */
#include <iostream>

#include "engine/Video.h"

namespace engine {

std::unique_ptr<VideoBackend> MakeSdlVideo(const VideoOptions&) {
    std::cerr << "halves: no video backend yet\n";
    return nullptr;
}

}  // namespace engine
