#pragma once
#include <memory>

#include "engine/sound/Audio.h"

namespace engine {

/// The SDL_mixer backend. The device opens on a thread of its own, so this returns at once;
/// sounds played before it is open start once it is, and without a device (one log line)
/// the backend plays nothing. nullptr only if SDL itself cannot start.
std::unique_ptr<AudioBackend> MakeSdlAudio();

}  // namespace engine
