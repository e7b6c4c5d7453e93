#pragma once
#include <memory>

#include "engine/sound/Audio.h"

namespace engine {

/// The SDL audio backend. SDL's audio is set up on the calling thread, which must be the one
/// that sets up the rest of SDL; the device opens on a thread of its own, so this returns at
/// once. Sounds played before it is open start once it is, and without a device (one log line)
/// the backend plays nothing.
std::unique_ptr<AudioBackend> MakeSdlAudio();

}  // namespace engine
